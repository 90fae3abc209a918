// The ten lines that show a marker point. The expected texts are written out in full,
// byte for byte, from the layout the point list uses.

#include "core/PointBlock.h"

#include "core/platform/AsciiText.h"
#include "core/platform/TextCodec.h"
#include "tests/support/Points.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace orvane {
namespace {

const std::wstring kIndent(13, L' ');

GPSMarkerPoint SamplePoint() {
  GPSMarkerPoint point =
      test::LivePoint(L"P1", -1257181.0362276982, -4691863.501512945, 4122037.8399528083, 1.5);
  point.latitude = 40.5;  // not shown
  point.longitude = -105.0;
  point.ellipsoidHeight = 1500.0;
  point.startTime = {12, 3, 5, 10, 7, 30.0};
  point.endTime = {12, 3, 5, 11, 0, 59.5};
  return point;
}

TEST(FormatPointBlock, WritesTheTenLinesOfAPoint) {
  const PointBlock block = FormatPointBlock(SamplePoint());
  const PointBlock expected = {
      L"Point P1",
      L"             Antenna height(m) 1.5000",
      L"             Geocentric coordinates(m)",
      L"             X = -1257181.0362",
      L"             Y = -4691863.5015",
      L"             Z = 4122037.8400",
      L"             Start time(y/m/d/h/m/s)",
      L"             12 03 05 10 07 30",
      L"             End time(y/m/d/h/m/s)",
      L"             12 03 05 11 00 59",
  };
  for (std::size_t i = 0; i < kPointBlockLines; ++i) {
    EXPECT_EQ(expected[i], block[i]) << "line " << i + 1;
  }
}

TEST(FormatPointBlock, ShowsTheNameAsItStands) {
  GPSMarkerPoint point = SamplePoint();
  for (const wchar_t* name : {L"P7\r\n", L"", L" a, b ", L"N45\u00b0\xdcb0"}) {
    point.name = name;
    EXPECT_EQ(L"Point " + std::wstring(name), FormatPointBlock(point)[0]);
  }
}

TEST(FormatPointBlock, RoundsNumbersHalfAwayFromZero) {
  GPSMarkerPoint point = SamplePoint();
  point.antennaHeight = 1.03125;  // printf would give 1.0312
  point.x = -0.03125;
  point.y = 0.5;
  point.z = 2.00004999;
  const PointBlock block = FormatPointBlock(point);
  EXPECT_EQ(kIndent + L"Antenna height(m) 1.0313", block[1]);
  EXPECT_EQ(kIndent + L"X = -0.0313", block[3]);
  EXPECT_EQ(kIndent + L"Y = 0.5000", block[4]);
  EXPECT_EQ(kIndent + L"Z = 2.0000", block[5]);
}

TEST(FormatPointBlock, WritesTimesAsTwoDigitFieldsAndWholeSeconds) {
  const struct {
    EpochTime time;
    const wchar_t* text;
  } cases[] = {
      {{12, 3, 5, 10, 7, 30.0}, L"12 03 05 10 07 30"},
      {{12, 3, 5, 10, 7, 7.4}, L"12 03 05 10 07 07"},
      // Whole seconds, the fraction cut: the milliseconds of a field book never show.
      {{12, 3, 5, 10, 7, 6.5}, L"12 03 05 10 07 06"},
      {{12, 3, 5, 10, 7, 59.999}, L"12 03 05 10 07 59"},
      {{5, 1, 1, 0, 0, 0.5}, L"05 01 01 00 00 00"},
      {{0, 12, 31, 23, 59, 0.0}, L"00 12 31 23 59 00"},
      // Dates before 2000 and what the editor lets through.
      {{-20, 1, 6, 0, 0, 0.0}, L"-20 01 06 00 00 00"},
      {{-1, 12, 31, 23, 59, -1.0}, L"-1 12 31 23 59 -1"},
      {{12, 5, 13, 168, 0, -0.5}, L"12 05 13 168 00 -1"},
      {{2012, 5, 6, 0, 0, 0.0}, L"2012 05 06 00 00 00"},
  };
  GPSMarkerPoint point = SamplePoint();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text);
    point.startTime = c.time;
    point.endTime = c.time;
    const PointBlock block = FormatPointBlock(point);
    EXPECT_EQ(kIndent + c.text, block[7]);
    EXPECT_EQ(kIndent + c.text, block[9]);
  }
}

TEST(AppendPointBlockBytes, GivesTheEncodedLinesOfTheBlockWithoutTheNamesLineEnds) {
  // The bytes of a listing: the block's lines, each with a line feed, as WriteText would
  // encode them, the name's CR and LF taken out; appended after what bytes holds.
  GPSMarkerPoint point = SamplePoint();
  point.x = 0.03125;  // a half, rounded away from zero
  point.startTime = {-1, 12, 31, 23, 59, 59.999};
  for (const wchar_t* name : {L"P1", L"P7\r\n", L"a\rb\nc", L"", L"N45\u00b0\xdcb0", L"\x1b[31m"}) {
    SCOPED_TRACE(testing::Message() << "name of " << std::wcslen(name) << " units");
    point.name = name;
    PointBlock block = FormatPointBlock(point);
    block[0] = WithoutLineEnds(block[0]);
    std::wstring lines;
    for (const std::wstring& line : block) {
      lines += line + L'\n';
    }
    std::string bytes = "before";
    AppendPointBlockBytes(bytes, point);
    EXPECT_EQ("before" + platform::EncodeText(lines), bytes);
  }
}

TEST(WithoutLineEnds, RemovesEveryCrAndLf) {
  const struct {
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {
      {L"P7\r\n", L"P7"},
      {L"P7\n", L"P7"},
      {L"a\rb\nc", L"abc"},
      {L"\r\n", L""},
      {L" P 7 ", L" P 7 "},
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(c.expected), WithoutLineEnds(c.name));
  }
}

}  // namespace
}  // namespace orvane
