// Where the base antenna is: the option, or the base header's marker raised by its
// antenna height, and a clear refusal when neither says.

#include "solve/BasePosition.h"

#include "core/Error.h"
#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace orvane::solve {
namespace {

// A RINEX header line: content padded to 60 columns, then the label.
std::string Record(std::string content, const std::string& label) {
  content.resize(60, ' ');
  return content + label + "\n";
}

const std::string kVersion =
    Record("     2.10           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE");
const std::string kPosition =
    Record(" -3978242.4348  3382841.1715  3649902.7667", "APPROX POSITION XYZ");
const std::string kDelta =
    Record("        1.5320        0.0000        0.0000", "ANTENNA: DELTA H/E/N");
const std::string kEnd = Record("", "END OF HEADER");

TEST(BaseHeader, ReadsThePositionAndTheAntennaHeight) {
  struct Case {
    const char* what;
    std::string header;
    bool hasPosition;
    bool hasHeight;
  };
  const Case cases[] = {
      {"both", kVersion + kPosition + kDelta + kEnd, true, true},
      {"position only", kVersion + kPosition + kEnd, true, false},
      {"neither", kVersion + kEnd, false, false},
      {"zeros are no position",
       kVersion + Record("        0.0000        0.0000        0.0000", "APPROX POSITION XYZ") +
           kEnd,
       false, false},
      {"blank numbers", kVersion + Record("", "APPROX POSITION XYZ") + kEnd, false, false},
      {"after END OF HEADER", kVersion + kEnd + kPosition + kDelta, false, false},
      {"CRLF line ends and a short last line",
       kVersion + kPosition.substr(0, kPosition.size() - 1) + "\r\n" + kDelta + "END", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BaseHeader header = ReadBaseHeaderText(c.header);
    ASSERT_EQ(header.approximatePosition.has_value(), c.hasPosition);
    ASSERT_EQ(header.antennaHeight.has_value(), c.hasHeight);
    if (c.hasPosition) {
      EXPECT_EQ(*header.approximatePosition,
                (EcefPosition{-3978242.4348, 3382841.1715, 3649902.7667}));
    }
    if (c.hasHeight) {
      EXPECT_DOUBLE_EQ(*header.antennaHeight, 1.532);
    }
  }
}

TEST(BasePosition, TheGivenPositionIsTheAntennaAndWinsOverTheHeader) {
  const EcefPosition given = {-3978242.0, 3382841.0, 3649902.0};
  const BasePosition base =
      ChooseBasePosition(given, ReadBaseHeaderText(kPosition + kDelta), L"b.05o");
  EXPECT_EQ(base.source, BasePosition::Source::Given);
  EXPECT_EQ(base.antenna, given);
  EXPECT_NE(DescribeBasePosition(base, L"b.05o").find(L"given by the user"), std::wstring::npos);
}

TEST(BasePosition, TheHeaderMarkerIsRaisedByItsAntennaHeightAlongTheVertical) {
  const BasePosition base =
      ChooseBasePosition(std::nullopt, ReadBaseHeaderText(kPosition + kDelta), L"b.05o");
  EXPECT_EQ(base.source, BasePosition::Source::Header);
  const GeodeticPosition marker = EcefToGeodetic(base.marker);
  const GeodeticPosition antenna = EcefToGeodetic(base.antenna);
  EXPECT_NEAR(antenna.height - marker.height, 1.532, 1e-9);
  EXPECT_NEAR(antenna.latitude, marker.latitude, 1e-12);
  EXPECT_NEAR(antenna.longitude, marker.longitude, 1e-12);
  const std::wstring said = DescribeBasePosition(base, L"b.05o");
  EXPECT_NE(said.find(L"APPROX POSITION XYZ of \"b.05o\""), std::wstring::npos);
  EXPECT_NE(said.find(L"DELTA H of 1.5320 m"), std::wstring::npos);

  const BasePosition bare =
      ChooseBasePosition(std::nullopt, ReadBaseHeaderText(kPosition), L"b.05o");
  EXPECT_EQ(bare.antenna, bare.marker);
  EXPECT_NE(DescribeBasePosition(bare, L"b.05o").find(L"has no ANTENNA: DELTA H"),
            std::wstring::npos);
}

TEST(BasePosition, RefusesWhenNeitherTheOptionNorTheHeaderGivesOne) {
  // A base file that is not there is refused by the header's reading, naming it.
  EXPECT_THROW(ReadBaseHeader(L"no/such/base.05o"), FileError);
  try {
    ChooseBasePosition(std::nullopt, ReadBaseHeaderText(kVersion + kDelta + kEnd), L"day/b.05o");
    FAIL() << "accepted";
  } catch (const Error& error) {
    EXPECT_NE(error.message().find(L"\"day/b.05o\" has no APPROX POSITION XYZ"),
              std::wstring::npos);
    EXPECT_NE(error.message().find(L"--base-position X,Y,Z"), std::wstring::npos);
  }
}

TEST(BasePosition, ReadsTheHeaderOfTheRealBaseFile) {
  const BaseHeader header =
      ReadBaseHeader(platform::DecodeText(ORVANE_TEST_DATA_DIR "/rinex/30400920.05o"));
  ASSERT_TRUE(header.approximatePosition.has_value());
  EXPECT_EQ(*header.approximatePosition, (EcefPosition{-3978242.4348, 3382841.1715, 3649902.7667}));
  EXPECT_EQ(header.antennaHeight, 0.0);
}

TEST(BasePosition, ParsesTheOption) {
  struct Case {
    const wchar_t* text;
    std::optional<EcefPosition> expected;
  };
  const Case cases[] = {
      {L"-3978242.4348,3382841.1715,3649902.7667",
       EcefPosition{-3978242.4348, 3382841.1715, 3649902.7667}},
      {L" 1 , 2.5 ,-3e2 ", EcefPosition{1, 2.5, -300}},
      {L"1,2", std::nullopt},
      {L"1,2,3,4", std::nullopt},
      {L"1;2;3", std::nullopt},
      {L"1,x,3", std::nullopt},
      {L"1,2,3m", std::nullopt},
      {L"", std::nullopt},
      {L"1,2,1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    EXPECT_EQ(ParseBasePosition(c.text), c.expected);
  }
}

}  // namespace
}  // namespace orvane::solve
