// The engine's configuration: the options whose absence would make RTKLIB apply an antenna
// height from a file header, solve in the wrong mode or write a solution the parser cannot
// read. Option names are those of RTKLIB 2.4.3 (rnx2rtkp -k).

#include "solve/EngineConfiguration.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace orvane::solve {
namespace {

// name -> value of every "name =value" line; comment lines are skipped, a repeated name
// fails the test.
std::map<std::string, std::string> Options(const std::string& text) {
  std::map<std::string, std::string> options;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const std::size_t equals = line.find('=');
    EXPECT_NE(equals, std::string::npos) << line;
    std::string name = line.substr(0, equals);
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_TRUE(options.emplace(name, line.substr(equals + 1)).second) << "repeated: " << name;
  }
  return options;
}

TEST(EngineConfiguration, NeverLetsTheEngineTakeAntennaHeightsFromHeaders) {
  for (const SolveMode mode : {SolveMode::Static, SolveMode::Kinematic}) {
    std::map<std::string, std::string> options =
        Options(EngineConfiguration({mode, 15.0, {-3978242.4348, 3382841.1715, 3649902.7667}}));
    // "*" would take the type and the offsets from the headers; these must be set here.
    for (const char* name : {"ant1-anttype", "ant2-anttype"}) {
      ASSERT_EQ(options.count(name), 1u) << name;
      EXPECT_EQ(options[name], "") << name;
    }
    for (const char* name : {"ant1-antdele", "ant1-antdeln", "ant1-antdelu", "ant2-antdele",
                             "ant2-antdeln", "ant2-antdelu"}) {
      EXPECT_EQ(options[name], "0") << name;
    }
    // rinexhead would add the base header's DELTA H a second time.
    EXPECT_EQ(options["ant2-postype"], "xyz");
  }
}

TEST(EngineConfiguration, CarriesTheModeTheMaskAndTheBaseAntenna) {
  struct Case {
    EngineSettings settings;
    const char* mode;
    const char* mask;
    const char* base[3];
  };
  const Case cases[] = {
      {{SolveMode::Static, 15.0, {-3978242.4348, 3382841.1715, 3649902.7667}},
       "static", "15.0", {"-3978242.4348", "3382841.1715", "3649902.7667"}},
      {{SolveMode::Kinematic, 7.5, {1.00004, -2.5, 6378137.0}},
       "kinematic", "7.5", {"1.0000", "-2.5000", "6378137.0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::map<std::string, std::string> options = Options(EngineConfiguration(c.settings));
    EXPECT_EQ(options["pos1-posmode"], c.mode);
    EXPECT_EQ(options["pos1-elmask"], c.mask);
    EXPECT_EQ(options["ant2-pos1"], c.base[0]);
    EXPECT_EQ(options["ant2-pos2"], c.base[1]);
    EXPECT_EQ(options["ant2-pos3"], c.base[2]);
  }
}

TEST(EngineConfiguration, AsksForTheSolutionFormThatTheParserReads) {
  std::map<std::string, std::string> options = Options(EngineConfiguration({}));
  EXPECT_EQ(options["out-solformat"], "xyz");
  EXPECT_EQ(options["out-timesys"], "gpst");
  EXPECT_EQ(options["out-timeform"], "hms");
  // RTKLIB 2.4.3 reads "l1+2"; "l1+l2" is refused with a warning and L1 alone is used.
  EXPECT_EQ(options["pos1-frequency"], "l1+2");
}

}  // namespace
}  // namespace orvane::solve
