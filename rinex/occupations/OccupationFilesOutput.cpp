#include "rinex/occupations/OccupationFilesOutput.h"

#include "core/Error.h"
#include "rinex/format/ObsRecords.h"
#include "rinex/occupations/OccupationHeader.h"
#include "rinex/occupations/OccupationsCsv.h"

#include <utility>

namespace orvane {

OccupationFilesOutput::OccupationFilesOutput(PublishedOutput& folder, std::wstring extension,
                                             std::wstring inputPath)
    : folder_(folder), names_(std::move(extension)), inputPath_(std::move(inputPath)) {
  names_.Reserve(kOccupationsCsvName);
}

void OccupationFilesOutput::CopyLine(std::string_view line) {
  if (!inData_) {
    // The header, or, in a file without END OF HEADER, the whole input: kept only up to
    // the size no real header reaches.
    if (header_.size() + line.size() <= kMaxHeaderBytes) {
      header_ += line;
    } else {
      headerTooLong_ = true;
    }
  } else if (copies_.data() + copies_.size() == line.data()) {
    copies_ = {copies_.data(), copies_.size() + line.size()};
  } else {
    ReleaseLines();
    copies_ = line;
  }
}

void OccupationFilesOutput::CopyEpochLine(std::string_view line, const EpochTime& time) {
  if (file_ != nullptr) {
    OccupationFile& file = files_.back();
    if (file.epochs == 0) {
      file.firstEpoch = time;
    }
    file.lastEpoch = time;
    ++file.epochs;
  }
  CopyLine(line);
}

void OccupationFilesOutput::ReplaceAntennaRecord() {
  // Any antenna record will do: every one becomes the point's in each file.
  CopyLine(HeaderAntennaRecord(0.0));
}

void OccupationFilesOutput::OpenOccupation(const GPSMarkerPoint& point) {
  if (headerTooLong_) {
    throw FileError(L"Cannot split", inputPath_,
                    L"its header is longer than " + std::to_wstring(kMaxHeaderBytes / 1024) +
                        L" KiB, which no observation file has");
  }
  inData_ = true;
  CloseOccupation();
  files_.push_back({&point, names_.Claim(point.name), 0, {}, {}});
  file_ = &folder_.CreateMember(files_.back().fileName);
  const std::string header = OccupationHeader(header_, point, EpochTime{}, EpochTime{});
  headerSize_ = header.size();
  file_->Write(header);
}

void OccupationFilesOutput::StartMoving() { CloseOccupation(); }

void OccupationFilesOutput::ReleaseLines() {
  if (!copies_.empty()) {
    file_->Write(copies_);
    copies_ = {};
  }
}

void OccupationFilesOutput::Finish() { CloseOccupation(); }

void OccupationFilesOutput::CloseOccupation() {
  if (file_ == nullptr) {
    return;
  }
  ReleaseLines();
  const OccupationFile& file = files_.back();
  const std::string header =
      OccupationHeader(header_, *file.point, file.firstEpoch, file.lastEpoch);
  if (header.size() != headerSize_) {
    throw Error(L"Internal error: the header of \"" + file.fileName + L"\" changed its length.");
  }
  platform::BufferedOutput& output = *std::exchange(file_, nullptr);
  output.WriteAt(0, header);
  output.Close();
}

}  // namespace orvane
