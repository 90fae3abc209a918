#include "rinex/compressed/ObservationText.h"

#include "rinex/compressed/ByteSource.h"
#include "rinex/compressed/CompactRinexFile.h"
#include "rinex/compressed/GzipFile.h"
#include "rinex/compressed/UnixCompressFile.h"
#include "rinex/format/RinexVersion.h"

namespace orvane {
namespace {

// Enough of the first line for its label in columns 61-80.
constexpr std::size_t kFirstLineLength = 80;

}  // namespace

std::unique_ptr<DecodedFile> OpenObservationText(std::unique_ptr<platform::ReadableFile> file,
                                                 std::wstring_view path,
                                                 ObservationLayers& layers) {
  layers = {};
  auto source = std::make_unique<ByteSource>(std::move(file));
  const std::string_view magic = source->Peek(2);
  if (magic == "\x1f\x8b") {
    layers.gzip = true;
    std::unique_ptr<DecodedFile> gzip = std::make_unique<GzipFile>(std::move(source), path);
    source = std::make_unique<ByteSource>(std::move(gzip));
  } else if (magic == "\x1f\x9d") {
    layers.unixCompress = true;
    std::unique_ptr<DecodedFile> lzw = std::make_unique<UnixCompressFile>(std::move(source), path);
    source = std::make_unique<ByteSource>(std::move(lzw));
  }
  std::string_view firstLine = source->Peek(kFirstLineLength);
  firstLine = firstLine.substr(0, firstLine.find('\n'));
  if (DetectObsFileFormat(firstLine).kind == ObsFileKind::CompactRinex) {
    layers.compactRinex = true;
    return std::make_unique<CompactRinexFile>(std::move(source), path);
  }
  return source;
}

}  // namespace orvane
