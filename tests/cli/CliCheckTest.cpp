// orvane-cli on field books in the layouts data collectors write: `points` gives the
// same points as the common layout and warns on standard error about each finding;
// `check` prints the occupation table and the findings.

#include "core/platform/TextCodec.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kLayouts = fs::path(ORVANE_TEST_DATA_DIR) / "rw5/layouts";

ProgramResult Cli(const std::vector<std::string>& args) {
  return test::RunProgram(kCli, args, {"LC_ALL=C.UTF-8"});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Each file holds occupations 101 and 102 of common-layout.rw5 (1.8288 m and 1.4700 m)
// in its own layout; README.md lists the layouts Orvane reads.
TEST(CliLayoutsTest, EveryLayoutGivesThePointsOfTheCommonLayout) {
  const ProgramResult common = Cli({"points", (kLayouts / "common-layout.rw5").string()});
  ASSERT_EQ(0, common.exitCode);
  ASSERT_EQ(20u, Lines(common.out).size());
  EXPECT_EQ("", common.err);

  const struct {
    const char* file;
    std::vector<std::string> warnedLines;  // "line N" of each warning
  } cases[] = {
      {"total-station-setups-in-a-gps-job.rw5", {}},
      {"feet-job-international-feet.rw5", {}},
      {"feet-job-us-survey-feet.rw5", {}},
      {"gps-fields-in-another-order-crlf.rw5", {}},
      {"gs-and-gt-without-dashes.rw5", {}},
      {"records-between-gps-and-time-record.rw5", {}},
      {"no-gs-record.rw5", {}},
      {"gps-records-without-time-record.rw5", {"line 4", "line 15"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (kLayouts / c.file).string();
    const ProgramResult result = Cli({"points", path});
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ(common.out, result.out);
    const std::vector<std::string> warnings = Lines(result.err);
    ASSERT_EQ(c.warnedLines.size(), warnings.size()) << result.err;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(0u, warnings[i].find("orvane-cli: warning: " + path + ": " + c.warnedLines[i] +
                                     ": point 10"))
          << warnings[i];
    }
  }
}

TEST(CliLayoutsTest, ARealMixedJobGivesThePointsItGaveBefore) {
  // ss.test.rw5 (tests/data/rw5/SOURCES.md) has a total-station setup "LS,HI1.0000,HR0.0000"
  // between its GPS shots; ss.test.rw5.points is what `points` printed before HR tags
  // and the time-record search were read.
  const fs::path data = fs::path(ORVANE_TEST_DATA_DIR) / "rw5";
  const ProgramResult result = Cli({"points", (data / "ss.test.rw5").string()});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ(test::ReadFileBytes(data / "ss.test.rw5.points"), result.out);
  // Every shot is an instant.
  for (const std::string& warning : Lines(result.err)) {
    EXPECT_NE(std::string::npos, warning.find("zero length")) << warning;
  }
}

TEST(CliCheckTest, PrintsTheOccupationsWithTheObservationFileAndNoFindings) {
  const std::string book = (kLayouts / "total-station-setups-in-a-gps-job.rw5").string();
  const test::TempDir dir;
  const std::string observations =
      dir.CopyIn(fs::path(ORVANE_SAMPLES_DIR) / "survey-day.24o").string();
  const ProgramResult result = Cli({"check", book, observations});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ("", result.err);
  // The book ends with a total-station setup of rod height 0; the header takes the
  // height of the last occupation. survey-day.24o has an epoch every 30 s.
  const std::vector<std::string> expected = {
      "Field book " + book + ": 2 occupations",
      "Observation file " + observations,
      "Header antenna height(m) 1.4700",
      "",
      "Point  Height(m)  Height from    Start                End                  "
      "Duration(s)  Epochs  Observation file",
      "101    1.8288     LS line 3, HR  2024-05-14 14:05:00  2024-05-14 14:25:00  "
      "1200         41      marked",
      "102    1.4700     LS line 7, HR  2024-05-14 14:33:30  2024-05-14 14:51:30  "
      "1080         37      marked",
      "",
      "No findings.",
  };
  EXPECT_EQ(expected, Lines(result.out));
}

TEST(CliCheckTest, ShowsNamesWrittenInWindows1252WithTheirLetters) {
  // Collectors write names in Windows-1252: bytes that are no UTF-8 text are shown as
  // their Windows-1252 letters, not as bytes a UTF-8 terminal cannot show.
  const test::TempDir dir;
  std::string book = test::ReadFileBytes(kLayouts / "total-station-setups-in-a-gps-job.rw5");
  for (std::size_t at = book.find("PN101"); at != std::string::npos; at = book.find("PN101")) {
    book.replace(at, 5, "PNBl\xE5" "b\xE6r");
  }
  for (std::size_t at = book.find("PN102"); at != std::string::npos; at = book.find("PN102")) {
    book.replace(at, 5, "PNM\xFChle\xB0" "3\x80");
  }
  const ProgramResult result = Cli({"check", dir.Write("latin.rw5", book).string()});
  EXPECT_EQ(0, result.exitCode) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_GE(lines.size(), 7u) << result.out;
  EXPECT_EQ(lines[4].rfind("Bl\u00e5b\u00e6r ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("M\u00fchle\u00b03\u20ac ", 0), 0u) << lines[5];
}

TEST(CliCheckTest, ListsTheFindingsAndTheUnitOfFeetHeights) {
  test::TempDir dir;
  const fs::path book = dir.Write(
      "findings.rw5",
      "MO,AD0,UN2\n"
      "LS,HR6.0000\n"
      "GPS,PNA,LA40.3030,LN-105.0000,EL1500.0\n--GS\n--GT,PNA,SW1687,ST0,EW1687,ET0\n"
      "LS,HI5.5\n"
      "GPS,PNB\n--GS\n");
  const ProgramResult result = Cli({"check", book.string()});
  EXPECT_EQ(0, result.exitCode);
  const std::vector<std::string> expected = {
      "Field book " + book.string() + ": 1 occupation",
      "Header antenna height(m) 1.8288",
      "",
      "Point  Height(m)  Height from                       Start                End"
      "                  Duration(s)",
      "A      1.8288     LS line 2, HR, in US survey feet  2012-05-06 00:00:00  "
      "2012-05-06 00:00:00  0",
      "",
      "Findings: 3",
      "line 5: point A: the occupation has zero length (it ends when it starts)",
      "line 6: the LS record sets the antenna height (1.6764 m) from a field without the HR "
      "tag, but other LS records of the job tag it HR",
      "line 7: point B: the GPS record has no time record (GT) before the next GPS or LS "
      "record or the end of the file: no point made of it",
  };
  EXPECT_EQ(expected, Lines(result.out));
}

// check's verdicts are mark's, point by point, for RINEX 2 and RINEX 3 alike.
TEST(CliCheckTest, AgreesWithMarkOnEveryPointOfTheSamples) {
  for (const char* observations : {"survey-day.24o", "survey-day.rnx"}) {
    SCOPED_TRACE(observations);
    test::TempDir dir;
    for (const char* file : {"survey-day.rw5", observations}) {
      fs::copy_file(fs::path(ORVANE_SAMPLES_DIR) / file, dir.path() / file);
    }
    const std::string book = (dir.path() / "survey-day.rw5").string();
    const std::string obs = (dir.path() / observations).string();
    const ProgramResult check = Cli({"check", book, obs});
    const ProgramResult mark = Cli({"mark", book, obs});
    ASSERT_EQ(0, check.exitCode) << check.err;
    ASSERT_EQ(0, mark.exitCode) << mark.err;
    // mark: "Point 1001: marked"; check: a row per point ending in the same verdict.
    std::vector<std::string> verdicts;
    for (const std::string& line : Lines(mark.out)) {
      if (line.rfind("Point ", 0) == 0) {
        verdicts.push_back(line.substr(line.find(": ") + 2));
      }
    }
    ASSERT_EQ(verdicts.size(), 5u) << mark.out;
    const std::vector<std::string> rows = Lines(check.out);
    std::size_t row = 0;
    while (row < rows.size() && rows[row].rfind("Point ", 0) != 0) {
      ++row;
    }
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
      ASSERT_LT(row + 1 + i, rows.size());
      const std::string& line = rows[row + 1 + i];
      EXPECT_EQ(line.substr(line.size() - verdicts[i].size()), verdicts[i]) << line;
    }
    EXPECT_EQ(verdicts[0], "marked");
  }
}

// check opens the observation file as mark does: what mark refuses, check refuses.
TEST(CliCheckTest, RefusesWhatMarkRefuses) {
  test::TempDir dir;
  const std::string book = dir.CopyIn(fs::path(ORVANE_SAMPLES_DIR) / "survey-day.rw5").string();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nav.24n", "     2.11           N: GPS NAV DATA                         RINEX VERSION / TYPE\n"},
      {"packed.24o", std::string("\x1f\x8b\x08\x00", 4) + "rest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, c.bytes).string();
    const ProgramResult check = Cli({"check", book, path});
    const ProgramResult mark = Cli({"mark", book, path});
    EXPECT_EQ(1, check.exitCode) << check.out;
    EXPECT_EQ(1, mark.exitCode);
    EXPECT_NE(std::string::npos, check.err.find(path)) << check.err;
    EXPECT_EQ(std::string::npos, check.out.find("marked")) << check.out;
  }
}

// SurvCE's notes say how each HR was made (tests/data/rw5/SOURCES.md gives the sums):
// check shows them and what HR means; the heights themselves stay as recorded.
TEST(CliCheckTest, ShowsTheAntennaNotesAndWhatHrMeans) {
  const std::string book = (fs::path(ORVANE_TEST_DATA_DIR) / "rw5/survce-antenna-notes.rw5").string();
  const ProgramResult result = Cli({"check", book});
  ASSERT_EQ(0, result.exitCode) << result.err;
  const std::string antenna =
      "antenna [STXS9I NONE], RA 0.0795 m, SHMP 0.0598 m, L1 0.0968 m, L2 0.0773 m; ";
  const std::vector<std::string> expected = {
      "Antenna notes (heights in the field book are kept as recorded):",
      "V1: entered 2.0000 m vertical; " + antenna +
          "HR 2.0968 m is the height of the L1 phase centre, not of the antenna reference point",
      "S1: entered 1.9000 m slant; " + antenna +
          "HR 1.9353 m is the height of the L1 phase centre, not of the antenna reference point",
      "A1: entered 2.0000 m vertical; " + antenna +
          "HR 2.0000 m is not the entered height reduced to the L1 phase centre, which the notes "
          "put 2.0968 m above the mark",
      "U1: no entered height; " + antenna + "HR 1.5000 m as recorded; phase-centre offset unknown",
      "F1: entered 2.0000 m vertical; " + antenna +
          "HR 2.0968 m is the height of the L1 phase centre, not of the antenna reference point",
  };
  const std::vector<std::string> lines = Lines(result.out);
  const auto heading = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(heading, lines.end()) << result.out;
  const std::ptrdiff_t shown =
      std::min(static_cast<std::ptrdiff_t>(expected.size()), lines.end() - heading);
  EXPECT_EQ(expected, std::vector<std::string>(heading, heading + shown));
  // A book without notes shows no such part.
  const ProgramResult plain = Cli({"check", (kLayouts / "common-layout.rw5").string()});
  EXPECT_EQ(std::string::npos, plain.out.find("Antenna notes")) << plain.out;
}

TEST(CliCheckTest, AnObservationFileThatCannotBeOpenedIsAnError) {
  test::TempDir dir;
  const std::string missing = (dir.path() / "missing.24o").string();
  const ProgramResult result =
      Cli({"check", (kLayouts / "common-layout.rw5").string(), missing});
  EXPECT_EQ(1, result.exitCode);
  EXPECT_NE(std::string::npos, result.err.find(missing)) << result.err;
}

TEST(CliCheckTest, TakesAFieldBookAndAtMostOneObservationFile) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check"}, std::vector<std::string>{"check", "a", "b", "c"}}) {
    const ProgramResult result = Cli(args);
    EXPECT_EQ(2, result.exitCode);
    EXPECT_NE(std::string::npos, result.err.find("check takes")) << result.err;
  }
}

}  // namespace
}  // namespace orvane
