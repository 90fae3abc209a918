#include "rinex/MarkedCopyOutput.h"

#include "rinex/ObsRecords.h"

namespace orvane {

MarkedCopyOutput::MarkedCopyOutput(platform::BufferedOutput& file, double headerAntennaHeight)
    : file_(file), antennaRecord_(HeaderAntennaRecord(headerAntennaHeight)) {}

void MarkedCopyOutput::ReplaceAntennaRecord() { Insert(antennaRecord_); }

void MarkedCopyOutput::OpenOccupation(const GPSMarkerPoint& point) {
  Insert(NewSiteOccupationEvent(point));
}

void MarkedCopyOutput::StartMoving() { Insert(StartMovingEvent()); }

void MarkedCopyOutput::ReleaseLines() {
  if (!copies_.empty()) {
    file_.Write(copies_);
    copies_ = {};
  }
}

void MarkedCopyOutput::Insert(std::string_view record) {
  ReleaseLines();
  file_.Write(record);
}

}  // namespace orvane
