#pragma once
// The clock the timeline's axis reads: GPS time, or GPS time plus an offset in whole or
// half hours that the user chooses so that the axis reads local time. The offset is
// from GPS time, not from UTC: GPS time runs ahead of UTC by the leap seconds (18 s
// since 2017), and the axis says so ("Local time (GPS +2:00)") rather than hide it.
//
// Offsets are minutes: a multiple of kTimeOffsetStep from kMinTimeOffset to
// kMaxTimeOffset.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::timeline {

inline constexpr int kMinTimeOffset = -12 * 60;
inline constexpr int kMaxTimeOffset = 14 * 60;
inline constexpr int kTimeOffsetStep = 30;

bool IsTimeOffset(int minutes);

// "+2:00", "-3:30", "+5:30", "2", "-3", "0", "+14:00": a sign (or none; U+2212 as well
// as '-'), hours, and optionally ':' and two digits of minutes; nothing else, not even
// blanks. Empty when text is not such an offset or not one IsTimeOffset accepts.
std::optional<int> ParseTimeOffset(std::wstring_view text);

// "+2:00", "-3:30", "+0:00": what ParseTimeOffset reads back.
std::wstring FormatTimeOffset(int minutes);

// The axis's caption: "GPS time" for 0, else "Local time (GPS +2:00)".
std::wstring TimeAxisCaption(int minutes);

}  // namespace orvane::timeline
