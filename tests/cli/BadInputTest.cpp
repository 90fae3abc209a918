// What a user sees from orvane-cli for input that is damaged, odd or hostile: each case
// must end with a clear result (a marked file with a line per point, or an error naming
// the file) and never with a crash, a hang or a changed input.

#include "tests/cli/RunProgram.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::EpochLine;
using test::HeaderLine;
using test::ProgramResult;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;

const std::string kHeader =
    HeaderLine("     2.11           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE") +
    HeaderLine("", "END OF HEADER");

std::string Epoch(int minute, int second) {
  return EpochLine({24, 5, 14, 14, minute, static_cast<double>(second)}, "G05");
}
const std::string kObservation = "  21735447.329   114220534.978 7  89002976.532 7\n";

// Epochs every 30 s from 14:04:30 to 14:06:30; point A occupies 14:05:00 to 14:06:00.
std::string Observations(const std::string& header = kHeader) {
  std::string text = header;
  for (const auto& [minute, second] : {std::pair{4, 30}, {5, 0}, {5, 30}, {6, 0}, {6, 30}}) {
    text += Epoch(minute, second) + kObservation;
  }
  return text;
}

std::string FieldBook(const std::string& name = "A") {
  return "JB,NMBAD,DT05-14-2024\nLS,HR1.5000\nGPS,PN" + name +
         ",LA40.0000,LN-105.0000,EL1600.0,--\n--GS,PN" + name + "\n--GT,PN" + name +
         ",SW2314,ST223500000,EW2314,ET223560000\n";
}

// Bytes 1 to 255 in a scrambled order, over and over: binary, but free of NUL bytes,
// whose own case is tested apart.
std::string Garbage(std::size_t size) {
  std::string bytes;
  std::uint32_t state = 12345;
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    const auto byte = static_cast<char>(1 + (state >> 16) % 255);
    bytes.push_back(byte);
  }
  return bytes;
}

std::string WithCrOnly(std::string text) {
  for (char& c : text) {
    c = c == '\n' ? '\r' : c;
  }
  return text;
}

struct BadInput {
  const char* name;
  std::string fieldBook;
  std::string observations;
  int exitCode;
  std::string out;       // expected in standard output (after the output path)
  std::string err;       // expected in standard error ("" when it must be empty)
  std::string inOutput;  // expected in the marked file, when one is written
};

void PrintTo(const BadInput& input, std::ostream* os) { *os << input.name; }

const std::string kMarked = "Point A: marked\n";
const std::string kNoHeaderEnd = "Point A: not marked: the observation file has no END OF HEADER line\n";
const std::string kNoPoints = "holds no GPS occupation: nothing was written.";
const std::string kEvent = "                            3  3\r\nPOINTA";

const std::vector<BadInput> kBadInputs = {
    {"BinaryGarbageObservationFile", FieldBook(), Garbage(100'000), 0, kNoHeaderEnd, "", ""},
    {"BinaryGarbageFieldBook", Garbage(20'000), Observations(), 1, "", kNoPoints, ""},
    {"HundredKilobyteLine", FieldBook(),
     Observations() + Epoch(5, 0) + std::string(100'000, '7') + "\n", 0, kMarked, "",
     std::string(100'000, '7') + "\n"},
    {"CarriageReturnOnlyObservationFile", FieldBook(), WithCrOnly(Observations()), 0,
     kNoHeaderEnd, "", ""},
    // A header in LF lines and a data section in CR lines (a converter gone wrong): the
    // epochs cannot be told apart, so nothing is marked and nothing written.
    {"CarriageReturnOnlyDataSection", FieldBook(),
     Observations().substr(0, Observations().find(Epoch(4, 30))) +
         WithCrOnly(Observations().substr(Observations().find(Epoch(4, 30)))),
     1, "", "ends the lines of its data section with CR alone", ""},
    {"CarriageReturnOnlyFieldBook", WithCrOnly(FieldBook()), Observations(), 1, "",
     kNoPoints, ""},
    {"ByteOrderMarkBeforeTheFieldBook", "\xEF\xBB\xBF" + FieldBook(), Observations(), 0, kMarked,
     "", kEvent},
    {"ByteOrderMarkBeforeTheObservationFile", FieldBook(), "\xEF\xBB\xBF" + Observations(), 0,
     kMarked, "", kEvent},
    {"NameInUtf8", FieldBook("P\xC3\xBCnkt"), Observations(), 0, "Point P\xC3\xBCnkt: marked\n",
     "", "POINTP\xC3\xBCnkt "},
    {"NameInLatin1", FieldBook("P\xFCnkt"), Observations(), 0, "Point P\xFCnkt: marked\n", "",
     "POINTP\xFCnkt "},
    // A name is only ever data: it never reaches a path, and the output stays beside the
    // input (the expected output path is checked for every row).
    {"NameThatLooksLikeAPath", FieldBook("../../etc/evil"), Observations(), 0,
     "Point ../../etc/evil: marked\n", "", "POINT../../etc/evil "},
    {"FieldBookCutAfterTheGpsRecord",
     FieldBook().substr(0, FieldBook().find("--GS")), Observations(), 1, "", kNoPoints,
     ""},
    {"ObservationFileCutInsideTheWindow", FieldBook(),
     Observations().substr(0, Observations().find(Epoch(5, 30)) + 40), 0,
     "Point A: marked, but the observation file ends inside its window (no start-moving event)\n",
     "", kEvent},
    {"HeaderWithoutEndOfHeader", FieldBook(),
     Observations(HeaderLine("     2.11           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE")),
     0, kNoHeaderEnd, "", ""},
    {"EpochsOutOfOrder", FieldBook(),
     kHeader + Epoch(5, 0) + kObservation + Epoch(4, 30) + kObservation + Epoch(5, 30) +
         kObservation + Epoch(6, 30) + kObservation,
     0, kMarked, "",
     // Opened at 14:05:00; the step back to 14:04:30 lies before the window and is copied.
     "ANTENNA: DELTA H/E/N\r\n" + Epoch(5, 0) + kObservation + Epoch(4, 30)},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithAClearResult) {
  const BadInput& input = GetParam();
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    TempDir dir;
    const std::string book = dir.Write("day.rw5", input.fieldBook).string();
    const std::string obs = dir.Write("site1350.24o", input.observations).string();
    const ProgramResult result =
        test::RunProgram(kCli, {"mark", book, obs}, {std::string("LC_ALL=") + locale});
    EXPECT_EQ(result.exitCode, input.exitCode) << result.err;
    EXPECT_EQ(dir.Read("site1350.24o"), input.observations) << "the input is only read";
    if (input.err.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(input.err), std::string::npos) << result.err;
    }
    if (input.exitCode != 0) {
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(test::Listing(dir.path()), (std::set<std::string>{"day.rw5", "site1350.24o"}))
          << "a refused input leaves no file behind";
      continue;
    }
    const std::string output = (dir.path() / "site1350_0.24o").string();
    EXPECT_EQ(result.out, output + "\n" + input.out);
    const std::string marked = dir.Read("site1350_0.24o");
    if (input.inOutput.empty()) {
      EXPECT_EQ(marked, input.observations) << "copied whole, nothing inserted";
    } else {
      EXPECT_NE(marked.find(input.inOutput), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvane
