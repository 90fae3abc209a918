// The overview strip: the whole job in one band whatever the zoom, bars merged per pixel
// column, and the frame of the span in view.

#include "timeline/Overview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane::timeline {
namespace {

constexpr double kSixAm = 2314 * 604800.0 + 2 * 86400.0 + 6 * 3600.0;  // 2024-05-14 06:00

// 10,000 occupations of 40 s a minute apart, the last 100 never entered, and epochs over
// all but the last hour with one pause.
TimelineData LongJob() {
  TimelineData data;
  for (int i = 0; i < 10000; ++i) {
    data.occupations.push_back({L"P (1.500 m)", L"Point P", kSixAm + 60.0 * i,
                                kSixAm + 60.0 * i + 40,
                                i >= 9900 ? BarKind::NeverEntered : BarKind::Marked});
  }
  data.epochs.epochCount = 1000;
  data.epochs.firstEpoch = kSixAm;
  data.epochs.lastEpoch = kSixAm + 60.0 * 9900;
  data.epochs.gaps = {{kSixAm + 60000, kSixAm + 90000}};
  return data;
}

std::vector<SceneRect> Filled(const Scene& scene, Color fill) {
  std::vector<SceneRect> rects;
  std::copy_if(scene.rects.begin(), scene.rects.end(), std::back_inserter(rects),
               [&](const SceneRect& rect) { return rect.fill == fill; });
  return rects;
}

TEST(TimelineOverviewTest, ShowsTheWholeJobMergedPerPixelColumn) {
  const TimelineData data = LongJob();
  TimeAxis whole(0, 1, Layout::kLabelWidth, 800);
  whole.Fit(data);
  const TimeAxis visible(kSixAm + 3600, kSixAm + 7200, Layout::kLabelWidth, 800);
  const Scene scene = BuildOverviewScene(data, whole, visible, 1000);
  EXPECT_EQ(scene.height, kOverviewHeight);
  // Ten thousand bars a minute apart on 800 pixels: one run per colour, every column
  // from the first bar to the last covered.
  const std::vector<SceneRect> marked = Filled(scene, ColorOf(BarKind::Marked));
  const std::vector<SceneRect> skipped = Filled(scene, ColorOf(BarKind::NeverEntered));
  ASSERT_EQ(marked.size(), 1u);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NEAR(marked[0].x, whole.X(kSixAm), 1.0);
  EXPECT_NEAR(skipped[0].x + skipped[0].width, whole.X(kSixAm + 60.0 * 9999 + 40), 1.0);
  EXPECT_LE(marked[0].x + marked[0].width, skipped[0].x + 1.0);
  // The pause of the file shows in the epochs' band.
  const std::vector<SceneRect> pauses = Filled(scene, Color{0xf4, 0xcc, 0xcc});
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_NEAR(pauses[0].x, whole.X(kSixAm + 60000), 1.0);
  // The frame lies around the visible hour.
  ASSERT_EQ(scene.lines.size(), 1u);
  const auto& frame = scene.lines[0].points;
  const auto [least, most] =
      std::minmax_element(frame.begin(), frame.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_DOUBLE_EQ(least->first, whole.X(kSixAm + 3600));
  EXPECT_DOUBLE_EQ(most->first, whole.X(kSixAm + 7200));
  // Nothing reaches outside the band.
  for (const SceneRect& rect : scene.rects) {
    EXPECT_GE(rect.x, whole.left());
    EXPECT_LE(rect.x + rect.width, whole.left() + whole.width() + 0.01);
  }
}

// The frame stays inside the strip and visible, whether the view is a second wide, far
// beyond the job, or wider than it.
TEST(TimelineOverviewTest, TheFrameStaysInTheBand) {
  const TimelineData data = LongJob();
  TimeAxis whole(0, 1, Layout::kLabelWidth, 800);
  whole.Fit(data);
  const double left = whole.left();
  const double right = left + whole.width();
  const struct {
    double start;
    double end;
    double left;
    double right;
  } cases[] = {
      {kSixAm + 3600, kSixAm + 3601, whole.X(kSixAm + 3600) - 1.5, whole.X(kSixAm + 3600) + 1.5},
      {kSixAm + 1e7, kSixAm + 2e7, right - 3, right},
      {kSixAm - 2e7, kSixAm - 1e7, left, left + 3},
      {kSixAm - 1e7, kSixAm + 2e7, left, right},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.start - kSixAm);
    const Scene scene =
        BuildOverviewScene(data, whole, TimeAxis(each.start, each.end, Layout::kLabelWidth, 800),
                           1000);
    ASSERT_EQ(scene.lines.size(), 1u);
    const auto& frame = scene.lines[0].points;
    const auto [least, most] =
        std::minmax_element(frame.begin(), frame.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_NEAR(least->first, each.left, 1e-6);
    EXPECT_NEAR(most->first, each.right, 1e-6);
  }
}

}  // namespace
}  // namespace orvane::timeline
