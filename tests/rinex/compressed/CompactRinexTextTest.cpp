// What the Compact RINEX decoder makes of the parts of the format that the real files in
// tests/data/crinex do not show: a receiver clock offset and its differences, event
// records, values under 1 and negative ones, differences of an order above 1, a blank
// value that ends an arc, a satellite that leaves and a new one, both versions.

#include "rinex/compressed/ObservationText.h"

#include "core/Error.h"
#include "core/platform/TextCodec.h"
#include "tests/rinex/compressed/DecodingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace orvane {
namespace {

// line, blanks to column (from 0), then the receiver clock offset.
std::string WithClock(std::string line, std::size_t column, const std::string& clock) {
  line.resize(column, ' ');
  return line + clock + "\n";
}

std::string Decode(std::string compact) {
  ObservationLayers layers;
  std::unique_ptr<DecodedFile> text = OpenObservationText(
      std::make_unique<test::MemoryFile>(std::move(compact)), L"site.24d", layers);
  EXPECT_TRUE(layers.compactRinex);
  return test::ReadToEnd(*text, 100);
}

const std::string kRinex2Header =
    "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
    "     2    L1    C1                                          # / TYPES OF OBSERV\n"
    "                                                            END OF HEADER\n";

TEST(CompactRinexText, Version1ClockEventsAndArcs) {
  const std::string compact =
      "1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n"
      "RNX2CRX ver.4.0.7                       01-Jan-24 00:00     CRINEX PROG / DATE\n" +
      kRinex2Header +
      "&24  1  1  0  0  0.0000000  0  2G01G02\n"
      "2&123456789\n"
      "3&100000 3&-250  1 5\n"
      "3&5000 3&20000000\n"
      // 30 s: clock and values by first differences, a flag changed, one blanked.
      "                3\n"
      "-1000\n"
      "1000 -250 &2\n"
      "10 \n"
      // An event (new site, two records), copied as it is.
      "&                           3  2\n"
      "FIRST RECORD                                                COMMENT\n"
      "SECOND RECORD                                               COMMENT\n"
      // 60 s, against the epoch line before the event: second differences; G01's second
      // value starts a new arc; G02 gone, G03 new.
      "              1 &                    3\n"
      "1000\n"
      "500 1&-999\n"
      "1&7 1&0\n";
  const std::string rinex =
      kRinex2Header + WithClock(" 24  1  1  0  0  0.0000000  0  2G01G02", 68, "  .123456789") +
      "       100.000 1         -.250 5\n"
      "         5.000       20000.000\n" +
      WithClock(" 24  1  1  0  0 30.0000000  0  2G01G02", 68, "  .123455789") +
      "       101.000 2         -.500 5\n"
      "         5.010\n"
      "                            3  2\n"
      "FIRST RECORD                                                COMMENT\n"
      "SECOND RECORD                                               COMMENT\n" +
      WithClock(" 24  1  1  0  1  0.0000000  0  2G01G03", 68, "  .123455789") +
      "       102.500 2         -.999 5\n"
      "          .007            .000\n";
  EXPECT_EQ(Decode(compact), rinex);
}

TEST(CompactRinexText, Version3ClockAndSystems) {
  const std::string header =
      "     3.04           OBSERVATION DATA    M                   RINEX VERSION / TYPE\n"
      "G    2 C1C L1C                                              SYS / # / OBS TYPES\n"
      "E    1 C1X                                                  SYS / # / OBS TYPES\n"
      "                                                            END OF HEADER\n";
  const std::string compact =
      "3.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n"
      "RNX2CRX ver.4.1.0                       01-Jan-24 00:00     CRINEX PROG / DATE\n" +
      header +
      "> 2024 01 01 00 00  0.0000000  0  2      G05E11\n"
      "3&-1500000000\n"
      "3&21000000000 3&110000000000    7\n"
      "3&22000000000\n"
      "                   3\n"
      "250\n"
      "1000 2000\n"
      "-1000\n";
  const std::string rinex =
      header + WithClock("> 2024 01 01 00 00  0.0000000  0  2", 41, " -.001500000000") +
      "G05  21000000.000   110000000.000 7\n"
      "E11  22000000.000\n" +
      WithClock("> 2024 01 01 00 00 30.0000000  0  2", 41, " -.001499999750") +
      "G05  21000001.000   110000002.000 7\n"
      "E11  21999999.000\n";
  EXPECT_EQ(Decode(compact), rinex);
}

}  // namespace
}  // namespace orvane
