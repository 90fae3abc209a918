#include "rinex/marking/MarkedCopyOutput.h"

#include "rinex/format/ObsRecords.h"

namespace orvane {

MarkedCopyOutput::MarkedCopyOutput(platform::BufferedOutput& file, double headerAntennaHeight,
                                   RecordForm form)
    : file_(file), antennaRecord_(HeaderAntennaRecord(headerAntennaHeight)), form_(form) {}

void MarkedCopyOutput::ReplaceAntennaRecord() { Insert(antennaRecord_); }

void MarkedCopyOutput::OpenOccupation(const GPSMarkerPoint& point) {
  Insert(form_ == RecordForm::Rinex3 ? Rinex3NewSiteOccupationEvent(point)
                                     : NewSiteOccupationEvent(point));
}

void MarkedCopyOutput::StartMoving() {
  Insert(form_ == RecordForm::Rinex3 ? Rinex3StartMovingEvent() : StartMovingEvent());
}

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
