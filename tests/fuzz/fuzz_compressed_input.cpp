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

struct Outcome {
  std::string text;
  std::wstring error;
  bool compact = false;
};

Outcome Decode(orvane::fuzz::InMemoryFileSystem& files, std::wstring_view path,
               std::size_t readSize) {
  Outcome outcome;
  std::error_code error;
  std::unique_ptr<orvane::platform::ReadableFile> file = files.OpenForReading(path, error);
  orvane::fuzz::Check(file != nullptr);
  try {
    orvane::ObservationLayers layers;
    std::unique_ptr<orvane::DecodedFile> decoded =
        orvane::OpenObservationText(std::move(file), path, layers);
    outcome.compact = layers.compactRinex;
    std::string buffer(readSize, '\0');
    for (std::size_t n = decoded->Read(buffer.data(), readSize); n > 0;
         n = decoded->Read(buffer.data(), readSize)) {
      orvane::fuzz::Check(n <= readSize);
      outcome.text.append(buffer, 0, n);
    }
  } catch (const orvane::Error& failure) {
    outcome.error = failure.message();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  constexpr std::wstring_view kPath = L"/fuzz/site0010.24d.gz";
  files.Put(kPath, std::string_view(reinterpret_cast<const char*>(data), size));
  const Outcome whole = Decode(files, kPath, 65536);
  const Outcome inSmallReads = Decode(files, kPath, 7);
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
