#pragma once
// What the fuzz targets share: a private folder for the run and a way to put the
// fuzzer's bytes in a file there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::fuzz {

// The run's folder (made once, under the system's temporary folder), as a byte path.
const std::string& WorkFolder();

// Writes bytes to WorkFolder()/name, replacing what was there; returns the full path.
std::string WriteWorkFile(std::string_view name, std::string_view bytes);

// Removes every file in WorkFolder().
void ClearWorkFolder();

}  // namespace orvane::fuzz
