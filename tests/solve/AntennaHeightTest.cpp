// The height solve takes off for each point of a SurvCE field book with antenna notes of
// every kind (tests/data/rw5/survce-antenna-notes.rw5): the L1 phase centre's, from the
// notes the reader kept for the point's setup, with a finding when it is not sure.

#include "solve/AntennaHeight.h"

#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::solve {
namespace {

struct HeightCase {
  const wchar_t* point;
  double height;           // metres, to the L1 phase centre
  const wchar_t* finding;  // a part of it; empty when none
};

TEST(AntennaHeightTest, EachPointTakesTheL1PhaseCentreHeightOfItsSetupsNotes) {
  const HeightCase cases[] = {
      {L"V1", 2.0968, L""},                                // vertical, HR holds the L1 offset
      {L"S1", 1.9353, L""},                                // slant reduced, HR holds the offset
      {L"A1", 2.0968, L"HR 2.0000 m is not the entered"},  // HR to the ARP: the notes win
      {L"U1", 1.5000, L"phase-centre offset unknown"},     // no entered height
      {L"F1", 2.0968, L""},                                // US survey feet
  };
  RW5PointReader reader;
  ASSERT_EQ(reader.Load(platform::DecodeText(ORVANE_TEST_DATA_DIR "/rw5/survce-antenna-notes.rw5")),
            1);
  ASSERT_EQ(reader.m_points.size(), std::size(cases));
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    const HeightCase& c = cases[i];
    const GPSMarkerPoint& point = reader.m_points[i];
    ASSERT_EQ(point.name, c.point);
    SCOPED_TRACE(std::string(point.name.begin(), point.name.end()));
    const L1Height height = PhaseCentreHeight(point, reader.AntennaNoteOf(i));
    EXPECT_NEAR(height.height, c.height, 5e-5);
    if (std::wstring(c.finding).empty()) {
      EXPECT_TRUE(height.finding.empty())
          << std::string(height.finding.begin(), height.finding.end());
    } else {
      EXPECT_NE(height.finding.find(c.finding), std::wstring::npos)
          << std::string(height.finding.begin(), height.finding.end());
    }
  }
}

}  // namespace
}  // namespace orvane::solve
