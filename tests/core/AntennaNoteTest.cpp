// SurvCE's antenna notes: the lines read into their fields, the notes that belong to each
// point of a book (real books and one written for each kind of note), and the height of
// the L1 phase centre they give.

#include "core/AntennaNote.h"

#include "core/RW5PointReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace orvane {
namespace {

const std::filesystem::path kBooks = std::filesystem::path(ORVANE_TEST_DATA_DIR) / "rw5";
constexpr double kUsFoot = 1200.0 / 3937.0;

TEST(AntennaNote, ReadsEnteredHeightNotes) {
  struct Case {
    const wchar_t* line;
    double jobUnit;  // metres
    bool base;
    double height;  // metres
    HeightMeasure measure;
  };
  const Case cases[] = {
      {L"--Entered Rover HR: 2.0000 m, Vertical\n", 1.0, false, 2.0, HeightMeasure::Vertical},
      {L"--Entered Rover HR: 1.8500 m, Slant\r\n", 1.0, false, 1.85, HeightMeasure::Slant},
      {L"--Entered Base HR: 2.0000 m, Vertical", 1.0, true, 2.0, HeightMeasure::Vertical},
      {L"--Entered HR: 5.9055, Vertical", kUsFoot, false, 5.9055 * kUsFoot, HeightMeasure::Vertical},
      {L"--Entered HR: 5.9055, Vertical", 0.3048, false, 5.9055 * 0.3048, HeightMeasure::Vertical},
      {L"--entered rover hr: 6.0000 ft, vertical", 1.0, false, 6.0 * 0.3048, HeightMeasure::Vertical},
      {L"--Entered Rover HR: 6.0000 ft, Vertical", kUsFoot, false, 6.0 * kUsFoot, HeightMeasure::Vertical},
      {L"--Entered Rover HR: 6.0000 sft, Slant", 0.3048, false, 6.0 * kUsFoot, HeightMeasure::Slant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<EnteredHeightNote> note = ReadEnteredHeightNote(c.line, c.jobUnit, 15);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->base, c.base);
    EXPECT_NEAR(note->height, c.height, 1e-12);
    EXPECT_EQ(note->measure, c.measure);
    EXPECT_EQ(note->line, 15u);
  }
}

TEST(AntennaNote, OtherLinesAreNoEnteredHeightNote) {
  const wchar_t* lines[] = {
      L"LS,HR2.1319",
      L"--Entered Rover HR: m, Vertical",       // no height
      L"--Entered Rover HR: 2.0000 m, Tilted",  // neither vertical nor slant
      L"--Entered Rover HR: 2.0000 m",          // no measure
      L"--Entered Rover HR: 2.0000 furlong, Vertical",
      L"--Entered Rover HI: 2.0000 m, Vertical",
      L"--Base Rod Hgt: 5.282",
  };
  for (const wchar_t* line : lines) {
    EXPECT_FALSE(ReadEnteredHeightNote(line, 1.0).has_value()) << line;
  }
}

TEST(AntennaNote, ReadsAntennaTypeNotes) {
  struct Case {
    const wchar_t* line;
    const wchar_t* type;
    double radius, slantMeasurePoint, l1, l2;  // metres
  };
  const Case cases[] = {
      {L"--Antenna Type: [HEMS321         NONE],RA0.0730m,SHMP0.1050m,L10.1319m,L20.1389m,--Integrated GNSS ant/receiver     MMI ->N\n",
       L"HEMS321         NONE", 0.0730, 0.1050, 0.1319, 0.1389},
      {L"--Antenna Type: [STXS9I NONE],RA0.0795m,SHMP0.0598m,L10.0968m,L20.0773m\r\n",
       L"STXS9I NONE", 0.0795, 0.0598, 0.0968, 0.0773},
      {L"--Antenna Type: [SOKGRX1 NONE],RA0.0890m,SHMP0.0552m,L10.1101m,L20.1061m,--TPS p/n:01-090101-08",
       L"SOKGRX1 NONE", 0.0890, 0.0552, 0.1101, 0.1061},
      {L"--Antenna Type: [GENERIC],L10.1000m", L"GENERIC", 0.0, 0.0, 0.1, 0.0},
      {L"--Antenna Type: [GENERIC],L10.1000m,--RA0.5000m is a comment", L"GENERIC", 0.0, 0.0, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<AntennaTypeNote> note = ReadAntennaTypeNote(c.line, 1.0, 7);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->type, c.type);
    EXPECT_NEAR(note->radius, c.radius, 1e-12);
    EXPECT_NEAR(note->slantMeasurePointOffset, c.slantMeasurePoint, 1e-12);
    EXPECT_NEAR(note->l1Offset, c.l1, 1e-12);
    EXPECT_NEAR(note->l2Offset, c.l2, 1e-12);
    EXPECT_EQ(note->line, 7u);
  }
  for (const wchar_t* line : {L"--Antenna Type: HEMS321", L"--Antenna: [HEMS321]",
                              L"--Antenna Type: [HEMS321", L"--Equipment:   Hemisphere GNSS"}) {
    EXPECT_FALSE(ReadAntennaTypeNote(line, 1.0).has_value()) << line;
  }
}

GPSMarkerPoint PointWithHeight(double hr) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = L"9000";
  point.antennaHeight = hr;
  return point;
}

TEST(AntennaNote, HeightOfL1PhaseCentre) {
  const AntennaTypeNote stxs9i{L"STXS9I NONE", 0.0795, 0.0598, 0.0968, 0.0773, 8};
  const EnteredHeightNote vertical{false, 2.0, HeightMeasure::Vertical, 9};
  const EnteredHeightNote slant{false, 1.9, HeightMeasure::Slant, 9};
  const EnteredHeightNote shortSlant{false, 0.05, HeightMeasure::Slant, 9};
  // sqrt(1.9^2 - 0.0795^2) - 0.0598 = 1.838536 m to the ARP, plus 0.0968 to L1.
  const double slantToL1 = std::sqrt(1.9 * 1.9 - 0.0795 * 0.0795) - 0.0598 + 0.0968;
  struct Case {
    const char* what;
    double hr;
    AntennaNote note;
    double height;
    L1HeightSource source;
    const wchar_t* finding;  // a part of it; empty: none
  };
  const Case cases[] = {
      {"vertical, HR to L1", 2.0968, {vertical, stxs9i}, 2.0968, L1HeightSource::RecordedHeight, L""},
      {"vertical, HR rounded", 2.09684, {vertical, stxs9i}, 2.09684, L1HeightSource::RecordedHeight, L""},
      {"vertical, HR to the ARP", 2.0, {vertical, stxs9i}, 2.0968, L1HeightSource::EnteredHeight, L"HR 2.0000 m is not the entered height"},
      {"slant, HR to L1", 1.9353, {slant, stxs9i}, 1.9353, L1HeightSource::RecordedHeight, L""},
      {"slant, HR the slant", 1.9, {slant, stxs9i}, slantToL1, L1HeightSource::EnteredHeight, L"1.9353 m taken from the notes"},
      {"slant shorter than the radius", 0.05, {shortSlant, stxs9i}, 0.05, L1HeightSource::OffsetUnknown, L"not longer than the antenna radius"},
      {"no notes", 1.5, {}, 1.5, L1HeightSource::OffsetUnknown, L"phase-centre offset unknown: no antenna notes"},
      {"entered height only", 2.0, {vertical, std::nullopt}, 2.0, L1HeightSource::OffsetUnknown, L"no antenna type"},
      {"antenna only", 2.0968, {std::nullopt, stxs9i}, 2.0968, L1HeightSource::OffsetUnknown, L"no entered height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const L1Height l1 = HeightOfL1PhaseCentre(PointWithHeight(c.hr), c.note);
    EXPECT_NEAR(l1.height, c.height, 1e-12);
    EXPECT_EQ(l1.source, c.source);
    if (*c.finding == L'\0') {
      EXPECT_TRUE(l1.finding.empty()) << std::string(l1.finding.begin(), l1.finding.end());
    } else {
      EXPECT_NE(l1.finding.find(c.finding), std::wstring::npos)
          << std::string(l1.finding.begin(), l1.finding.end());
    }
  }
}

RW5PointReader Loaded(const char* name) {
  RW5PointReader reader;
  EXPECT_EQ(reader.Load((kBooks / name).wstring()), 1);
  return reader;
}

TEST(AntennaNote, EachPointOfTheWrittenBookGetsTheNotesOfItsSetup) {
  const RW5PointReader reader = Loaded("survce-antenna-notes.rw5");
  struct Expected {
    const wchar_t* name;
    double recordedHr;  // metres: points keep HR as recorded
    double l1Height;
    L1HeightSource source;
  };
  const Expected expected[] = {
      {L"V1", 2.0968, 2.0968, L1HeightSource::RecordedHeight},
      {L"S1", 1.9353, 1.9353, L1HeightSource::RecordedHeight},
      {L"A1", 2.0, 2.0968, L1HeightSource::EnteredHeight},
      {L"U1", 1.5, 1.5, L1HeightSource::OffsetUnknown},
      {L"F1", 6.8793 * kUsFoot, 6.8793 * kUsFoot, L1HeightSource::RecordedHeight},
  };
  ASSERT_EQ(reader.m_points.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const GPSMarkerPoint& point = reader.m_points[i];
    const AntennaNote& note = reader.AntennaNoteOf(i);
    SCOPED_TRACE(testing::Message() << "point " << i);
    EXPECT_EQ(point.name, expected[i].name);
    EXPECT_NEAR(point.antennaHeight, expected[i].recordedHr, 1e-12);
    // The base's antenna (HEMS321+, after "Entered Base HR") is never a rover's.
    ASSERT_TRUE(note.antenna.has_value());
    EXPECT_EQ(note.antenna->type, L"STXS9I NONE");
    EXPECT_EQ(note.antenna->line, 8u);
    const L1Height l1 = HeightOfL1PhaseCentre(point, note);
    EXPECT_NEAR(l1.height, expected[i].l1Height, 1e-12);
    EXPECT_EQ(l1.source, expected[i].source);
  }
  // The entered height is used up by its LS record: U1's setup has none.
  EXPECT_FALSE(reader.AntennaNoteOf(3).entered.has_value());
  ASSERT_TRUE(reader.AntennaNoteOf(1).entered.has_value());
  EXPECT_EQ(reader.AntennaNoteOf(1).entered->measure, HeightMeasure::Slant);
  EXPECT_EQ(reader.AntennaNoteOf(1).entered->line, 14u);
  ASSERT_TRUE(reader.AntennaNoteOf(4).entered.has_value());
  EXPECT_NEAR(reader.AntennaNoteOf(4).entered->height, 6.5617 * kUsFoot, 1e-12);
}

TEST(AntennaNote, RealSurvCeBooksRecordHrToTheL1PhaseCentre) {
  struct Book {
    const char* name;
    std::uint32_t antennaLine;  // of the rover's antenna note of the last point
  };
  // 24163AT250529.rw5 notes the base's antenna (HEMS321+) before the rover's; test.5.rw5
  // notes the antenna once, at line 7, for setups up to line 985.
  for (const Book& book : {Book{"24163AT250529.rw5", 23}, Book{"gps-short-stats.test.rw5", 7},
                           Book{"ss.test.rw5", 58}, Book{"test.5.rw5", 977}}) {
    SCOPED_TRACE(book.name);
    const RW5PointReader reader = Loaded(book.name);
    ASSERT_FALSE(reader.m_points.empty());
    for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
      const AntennaNote& note = reader.AntennaNoteOf(i);
      ASSERT_TRUE(note.antenna.has_value());
      EXPECT_EQ(note.antenna->type, L"HEMS321         NONE");
      const L1Height l1 = HeightOfL1PhaseCentre(reader.m_points[i], note);
      EXPECT_EQ(l1.source, L1HeightSource::RecordedHeight) << i;
      EXPECT_EQ(l1.height, 2.1319);
      EXPECT_EQ(reader.m_points[i].antennaHeight, 2.1319);
    }
    EXPECT_EQ(reader.AntennaNoteOf(reader.m_points.size() - 1).antenna->line, book.antennaLine);
  }
}

TEST(AntennaNote, ABookWithoutNotesLeavesTheOffsetUnknown) {
  const RW5PointReader reader = Loaded("gsi-0759-three-setups.rw5");
  ASSERT_EQ(reader.m_points.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(reader.AntennaNoteOf(i).entered || reader.AntennaNoteOf(i).antenna);
    const L1Height l1 = HeightOfL1PhaseCentre(reader.m_points[i], reader.AntennaNoteOf(i));
    EXPECT_EQ(l1.height, reader.m_points[i].antennaHeight);
    EXPECT_EQ(l1.source, L1HeightSource::OffsetUnknown);
    EXPECT_NE(l1.finding.find(L"phase-centre offset unknown"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace orvane
