// The decoders of compressed observation files (gzip, Unix compress, Compact RINEX) on
// any bytes: no crash, no hang, no unbounded memory; a corrupt input is an orvane::Error.
// What comes out must not depend on how it is read: read whole, and read a few bytes at
// a time, the same text, or the same error after text of which one is the start of the
// other (a read that fails delivers nothing). Compact RINEX text comes out in whole lines.

#include "core/Error.h"
#include "rinex/compressed/ObservationText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

namespace {

constexpr std::size_t kWholeRead = 65536;

struct Outcome {
  std::string text;
  std::wstring error;
  bool compact = false;
};

// Decodes the file at path into outcome (its storage reused from run to run: a run's
// allocations are what the sanitizer's allocator costs), readSize bytes a read.
void Decode(orvane::fuzz::InMemoryFileSystem& files, std::wstring_view path, std::size_t readSize,
            Outcome& outcome) {
  static std::string buffer(kWholeRead, '\0');
  outcome.text.clear();
  outcome.error.clear();
  outcome.compact = false;
  std::error_code error;
  std::unique_ptr<orvane::platform::ReadableFile> file = files.OpenForReading(path, error);
  orvane::fuzz::Check(file != nullptr);
  try {
    orvane::ObservationLayers layers;
    std::unique_ptr<orvane::DecodedFile> decoded =
        orvane::OpenObservationText(std::move(file), path, layers);
    outcome.compact = layers.compactRinex;
    for (std::size_t n = decoded->Read(buffer.data(), readSize); n > 0;
         n = decoded->Read(buffer.data(), readSize)) {
      orvane::fuzz::Check(n <= readSize);
      outcome.text.append(buffer, 0, n);
    }
  } catch (const orvane::Error& failure) {
    outcome.error = failure.message();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  constexpr std::wstring_view kPath = L"/fuzz/site0010.24d.gz";
  files.Put(kPath, std::string_view(reinterpret_cast<const char*>(data), size));
  static Outcome whole;
  static Outcome inSmallReads;
  Decode(files, kPath, kWholeRead, whole);
  Decode(files, kPath, 7, inSmallReads);
  orvane::fuzz::Check(whole.error == inSmallReads.error);
  if (whole.error.empty()) {
    orvane::fuzz::Check(whole.text == inSmallReads.text);
  } else {
    const std::string_view shorter =
        whole.text.size() < inSmallReads.text.size() ? whole.text : inSmallReads.text;
    const std::string_view longer =
        whole.text.size() < inSmallReads.text.size() ? inSmallReads.text : whole.text;
    orvane::fuzz::Check(longer.substr(0, shorter.size()) == shorter);
  }
  if (whole.compact && whole.error.empty() && !whole.text.empty()) {
    orvane::fuzz::Check(whole.text.back() == '\n');
  }
  return 0;
}
