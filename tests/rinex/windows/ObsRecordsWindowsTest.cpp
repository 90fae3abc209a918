// The records' text in the process's ANSI code page, where POSIX checks it per locale,
// and the occupation table's UTF-8, which no code page changes.

#include "rinex/format/ObsRecords.h"
#include "rinex/occupations/OccupationsCsv.h"

#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace orvane {
namespace {

TEST(ObsRecordsWindows, NameBytesComeBackUnchangedInTheMarkerName) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = platform::DecodeText("A\xB0" "B");
  const std::string event = NewSiteOccupationEvent(point);
  EXPECT_NE(event.find("POINTA\xB0" "B" + std::string(52, ' ') + "MARKER NAME\r\n"),
            std::string::npos);
}

TEST(ObsRecordsWindows, ToAnsiEncodesInTheCodePage) {
  EXPECT_EQ(ToAnsi(L"POINT 1"), "POINT 1");
  switch (::GetACP()) {
    case 1252:
      EXPECT_EQ(ToAnsi(L"Caf\u00e9 \u20ac"), "Caf\xE9 \x80");
      EXPECT_EQ(ToAnsi(L"\u6e2c"), "?");  // no such character in code page 1252
      break;
    case CP_UTF8:
      EXPECT_EQ(ToAnsi(L"Caf\u00e9"), "Caf\xC3\xA9");
      break;
    default:
      GTEST_SKIP() << "expectations for code pages 1252 and 65001 only, not " << ::GetACP();
  }
}

TEST(OccupationsCsvWindows, NamesAreUtf8WhateverTheCodePage) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = L"Stra\u00DFe" + std::wstring(1, wchar_t(0xDCB0));  // ends in an escaped byte
  point.antennaHeight = 1.5;
  const OccupationRow row{&point, L"x", L"Stra_e_.05o", 0, std::nullopt, std::nullopt};
  // The escaped byte 0xB0 is read as Windows-1252's degree sign.
  EXPECT_EQ(OccupationsCsvRow(row).substr(0, 13), "Stra\xC3\x9F" "e\xC2\xB0,1.5");
}

}  // namespace
}  // namespace orvane
