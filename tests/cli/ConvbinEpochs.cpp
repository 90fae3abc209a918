/*
 * Runs convbin, cuts its RINEX text into epochs and compares two such lists. ConvertWithConvbin
 * passes the written file to ReadConvbinEpochs, which opens a block at each line
 * IsConvbinEpochLine accepts and appends the lines after it to that block. WithoutLossOfLock and
 * ExpectSameEpochs work on the blocks' text alone; the parsed time serves failure messages and
 * callers that select a time window.
 */
#include "tests/cli/ConvbinEpochs.h"

#include "tests/cli/RunProgram.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane::test {

bool IsConvbinEpochLine(const std::string& line, ConvbinTime& time) {
  // A 9 stands for any digit, and every other character must match itself. Only these first 26
  // columns are checked, and time is left untouched when they don't fit.
  const std::string pattern = " 99 99 99 99 99 99.9999999";
  if (line.size() < pattern.size()) {
    return false;
  }
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) {
      return false;
    }
  }
  std::istringstream fields(line.substr(0, pattern.size()));
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0.0;
  // Streams read integers as decimal by default, so a zero-padded "08" gives 8 and is not taken as
  // octal.
  fields >> y >> mo >> d >> h >> mi >> s;
  time = ConvbinTime{y, mo, d, h, mi, s};
  return true;
}

std::vector<EpochBlock> ReadConvbinEpochs(const std::filesystem::path& file) {
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(file));
  std::vector<EpochBlock> epochs;
  bool inData = false;
  for (const std::string& line : lines) {
    ConvbinTime time;
    if (!inData) {
      // The line that ends the header is consumed here, so data starts with the line after it.
      inData = line.find("END OF HEADER") != std::string::npos;
    } else if (IsConvbinEpochLine(line, time)) {
      epochs.push_back({time, line});
    } else if (!epochs.empty()) {
      epochs.back().text += line;
    } else {
      ADD_FAILURE() << "line before the first epoch in " << file << ": " << line;
    }
  }
  return epochs;
}

std::string Describe(const ConvbinTime& t) {
  std::ostringstream text;
  text << std::get<0>(t) << '-' << std::get<1>(t) << '-' << std::get<2>(t) << ' '
       << std::get<3>(t) << ':' << std::get<4>(t) << ':' << std::get<5>(t);
  return text.str();
}

std::vector<EpochBlock> ConvertWithConvbin(const std::string& convbin,
                                           const std::filesystem::path& obs,
                                           const std::filesystem::path& output) {
  const ProgramResult result =
      RunProgram(convbin, {"-r", "rinex", "-v", "2.11", "-o", output.string(), obs.string()});
  EXPECT_EQ(result.exitCode, 0) << "convbin on " << obs << ": " << result.err;
  if (!std::filesystem::exists(output)) {
    ADD_FAILURE() << "convbin wrote nothing for " << obs;
    return {};
  }
  return ReadConvbinEpochs(output);
}

std::vector<EpochBlock> WithoutLossOfLock(std::vector<EpochBlock> epochs) {
  for (EpochBlock& epoch : epochs) {
    std::vector<std::string> lines = SplitLines(epoch.text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      for (std::size_t column = 14; column < lines[i].size(); column += 16) {
        if (lines[i][column] != '\r' && lines[i][column] != '\n') {
          lines[i][column] = ' ';
        }
      }
    }
    epoch.text = JoinLines(lines);
  }
  return epochs;
}

void ExpectSameEpochs(const std::vector<EpochBlock>& actual,
                      const std::vector<EpochBlock>& expected, const std::string& what) {
  EXPECT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i].text != expected[i].text) {
      ADD_FAILURE() << what << ": epoch " << i << " differs\n  read:     " << actual[i].text
                    << "  expected: " << expected[i].text;
      return;
    }
  }
  // Reached only when the shared epochs are equal, so the last times show which list runs on.
  // back() needs a non-empty list.
  if (actual.size() != expected.size() && !actual.empty() && !expected.empty()) {
    ADD_FAILURE() << what << ": last epoch read " << Describe(actual.back().time)
                  << ", expected " << Describe(expected.back().time);
  }
}

}  // namespace orvane::test
