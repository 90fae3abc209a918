// Marking real receiver files (tests/data/rinex and tests/data/rinex3, see SOURCES.md
// there): one window inside each file's time span. The expected output is the input with
// the header's antenna records replaced and exactly two insertions, the event before the
// first epoch line of the window and the start-moving line before the first epoch line
// after it, both in the form of the file's version; in "Only point" mode the header, the
// event, the lines of the window and the start-moving line.

#include "rinex/marking/MarkedObsWriter.h"

#include "core/GpsTime.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/occupations/OccupationFilesWriter.h"

#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/EpochLines.h"
#include "rinex/format/ObsRecords.h"
#include "rinex/format/RinexVersion.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::JoinLines;
using test::TempDir;

constexpr double kHeaderHeight = 1.5;

struct RealFileCase {
  const char* file;
  EpochTime start;
  EpochTime end;
  std::string openingEpoch;  // the start of the first epoch line inside the window
  std::string closingEpoch;  // the start of the first epoch line after it
  const char* folder = "rinex";
  RecordForm form = RecordForm::Rinex2;
};

void PrintTo(const RealFileCase& c, std::ostream* os) { *os << c.file; }

bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

class RealFileTest : public ::testing::TestWithParam<RealFileCase> {
protected:
  void SetUp() override {
    const RealFileCase& c = GetParam();
    input_ = test::ReadFileBytes(fs::path(ORVANE_TEST_DATA_DIR) / c.folder / c.file);
    dir_.Write(c.file, input_);
    point_ = test::WindowPoint(L"REAL1", c.start, c.end, 1.75);
    const bool rinex3 = c.form == RecordForm::Rinex3;
    event_ = rinex3 ? Rinex3NewSiteOccupationEvent(point_) : NewSiteOccupationEvent(point_);
    startMoving_ = rinex3 ? Rinex3StartMovingEvent() : StartMovingEvent();

    test::MarkedHeaderAndData parts = test::ExpectedHeaderAndData(input_, kHeaderHeight);
    header_ = std::move(parts.header);
    data_ = std::move(parts.data);
    for (opening_ = 0; opening_ < data_.size(); ++opening_) {
      if (StartsWith(data_[opening_], c.openingEpoch)) {
        break;
      }
    }
    for (closing_ = opening_; closing_ < data_.size(); ++closing_) {
      if (StartsWith(data_[closing_], c.closingEpoch)) {
        break;
      }
    }
  }

  MarkedObsFile Mark(bool onlyPoint) {
    return CreateMarkedObsFile(dir_.Wide(), platform::DecodeText(GetParam().file), {point_},
                               kHeaderHeight, onlyPoint);
  }

  std::string DataLines(std::size_t first, std::size_t last) const {
    return JoinLines({data_.begin() + static_cast<std::ptrdiff_t>(first),
                      data_.begin() + static_cast<std::ptrdiff_t>(last)});
  }

  TempDir dir_;
  std::string input_;
  GPSMarkerPoint point_;
  std::string event_;
  std::string startMoving_;
  std::string header_;
  std::vector<std::string> data_;
  std::size_t opening_ = 0;
  std::size_t closing_ = 0;
};

TEST_P(RealFileTest, NormalModeInsertsOneEventPairAndKeepsEveryOtherByte) {
  ASSERT_LT(closing_, data_.size()) << "anchors not found in " << GetParam().file;
  const MarkedObsFile marked = Mark(false);
  const std::string expected = header_ + DataLines(0, opening_) + event_ +
                               DataLines(opening_, closing_) + startMoving_ +
                               DataLines(closing_, data_.size());
  EXPECT_EQ(test::Difference(test::ReadFileBytes(platform::NativePath(marked.path)), expected),
            "");
  ASSERT_EQ(marked.points.size(), 1u);
  EXPECT_EQ(marked.points[0].outcome, MarkingOutcome::Marked);
  EXPECT_EQ(dir_.Read(GetParam().file), input_);
}

TEST_P(RealFileTest, OnlyPointModeKeepsTheWindowAlone) {
  ASSERT_LT(closing_, data_.size()) << "anchors not found in " << GetParam().file;
  const MarkedObsFile marked = Mark(true);
  const std::string expected = header_ + event_ + DataLines(opening_, closing_) + startMoving_;
  EXPECT_EQ(test::Difference(test::ReadFileBytes(platform::NativePath(marked.path)), expected),
            "");
  ASSERT_EQ(marked.points.size(), 1u);
  EXPECT_EQ(marked.points[0].outcome, MarkingOutcome::Marked);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RealFileTest,
    ::testing::Values(
        // CR LF; the event goes after the file's own flag-3 event records.
        RealFileCase{"14601736.18o", {18, 6, 22, 6, 17, 40.0}, {18, 6, 22, 6, 17, 50.0},
                     " 18  6 22  6 17 45.0000000", " 18  6 22  6 18  0.0000000"},
        // The window ends on an epoch; the epoch of a dated flag-5 event closes it.
        RealFileCase{"mixed211.05o", {5, 3, 24, 13, 11, 40.0}, {5, 3, 24, 13, 12, 6.0},
                     " 05  3 24 13 11 48.0000000", " 05  3 24 13 13  1.2345678"},
        RealFileCase{"wsra0010.21o", {21, 1, 1, 0, 2, 0.0}, {21, 1, 1, 0, 4, 30.0},
                     " 21  1  1  0  2  0.0000000", " 21  1  1  0  5  0.0000000"},
        // Epochs a few milliseconds after the whole second.
        RealFileCase{"07590920.05o", {5, 4, 2, 0, 20, 0.0}, {5, 4, 2, 0, 30, 0.0},
                     " 05  4  2  0 20  0.0010000", " 05  4  2  0 30  0.0020000"},
        // RINEX 3: the same rover and window in convbin's 3.04 form, the same anchors.
        RealFileCase{"07590920-v304.05o", {5, 4, 2, 0, 20, 0.0}, {5, 4, 2, 0, 30, 0.0},
                     "> 2005 04 02 00 20 00.0010000", "> 2005 04 02 00 30 00.0020000",
                     "rinex3", RecordForm::Rinex3},
        RealFileCase{"wsra0010-v304.21o", {21, 1, 1, 0, 2, 0.0}, {21, 1, 1, 0, 4, 30.0},
                     "> 2021 01 01 00 02 00.0000000", "> 2021 01 01 00 05 00.0000000",
                     "rinex3", RecordForm::Rinex3},
        // 3.04 from a station, long name; the window holds the second of three epochs.
        RealFileCase{"ALAC00ESP_R_20220090000_01D_30S_MO.rnx", {22, 1, 9, 0, 0, 10.0},
                     {22, 1, 9, 0, 5, 0.0}, "> 2022 01 09 00 00 30.0000000",
                     "> 2022 01 09 00 13 30.0000000", "rinex3", RecordForm::Rinex3},
        // 3.02; the window starts on the first epoch.
        RealFileCase{"DUTH0630.22O", {22, 3, 4, 0, 0, 0.0}, {22, 3, 4, 0, 28, 30.0},
                     "> 2022 03 04 00 00  0.0000000", "> 2022 03 04 00 57  0.0000000", "rinex3",
                     RecordForm::Rinex3},
        // 3.01 with receiver clock offsets in the epoch lines.
        RealFileCase{"demo3.10o", {10, 3, 5, 0, 0, 0.0}, {10, 3, 5, 0, 0, 15.0},
                     "> 2010 03 05 00 00 00.0000000", "> 2010 03 05 00 00 30.0000000", "rinex3",
                     RecordForm::Rinex3}),
    [](const ::testing::TestParamInfo<RealFileCase>& param) {
      std::string name = param.param.file;
      for (char& c : name) {
        if (c == '.' || c == '-') {
          c = '_';
        }
      }
      return "File" + name;
    });

// Stop and go on a 30 s file: twelve 40 s shots every 50 s leave no epoch between one
// window and the next, and some windows hold a single epoch. Every occupation is marked
// and holds every epoch of its window, in every view (rover 07590920.05o, its epochs a
// few milliseconds after the whole second).
TEST(RealFileStopAndGo, TwelveShotsOfFortySecondsEveryFiftySeconds) {
  for (const char* file : {"rinex/07590920.05o", "rinex3/07590920-v304.05o"}) {
    SCOPED_TRACE(file);
    const std::string name = fs::path(file).filename().string();
    TempDir dir;
    fs::copy_file(fs::path(ORVANE_TEST_DATA_DIR) / file, dir.path() / name);
    const std::vector<std::string> lines =
        test::SplitLines(test::ReadFileBytes(dir.path() / name));
    std::vector<GpsTicks> epochs;
    std::wstring scratch;
    const RecordForm form = name.find("v304") != std::string::npos ? RecordForm::Rinex3
                                                                    : RecordForm::Rinex2;
    bool inData = false;
    for (const std::string& line : lines) {
      if (!inData) {
        inData = line.find("END OF HEADER") != std::string::npos;
      } else if (IsEpochPieceOf(form, line, scratch)) {
        epochs.push_back(*TicksOf(EpochTimeOf(form, line, scratch)));
      }
    }
    const GpsTicks first = *TicksOf({5, 4, 2, 0, 0, 0.0});
    MarkerPointArray points;
    std::vector<std::uint64_t> inside;
    for (int shot = 0; shot < 12; ++shot) {
      const GpsTicks start = first + shot * 50 * kTicksPerSecond;
      const GpsTicks end = start + 40 * kTicksPerSecond;
      points.push_back(test::WindowPoint(L"S" + std::to_wstring(shot), EpochTimeOfTicks(start),
                                         EpochTimeOfTicks(end)));
      inside.push_back(static_cast<std::uint64_t>(std::count_if(
          epochs.begin(), epochs.end(), [&](GpsTicks t) { return t >= start && t <= end; })));
    }
    const std::wstring wideName = platform::DecodeText(name);
    const std::vector<std::vector<PointMarking>> views = {
        CreateMarkedObsFile(dir.Wide(), wideName, points, kHeaderHeight, false).points,
        CreateMarkedObsFile(dir.Wide(), wideName, points, kHeaderHeight, true).points,
        JudgeOccupations(dir.Wide(name), points).points,
    };
    const OccupationFolderResult split = CreateOccupationFiles(dir.Wide(), wideName, points);
    for (std::size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      for (const std::vector<PointMarking>& view : views) {
        EXPECT_EQ(view[i].outcome, MarkingOutcome::Marked);
        EXPECT_EQ(view[i].epochs, inside[i]);
      }
      EXPECT_EQ(split.points[i].epochs, inside[i]);
    }
  }
}

}  // namespace
}  // namespace orvane
