#pragma once
// One file per occupation, driven by a marking pass in "only point" mode: the lines the
// marked copy would hold between a point's new-site-occupation event and the start-
// moving event after it (or the end of the input), the events themselves left out, go
// to a file of their own in the folder of occupations, after the input's header with the
// point's records (rinex/occupations/OccupationHeader.h).
//
// One pass, constant memory: the input's header is kept (it is written once per file),
// and each file is written as it goes, its header first with placeholder times; when
// the occupation ends, the header is written again over the first with the times of its
// first and last epoch, which has the same length, and the file is closed (and so made
// durable) before the next one opens. Only the header, the lines of the reader's current
// chunk and the list of files written are held. A header longer than kMaxHeaderBytes is
// refused when the first occupation opens.
//
// Errors throw FileError naming the file (creation, writing, closing); the caller
// discards the folder then.

#include "core/GPSMarkerPoint.h"
#include "core/PublishedOutput.h"
#include "core/platform/BufferedOutput.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/occupations/OccupationNames.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

inline constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;

// One file written.
struct OccupationFile {
  const GPSMarkerPoint* point = nullptr;  // the point it belongs to
  std::wstring fileName;                  // in the folder
  std::uint64_t epochs = 0;               // epoch lines in it
  EpochTime firstEpoch;                   // as the pass read them (two-digit years)
  EpochTime lastEpoch;
};

class OccupationFilesOutput final : public MarkingOutput {
public:
  // folder: the temporary folder the files go into (PublishedOutput::Kind::Folder);
  // extension: appended to each file's name (the input's last four characters);
  // inputPath: for messages. folder must outlive this object.
  OccupationFilesOutput(PublishedOutput& folder, std::wstring extension, std::wstring inputPath);

  void CopyLine(std::string_view line) override;
  void CopyEpochLine(std::string_view line, const EpochTime& time) override;
  void ReplaceAntennaRecord() override;
  void OpenOccupation(const GPSMarkerPoint& point) override;
  void StartMoving() override;
  void ReleaseLines() override;

  // After the pass: completes the file of an occupation the input's end left open.
  void Finish();

  // The files written, in the order of their occupations.
  const std::vector<OccupationFile>& Files() const noexcept { return files_; }

private:
  void CloseOccupation();

  PublishedOutput& folder_;
  OccupationFileNames names_;
  const std::wstring inputPath_;

  std::string header_;         // the input's header, its antenna records as ours
  bool headerTooLong_ = false;
  bool inData_ = false;        // an occupation was opened: the header is complete

  platform::BufferedOutput* file_ = nullptr;  // the current occupation's file, when open
  std::size_t headerSize_ = 0;     // of the header written at the start of file_
  std::string_view copies_;        // lines copied and not yet written, still in the chunk
  std::vector<OccupationFile> files_;
};

}  // namespace orvane
