// rnx2rtkp's solution lines as the solver asks for them (x/y/z, GPS time, hms): the lines
// below are the engine's own output on the real rover/base pair, and broken copies of them.

#include "solve/SolutionFile.h"

#include "core/Error.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::solve {
namespace {

constexpr const char* kHeader =
    "% program   : RTKLIB ver.2.4.3\n"
    "% ref pos   : -3978242.4348   3382841.1715   3649902.7667\n"
    "%\n"
    "%  GPST                      x-ecef(m)      y-ecef(m)      z-ecef(m)   Q  ns   sdx(m)   "
    "sdy(m)   sdz(m)  sdxy(m)  sdyz(m)  sdzx(m) age(s)  ratio\n";
constexpr const char* kFixed =
    "2005/04/02 00:00:30.000  -3976219.6591   3382372.5383   3652513.0496   1   7   0.0064   "
    "0.0071   0.0053  -0.0061   0.0048  -0.0045   0.00   42.3\n";
constexpr const char* kFloat =
    "2005/04/02 23:59:59.500  -3976219.7000   3382372.6000   3652513.1000   2   5   0.0500   "
    "0.0500   0.0500   0.0000   0.0000   0.0000   1.00    0.0\r\n";

TEST(SolutionFile, ReadsEveryFieldTheSolverUses) {
  const std::vector<SolutionEpoch> epochs =
      ParseSolutionText(std::string(kHeader) + kFixed + "\n" + kFloat, L"s.pos");
  ASSERT_EQ(epochs.size(), 2u);
  const SolutionEpoch& fixed = epochs[0];
  EXPECT_EQ(fixed.time.year, 5);  // less 2000, as a marker point's
  EXPECT_EQ(fixed.time.month, 4);
  EXPECT_EQ(fixed.time.day, 2);
  EXPECT_EQ(fixed.time.hour, 0);
  EXPECT_EQ(fixed.time.minute, 0);
  EXPECT_DOUBLE_EQ(fixed.time.second, 30.0);
  EXPECT_DOUBLE_EQ(fixed.position[0], -3976219.6591);
  EXPECT_DOUBLE_EQ(fixed.position[1], 3382372.5383);
  EXPECT_DOUBLE_EQ(fixed.position[2], 3652513.0496);
  EXPECT_EQ(fixed.quality, kFixedQuality);
  EXPECT_EQ(fixed.satellites, 7);
  EXPECT_DOUBLE_EQ(fixed.ratio, 42.3);
  const SolutionEpoch& floating = epochs[1];
  EXPECT_EQ(floating.time.hour, 23);
  EXPECT_DOUBLE_EQ(floating.time.second, 59.5);
  EXPECT_EQ(floating.quality, 2);
  EXPECT_DOUBLE_EQ(floating.ratio, 0.0);
}

TEST(SolutionFile, AFileOfCommentsAloneHasNoEpoch) {
  EXPECT_TRUE(ParseSolutionText(kHeader, L"s.pos").empty());
  EXPECT_TRUE(ParseSolutionText("", L"s.pos").empty());
}

TEST(SolutionFile, RefusesALineItCannotReadNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string line;
  };
  const std::string fixed = kFixed;
  const Case cases[] = {
      {"cut short (no ratio)", fixed.substr(0, fixed.rfind("42.3"))},
      {"latitude/longitude instead of x/y/z time",
       "2005/04/02 00:00:30.000   35.160875035  139.613838571   70.2750   1   7\n"},
      {"seconds of week",
       "1316 518430.000 -3976219.6591 3382372.5383 3652513.0496 1 7 0.0064 "
       "0.0071 0.0053 -0.0061 0.0048 -0.0045 0.00 42.3\n"},
      {"a letter in x",
       "2005/04/02 00:00:30.000 -3976219.6x91 3382372.5383 3652513.0496 1 7 "
       "0.0064 0.0071 0.0053 -0.0061 0.0048 -0.0045 0.00 42.3\n"},
      {"a quality that is no integer",
       "2005/04/02 00:00:30.000 -3976219.6591 3382372.5383 "
       "3652513.0496 1.5 7 0.0064 0.0071 0.0053 -0.0061 0.0048 "
       "-0.0045 0.00 42.3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ParseSolutionText(std::string(kHeader) + kFixed + c.line, L"run/s.pos");
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      EXPECT_NE(error.message().find(L"\"run/s.pos\", line 6,"), std::wstring::npos)
          << "message of a refused line";
    }
  }
}

}  // namespace
}  // namespace orvane::solve
