#pragma once
// A file read through a decoder (gzip, Unix compress, Compact RINEX: rinex/compressed/):
// its bytes are what the decoder makes of the file on disk, delivered by Read to their
// end (0 there) whatever Length() says. Position() and Length() are those of the file on
// disk (the bytes the decoders have taken from it, its length at opening): they measure
// progress, they do not bound the reading. The file on disk is read only as far as its
// length at opening.
//
// A corrupt or cut-off input throws orvane::Error out of Read, naming the file and where
// (the line of the Compact RINEX text, the byte of the compressed data).

#include "core/platform/FileSystem.h"

namespace orvane {

class DecodedFile : public platform::ReadableFile {
public:
  // Known once Read has returned 0: the file on disk held more bytes than at opening
  // when the decoders reached that length (they read ahead of what Read has delivered);
  // those bytes were not read.
  virtual bool FileGrew() const = 0;
  // True when no decoder is at work: the bytes are the file's own, and Position() counts
  // those delivered.
  virtual bool IsPlain() const { return false; }
};

}  // namespace orvane
