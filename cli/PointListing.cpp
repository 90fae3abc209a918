#include "cli/PointListing.h"

#include "cli/Output.h"
#include "core/PointBlock.h"
#include "core/platform/AsciiText.h"
#include "core/platform/Console.h"
#include "core/platform/Terminal.h"

namespace orvane::cli {
namespace {

// A block of ten lines is a few hundred bytes; a long name makes it longer.
constexpr std::size_t kPointRoom = 1024;

}  // namespace

PointListing::PointListing(std::FILE* stream)
    : stream_(stream), toTerminal_(platform::IsTerminal(stream)) {
  if (!toTerminal_) {
    bytes_.reserve(kBlockSize + kPointRoom);
  }
}

void PointListing::Add(const GPSMarkerPoint& point) {
  if (toTerminal_) {
    PointBlock block = FormatPointBlock(point);
    block[0] = WithoutLineEnds(block[0]);  // a name's line end would break the block
    WriteLines(stream_, block);
    return;
  }
  AppendPointBlockBytes(bytes_, point);
  if (bytes_.size() >= kBlockSize) {
    Flush();
  }
}

void PointListing::Flush() {
  platform::WriteBytes(stream_, bytes_);
  bytes_.clear();
}

}  // namespace orvane::cli
