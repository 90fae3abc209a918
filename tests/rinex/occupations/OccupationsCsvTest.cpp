// occupations.csv, byte for byte: RFC 4180 quoting, UTF-8 whatever the locale, times.

#include "rinex/occupations/OccupationsCsv.h"

#include "tests/support/Locale.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

GPSMarkerPoint Point(std::wstring name) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = std::move(name);
  point.antennaHeight = 1.5;
  point.x = -3976219.5082;
  point.y = 3382372.5671;
  point.z = 3652512.9849;
  point.startTime = EpochTime{5, 4, 2, 0, 20, 0.0};
  point.endTime = EpochTime{5, 4, 2, 0, 38, 0.0};
  return point;
}

TEST(OccupationsCsv, HeaderRowNamesEveryColumn) {
  EXPECT_EQ(OccupationsCsvHeader(),
            "name,antenna_height_m,x_m,y_m,z_m,start_gps,end_gps,outcome,file,epochs,"
            "first_epoch_gps,last_epoch_gps\r\n");
}

TEST(OccupationsCsv, RowOfAMarkedPoint) {
  const GPSMarkerPoint point = Point(L"CP1");
  const OccupationRow row{&point, L"marked", L"CP1.05o", 37,
                          EpochTime{2005, 4, 2, 0, 20, 0.005}, EpochTime{2005, 4, 2, 0, 38, 0.0}};
  EXPECT_EQ(OccupationsCsvRow(row),
            "CP1,1.5000,-3976219.5082,3382372.5671,3652512.9849,2005-04-02 00:20:00,"
            "2005-04-02 00:38:00,marked,CP1.05o,37,2005-04-02 00:20:00.005,2005-04-02 00:38:00\r\n");
}

TEST(OccupationsCsv, QuotesFieldsWithCommasQuotesAndLineEnds) {
  const GPSMarkerPoint point = Point(L"Fence, \"north\" post\r\n2");
  const OccupationRow row{&point, L"marked, but the observation file ends inside its window",
                          L"", 0, std::nullopt, std::nullopt};
  EXPECT_EQ(OccupationsCsvRow(row),
            "\"Fence, \"\"north\"\" post\r\n2\",1.5000,-3976219.5082,3382372.5671,3652512.9849,"
            "2005-04-02 00:20:00,2005-04-02 00:38:00,"
            "\"marked, but the observation file ends inside its window\",,0,,\r\n");
}

TEST(OccupationsCsv, NamesAreUtf8WhateverTheLocale) {
  for (const char* locale : {"C", "C.UTF-8"}) {
    test::ScopedCtypeLocale scoped(locale);
    const GPSMarkerPoint point = Point(L"Stra\u00DFe" + std::wstring(1, wchar_t(0xDCB0)));
    const OccupationRow row{&point, L"x", L"Stra_e_.05o", 0, std::nullopt, std::nullopt};
    EXPECT_EQ(OccupationsCsvRow(row).substr(0, 13), "Stra\xC3\x9F" "e\xC2\xB0,1.5") << locale;
  }
}

TEST(OccupationsCsv, TimesShowTheirFractionOnlyWhenTheyHaveOne) {
  EXPECT_EQ(CsvTime(EpochTime{1995, 1, 1, 0, 0, 0.0}), "1995-01-01 00:00:00");
  EXPECT_EQ(CsvTime(EpochTime{2005, 4, 2, 0, 59, 30.005}), "2005-04-02 00:59:30.005");
  EXPECT_EQ(CsvTime(EpochTime{2005, 12, 31, 23, 59, 59.9999999}), "2005-12-31 23:59:59.9999999");
}

}  // namespace
}  // namespace orvane
