#pragma once
// The marked copy of a RINEX observation file: the input's lines as they are, with the
// records of rinex/format/ObsRecords.h written where the marking pass says, the events in the
// form of the input's records.

#include "core/platform/BufferedOutput.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/format/RinexVersion.h"

#include <string>
#include <string_view>

namespace orvane {

class MarkedCopyOutput final : public MarkingOutput {
public:
  // file: the created output, written through (FileError when the OS refuses a write).
  // headerAntennaHeight in metres: the height of the header's antenna record. form: that
  // of the input, which the events take.
  MarkedCopyOutput(platform::BufferedOutput& file, double headerAntennaHeight, RecordForm form);

  // Lines that follow each other in the reader's chunk are written together, straight
  // from the chunk.
  void CopyLine(std::string_view line) override {
    if (copies_.data() + copies_.size() == line.data()) {
      copies_ = {copies_.data(), copies_.size() + line.size()};
    } else {
      ReleaseLines();
      copies_ = line;
    }
  }
  void ReplaceAntennaRecord() override;
  void OpenOccupation(const GPSMarkerPoint& point) override;
  void StartMoving() override;
  void ReleaseLines() override;

private:
  // Writes a record of our own after the lines copied so far.
  void Insert(std::string_view record);

  platform::BufferedOutput& file_;
  const std::string antennaRecord_;
  const RecordForm form_;
  std::string_view copies_;  // input lines copied and not yet written, still in the chunk
};

}  // namespace orvane
