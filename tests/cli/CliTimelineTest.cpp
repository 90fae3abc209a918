// orvane-cli timeline: the picture of a field book against an observation file as SVG
// (written by the tool) and PNG (by its helper), and the errors of the command.

#include "tests/cli/RunProgram.h"
#include "tests/support/ObsFileText.h"
#include "tests/support/TempDir.h"
#include "timeline/TimelineModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::RunProgram;

constexpr long long kTwoPmMs = (2 * 86400 + 14 * 3600) * 1000LL;

std::string Occupation(const std::string& name, int startMinute, int endMinute) {
  return "GPS,PN" + name + ",LA40.0030,LN-105.1600,EL1600.0,--x\r\n--GS,PN" + name +
         ",N 1,E 1,EL1,--x\r\n--GT,PN" + name + ",SW2314,ST" +
         std::to_string(kTwoPmMs + startMinute * 60000LL) + ",EW2314,ET" +
         std::to_string(kTwoPmMs + endMinute * 60000LL) + "\r\n";
}

// One point of each outcome against 30 s epochs from 14:00 to 14:30 pausing 14:10-14:20.
class CliTimelineTest : public ::testing::Test {
protected:
  CliTimelineTest() {
    dir_.Write("day.rw5", "LS,HR1.5000\r\n" + Occupation("IN", 2, 5) + Occupation("PAUSE", 12, 15) +
                              Occupation("OVER", 25, 40) + Occupation("AFTER", 60, 70));
    dir_.Write("day.24o", test::ObsFileText(test::AfternoonEpochs(0, 30, 30, {{10, 20}})));
  }

  test::ProgramResult Timeline(const std::string& output, const std::string& fieldBook = "day.rw5") {
    return RunProgram(ORVANE_CLI_PATH, {"timeline", Path(fieldBook), Path("day.24o"), Path(output)});
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  test::TempDir dir_;
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

unsigned BigEndian32(const std::string& bytes, std::size_t at) {
  unsigned value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

bool HasPngHelper() {
  return std::filesystem::exists(std::filesystem::path(ORVANE_CLI_PATH).parent_path() /
                                 "orvane-timeline-png");
}

TEST_F(CliTimelineTest, APictureIsNeverWrittenThroughALinkAndAFailureSaysNothingWasWritten) {
  std::filesystem::create_directory(dir_.path() / "elsewhere");
  for (const std::string extension : {".svg", ".png"}) {
    if (extension == ".png" && !HasPngHelper()) {
      continue;
    }
    SCOPED_TRACE(extension);
    const std::string link = "dangling" + extension;
    std::filesystem::create_symlink(dir_.path() / "elsewhere" / ("x" + extension),
                                    dir_.path() / link);
    const test::ProgramResult run = Timeline(link);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("\"" + Path(link) + "\": it exists already. Nothing was written."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(test::Listing(dir_.path() / "elsewhere").empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.path() / link));
  }
  for (const std::string& name : test::Listing(dir_.path())) {
    EXPECT_EQ(name.find(".part"), std::string::npos) << name;
  }
}

TEST_F(CliTimelineTest, AnyNameReachesThePngHelperAsAName) {
  // Names Qt would take for its options, and bytes that are not UTF-8 in a UTF-8 locale.
  if (!HasPngHelper()) {
    GTEST_SKIP() << "built without the window: no PNG helper";
  }
  const std::string latin1 = "b\xe5r";
  std::filesystem::copy_file(dir_.path() / "day.rw5", dir_.path() / "-platform");
  std::filesystem::copy_file(dir_.path() / "day.24o", dir_.path() / "-reverse");
  std::filesystem::copy_file(dir_.path() / "day.rw5", dir_.path() / (latin1 + ".rw5"));
  std::filesystem::copy_file(dir_.path() / "day.24o", dir_.path() / (latin1 + ".24o"));
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"-platform", "-reverse", "-style.png"},
        std::vector<std::string>{latin1 + ".rw5", latin1 + ".24o", latin1 + ".png"}}) {
    SCOPED_TRACE(names[2]);
    const test::ProgramResult run =
        RunProgram(ORVANE_CLI_PATH, {"timeline", names[0], names[1], names[2]}, {"LC_ALL=C.UTF-8"},
                   dir_.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir_.Read(names[2]).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
}

TEST_F(CliTimelineTest, WritesSvgWithOneElementPerOccupation) {
  const test::ProgramResult run = Timeline("day.svg");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Path("day.svg") + "\n");
  const std::string svg = dir_.Read("day.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  for (const char* bar : {"<rect id=\"occupation-1\"", "<rect id=\"occupation-2\"",
                          "<rect id=\"occupation-3\"", "<rect id=\"occupation-4\""}) {
    EXPECT_EQ(Count(svg, bar), 1u) << bar;
  }
  EXPECT_EQ(Count(svg, "id=\"occupation-"), 4u);
  EXPECT_EQ(Count(svg, "class="), 0u);
  EXPECT_EQ(Count(svg, "<svg "), 1u);
  EXPECT_NE(svg.find(">day.rw5 against day.24o, marker TEST, 2024-05-14</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("<title>Point PAUSE: not marked: no epoch of the observation file lies in its "
                     "window</title>"),
            std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST_F(CliTimelineTest, WritesPngThroughTheHelper) {
  if (!HasPngHelper()) {
    GTEST_SKIP() << "built without the window: no PNG helper";
  }
  const test::ProgramResult run = Timeline("day.PNG");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string png = dir_.Read("day.PNG");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  using timeline::Layout;
  EXPECT_EQ(BigEndian32(png, 16), 1200u);
  EXPECT_EQ(BigEndian32(png, 20), static_cast<unsigned>(Layout::kRowsTop + 4 * Layout::kRowHeight +
                                                        Layout::kMargin));
}

// --time-offset: the axis reads local time in the SVG and the PNG; a bad value is named.
TEST_F(CliTimelineTest, TimeOffsetTurnsTheAxisToLocalTime) {
  const struct {
    const char* offset;
    const char* caption;
    const char* localHour;
  } cases[] = {
      {"+5:30", ">Local time (GPS +5:30)</text>", ">2024-05-14 19:"},
      {"-3:30", ">Local time (GPS -3:30)</text>", ">2024-05-14 10:"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.offset);
    const std::string svgName = std::string("local") + each.offset + ".svg";
    const test::ProgramResult run =
        RunProgram(ORVANE_CLI_PATH, {"timeline", "--time-offset", each.offset, Path("day.rw5"),
                                     Path("day.24o"), Path(svgName)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string svg = dir_.Read(svgName);
    EXPECT_NE(svg.find(each.caption), std::string::npos);
    EXPECT_NE(svg.find(each.localHour), std::string::npos);
    EXPECT_EQ(svg.find(">GPS time</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">2024-05-14 14:"), std::string::npos);
    if (HasPngHelper()) {
      const std::string pngName = std::string("local") + each.offset + ".png";
      const test::ProgramResult png =
          RunProgram(ORVANE_CLI_PATH, {"timeline", "--time-offset", each.offset, Path("day.rw5"),
                                       Path("day.24o"), Path(pngName)});
      EXPECT_EQ(png.exitCode, 0) << png.err;
      EXPECT_EQ(dir_.Read(pngName).substr(1, 3), "PNG");
    }
  }
  for (const char* bad : {"+2:15", "+14:30", "-12:30", "2h", "+2:00 ", ""}) {
    SCOPED_TRACE(bad);
    const test::ProgramResult run =
        RunProgram(ORVANE_CLI_PATH, {"timeline", "--time-offset", bad, Path("day.rw5"),
                                     Path("day.24o"), Path("bad.svg")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--time-offset takes whole or half hours from -12:00 to +14:00 (such as "
                           "+2:00 or -3:30), not \"" +
                           std::string(bad) + "\""),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("bad.svg")));
  }
  const test::ProgramResult missing =
      RunProgram(ORVANE_CLI_PATH,
                 {"timeline", Path("day.rw5"), Path("day.24o"), Path("bad.svg"), "--time-offset"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--time-offset needs a value"), std::string::npos) << missing.err;
  EXPECT_EQ(RunProgram(ORVANE_CLI_PATH,
                       {"mark", "--time-offset", "+2:00", Path("day.rw5"), Path("day.24o")})
                .exitCode,
            2);
}

TEST_F(CliTimelineTest, RefusesWhatItCannotDo) {
  for (const char* taken : {"taken.svg", "taken.png"}) {
    dir_.Write(taken, "mine");
    const test::ProgramResult run = Timeline(taken);
    EXPECT_EQ(run.exitCode, 1) << taken;
    EXPECT_EQ(dir_.Read(taken), "mine");
  }
  const test::ProgramResult missing = Timeline("new.svg", "gone.rw5");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("gone.rw5"), std::string::npos) << missing.err;
  EXPECT_EQ(Timeline("day.jpg").exitCode, 2);
  EXPECT_EQ(RunProgram(ORVANE_CLI_PATH, {"timeline", Path("day.rw5")}).exitCode, 2);
}

}  // namespace
}  // namespace orvane
