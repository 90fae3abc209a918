// The field book import in the process's ANSI code page, where POSIX runs it in several
// locales: names keep their bytes, and the real field book reads the same.

#include "core/RW5PointReader.h"

#include "core/platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvane {
namespace {

TEST(RW5PointReaderWindows, NamesKeepTheirBytesInTheCodePage) {
  // A Latin-1 degree sign, valid UTF-8, a broken UTF-8 sequence and a Shift JIS lead
  // byte without its trail in one name.
  const std::string nameBytes = "\xB0" "A\xC3\xA9-\xE2\x82" "\x93";
  test::TempDir dir;
  dir.Write("book.rw5", "GPS,PN" + nameBytes +
                            ",LA40.3030,LN-105.0000,EL1500.000\n"
                            "--GS,PNP1,N 4000.0000,E 5000.0000,EL1498.0000,--note\n"
                            "--GT,PNP1,SW1687,ST86399000,EW1687,ET604799000\n");
  RW5PointReader reader;
  ASSERT_EQ(1, reader.Load(dir.Wide("book.rw5")));
  ASSERT_EQ(1u, reader.m_points.size());
  EXPECT_EQ(nameBytes, platform::EncodeText(reader.m_points[0].name));
  EXPECT_DOUBLE_EQ(40.50833333333614, reader.m_points[0].latitude);
}

TEST(RW5PointReaderWindows, ReadsTheRealFieldBookInTheCodePage) {
  // tests/data/rw5/SOURCES.md; its raw 0xB0 is a note's degree sign. A copy: the
  // other code-page passes may hold the original exclusively at the same time.
  test::TempDir dir;
  dir.Write("book.rw5", test::ReadFileBytes(std::filesystem::path(ORVANE_TEST_DATA_DIR) /
                                            "rw5/gps-short-stats.test.rw5"));
  RW5PointReader reader;
  ASSERT_EQ(1, reader.Load(dir.Wide("book.rw5")));
  EXPECT_EQ(2.1319, reader.m_antennaHeight);
  ASSERT_EQ(24u, reader.m_points.size());
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    EXPECT_EQ(L"60" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i),
              reader.m_points[i].name);
  }
  EXPECT_NEAR(1759457.4326, reader.m_points.front().x, 1e-3);
  EXPECT_EQ(-4.210765, reader.m_points.back().ellipsoidHeight);
}

}  // namespace
}  // namespace orvane
