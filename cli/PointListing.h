#pragma once
// The listing of `orvane-cli points`: the block of each point (core/PointBlock.h) on a
// standard stream, point after point.

#include "core/GPSMarkerPoint.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvane::cli {

class PointListing {
public:
  // The size of the listing's writes to a file or a pipe, in bytes.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // A listing on stream (stdout or stderr), which must outlive it.
  explicit PointListing(std::FILE* stream);

  // Adds the block of point. To a file or a pipe the bytes are gathered and written as
  // they are, kBlockSize at a time; to a terminal each block is written at once through
  // WriteLines (Output.h), which shows a name's control characters as escapes. Write
  // failures are not reported here: the stream's error state keeps them.
  void Add(const GPSMarkerPoint& point);
  // Writes what is gathered.
  void Flush();

private:
  std::FILE* stream_;
  bool toTerminal_;
  std::string bytes_;
};

}  // namespace orvane::cli
