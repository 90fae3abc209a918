#pragma once
// The operations a marking pass drives, in the order of the output: each kind of output
// (the marked copy of the input, one file per occupation) implements them.

#include "core/GPSMarkerPoint.h"

#include <string_view>

namespace orvane {

class MarkingOutput {
public:
  virtual ~MarkingOutput() = default;

  // A line of the input that goes out as it is, line end included. The view points into
  // the reader's chunk and stays valid until ReleaseLines().
  virtual void CopyLine(std::string_view line) = 0;
  // An epoch line that goes out as it is, with its time as the pass read it: CopyLine
  // unless the output keeps count of its epochs.
  virtual void CopyEpochLine(std::string_view line, const EpochTime& /*time*/) { CopyLine(line); }
  // The input's header antenna record ("ANTENNA: DELTA H/E/N") stood here: it goes out
  // with the field book's antenna height instead.
  virtual void ReplaceAntennaRecord() = 0;
  // The epoch line that follows opens point's occupation.
  virtual void OpenOccupation(const GPSMarkerPoint& point) = 0;
  // The epoch line that follows (if it goes out) lies past the current occupation: the
  // antenna moves on.
  virtual void StartMoving() = 0;
  // The views passed to CopyLine so far become invalid after this call: the reader is
  // about to move on, or the pass has ended.
  virtual void ReleaseLines() = 0;

protected:
  MarkingOutput() = default;
  MarkingOutput(const MarkingOutput&) = default;
  MarkingOutput& operator=(const MarkingOutput&) = default;
};

}  // namespace orvane
