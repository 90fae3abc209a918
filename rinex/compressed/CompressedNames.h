#pragma once
// Compressed observation files told by their names, as station archives name them:
// ".gz" (gzip) or ".Z" (Unix compress) after the name of an observation file, and the
// Compact RINEX names ".??d" (RINEX 2) and ".crx" (RINEX 3 and 4) for the ".??o" and
// ".rnx" they decompress to. Letters in either case; the decompressed name keeps the
// case of the letter it replaces.
//
// For the lists of a front end, which show a file before it is opened; what a file
// really holds is told from its bytes when it is read (ObservationText.h).

#include "rinex/compressed/ObservationText.h"

#include <string>
#include <string_view>

namespace orvane {

struct CompressedObsName {
  // The name is that of a compressed observation file (Compact RINEX, or an observation
  // or Compact RINEX file inside gzip or Unix compress).
  bool compressed = false;
  // What it is, for the user: "Compact RINEX inside gzip", "RINEX inside Unix compress
  // (.Z)", "Compact RINEX", ...; empty when not compressed.
  std::wstring description;
  // The name of the decompressed observation file ("site0010.21o" for
  // "site0010.21d.gz"); the name itself when not compressed.
  std::wstring plainName;
};

// What fileName (one name, no folder) says. A RINEX 3 long name counts as an observation
// file when its data type (the letter before ".rnx" or ".crx") is "O".
CompressedObsName DescribeCompressedObsName(std::wstring_view fileName);

// The name of the text Orvane reads from fileName, given the layers its bytes showed:
// a ".gz" or ".Z" ending is dropped for a compressed file, ".??d" becomes ".??o" and
// ".crx" becomes ".rnx" for Compact RINEX; any other name stays as it is.
std::wstring PlainObservationName(std::wstring_view fileName, const ObservationLayers& layers);

}  // namespace orvane
