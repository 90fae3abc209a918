#pragma once
// The part of `orvane-cli check` that says how each occupation's antenna height was made,
// from the SurvCE notes of its setup (core/AntennaNote.h): the entered height, vertical
// or slant, the antenna type and offsets, and what the recorded HR means. Nothing for a
// field book without such notes.

#include "core/RW5PointReader.h"

#include <string>
#include <vector>

namespace orvane::cli {

// A heading and one line per point of reader.m_points whose setup has notes; empty when
// no point has any.
std::vector<std::wstring> FormatAntennaNotes(const RW5PointReader& reader);

}  // namespace orvane::cli
