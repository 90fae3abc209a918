#pragma once
// The timeline: one field book against one observation file, as a picture. A title
// names the book, the file, its marker and date. Time runs left to right in GPS time;
// the top lane shows where the file has epochs, where it pauses, and the number of
// satellites per epoch as a thin line with its scale; below it one bar per occupation
// in field book order, coloured by what marking does with it, with the file's pauses
// inside its window drawn on it and, where there is room, its name, duration and
// epochs. Only what lies in the visible span is drawn (and so hit). Over
// kCompactOccupations occupations the picture is compact: every bar in one lane, labels
// where they fit, so that a long job stays a readable picture.
//
// Plain C++ without a toolkit: the window paints the scene with Qt, orvane-cli writes it
// as SVG (SvgWriter.h), so that every picture is the same. Coordinates are pixels,
// x to the right, y down; times are GPS seconds (EpochScan.h).

#include "core/GPSMarkerPoint.h"
#include "rinex/marking/EpochScan.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingTexts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::timeline {

struct Color {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  bool operator==(const Color&) const = default;
};

// The four things marking does with an occupation, as the picture tells them apart.
enum class BarKind {
  Marked,        // opened and closed
  EndsInside,    // opened; the file ends inside its window
  NotCovered,    // the file ends before its window (or has no data section)
  NeverEntered,  // no epoch of the file lies in its window: skipped
};
BarKind KindOf(MarkingOutcome outcome);
Color ColorOf(BarKind kind);
// The legend's word for kind.
std::wstring LegendText(BarKind kind);

struct Occupation {
  std::wstring label;    // the point's name (line ends removed) and antenna height
  std::wstring tooltip;  // "Point NAME: " and the report's words for the outcome
  double start = 0.0;    // GPS seconds
  double end = 0.0;
  BarKind kind = BarKind::Marked;
  std::wstring name = {};    // the point's name alone, for the bar's own text
  std::uint64_t epochs = 0;  // epochs that went into its occupation (PointMarking)
};

struct TimelineData {
  EpochSummary epochs;
  std::vector<Occupation> occupations;  // field book order
  std::wstring title = {};  // "survey-day.rw5 against survey-day.24o, marker X, 2024-05-14"
  // The axis reads GPS time plus this many minutes (TimeOffset.h); 0: GPS time.
  int timeOffsetMinutes = 0;
};

// "A.RW5 against day.24o, marker BASE, 2024-05-14": the book (left out when empty), the
// file, its marker (ObservationScan::markerName; left out when empty) and the GPS date of
// the file's first epoch (left out when it has no epochs). The one title of the window,
// the SVG and the PNG.
std::wstring TimelineTitle(std::wstring_view fieldBook, std::wstring_view observationFile,
                           std::wstring_view markerName, const EpochSummary& epochs);

// Occupations beyond which the picture is compact.
inline constexpr std::size_t kCompactOccupations = 200;
bool IsCompact(const TimelineData& data);

// points and scan.points go in step (scan made with these points). title as TimelineData
// holds it.
TimelineData MakeTimelineData(const MarkerPointArray& points, ObservationScan scan,
                              std::wstring title = {});

// The visible span of time over a band of pixels [left, left + width).
class TimeAxis {
public:
  TimeAxis(double start, double end, int left, int width);

  double start() const noexcept { return start_; }
  double end() const noexcept { return end_; }
  int left() const noexcept { return left_; }
  int width() const noexcept { return width_; }
  double X(double time) const;
  double TimeAt(double x) const;

  // Shows every epoch and every occupation of data, with a little room either side;
  // a minute around the one instant when everything happens at once. Epochs further
  // than 400 days from the occupations (or, without any, from the first epoch) are
  // left out of view: a corrupt epoch line does not make a picture of centuries.
  void Fit(const TimelineData& data);
  // Divides the visible span by factor (> 1 zooms in), keeping anchor where it is.
  void Zoom(double factor, double anchor);
  void Pan(double seconds);
  void SetWidth(int left, int width);

private:
  double start_;
  double end_;
  int left_;
  int width_;
};

struct Tick {
  double time = 0.0;
  double x = 0.0;
  std::wstring label;  // "14:30", "14:30:15" below a minute, the date first where it changes
};

// Ticks at a round step (seconds, minutes, hours, days, or whole multiples of four weeks
// on a span of years) at least minSpacing pixels apart: at most width / minSpacing + 2.
// Steps and labels are round on the clock that reads GPS time plus offsetMinutes; each
// tick's time stays GPS time.
std::vector<Tick> MakeTicks(const TimeAxis& axis, double minSpacing, int offsetMinutes = 0);

// What a picture is made of.
struct SceneRect {
  double x, y, width, height;
  Color fill;
  int occupation = -1;  // the occupation drawn, or -1
};
struct ScenePolyline {
  std::vector<std::pair<double, double>> points;
  Color stroke;
  double strokeWidth;
};
struct SceneText {
  double x, y;  // the left end of the baseline, or its middle when centred
  std::wstring text;
  Color color;
  int pixelSize;
  bool centred = false;
};
struct Scene {
  int width = 0;
  int height = 0;
  std::vector<SceneRect> rects;  // in drawing order
  std::vector<ScenePolyline> lines;
  std::vector<SceneText> texts;
};

// The fixed measures of the picture.
struct Layout {
  static constexpr int kTitleHeight = 20;
  static constexpr int kLabelWidth = 170;
  static constexpr int kAxisHeight = 34;
  static constexpr int kEpochLaneHeight = 44;
  static constexpr int kLegendHeight = 22;
  static constexpr int kRowHeight = 18;
  static constexpr int kMargin = 8;
  static constexpr int kFontPixels = 12;
  // The most pixels that all rows of an exported picture take: beyond, rows get thinner
  // (labels go below 12 pixels) down to one pixel each.
  static constexpr int kMaxRowsHeight = 12000;
  // The top of the first occupation row.
  static constexpr int kRowsTop = kTitleHeight + kLegendHeight + kAxisHeight + kEpochLaneHeight + 6;
};

// The picture of data over axis, width pixels wide, with the occupation rows
// firstRow .. firstRow + rowCount - 1 (clamped to the occupations), rowHeight pixels each.
// Epochs and satellites are aggregated per pixel column, so the cost follows the width
// and the visible rows, not the length of the file.
Scene BuildScene(const TimelineData& data, const TimeAxis& axis, int width, int firstRow,
                 int rowCount, int rowHeight = Layout::kRowHeight);

// The picture with every occupation row, for export; rows as high as Layout::kMaxRowsHeight
// allows; one lane when compact.
Scene BuildFullScene(const TimelineData& data, const TimeAxis& axis, int width);

// The occupation whose bar (or label) row is at y in a scene built with these rows; -1.
int OccupationAt(const TimelineData& data, double y, int firstRow, int rowHeight = Layout::kRowHeight);

// The occupation whose drawn bar is under (x, y), as BuildScene draws it over axis; -1
// where none is (outside the visible span nothing is drawn, so nothing is hit).
int OccupationAtPoint(const TimelineData& data, const TimeAxis& axis, double x, double y,
                      int firstRow, int rowHeight = Layout::kRowHeight);

}  // namespace orvane::timeline
