#pragma once
// The timeline window's choice kept from one run of the program to the next (QSettings
// of the application, section "timeline"): the offset of its axis from GPS time.

namespace orvane::ui {

// Minutes (timeline/TimeOffset.h); 0 when none is kept or the kept one is not an offset.
int LoadTimelineOffset();
void SaveTimelineOffset(int minutes);

}  // namespace orvane::ui
