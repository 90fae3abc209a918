// The timeline's model: bars and their colours, ticks, fit and zoom, and drawing that
// stays per pixel column however much the file holds.

#include "timeline/TimelineModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvane::timeline {
namespace {

constexpr double kTwoPm = 2314 * 604800.0 + 2 * 86400.0 + 14 * 3600.0;  // 2024-05-14 14:00

TimelineData FourKinds() {
  TimelineData data;
  data.epochs.epochCount = 61;
  data.epochs.firstEpoch = kTwoPm;
  data.epochs.lastEpoch = kTwoPm + 1800;
  data.epochs.interval = 30;
  data.occupations = {
      {L"IN (1.500 m)", L"Point IN: marked", kTwoPm + 120, kTwoPm + 300, BarKind::Marked},
      {L"PAUSE (1.500 m)", L"Point PAUSE: not marked", kTwoPm + 720, kTwoPm + 900, BarKind::NeverEntered},
      {L"OVER (1.500 m)", L"Point OVER: marked, but", kTwoPm + 1500, kTwoPm + 2400, BarKind::EndsInside},
      {L"AFTER (1.500 m)", L"Point AFTER: not marked", kTwoPm + 3600, kTwoPm + 4200, BarKind::NotCovered},
      {L"INSTANT (1.500 m)", L"Point INSTANT: marked", kTwoPm + 600, kTwoPm + 600, BarKind::Marked},
  };
  return data;
}

std::vector<SceneRect> Bars(const Scene& scene) {
  std::vector<SceneRect> bars;
  std::copy_if(scene.rects.begin(), scene.rects.end(), std::back_inserter(bars),
               [](const SceneRect& rect) { return rect.occupation >= 0; });
  return bars;
}

TEST(TimelineModelTest, OneBarPerOccupationColouredByOutcome) {
  const TimelineData data = FourKinds();
  TimeAxis axis(0, 1, Layout::kLabelWidth, 800);
  axis.Fit(data);
  const std::vector<SceneRect> bars = Bars(BuildFullScene(data, axis, 1000));
  ASSERT_EQ(bars.size(), data.occupations.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Occupation& occupation = data.occupations[i];
    EXPECT_EQ(bars[i].occupation, static_cast<int>(i));
    EXPECT_EQ(bars[i].fill, ColorOf(occupation.kind)) << i;
    EXPECT_NEAR(bars[i].x, axis.X(occupation.start), 0.01) << i;
    EXPECT_EQ(bars[i].y, Layout::kRowsTop + 2 + Layout::kRowHeight * static_cast<double>(i));
  }
  EXPECT_NEAR(bars[0].width, axis.X(data.occupations[0].end) - axis.X(data.occupations[0].start), 0.01);
  EXPECT_EQ(bars[4].width, 2.0);  // the zero-length occupation is a tick
  // Four different colours for the four outcomes.
  EXPECT_NE(ColorOf(BarKind::Marked), ColorOf(BarKind::EndsInside));
  EXPECT_NE(ColorOf(BarKind::NotCovered), ColorOf(BarKind::NeverEntered));
  EXPECT_NE(ColorOf(BarKind::Marked), ColorOf(BarKind::NeverEntered));
  EXPECT_EQ(KindOf(MarkingOutcome::NoDataSection), BarKind::NotCovered);
}

TEST(TimelineModelTest, FitShowsEverythingAndZoomKeepsTheAnchor) {
  const TimelineData data = FourKinds();
  TimeAxis axis(0, 1, Layout::kLabelWidth, 800);
  axis.Fit(data);
  EXPECT_LT(axis.start(), kTwoPm);
  EXPECT_GT(axis.end(), kTwoPm + 4200);
  EXPECT_LT(axis.end() - axis.start(), 4200 * 1.2);

  const double anchor = kTwoPm + 1000;
  const double anchorX = axis.X(anchor);
  const double span = axis.end() - axis.start();
  axis.Zoom(4.0, anchor);
  EXPECT_NEAR(axis.end() - axis.start(), span / 4, 1e-6);
  EXPECT_NEAR(axis.X(anchor), anchorX, 1e-6);
  axis.Pan(60);
  EXPECT_NEAR(axis.X(anchor + 60), anchorX, 1e-6);
  axis.Zoom(1e9, anchor);
  EXPECT_GE(axis.end() - axis.start(), 1.0);  // no further than a second across
}

TEST(TimelineModelTest, TicksAreRoundAndDatedWhereTheDayChanges) {
  // 22:00 on 14 May to 02:00 on 15 May over 800 pixels, ticks 150 pixels apart: hourly.
  const TimeAxis axis(kTwoPm + 8 * 3600, kTwoPm + 12 * 3600, 0, 800);
  const std::vector<Tick> ticks = MakeTicks(axis, 150);
  std::vector<std::wstring> labels;
  for (const Tick& tick : ticks) {
    labels.push_back(tick.label);
    EXPECT_NEAR(tick.x, axis.X(tick.time), 1e-9);
  }
  const std::vector<std::wstring> expected = {L"2024-05-14 22:00", L"23:00", L"2024-05-15 00:00",
                                              L"01:00", L"02:00"};
  EXPECT_EQ(labels, expected);
  // Below a minute between ticks, seconds show.
  const std::vector<Tick> fine = MakeTicks(TimeAxis(kTwoPm, kTwoPm + 60, 0, 800), 90);
  ASSERT_GE(fine.size(), 2u);
  EXPECT_EQ(fine[1].label, L"14:00:10");
}

TEST(TimelineModelTest, AnEpochFarFromEverythingMakesNoAxisOfCenturies) {
  // One corrupt epoch line 10^12 s (31,700 years) after the rest of the file.
  TimelineData data;
  data.epochs.epochCount = 2;
  data.epochs.firstEpoch = kTwoPm;
  data.epochs.lastEpoch = kTwoPm + 1e12;
  data.occupations.push_back({L"A", L"A", kTwoPm + 60, kTwoPm + 600, BarKind::Marked});
  TimeAxis axis(0, 1, 0, 1200);
  axis.Fit(data);
  EXPECT_LE(axis.end() - axis.start(), 2 * 401.0 * 86400) << "the epoch made the axis";
  EXPECT_LE(axis.start(), kTwoPm);
  // Ticks over any span: never more than fit, however long the span.
  for (const double span : {1e12, 1e15}) {
    EXPECT_LE(MakeTicks(TimeAxis(kTwoPm, kTwoPm + span, 0, 1200), 90).size(), 1200u / 90 + 2)
        << span;
  }
}

TEST(TimelineModelTest, DrawsPerPixelColumnWhateverTheFileHolds) {
  TimelineData data;
  EpochSummary& epochs = data.epochs;
  epochs.epochCount = 86400;
  epochs.firstEpoch = kTwoPm;
  epochs.lastEpoch = kTwoPm + 86399;
  epochs.interval = 1;
  for (std::size_t i = 0; i < EpochSummary::kMaxGaps; ++i) {
    const double start = kTwoPm + 10 + 20.0 * static_cast<double>(i);
    epochs.gaps.push_back({start, start + 5});
  }
  epochs.bucketOrigin = kTwoPm;
  epochs.bucketWidth = 4;
  epochs.buckets.assign(EpochSummary::kBuckets, {4, 7, 12});
  for (int i = 0; i < static_cast<int>(kCompactOccupations); ++i) {
    data.occupations.push_back({L"P", L"Point P: marked", kTwoPm + 8.0 * i, kTwoPm + 8.0 * i + 6,
                                BarKind::Marked});
  }
  constexpr int kWidth = 300;
  TimeAxis axis(0, 1, Layout::kLabelWidth, kWidth);
  axis.Fit(data);
  const Scene scene = BuildScene(data, axis, Layout::kLabelWidth + kWidth + 48, 150, 20);

  EXPECT_EQ(Bars(scene).size(), 20u);
  EXPECT_EQ(Bars(scene).front().occupation, 150);
  std::size_t lanePoints = 0;
  for (const ScenePolyline& line : scene.lines) {
    lanePoints += line.points.size();
  }
  EXPECT_LE(lanePoints, static_cast<std::size_t>(kWidth) + 1);
  EXPECT_GT(lanePoints, static_cast<std::size_t>(kWidth) / 2);
  const auto laneRects = std::count_if(scene.rects.begin(), scene.rects.end(), [](const SceneRect& rect) {
    return rect.y == Layout::kTitleHeight + Layout::kLegendHeight + Layout::kAxisHeight + 4 &&
           rect.occupation < 0;
  });
  EXPECT_LE(laneRects, kWidth + 1);

  // The exported picture keeps every occupation within a bounded height.
  const Scene full = BuildFullScene(data, axis, Layout::kLabelWidth + kWidth + 48);
  EXPECT_EQ(Bars(full).size(), kCompactOccupations);
  EXPECT_LE(full.height, Layout::kRowsTop + Layout::kMaxRowsHeight + Layout::kMargin);
}

// Many occupations: one lane, every bar in it, a picture a screen high.
TEST(TimelineModelTest, OverTwoHundredOccupationsShareOneLane) {
  TimelineData data = FourKinds();
  data.occupations.clear();
  for (int i = 0; i < 10000; ++i) {
    data.occupations.push_back({L"P (1.500 m)", L"Point P" + std::to_wstring(i),
                                kTwoPm + 60.0 * i, kTwoPm + 60.0 * i + 40, BarKind::Marked});
  }
  ASSERT_TRUE(IsCompact(data));
  TimeAxis axis(0, 1, Layout::kLabelWidth, 1000);
  axis.Fit(data);
  const Scene full = BuildFullScene(data, axis, 1200);
  EXPECT_EQ(full.height, Layout::kRowsTop + Layout::kRowHeight + Layout::kMargin);
  const std::vector<SceneRect> bars = Bars(full);
  EXPECT_EQ(bars.size(), 10000u);
  EXPECT_TRUE(std::all_of(bars.begin(), bars.end(),
                          [](const SceneRect& bar) { return bar.y == Layout::kRowsTop + 2; }));
  // Zoomed to two occupations, only they are drawn, and the pointer finds each by x.
  TimeAxis near(kTwoPm + 6000 - 10, kTwoPm + 6060 + 50, Layout::kLabelWidth, 1000);
  const std::vector<SceneRect> shown = Bars(BuildFullScene(data, near, 1200));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].occupation, 100);
  const double y = Layout::kRowsTop + 5;
  EXPECT_EQ(OccupationAtPoint(data, near, near.X(kTwoPm + 6020), y, 0), 100);
  EXPECT_EQ(OccupationAtPoint(data, near, near.X(kTwoPm + 6080), y, 0), 101);
  EXPECT_EQ(OccupationAtPoint(data, near, near.X(kTwoPm + 6050), y, 0), -1);  // between them
  EXPECT_EQ(OccupationAtPoint(data, near, near.X(kTwoPm + 6020), Layout::kRowsTop + 40, 0), -1);
}

// Nothing outside the visible span is drawn, at the edge or anywhere, nor found by the pointer.
TEST(TimelineModelTest, BarsOutsideTheViewAreNeitherDrawnNorHit) {
  const TimelineData data = FourKinds();
  TimeAxis axis(kTwoPm, kTwoPm + 400, Layout::kLabelWidth, 800);  // IN alone
  const std::vector<SceneRect> bars = Bars(BuildFullScene(data, axis, 1000));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].occupation, 0);
  const double pauseRow = Layout::kRowsTop + Layout::kRowHeight + 5;
  EXPECT_EQ(OccupationAtPoint(data, axis, axis.left() + 1, pauseRow, 0), -1);
  EXPECT_EQ(OccupationAtPoint(data, axis, axis.left() + axis.width() - 1, pauseRow, 0), -1);
  EXPECT_EQ(OccupationAtPoint(data, axis, axis.X(kTwoPm + 200), Layout::kRowsTop + 5, 0), 0);
}

bool HasText(const Scene& scene, const std::wstring& text) {
  return std::any_of(scene.texts.begin(), scene.texts.end(),
                     [&](const SceneText& each) { return each.text == text; });
}

TEST(TimelineModelTest, TitleAxisLegendScaleAndWhatEachBarCarries) {
  TimelineData data = FourKinds();
  data.epochs.gaps = {{kTwoPm + 150, kTwoPm + 180}};  // inside IN
  data.epochs.buckets.assign(8, {4, 7, 12});
  data.epochs.bucketOrigin = kTwoPm;
  data.epochs.bucketWidth = 300;
  data.occupations[0].name = L"IN";
  data.occupations[0].epochs = 5;
  data.title = TimelineTitle(L"A.RW5", L"day.24o", L"BASE 01", data.epochs);
  EXPECT_EQ(data.title, L"A.RW5 against day.24o, marker BASE 01, 2024-05-14");
  EXPECT_EQ(TimelineTitle(L"", L"day.24o", L"", EpochSummary{}), L"day.24o");
  EXPECT_EQ(TimelineTitle(L"A.RW5", L"day.24o", L"", data.epochs),
            L"A.RW5 against day.24o, 2024-05-14");
  TimeAxis axis(kTwoPm, kTwoPm + 400, Layout::kLabelWidth, 800);
  const Scene scene = BuildFullScene(data, axis, 1000);
  EXPECT_TRUE(HasText(scene, data.title));
  EXPECT_TRUE(HasText(scene, L"GPS time"));
  EXPECT_TRUE(HasText(scene, L"pause in the file"));
  EXPECT_TRUE(HasText(scene, L"12 sat"));
  EXPECT_TRUE(HasText(scene, L"0 sat"));
  EXPECT_TRUE(HasText(scene, L"IN \u00b7 3 min \u00b7 5 epochs"));
  // The pause drawn on IN's bar, inside it.
  const SceneRect bar = Bars(scene).at(0);
  const auto onBar = std::count_if(scene.rects.begin(), scene.rects.end(), [&](const SceneRect& rect) {
    return rect.occupation < 0 && rect.y > bar.y && rect.y < bar.y + bar.height &&
           rect.x >= bar.x && rect.x + rect.width <= bar.x + bar.width + 0.01;
  });
  EXPECT_EQ(onBar, 1);
  // A bar too short for its text carries none.
  TimeAxis wide(kTwoPm, kTwoPm + 86400, Layout::kLabelWidth, 800);
  EXPECT_FALSE(HasText(BuildFullScene(data, wide, 1000), L"IN"));
}

TEST(TimelineModelTest, RowsUnderThePointer) {
  const TimelineData data = FourKinds();
  EXPECT_EQ(OccupationAt(data, Layout::kRowsTop - 1, 0), -1);
  EXPECT_EQ(OccupationAt(data, Layout::kRowsTop + 1, 0), 0);
  EXPECT_EQ(OccupationAt(data, Layout::kRowsTop + Layout::kRowHeight * 2 + 1, 1), 3);
  EXPECT_EQ(OccupationAt(data, Layout::kRowsTop + Layout::kRowHeight * 9, 0), -1);
}

}  // namespace
}  // namespace orvane::timeline
