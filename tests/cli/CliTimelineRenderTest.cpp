// The timeline of a 10,000-occupation job as the user gets it from orvane-cli: its SVG
// read by two renderers (ImageMagick, whose SVG coder here is its own MSVG renderer, and
// librsvg's rsvg-convert, the SVG engine of GNOME's browser and viewers) into a picture
// that shows the bars, and its PNG a readable height. Both renderers come from
// scripts/install-deps.sh.

#include "tests/cli/RunProgram.h"
#include "tests/support/ObsFileText.h"
#include "tests/support/TempDir.h"
#include "timeline/TimelineModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::RunProgram;

constexpr int kOccupations = 10000;
constexpr int kCoveredOccupations = 9000;  // the file ends before the rest
constexpr int kSlotSeconds = 30;           // an occupation of 20 s every 30 s, an epoch too
constexpr long long kTwoPmMs = (2 * 86400 + 14 * 3600) * 1000LL;  // GPS week 2314

// kind's colour as ImageMagick writes it ("#2E8B57").
std::string Hex(timeline::BarKind kind) {
  const timeline::Color color = timeline::ColorOf(kind);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
  return text;
}

// The pixels of kind's colour in an ImageMagick histogram ("  834: (...) #2E8B57 ..."); 0
// when it has none.
int Pixels(const std::string& histogram, timeline::BarKind kind) {
  const std::size_t at = histogram.find(Hex(kind));
  if (at == std::string::npos) {
    return 0;
  }
  const std::size_t lineStart = histogram.rfind('\n', at) + 1;  // npos + 1: the first line
  return std::atoi(histogram.c_str() + lineStart);
}

// The bars' lane in its colours across the axis (982 pixels over a span 6 % longer than
// the job): nine tenths of the job marked, the rest not covered, not outlines or blanks.
void ExpectBarsShow(const std::string& barRow) {
  EXPECT_GT(Pixels(barRow, timeline::BarKind::Marked), 700) << barRow;
  EXPECT_GT(Pixels(barRow, timeline::BarKind::NotCovered), 60) << barRow;
}

std::string FieldBook() {
  std::string text = "LS,HR1.5000\r\n";
  for (int i = 0; i < kOccupations; ++i) {
    const std::string name = "P" + std::to_string(i);
    const long long start = kTwoPmMs + 1000LL * kSlotSeconds * i;
    text += "GPS,PN" + name + ",LA40.0030,LN-105.1600,EL1600.0,--x\r\n--GS,PN" + name +
            ",N 1,E 1,EL1,--x\r\n--GT,PN" + name + ",SW2314,ST" + std::to_string(start) +
            ",EW2314,ET" + std::to_string(start + 20000) + "\r\n";
  }
  return text;
}

std::string ObservationFile() {
  std::vector<test::ObsEpoch> epochs;
  for (int i = 0; i < kCoveredOccupations; ++i) {
    const int second = 14 * 3600 + kSlotSeconds * i;
    epochs.push_back({{24, 5, 14 + second / 86400, second / 3600 % 24, second / 60 % 60,
                       static_cast<double>(second % 60)},
                      4});
  }
  return test::ObsFileText(epochs);
}

class CliTimelineRenderTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    dir_->Write("job.rw5", FieldBook());
    dir_->Write("job.24o", ObservationFile());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  static std::string Path(const std::string& name) { return (dir_->path() / name).string(); }

  // orvane-cli timeline of the job into name.
  static void Draw(const std::string& name) {
    const test::ProgramResult run =
        RunProgram(ORVANE_CLI_PATH, {"timeline", Path("job.rw5"), Path("job.24o"), Path(name)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  // What ImageMagick sees in the picture: its size, its number of colours, and the
  // histogram of the pixel row through the middle of the bars' lane.
  static void Inspect(const std::string& name, int& width, int& height, int& colours,
                      std::string& barRow) {
    const test::ProgramResult info =
        RunProgram(ORVANE_IMAGEMAGICK, {Path(name), "-format", "%w %h %k", "info:"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    std::istringstream(info.out) >> width >> height >> colours;
    const int barMiddle = timeline::Layout::kRowsTop + timeline::Layout::kRowHeight / 2;
    const test::ProgramResult row =
        RunProgram(ORVANE_IMAGEMAGICK, {Path(name), "-crop",
                                        std::to_string(width) + "x1+0+" + std::to_string(barMiddle),
                                        "-depth", "8", "-format", "%c", "histogram:info:-"});
    ASSERT_EQ(row.exitCode, 0) << row.err;
    barRow = row.out;
  }

  static test::TempDir* dir_;
};

test::TempDir* CliTimelineRenderTest::dir_ = nullptr;

TEST_F(CliTimelineRenderTest, TenThousandOccupationsRenderAsSvgInImageMagickAndLibrsvg) {
  Draw("job.svg");
  const std::string svg = dir_->Read("job.svg");
  std::size_t bars = 0;
  for (std::size_t at = svg.find("<rect id=\"occupation-"); at != std::string::npos;
       at = svg.find("<rect id=\"occupation-", at + 1)) {
    ++bars;
  }
  EXPECT_EQ(bars, static_cast<std::size_t>(kOccupations));
  const struct {
    const char* renderer;
    std::vector<std::string> args;
    std::string output;
  } renderers[] = {
      {ORVANE_IMAGEMAGICK, {Path("job.svg"), Path("imagemagick.png")}, "imagemagick.png"},
      {ORVANE_RSVG_CONVERT, {"-o", Path("librsvg.png"), Path("job.svg")}, "librsvg.png"},
  };
  using timeline::Layout;
  for (const auto& each : renderers) {
    SCOPED_TRACE(each.renderer);
    const test::ProgramResult run = RunProgram(each.renderer, each.args);
    ASSERT_EQ(run.exitCode, 0) << run.err << " (scripts/install-deps.sh installs the renderers)";
    int width = 0;
    int height = 0;
    int colours = 0;
    std::string barRow;
    Inspect(each.output, width, height, colours, barRow);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, Layout::kRowsTop + Layout::kRowHeight + Layout::kMargin);
    EXPECT_GT(colours, 8);  // text, lanes, legend and bars; a blank page has one
    ExpectBarsShow(barRow);
  }
}

// Compact: the PNG of 10,000 occupations is one lane high, drawn with the bars' colours.
TEST_F(CliTimelineRenderTest, TenThousandOccupationsMakeAPngOneLaneHigh) {
  if (!std::filesystem::exists(std::filesystem::path(ORVANE_CLI_PATH).parent_path() /
                               "orvane-timeline-png")) {
    GTEST_SKIP() << "built without the window: no PNG helper";
  }
  Draw("job.png");
  int width = 0;
  int height = 0;
  int colours = 0;
  std::string barRow;
  Inspect("job.png", width, height, colours, barRow);
  using timeline::Layout;
  EXPECT_EQ(width, 1200);
  EXPECT_EQ(height, Layout::kRowsTop + Layout::kRowHeight + Layout::kMargin);
  EXPECT_GT(colours, 8);
  ExpectBarsShow(barRow);
}

}  // namespace
}  // namespace orvane
