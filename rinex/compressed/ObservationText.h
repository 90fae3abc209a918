#pragma once
// The text of an observation file as Orvane reads it: the file's own bytes, or what the
// decoders make of it when it is compressed. gzip (1F 8B) and Unix compress (1F 9D) are
// told by their first bytes, Compact RINEX by its first line ("CRINEX VERS   / TYPE",
// after decompression); the combinations stack (".crx.gz", ".??d.Z").

#include "core/DecodedFile.h"
#include "core/platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane {

// The layers found on a file, outermost first.
struct ObservationLayers {
  bool gzip = false;
  bool unixCompress = false;
  bool compactRinex = false;

  bool Any() const noexcept { return gzip || unixCompress || compactRinex; }
};

// Takes over file (open, nothing read) and returns its text, telling the layers found.
// path names the file in the decoders' messages. Errors: a read error (FileError), a
// compressed start that cannot be decoded (orvane::Error naming path).
std::unique_ptr<DecodedFile> OpenObservationText(std::unique_ptr<platform::ReadableFile> file,
                                                 std::wstring_view path, ObservationLayers& layers);

}  // namespace orvane
