// The clock of the timeline's axis: offsets from GPS time as the user types them, the
// caption that says which clock the axis reads, and ticks round on that clock.

#include "timeline/TimeOffset.h"
#include "timeline/TimelineModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <string>

namespace orvane::timeline {
namespace {

constexpr double kTwoPm = 2314 * 604800.0 + 2 * 86400.0 + 14 * 3600.0;  // 2024-05-14 14:00

TEST(TimelineClockTest, ReadsWholeAndHalfHoursInRangeAndNothingElse) {
  const struct {
    const wchar_t* text;
    std::optional<int> minutes;
  } cases[] = {
      {L"+2:00", 120},
      {L"2:00", 120},
      {L"+2", 120},
      {L"-3:30", -210},
      {L"\u22123:30", -210},
      {L"+5:30", 330},
      {L"-0:30", -30},
      {L"0", 0},
      {L"+00:00", 0},
      {L"-12:00", -720},
      {L"+14:00", 840},
      {L"+14:30", std::nullopt},
      {L"-12:30", std::nullopt},
      {L"-13", std::nullopt},
      {L"+2:15", std::nullopt},
      {L"+5:45", std::nullopt},
      {L"+2:0", std::nullopt},
      {L"+2:000", std::nullopt},
      {L"+2:60", std::nullopt},
      {L"+2.5", std::nullopt},
      {L"+100", std::nullopt},
      {L" +2:00", std::nullopt},
      {L"+2:00 ", std::nullopt},
      {L"++2", std::nullopt},
      {L"+", std::nullopt},
      {L":30", std::nullopt},
      {L"", std::nullopt},
      {L"two", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ParseTimeOffset(each.text), each.minutes)
        << std::string(each.text, each.text + std::wcslen(each.text));
  }
}

TEST(TimelineClockTest, FormatsWhatItReadsBackAndCaptionsTheAxis) {
  for (int minutes = kMinTimeOffset; minutes <= kMaxTimeOffset; minutes += kTimeOffsetStep) {
    EXPECT_EQ(ParseTimeOffset(FormatTimeOffset(minutes)), minutes);
  }
  EXPECT_EQ(FormatTimeOffset(120), L"+2:00");
  EXPECT_EQ(FormatTimeOffset(-210), L"-3:30");
  EXPECT_EQ(FormatTimeOffset(-30), L"-0:30");
  EXPECT_EQ(TimeAxisCaption(0), L"GPS time");
  EXPECT_EQ(TimeAxisCaption(120), L"Local time (GPS +2:00)");
  EXPECT_EQ(TimeAxisCaption(-210), L"Local time (GPS -3:30)");
}

// Ticks fall on round times of the clock the axis reads; their times stay GPS times.
TEST(TimelineClockTest, TicksAreRoundOnTheLocalClock) {
  const struct {
    double start;
    double end;
    int offset;
    const wchar_t* firstLabel;
    double firstTime;
  } cases[] = {
      {kTwoPm, kTwoPm + 3600, 0, L"2024-05-14 14:00", kTwoPm},
      {kTwoPm, kTwoPm + 3600, 330, L"2024-05-14 19:30", kTwoPm},
      {kTwoPm, kTwoPm + 3600, -210, L"2024-05-14 10:30", kTwoPm},
      {kTwoPm + 6 * 3600, kTwoPm + 7 * 3600, 240, L"2024-05-15 00:00", kTwoPm + 6 * 3600},
      {kTwoPm - 60, kTwoPm + 36000, 330, L"2024-05-14 20:00", kTwoPm + 1800},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.offset);
    const TimeAxis axis(each.start, each.end, 0, 1000);
    const std::vector<Tick> ticks = MakeTicks(axis, 90, each.offset);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].label, each.firstLabel);
    EXPECT_DOUBLE_EQ(ticks[0].time, each.firstTime);
    EXPECT_DOUBLE_EQ(ticks[0].x, axis.X(each.firstTime));
    const double step = ticks[1].time - ticks[0].time;
    for (const Tick& tick : ticks) {
      EXPECT_EQ(std::fmod(tick.time + 60.0 * each.offset, step), 0.0) << tick.time;
    }
  }
}

TEST(TimelineClockTest, TheSceneSaysWhichClockItsAxisReads) {
  TimelineData data;
  data.occupations = {
      {L"IN (1.500 m)", L"Point IN: marked", kTwoPm, kTwoPm + 600, BarKind::Marked}};
  const TimeAxis axis(kTwoPm, kTwoPm + 3600, Layout::kLabelWidth, 800);
  const auto has = [](const Scene& scene, const std::wstring& text) {
    return std::any_of(scene.texts.begin(), scene.texts.end(),
                       [&](const SceneText& each) { return each.text == text; });
  };
  const Scene gps = BuildFullScene(data, axis, 1000);
  EXPECT_TRUE(has(gps, L"GPS time"));
  EXPECT_TRUE(has(gps, L"2024-05-14 14:00"));
  data.timeOffsetMinutes = 330;
  const Scene local = BuildFullScene(data, axis, 1000);
  EXPECT_TRUE(has(local, L"Local time (GPS +5:30)"));
  EXPECT_TRUE(has(local, L"2024-05-14 19:30"));
  EXPECT_FALSE(has(local, L"GPS time"));
  EXPECT_FALSE(has(local, L"2024-05-14 14:00"));
}

}  // namespace
}  // namespace orvane::timeline
