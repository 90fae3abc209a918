// Marking real receiver files (tests/data/rinex, see SOURCES.md there): one window inside
// each file's time span. The expected output is the input with the header's antenna
// records replaced and exactly two insertions, the event before the first epoch line of
// the window and the start-moving line before the first epoch line after it; in "Only
// point" mode the header, the event, the lines of the window and the start-moving line.

#include "rinex/MarkedObsWriter.h"

#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/ObsRecords.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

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
};

void PrintTo(const RealFileCase& c, std::ostream* os) { *os << c.file; }

bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

class RealFileTest : public ::testing::TestWithParam<RealFileCase> {
protected:
  void SetUp() override {
    const RealFileCase& c = GetParam();
    input_ = test::ReadFileBytes(fs::path(ORVANE_TEST_DATA_DIR) / "rinex" / c.file);
    dir_.Write(c.file, input_);
    point_ = test::WindowPoint(L"REAL1", c.start, c.end, 1.75);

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
  std::string header_;
  std::vector<std::string> data_;
  std::size_t opening_ = 0;
  std::size_t closing_ = 0;
};

TEST_P(RealFileTest, NormalModeInsertsOneEventPairAndKeepsEveryOtherByte) {
  ASSERT_LT(closing_, data_.size()) << "anchors not found in " << GetParam().file;
  const MarkedObsFile marked = Mark(false);
  const std::string expected = header_ + DataLines(0, opening_) + NewSiteOccupationEvent(point_) +
                               DataLines(opening_, closing_) + StartMovingEvent() +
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
  const std::string expected =
      header_ + NewSiteOccupationEvent(point_) + DataLines(opening_, closing_) + StartMovingEvent();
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
                     " 05  4  2  0 20  0.0010000", " 05  4  2  0 30  0.0020000"}),
    [](const ::testing::TestParamInfo<RealFileCase>& param) {
      std::string name = param.param.file;
      for (char& c : name) {
        if (c == '.') {
          c = '_';
        }
      }
      return "File" + name;
    });

}  // namespace
}  // namespace orvane
