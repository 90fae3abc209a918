// The synthetic survey's files: its field book reads back as the truth, its observation
// files hold the epochs and satellites its options and the mask ask for, the same options
// give the same bytes, and orvane-synth writes them into a folder. That the observations
// themselves are right is what rnx2rtkp shows (RtklibSolvesSyntheticSurveyTest.cpp).

#include "tests/support/gnss/SyntheticSurvey.h"

#include "core/Conversions.h"
#include "core/RW5PointReader.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace orvane::gnss {
namespace {

const std::filesystem::path kNavigation =
    std::filesystem::path(ORVANE_TEST_DATA_DIR) / "nav" / "07590920.05n";

double Distance(const Vector3& a, const Vector3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// The lines of text without their line feeds.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = test::SplitLines(text);
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of('\n') + 1);
  }
  return lines;
}

// The epoch lines of a RINEX 2 observation file of 2 April 2005.
std::vector<std::string> EpochLines(const std::string& text) {
  std::vector<std::string> epochs;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with(" 05  4  2 ")) {
      epochs.push_back(line);
    }
  }
  return epochs;
}

// The seconds of the week of an epoch line " 05  4  2  1  5  0.0000000  0  8G 1...".
double EpochSeconds(const std::string& line) {
  return GpsTimeOfCalendar(2005, 4, 2, std::stoi(line.substr(10, 3)), std::stoi(line.substr(13, 3)),
                           std::stod(line.substr(16, 11)))
      .seconds;
}

// Whether second t of the week lies in occupation gap (none when gap is -1).
bool InGap(const SyntheticSurvey& survey, int gap, double t) {
  if (gap < 0) {
    return false;
  }
  const Occupation& occupation = survey.occupations.at(static_cast<std::size_t>(gap));
  return t >= occupation.start.seconds && t <= occupation.end.seconds;
}

TEST(SyntheticSurveyTest, TheFieldBookReadsBackAsTheTruth) {
  const SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation);
  const test::TempDir dir;
  dir.Write(kFieldBookName, survey.fieldBook);
  RW5PointReader reader;
  ASSERT_EQ(reader.Load(dir.Wide(kFieldBookName)), 1);
  EXPECT_TRUE(reader.Findings().empty());
  ASSERT_EQ(reader.m_points.size(), 3u);
  const double heights[] = {1.8, 2.0, 1.5};
  for (std::size_t i = 0; i < 3; ++i) {
    const Occupation& occupation = survey.occupations[i];
    const GPSMarkerPoint& point = reader.m_points[i];
    SCOPED_TRACE(occupation.name);
    EXPECT_EQ(point.name, std::wstring(occupation.name.begin(), occupation.name.end()));
    EXPECT_EQ(point.antennaHeight, heights[i]);
    EXPECT_EQ(occupation.antennaHeight, heights[i]);
    EXPECT_NEAR(point.latitude, occupation.mark.latitude, 1e-13);
    EXPECT_NEAR(point.longitude, occupation.mark.longitude, 1e-13);
    EXPECT_EQ(point.ellipsoidHeight, occupation.mark.height);
    // The antenna stands its height above the mark along the ellipsoid normal.
    const Vector3 mark = ToEcef(occupation.mark);
    EXPECT_NEAR(Distance(occupation.antenna, mark), heights[i], 1e-6);
    const Vector3 up =
        ToEcef({occupation.mark.latitude, occupation.mark.longitude, occupation.mark.height + 1.0});
    EXPECT_NEAR(Distance(occupation.antenna, up), std::abs(heights[i] - 1.0), 1e-6);
    // Whole seconds, five minutes long, from 01:00 on 2 April 2005.
    const int startMinute = 6 * static_cast<int>(i);
    EXPECT_TRUE(test::SameTime({5, 4, 2, 1, startMinute, 0.0}, point.startTime));
    EXPECT_TRUE(test::SameTime({5, 4, 2, 1, startMinute + 5, 0.0}, point.endTime));
    EXPECT_EQ(survey.RoverAntennaAt(occupation.start), occupation.antenna);
    EXPECT_EQ(survey.RoverAntennaAt(occupation.end), occupation.antenna);
  }
}

TEST(SyntheticSurveyTest, TheRoverMovesSmoothlyBetweenTheMarks) {
  const SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation);
  Vector3 previous = survey.RoverAntennaAt(survey.first);
  double longestStep = 0.0;
  for (double t = survey.first.seconds + 0.5; t <= survey.last.seconds; t += 0.5) {
    const Vector3 here = survey.RoverAntennaAt({survey.first.week, t});
    longestStep = std::max(longestStep, Distance(here, previous));
    previous = here;
  }
  // 20 to 40 m in a minute: under 1.1 m/s at the fastest, no jump anywhere.
  EXPECT_GT(longestStep, 0.1);
  EXPECT_LT(longestStep, 0.55);
  const double moved = Distance(survey.occupations[0].antenna, survey.occupations[1].antenna) +
                       Distance(survey.occupations[1].antenna, survey.occupations[2].antenna);
  EXPECT_GT(moved, 40.0);
  EXPECT_LT(moved, 80.0);
}

TEST(SyntheticSurveyTest, EachFileHoldsAnEpochPerIntervalExceptInTheGap) {
  struct Case {
    double interval;
    int gap;
  };
  const Case cases[] = {{1.0, -1}, {5.0, -1}, {1.0, 1}, {5.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", gap " << c.gap);
    SurveyOptions options;
    options.interval = c.interval;
    options.roverGap = c.gap;
    const SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation, options);
    const std::vector<std::string> base = EpochLines(survey.baseObs);
    const std::vector<std::string> rover = EpochLines(survey.roverObs);
    const std::size_t all = static_cast<std::size_t>(std::lround(1020.0 / c.interval)) + 1;
    ASSERT_EQ(base.size(), all);
    std::size_t inGap = 0;
    for (const std::string& line : base) {
      inGap += InGap(survey, c.gap, EpochSeconds(line)) ? 1u : 0u;
    }
    EXPECT_EQ(rover.size(), all - inGap);
    EXPECT_EQ(inGap,
              c.gap >= 0 ? static_cast<std::size_t>(std::lround(300.0 / c.interval)) + 1 : 0u);
    for (const std::string& line : rover) {
      EXPECT_FALSE(InGap(survey, c.gap, EpochSeconds(line))) << line;
    }
    EXPECT_NE(survey.roverObs.find(
                  test::HeaderLine("  2005     4     2     1    17    0.0000000     GPS",
                                   "TIME OF LAST OBS")),
              std::string::npos);
  }
}

TEST(SyntheticSurveyTest, EachEpochListsTheSatellitesAboveTenDegrees) {
  const SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation);
  const std::vector<GpsEphemeris> ephemerides = ReadGpsNavigation(kNavigation);
  const std::vector<std::string> epochs = EpochLines(survey.baseObs);
  ASSERT_FALSE(epochs.empty());
  // The satellites over the base at 01:00, 2 April 2005, by elevation.
  std::string above;
  int low = 0;  // up, but below the mask
  for (int prn = 1; prn <= 32; ++prn) {
    const GpsEphemeris* ephemeris = SelectEphemeris(ephemerides, prn, survey.first);
    if (ephemeris == nullptr) {
      continue;
    }
    const double elevation =
        ElevationOf(EvaluateEphemeris(*ephemeris, survey.first).position, ToGeodetic(survey.base));
    if (elevation >= 10.0 * kPi / 180.0) {
      above += (prn < 10 ? "G " : "G") + std::to_string(prn);
    } else if (elevation > 0.0) {
      ++low;
    }
  }
  EXPECT_GT(low, 0) << "no satellite for the mask to leave out";
  EXPECT_EQ(epochs.front().substr(29),
            (above.size() / 3 < 10 ? "  " : " ") + std::to_string(above.size() / 3) + above);
}

TEST(SyntheticSurveyTest, OptionsChangeOnlyWhatTheyName) {
  const SyntheticSurvey plain = MakeSyntheticSurvey(kNavigation);
  EXPECT_EQ(MakeSyntheticSurvey(kNavigation).roverObs, plain.roverObs);

  SurveyOptions offset;
  offset.baseHeaderOffset = {0.25, -0.5, 1.0};
  const SyntheticSurvey moved = MakeSyntheticSurvey(kNavigation, offset);
  EXPECT_EQ(moved.roverObs, plain.roverObs);
  const std::string trueLine =
      test::HeaderLine(" -3978242.4348  3382841.1715  3649902.7667", "APPROX POSITION XYZ");
  const std::string offsetLine =
      test::HeaderLine(" -3978242.1848  3382840.6715  3649903.7667", "APPROX POSITION XYZ");
  ASSERT_NE(plain.baseObs.find(trueLine), std::string::npos);
  std::string expected = plain.baseObs;
  expected.replace(expected.find(trueLine), trueLine.size(), offsetLine);
  EXPECT_EQ(moved.baseObs, expected);

  // The epochs before the gap keep their bytes: the ambiguities and the noise of the
  // rover do not depend on it (only TIME OF LAST OBS in the header changes).
  SurveyOptions gap;
  gap.roverGap = 2;
  const SyntheticSurvey withGap = MakeSyntheticSurvey(kNavigation, gap);
  const std::string gapStart = " 05  4  2  1 12  0.0000000";
  EXPECT_EQ(withGap.roverObs.find(gapStart), std::string::npos);
  const std::size_t dataStart = plain.roverObs.find(" 05  4  2  1  0  0.0000000");
  const std::size_t dataStartWithGap = withGap.roverObs.find(" 05  4  2  1  0  0.0000000");
  ASSERT_NE(dataStartWithGap, std::string::npos);
  EXPECT_TRUE(withGap.roverObs.substr(dataStartWithGap) ==
              plain.roverObs.substr(dataStart, plain.roverObs.find(gapStart) - dataStart));

  SurveyOptions seed;
  seed.seed = 7;
  EXPECT_NE(MakeSyntheticSurvey(kNavigation, seed).roverObs, plain.roverObs);

  SurveyOptions strength;
  strength.signalStrength = true;
  const SyntheticSurvey withStrength = MakeSyntheticSurvey(kNavigation, strength);
  EXPECT_NE(withStrength.roverObs.find(
                test::HeaderLine("     6    C1    P2    L1    L2    S1    S2",
                                 "# / TYPES OF OBSERV")),
            std::string::npos);
  // Six observations take two lines a satellite: the sixth, S2, alone on the second (the
  // blank indicators after the last value of a line are left off).
  const std::vector<std::string> lines = Lines(withStrength.roverObs);
  const auto epoch = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(" 05  4  2 ");
  });
  ASSERT_NE(epoch, lines.end());
  ASSERT_GE(lines.end() - epoch, 3);
  EXPECT_EQ(epoch[1].size(), 78u);
  EXPECT_EQ(epoch[2].size(), 14u);
  EXPECT_NEAR(std::stod(epoch[1].substr(64)) - std::stod(epoch[2]), 6.0, 1e-9);
}

TEST(SyntheticSurveyTest, AMissingNavigationFileIsNamed) {
  try {
    MakeSyntheticSurvey("no-such-folder/brdc0920.05n");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no-such-folder/brdc0920.05n"), std::string::npos)
        << error.what();
  }
}

TEST(OrvaneSynthTest, WritesTheFilesOfTheSurveyItsOptionsAskFor) {
  const test::TempDir dir;
  const std::string folder = (dir.path() / "survey").string();
  const test::ProgramResult result =
      test::RunProgram(ORVANE_SYNTH_PATH, {folder, "--interval", "5", "--gap", "1", "--base-offset",
                                           "0.25,-0.5,1", "--signal-strength", "--seed", "7",
                                           "--code-noise", "0.1", "--phase-noise", "0.001"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  SurveyOptions options;
  options.interval = 5.0;
  options.roverGap = 1;
  options.baseHeaderOffset = {0.25, -0.5, 1.0};
  options.signalStrength = true;
  options.seed = 7;
  options.codeNoise = 0.1;
  options.phaseNoise = 0.001;
  const SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation, options);
  EXPECT_EQ(test::Listing(folder),
            (std::set<std::string>{kBaseObsName, kRoverObsName, kNavigationName, kFieldBookName,
                                   kTruthName}));
  EXPECT_TRUE(test::ReadFileBytes(dir.path() / "survey" / kBaseObsName) == survey.baseObs);
  EXPECT_TRUE(test::ReadFileBytes(dir.path() / "survey" / kRoverObsName) == survey.roverObs);
  EXPECT_TRUE(test::ReadFileBytes(dir.path() / "survey" / kNavigationName) ==
              test::ReadFileBytes(kNavigation));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "survey" / kFieldBookName), survey.fieldBook);
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "survey" / kTruthName), survey.truth);
}

TEST(OrvaneSynthTest, RefusesWhatItCannotMake) {
  const test::TempDir dir;
  const std::string folder = (dir.path() / "survey").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "usage: orvane-synth FOLDER"},
      {{folder, "--gap", "3"}, 1, "--gap takes 0, 1 or 2"},
      {{folder, "--interval", "7"}, 1, "--interval a divisor of 60 s"},
      {{folder, "--base-offset", "1,2"}, 1, "--base-offset takes DX,DY,DZ"},
      {{folder, "--seed"}, 1, "--seed needs a value"},
      {{folder, "--colour", "red"}, 1, "unknown argument --colour"},
      {{folder, "--nav", (dir.path() / "none.05n").string()}, 1, "none.05n"},
  };
  for (const Case& c : cases) {
    const test::ProgramResult result = test::RunProgram(ORVANE_SYNTH_PATH, c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder)) << c.message;
  }
}

}  // namespace
}  // namespace orvane::gnss
