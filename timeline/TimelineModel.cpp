#include "timeline/TimelineModel.h"

#include "core/GpsTime.h"
#include "core/NumberText.h"
#include "core/PointBlock.h"
#include "core/platform/AsciiText.h"
#include "timeline/TimeOffset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace orvane::timeline {
namespace {

constexpr double kDaySeconds = static_cast<double>(kSecondsPerDay);
constexpr double kFitRoom = 0.03;             // of the span, either side
constexpr double kMinimumSpan = 1.0;          // seconds: zooming in stops here
constexpr double kMaximumSpan = 400.0 * kDaySeconds;

constexpr Color kText{0x20, 0x20, 0x20};
constexpr Color kGrid{0xdd, 0xdd, 0xdd};
constexpr Color kData{0x9c, 0xc3, 0xe6};
constexpr Color kGap{0xf4, 0xcc, 0xcc};
constexpr Color kSatellites{0x1f, 0x4e, 0x79};
constexpr Color kRowShade{0xf5, 0xf5, 0xf5};

std::wstring Widen(const char* text) { return {text, text + std::char_traits<char>::length(text)}; }

// "2024-05-14 ", "14:30", "14:30:15"
std::wstring TickLabel(double time, bool withDate, bool withSeconds) {
  const double dayNumber = std::floor(time / kDaySeconds);
  const auto secondsOfDay = static_cast<long>(std::llround(time - dayNumber * kDaySeconds));
  char buffer[48];
  std::wstring label;
  if (withDate) {
    const CivilDate date = CivilFromDays(static_cast<std::int64_t>(dayNumber) + kGpsEpochDays);
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d ", static_cast<long long>(date.year),
                  date.month, date.day);
    label += Widen(buffer);
  }
  if (withSeconds) {
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", secondsOfDay / 3600 % 24,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", secondsOfDay / 3600 % 24,
                  secondsOfDay / 60 % 60);
  }
  return label + Widen(buffer);
}

constexpr Color kBarText{0xff, 0xff, 0xff};
constexpr double kCharWidth = 6.2;  // pixels of an average character at kFontPixels

double TextWidth(const std::wstring& text) { return kCharWidth * static_cast<double>(text.size()); }

void AddLegend(Scene& scene) {
  double x = Layout::kMargin;
  const double y = Layout::kTitleHeight + 5;
  const auto entry = [&](Color color, const std::wstring& text) {
    scene.rects.push_back({x, y, 12, 12, color});
    scene.texts.push_back({x + 16, y + 10, text, kText, Layout::kFontPixels});
    x += 16 + TextWidth(text) + 18;
  };
  for (BarKind kind : {BarKind::Marked, BarKind::EndsInside, BarKind::NotCovered,
                       BarKind::NeverEntered}) {
    entry(ColorOf(kind), LegendText(kind));
  }
  entry(kData, L"epochs in the file");
  entry(kGap, L"pause in the file");
}

void AddAxis(Scene& scene, const TimeAxis& axis, int offsetMinutes, int gridBottom) {
  const double top = Layout::kTitleHeight + Layout::kLegendHeight;
  scene.texts.push_back(
      {Layout::kMargin, top + 16, TimeAxisCaption(offsetMinutes), kText, Layout::kFontPixels});
  for (const Tick& tick : MakeTicks(axis, 90, offsetMinutes)) {
    scene.rects.push_back({std::floor(tick.x), top + 22, 1, gridBottom - top - 22, kGrid});
    scene.texts.push_back({tick.x, top + 16, tick.label, kText, Layout::kFontPixels, true});
  }
}

// Where the file has epochs and where it pauses, merged per pixel column.
void AddCoverage(Scene& scene, const TimelineData& data, const TimeAxis& axis, double top,
                 double height) {
  const EpochSummary& epochs = data.epochs;
  if (epochs.epochCount == 0) {
    return;
  }
  const double left = axis.left();
  const double right = axis.left() + axis.width();
  const auto band = [&](double from, double to, Color color) {
    const double x0 = std::clamp(axis.X(from), left, right);
    const double x1 = std::clamp(axis.X(to), left, right);
    if (x1 <= left || x0 >= right) {
      return;
    }
    const double width = std::max(x1 - x0, 1.0);  // a pause shorter than a pixel still shows
    if (!scene.rects.empty() && scene.rects.back().fill == color && scene.rects.back().y == top &&
        scene.rects.back().x + scene.rects.back().width >= std::floor(x0)) {
      SceneRect& last = scene.rects.back();
      last.width = std::max(last.width, x0 + width - last.x);
      return;
    }
    scene.rects.push_back({x0, top, width, height, color});
  };
  band(epochs.firstEpoch, epochs.lastEpoch, kData);
  for (const DataGap& gap : epochs.gaps) {
    band(gap.start, gap.end, kGap);
  }
}

// The number of satellites per epoch: per pixel column the most of any bucket in it.
void AddSatellites(Scene& scene, const TimelineData& data, const TimeAxis& axis, double top,
                   double height) {
  const EpochSummary& epochs = data.epochs;
  if (epochs.buckets.empty()) {
    return;
  }
  unsigned most = 1;
  for (const SatelliteBucket& bucket : epochs.buckets) {
    most = std::max<unsigned>(most, bucket.maxSatellites);
  }
  const auto y = [&](unsigned satellites) {
    return top + height - 2 - (height - 4) * satellites / most;
  };
  ScenePolyline line{{}, kSatellites, 1.0};
  const auto flush = [&] {
    if (line.points.size() == 1) {
      line.points.push_back({line.points.front().first + 1, line.points.front().second});
    }
    if (!line.points.empty()) {
      scene.lines.push_back(line);
      line.points.clear();
    }
  };
  const auto lastBucket = static_cast<std::ptrdiff_t>(epochs.buckets.size()) - 1;
  const auto bucketAt = [&](double time) {
    return static_cast<std::ptrdiff_t>(std::floor((time - epochs.bucketOrigin) / epochs.bucketWidth));
  };
  // The line runs on across columns that hold no epoch as long as no pause lies between.
  const double joinable = 1.5 * epochs.interval;
  double lastTime = 0.0;
  for (int column = 0; column < axis.width(); ++column) {
    const double x = axis.left() + column;
    const double columnStart = axis.TimeAt(x);
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(bucketAt(columnStart), 0);
    const std::ptrdiff_t last = std::min(bucketAt(axis.TimeAt(x + 1)), lastBucket);
    unsigned columnMost = 0;
    bool any = false;
    for (std::ptrdiff_t i = first; i <= last; ++i) {
      const SatelliteBucket& bucket = epochs.buckets[static_cast<std::size_t>(i)];
      if (bucket.epochs > 0) {
        any = true;
        columnMost = std::max<unsigned>(columnMost, bucket.maxSatellites);
      }
    }
    if (!any) {
      continue;
    }
    if (!line.points.empty() && columnStart - lastTime > joinable + epochs.bucketWidth) {
      flush();
    }
    line.points.push_back({x + 0.5, y(columnMost)});
    lastTime = axis.TimeAt(x + 1);
  }
  flush();
  // The scale of the line: its top and its bottom.
  scene.texts.push_back({static_cast<double>(axis.left() + axis.width() + 4), top + 10,
                         std::to_wstring(most) + L" sat", kSatellites, 10});
  scene.texts.push_back({static_cast<double>(axis.left() + axis.width() + 4), top + height,
                         L"0 sat", kSatellites, 10});
}

// Where the bar of occupation lies on the axis: from and width in pixels, clipped to
// the view; false when no part of it is in the visible span.
bool BarSpan(const Occupation& occupation, const TimeAxis& axis, double& from, double& width) {
  const double start = std::min(occupation.start, occupation.end);
  const double end = std::max(occupation.start, occupation.end);
  if (end < axis.start() || start > axis.end()) {
    return false;
  }
  const double left = axis.left();
  const double right = axis.left() + axis.width();
  from = std::clamp(axis.X(start), left, right - 2);
  width = std::clamp(axis.X(end), left, right) - from;
  if (width < 2) {
    width = 2;  // a zero-length occupation, or one narrower than a pixel: a tick
  }
  return true;
}

// "20 min", "1 h 05 min", "45 s"
std::wstring Duration(double seconds) {
  const auto total = static_cast<long long>(std::llround(std::fabs(seconds)));
  if (total >= 3600) {
    return std::to_wstring(total / 3600) + L" h " + FormatInteger(total / 60 % 60, 2, true) +
           L" min";
  }
  if (total >= 60) {
    return std::to_wstring(total / 60) + L" min";
  }
  return std::to_wstring(total) + L" s";
}

// The pauses of the file inside [from, to], drawn over a bar.
void AddGapsOnBar(Scene& scene, const TimelineData& data, const TimeAxis& axis, double from,
                  double to, double top, double height) {
  const std::vector<DataGap>& gaps = data.epochs.gaps;
  auto gap = std::lower_bound(gaps.begin(), gaps.end(), from,
                              [](const DataGap& each, double time) { return each.end < time; });
  const double left = axis.left();
  const double right = axis.left() + axis.width();
  for (; gap != gaps.end() && gap->start < to; ++gap) {
    const double x0 = std::clamp(axis.X(std::max(gap->start, from)), left, right);
    const double x1 = std::clamp(axis.X(std::min(gap->end, to)), left, right);
    if (x1 > x0) {
      scene.rects.push_back({x0, top, std::max(x1 - x0, 1.0), height, kGap});
    }
  }
}

// The bar's own text, the longest that fits: name, duration and epochs, or less.
void AddBarText(Scene& scene, const Occupation& occupation, double from, double width,
                double baseline) {
  const std::wstring name = occupation.name.empty() ? occupation.label : occupation.name;
  const std::wstring candidates[] = {
      name + L" \u00b7 " + Duration(occupation.end - occupation.start) + L" \u00b7 " +
          std::to_wstring(occupation.epochs) + L" epochs",
      name + L" \u00b7 " + Duration(occupation.end - occupation.start), name};
  for (const std::wstring& text : candidates) {
    if (TextWidth(text) + 6 <= width) {
      scene.texts.push_back({from + 3, baseline, text, kBarText, Layout::kFontPixels});
      return;
    }
  }
}

// One occupation's bar in the row whose top is top: the bar, the pauses on it, its text.
void AddBar(Scene& scene, const TimelineData& data, const TimeAxis& axis, int index, double top,
            int rowHeight) {
  const Occupation& occupation = data.occupations[static_cast<std::size_t>(index)];
  double from = 0.0;
  double width = 0.0;
  if (!BarSpan(occupation, axis, from, width)) {
    return;
  }
  const double barTop = top + 2;
  const double barHeight = std::max(rowHeight - 4, 1);
  scene.rects.push_back({from, barTop, width, barHeight, ColorOf(occupation.kind), index});
  AddGapsOnBar(scene, data, axis, occupation.start, occupation.end, barTop + barHeight / 2,
               barHeight / 2);
  if (rowHeight >= 12) {
    AddBarText(scene, occupation, from, width, top + rowHeight - 5);
  }
}

void AddRows(Scene& scene, const TimelineData& data, const TimeAxis& axis, int firstRow,
             int rowCount, int rowHeight) {
  const int count = static_cast<int>(data.occupations.size());
  if (IsCompact(data)) {
    // One lane: every bar in it, drawn in book order.
    scene.texts.push_back({Layout::kMargin, Layout::kRowsTop + rowHeight - 5.0,
                           std::to_wstring(count) + L" occupations", kText, Layout::kFontPixels});
    for (int index = 0; index < count; ++index) {
      AddBar(scene, data, axis, index, Layout::kRowsTop, rowHeight);
    }
    return;
  }
  const int begin = std::clamp(firstRow, 0, count);
  const int end = std::clamp(firstRow + rowCount, begin, count);
  const double right = axis.left() + axis.width();
  const bool labelled = rowHeight >= 12;
  for (int row = begin; row < end; ++row) {
    const Occupation& occupation = data.occupations[static_cast<std::size_t>(row)];
    const double top = Layout::kRowsTop + static_cast<double>(row - firstRow) * rowHeight;
    if (row % 2 == 1) {
      scene.rects.push_back({0, top, right, static_cast<double>(rowHeight), kRowShade});
    }
    if (labelled) {
      scene.texts.push_back({Layout::kMargin, top + rowHeight - 5, occupation.label, kText,
                             Layout::kFontPixels});
    }
    AddBar(scene, data, axis, row, top, rowHeight);
  }
}

}  // namespace

BarKind KindOf(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return BarKind::Marked;
    case MarkingOutcome::EndsInsideWindow:
      return BarKind::EndsInside;
    case MarkingOutcome::FileEndsBefore:
    case MarkingOutcome::FileStartsAfter:
    case MarkingOutcome::NoDataSection:
      return BarKind::NotCovered;
    case MarkingOutcome::OverlapsEarlierWindow:
    case MarkingOutcome::WindowNotEntered:
      return BarKind::NeverEntered;
  }
  return BarKind::NotCovered;
}

Color ColorOf(BarKind kind) {
  switch (kind) {
    case BarKind::Marked:
      return {0x2e, 0x8b, 0x57};
    case BarKind::EndsInside:
      return {0xe6, 0x91, 0x1e};
    case BarKind::NotCovered:
      return {0x96, 0x96, 0x96};
    case BarKind::NeverEntered:
      return {0xc8, 0x32, 0x32};
  }
  return {0, 0, 0};
}

std::wstring LegendText(BarKind kind) {
  switch (kind) {
    case BarKind::Marked:
      return L"marked";
    case BarKind::EndsInside:
      return L"file ends inside the window";
    case BarKind::NotCovered:
      return L"not covered";
    case BarKind::NeverEntered:
      return L"window never entered";
  }
  return {};
}

std::wstring TimelineTitle(std::wstring_view fieldBook, std::wstring_view observationFile,
                           std::wstring_view markerName, const EpochSummary& epochs) {
  std::wstring title;
  if (!fieldBook.empty()) {
    title += std::wstring(fieldBook) + L" against ";
  }
  title += observationFile;
  if (!markerName.empty()) {
    title += L", marker " + std::wstring(markerName);
  }
  if (epochs.epochCount > 0) {
    title += L", " + TickLabel(epochs.firstEpoch, true, false).substr(0, 10);
  }
  return title;
}

bool IsCompact(const TimelineData& data) { return data.occupations.size() > kCompactOccupations; }

TimelineData MakeTimelineData(const MarkerPointArray& points, ObservationScan scan,
                              std::wstring title) {
  TimelineData data{std::move(scan.epochs), {}, std::move(title)};
  data.occupations.reserve(points.size());
  for (std::size_t i = 0; i < points.size() && i < scan.points.size(); ++i) {
    const GPSMarkerPoint& point = points[i];
    const std::wstring name = WithoutLineEnds(point.name);
    data.occupations.push_back({name + L" (" + FormatFixed(point.antennaHeight, 3) + L" m)",
                                L"Point " + name + L": " + DescribeOutcome(scan.points[i].outcome),
                                GpsSeconds(point.startTime), GpsSeconds(point.endTime),
                                KindOf(scan.points[i].outcome), name, scan.points[i].epochs});
  }
  return data;
}

TimeAxis::TimeAxis(double start, double end, int left, int width)
    : start_(start), end_(end > start ? end : start + kMinimumSpan), left_(left), width_(std::max(width, 1)) {}

double TimeAxis::X(double time) const {
  return left_ + (time - start_) / (end_ - start_) * width_;
}

double TimeAxis::TimeAt(double x) const {
  return start_ + (x - left_) / width_ * (end_ - start_);
}

void TimeAxis::Fit(const TimelineData& data) {
  double first = 0.0;
  double last = 0.0;
  bool any = false;
  const auto take = [&](double from, double to) {
    first = any ? std::min(first, from) : from;
    last = any ? std::max(last, to) : to;
    any = true;
  };
  for (const Occupation& occupation : data.occupations) {
    take(std::min(occupation.start, occupation.end), std::max(occupation.start, occupation.end));
  }
  if (data.epochs.epochCount > 0) {
    // Epochs further than the longest span from the field book's occupations (an epoch
    // line of another year) are left out of view, not made the axis.
    const double from = any ? first - kMaximumSpan : data.epochs.firstEpoch;
    const double to = any ? last + kMaximumSpan : data.epochs.firstEpoch + kMaximumSpan;
    const double epochsFirst = std::clamp(data.epochs.firstEpoch, from, to);
    const double epochsLast = std::clamp(data.epochs.lastEpoch, from, to);
    take(epochsFirst, epochsLast);
  }
  if (!any) {
    return;
  }
  const double span = last - first;
  const double room = span > 0 ? span * kFitRoom : 30.0;
  start_ = first - room;
  end_ = last + room;
}

void TimeAxis::Zoom(double factor, double anchor) {
  if (factor <= 0) {
    return;
  }
  const double span = std::clamp((end_ - start_) / factor, kMinimumSpan, kMaximumSpan);
  const double share = (anchor - start_) / (end_ - start_);
  start_ = anchor - share * span;
  end_ = start_ + span;
}

void TimeAxis::Pan(double seconds) {
  start_ += seconds;
  end_ += seconds;
}

void TimeAxis::SetWidth(int left, int width) {
  left_ = left;
  width_ = std::max(width, 1);
}

std::vector<Tick> MakeTicks(const TimeAxis& axis, double minSpacing, int offsetMinutes) {
  static constexpr std::array<double, 21> kSteps = {
      1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200,
      86400, 172800, 604800, 2419200};
  const double secondsPerPixel = (axis.end() - axis.start()) / axis.width();
  const double minStep = secondsPerPixel * std::max(minSpacing, 1.0);
  // Beyond the table, whole multiples of its last step: never more ticks than fit.
  double step = std::ceil(minStep / kSteps.back()) * kSteps.back();
  for (double candidate : kSteps) {
    if (candidate >= minStep) {
      step = candidate;
      break;
    }
  }
  std::vector<Tick> ticks;
  if (!std::isfinite(step) || !std::isfinite(axis.start())) {
    return ticks;
  }
  const double maxTicks = axis.width() / std::max(minSpacing, 1.0) + 2;
  // Round steps on the clock the axis reads: its times are GPS times plus offset.
  const double offset = 60.0 * offsetMinutes;
  const double clockEnd = axis.end() + offset;
  double previousDay = 0.0;
  for (double clock = std::ceil((axis.start() + offset) / step) * step;
       clock <= clockEnd && static_cast<double>(ticks.size()) < maxTicks; clock += step) {
    const double day = std::floor(clock / kDaySeconds);
    const double time = clock - offset;
    ticks.push_back(
        {time, axis.X(time), TickLabel(clock, day != previousDay || ticks.empty(), step < 60)});
    previousDay = day;
  }
  return ticks;
}

Scene BuildScene(const TimelineData& data, const TimeAxis& axis, int width, int firstRow,
                 int rowCount, int rowHeight) {
  Scene scene;
  scene.width = width;
  const int rows =
      IsCompact(data)
          ? 1
          : std::clamp(rowCount, 0,
                       std::max(static_cast<int>(data.occupations.size()) - firstRow, 0));
  scene.height = Layout::kRowsTop + rows * rowHeight + Layout::kMargin;
  if (!data.title.empty()) {
    scene.texts.push_back({Layout::kMargin, 15, data.title, kText, Layout::kFontPixels + 1});
  }
  AddLegend(scene);
  const double laneTop = Layout::kTitleHeight + Layout::kLegendHeight + Layout::kAxisHeight;
  AddRows(scene, data, axis, firstRow, rowCount, rowHeight);
  AddAxis(scene, axis, data.timeOffsetMinutes, scene.height - Layout::kMargin);
  scene.texts.push_back({Layout::kMargin, laneTop + 16, L"Observation file", kText,
                         Layout::kFontPixels});
  scene.texts.push_back({Layout::kMargin, laneTop + 32,
                         std::to_wstring(data.epochs.epochCount) + L" epochs", kText,
                         Layout::kFontPixels});
  AddCoverage(scene, data, axis, laneTop + 4, Layout::kEpochLaneHeight - 8);
  AddSatellites(scene, data, axis, laneTop + 4, Layout::kEpochLaneHeight - 8);
  return scene;
}

Scene BuildFullScene(const TimelineData& data, const TimeAxis& axis, int width) {
  const int rows = IsCompact(data) ? 1 : static_cast<int>(data.occupations.size());
  const int rowHeight = rows == 0 ? Layout::kRowHeight
                                  : std::clamp(Layout::kMaxRowsHeight / rows, 1, Layout::kRowHeight);
  return BuildScene(data, axis, width, 0, rows, rowHeight);
}

int OccupationAt(const TimelineData& data, double y, int firstRow, int rowHeight) {
  if (y < Layout::kRowsTop) {
    return -1;
  }
  const int row = firstRow + static_cast<int>((y - Layout::kRowsTop) / rowHeight);
  return row < static_cast<int>(data.occupations.size()) ? row : -1;
}

int OccupationAtPoint(const TimelineData& data, const TimeAxis& axis, double x, double y,
                      int firstRow, int rowHeight) {
  const bool compact = IsCompact(data);
  if (compact && (y < Layout::kRowsTop || y >= Layout::kRowsTop + rowHeight)) {
    return -1;
  }
  const auto under = [&](int index) {
    double from = 0.0;
    double width = 0.0;
    return BarSpan(data.occupations[static_cast<std::size_t>(index)], axis, from, width) &&
           x >= from && x < from + width;
  };
  if (compact) {
    // The bar drawn last lies on top.
    for (int index = static_cast<int>(data.occupations.size()) - 1; index >= 0; --index) {
      if (under(index)) {
        return index;
      }
    }
    return -1;
  }
  const int row = OccupationAt(data, y, firstRow, rowHeight);
  return row >= 0 && under(row) ? row : -1;
}

}  // namespace orvane::timeline
