#include "timeline/Overview.h"

#include <algorithm>
#include <cmath>

namespace orvane::timeline {
namespace {

constexpr Color kText{0x20, 0x20, 0x20};
constexpr Color kBand{0xee, 0xee, 0xee};
constexpr Color kData{0x9c, 0xc3, 0xe6};  // the epoch lane's colours
constexpr Color kGap{0xf4, 0xcc, 0xcc};
constexpr Color kFrame{0x1f, 0x4e, 0x79};
constexpr double kBandTop = 3;
constexpr double kEpochsHeight = 6;
constexpr double kBarsTop = kBandTop + kEpochsHeight + 2;

// Adds [x0, x1) of colour at top, joined to the rectangle before it when that one has the
// same colour and row and reaches x0.
void AddSpan(Scene& scene, double x0, double x1, double top, double height, Color fill) {
  if (!scene.rects.empty()) {
    SceneRect& last = scene.rects.back();
    if (last.fill == fill && last.y == top && last.x <= x0 && last.x + last.width >= x0) {
      last.width = std::max(last.width, x1 - last.x);
      return;
    }
  }
  scene.rects.push_back({x0, top, x1 - x0, height, fill});
}

}  // namespace

Scene BuildOverviewScene(const TimelineData& data, const TimeAxis& whole, const TimeAxis& visible,
                         int width) {
  Scene scene;
  scene.width = width;
  scene.height = kOverviewHeight;
  const double left = whole.left();
  const double right = whole.left() + whole.width();
  const double bottom = kOverviewHeight - kBandTop;
  scene.texts.push_back({Layout::kMargin, 18, L"Overview", kText, Layout::kFontPixels});
  scene.rects.push_back({left, kBandTop, right - left, bottom - kBandTop, kBand});
  // Whole pixel columns, at least one: what lies in the span shows, however short.
  const auto span = [&](double from, double to, double top, double height, Color fill) {
    const double x0 = std::clamp(std::floor(whole.X(from)), left, right - 1);
    const double x1 = std::clamp(std::ceil(whole.X(to)), x0 + 1, right);
    if (whole.X(to) >= left && whole.X(from) <= right) {
      AddSpan(scene, x0, x1, top, height, fill);
    }
  };
  if (data.epochs.epochCount > 0) {
    span(data.epochs.firstEpoch, data.epochs.lastEpoch, kBandTop, kEpochsHeight, kData);
    for (const DataGap& gap : data.epochs.gaps) {
      span(gap.start, gap.end, kBandTop, kEpochsHeight, kGap);
    }
  }
  for (const Occupation& occupation : data.occupations) {
    span(std::min(occupation.start, occupation.end), std::max(occupation.start, occupation.end),
         kBarsTop, bottom - kBarsTop, ColorOf(occupation.kind));
  }
  double x0 = std::clamp(whole.X(visible.start()), left, right);
  double x1 = std::clamp(whole.X(visible.end()), left, right);
  if (x1 - x0 < 3) {
    x0 = std::clamp(x0 - 1.5, left, right - 3);
    x1 = x0 + 3;
  }
  scene.lines.push_back(
      {{{x0, 1}, {x1, 1}, {x1, kOverviewHeight - 1.0}, {x0, kOverviewHeight - 1.0}, {x0, 1}},
       kFrame,
       2.0});
  return scene;
}

}  // namespace orvane::timeline
