// The scan behind the timeline: what marking would do with each point (the writer's own
// outcomes), the epochs, pauses and satellites it keeps, in bounded memory.

#include "rinex/marking/EpochScan.h"
#include "rinex/marking/MarkedObsWriter.h"

#include "core/Error.h"
#include "tests/support/ObsFileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::AfternoonEpochs;
using test::ObsFileText;

GPSMarkerPoint Point(const wchar_t* name, int startMinute, int endMinute) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = name;
  point.startTime = {24, 5, 14, 14 + startMinute / 60, startMinute % 60, 0.0};
  point.endTime = {24, 5, 14, 14 + endMinute / 60, endMinute % 60, 0.0};
  return point;
}

// 30 s epochs from 14:00 to 14:30 with a pause from 14:10 to 14:20, and one point of
// each outcome: inside the data, inside the pause, over the end, after the end.
MarkerPointArray FourOutcomePoints() {
  return {Point(L"IN", 2, 5), Point(L"PAUSE", 12, 15), Point(L"OVER", 25, 40),
          Point(L"AFTER", 60, 70)};
}
const std::string kFourOutcomeFile = ObsFileText(AfternoonEpochs(0, 30, 30, {{10, 20}}));

TEST(EpochScanTest, OutcomesAreTheWritersOwn) {
  const test::TempDir dir;
  dir.Write("day.24o", kFourOutcomeFile);
  const MarkerPointArray points = FourOutcomePoints();
  const ObservationScan scan = ScanObservationFile(dir.Wide("day.24o"), points);
  const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), L"day.24o", points, 1.5, false);

  const std::vector<MarkingOutcome> expected = {
      MarkingOutcome::Marked, MarkingOutcome::WindowNotEntered, MarkingOutcome::EndsInsideWindow,
      MarkingOutcome::FileEndsBefore};
  ASSERT_EQ(scan.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(scan.points[i].outcome, expected[i]) << i;
    EXPECT_EQ(scan.points[i].outcome, marked.points[i].outcome) << i;
    EXPECT_EQ(scan.points[i].occupationEventWritten, marked.points[i].occupationEventWritten) << i;
    EXPECT_EQ(scan.points[i].startMovingWritten, marked.points[i].startMovingWritten) << i;
  }
}

TEST(EpochScanTest, KeepsEpochsPausesAndSatellites) {
  const test::TempDir dir;
  std::vector<test::ObsEpoch> epochs = AfternoonEpochs(0, 30, 30, {{10, 20}});
  epochs[3].satellites = 11;
  epochs[4].satellites = 5;
  epochs.insert(epochs.begin() + 5, {{24, 5, 14, 14, 2, 40.0}, 2, '4'});  // an event: no data
  dir.Write("day.24o", ObsFileText(epochs));
  const EpochSummary summary = ScanObservationFile(dir.Wide("day.24o"), {}).epochs;

  EXPECT_EQ(summary.epochCount, 61u - 19u);  // 14:00 to 14:30 every 30 s, 19 paused
  EXPECT_DOUBLE_EQ(summary.firstEpoch, GpsSeconds({24, 5, 14, 14, 0, 0.0}));
  EXPECT_DOUBLE_EQ(summary.lastEpoch, GpsSeconds({24, 5, 14, 14, 30, 0.0}));
  EXPECT_DOUBLE_EQ(summary.interval, 30.0);
  ASSERT_EQ(summary.gaps.size(), 1u);
  EXPECT_DOUBLE_EQ(summary.gaps[0].start, GpsSeconds({24, 5, 14, 14, 10, 0.0}));
  EXPECT_DOUBLE_EQ(summary.gaps[0].end, GpsSeconds({24, 5, 14, 14, 20, 0.0}));
  EXPECT_EQ(summary.buckets.size(), EpochSummary::kBuckets);
  unsigned most = 0;
  unsigned least = 99;
  std::uint64_t counted = 0;
  for (const SatelliteBucket& bucket : summary.buckets) {
    counted += bucket.epochs;
    if (bucket.epochs > 0) {
      most = std::max<unsigned>(most, bucket.maxSatellites);
      least = std::min<unsigned>(least, bucket.minSatellites);
    }
  }
  EXPECT_EQ(counted, summary.epochCount);
  EXPECT_EQ(most, 11u);
  EXPECT_EQ(least, 5u);
}

TEST(EpochScanTest, AnEpochLineWithAnImpossibleTimeIsCountedAndLeftOut) {
  for (const std::string seconds : {"  1.000e+15", "1.00000e+12", " 61.0000000"}) {
    SCOPED_TRACE(seconds);
    std::string text = ObsFileText(AfternoonEpochs(0, 30, 30));
    const std::size_t last = text.rfind("\n 24  5 14 14 30") + 1;
    text.replace(last + 15, 11, seconds);
    const test::TempDir dir;
    dir.Write("day.24o", text);
    const EpochSummary summary = ScanObservationFile(dir.Wide("day.24o"), {}).epochs;
    EXPECT_EQ(summary.impossibleEpochs, 1u);
    EXPECT_EQ(summary.epochCount, 60u);
    EXPECT_DOUBLE_EQ(summary.lastEpoch, GpsSeconds({24, 5, 14, 14, 29, 30.0}));
  }
}

// A day of 1 s data in bounded memory: the buckets widen, the longest pauses stay.
TEST(EpochScanTest, StaysBoundedOnLongFilesWithManyPauses) {
  std::vector<test::ObsEpoch> epochs;
  for (int second = 0; second < 86400; second += 1) {
    // A 3 s pause every 10 s for the first 14 hours, and one of ten minutes at 20:00.
    const bool shortPause = second < 14 * 3600 && second % 10 >= 1 && second % 10 <= 3;
    const bool longPause = second > 20 * 3600 && second < 20 * 3600 + 600;
    if (!shortPause && !longPause) {
      epochs.push_back({{24, 5, 14, second / 3600, second / 60 % 60, second % 60 * 1.0}, 1});
    }
  }
  const test::TempDir dir;
  dir.Write("day.24o", ObsFileText(epochs));
  const EpochSummary summary = ScanObservationFile(dir.Wide("day.24o"), {}).epochs;
  EXPECT_EQ(summary.epochCount, epochs.size());
  EXPECT_EQ(summary.buckets.size(), EpochSummary::kBuckets);
  EXPECT_GE(summary.bucketWidth * EpochSummary::kBuckets, 86399.0);
  EXPECT_EQ(summary.gaps.size(), EpochSummary::kMaxGaps);
  const double longStart = GpsSeconds({24, 5, 14, 20, 0, 0.0});
  EXPECT_TRUE(std::any_of(summary.gaps.begin(), summary.gaps.end(),
                          [&](const DataGap& gap) { return gap.start == longStart; }));
  EXPECT_TRUE(std::is_sorted(summary.gaps.begin(), summary.gaps.end(),
                             [](const DataGap& a, const DataGap& b) { return a.start < b.start; }));
}

// A header record: contents in columns 1-60, label in 61-80.
std::string HeaderRecord(const std::string& contents, const std::string& label,
                         const std::string& lineEnd = "\n") {
  return contents + std::string(60 - contents.size(), ' ') + label +
         std::string(20 - label.size(), ' ') + lineEnd;
}

// The marker is the header's first MARKER NAME record, never one of an event in the data.
TEST(EpochScanTest, MarkerNameIsTheHeadersFirst) {
  const std::string file = ObsFileText(AfternoonEpochs(0, 5, 30));
  const std::string record = HeaderRecord("TEST", "MARKER NAME");
  const std::size_t at = file.find(record);
  ASSERT_NE(at, std::string::npos);
  const std::string before = file.substr(0, at);
  const std::string after = file.substr(at + record.size());
  const std::string event =
      " 24  5 14 14  0 15.0000000  3  1\n" + HeaderRecord("MOVED", "MARKER NAME");
  const std::string twoRecords =
      HeaderRecord("FIRST", "MARKER NAME") + HeaderRecord("SECOND", "MARKER NAME");
  const std::string dataStart = "END OF HEADER       \n";
  std::string withEvent = before + after;
  withEvent.insert(withEvent.find(dataStart) + dataStart.size(), event);
  const struct {
    std::string text;
    std::wstring marker;
  } cases[] = {
      {file, L"TEST"},
      {before + HeaderRecord("  BASE 01", "marker name", "\r\n") + after, L"BASE 01"},
      {before + twoRecords + after, L"FIRST"},
      {before + HeaderRecord("", "MARKER NAME") + after, L""},
      {before + after, L""},
      {withEvent, L""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.text.substr(0, 400));
    const test::TempDir dir;
    dir.Write("day.24o", each.text);
    const ObservationScan scan = ScanObservationFile(dir.Wide("day.24o"), {});
    EXPECT_EQ(scan.markerName, each.marker);
    EXPECT_EQ(scan.epochs.epochCount, 11u);
  }
}

TEST(EpochScanTest, FileWithoutDataSectionMarksNothing) {
  const test::TempDir dir;
  dir.Write("day.24o", "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n");
  const ObservationScan scan = ScanObservationFile(dir.Wide("day.24o"), FourOutcomePoints());
  EXPECT_EQ(scan.epochs.epochCount, 0u);
  for (const PointMarking& mark : scan.points) {
    EXPECT_EQ(mark.outcome, MarkingOutcome::NoDataSection);
  }
}

TEST(EpochScanTest, ErrorsNameTheFile) {
  const test::TempDir dir;
  try {
    ScanObservationFile(dir.Wide("missing.24o"), {});
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(error.message().find(L"missing.24o"), std::wstring::npos);
  }
  dir.Write("day.24o", kFourOutcomeFile);
  EXPECT_THROW(ScanObservationFile(dir.Wide("day.24o"), {}, [](std::uint64_t, std::uint64_t) { return false; }),
               MarkingCancelled);
}

}  // namespace
}  // namespace orvane
