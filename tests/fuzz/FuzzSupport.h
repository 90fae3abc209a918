#pragma once
// What the fuzz targets share: the check that turns a broken rule into a crash the fuzzer
// keeps, and the in-memory file system every target reads and writes through.

#include "tests/fuzz/InMemoryFileSystem.h"

#include <cstdlib>

namespace orvane::fuzz {

// Stops the run with the input that broke condition (libFuzzer keeps it as a crash).
inline void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace orvane::fuzz
