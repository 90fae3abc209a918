// Field book import: small field books written for each rule, and one real field book.
// Calendar times were worked out from the GPS epoch (Sunday 6 January 1980) by hand or
// with Python's datetime; positions from the degrees-minutes-seconds rule and the
// WGS 84 formulas.

#include "core/RW5PointReader.h"

#include "core/DL_ReadFile.h"
#include "core/platform/TextCodec.h"
#include "tests/support/Locale.h"
#include "tests/support/Points.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {
namespace {

using test::AlmostSameTime;
using test::ScopedCtypeLocale;
using test::TempDir;

// A complete occupation: a GPS record at 40 deg 30' 30" N, 105 deg W, 1500 m, the
// line after it, and its time record (6 May 2012 23:59:59 to 12 May 2012 23:59:59).
constexpr std::string_view kGps = "GPS,PNP1,LA40.3030,LN-105.0000,EL1500.000,--note\n";
constexpr std::string_view kGs = "--GS,PNP1,N 4000.0000,E 5000.0000,EL1498.0000,--note\n";
constexpr std::string_view kGt = "--GT,PNP1,SW1687,ST86399000,EW1687,ET604799000\n";

std::string Occupation(std::string_view name = "P1") {
  return "GPS,PN" + std::string(name) + ",LA40.3030,LN-105.0000,EL1500.000,--note\n" +
         std::string(kGs) + std::string(kGt);
}

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

// Writes the field book into dir and loads it.
int LoadBook(RW5PointReader& reader, const TempDir& dir, std::string_view book,
             std::string_view name = "book.rw5") {
  dir.Write(name, book);
  return reader.Load(dir.Wide(name));
}

void ExpectSamePoint(const GPSMarkerPoint& expected, const GPSMarkerPoint& actual) {
  EXPECT_EQ(expected.valid, actual.valid);
  EXPECT_EQ(expected.name, actual.name);
  EXPECT_EQ(expected.antennaHeight, actual.antennaHeight);
  EXPECT_EQ(expected.latitude, actual.latitude);
  EXPECT_EQ(expected.longitude, actual.longitude);
  EXPECT_EQ(expected.ellipsoidHeight, actual.ellipsoidHeight);
  EXPECT_EQ(expected.x, actual.x);
  EXPECT_EQ(expected.y, actual.y);
  EXPECT_EQ(expected.z, actual.z);
  EXPECT_TRUE(AlmostSameTime(expected.startTime, actual.startTime));
  EXPECT_TRUE(AlmostSameTime(expected.endTime, actual.endTime));
}

const EpochTime kStartOfGpsTime{-20, 1, 6, 0, 0, 0};

TEST(RW5PointReader, ReadsAnOccupationFromItsGpsAndTimeRecords) {
  TempDir dir;
  RW5PointReader reader;
  const std::string book =
      Cat({"JB,NMjob,DT05-06-2012,TM10:00:00\n", "LS,HR1.500\n", kGps, kGs, kGt});
  ASSERT_EQ(1, LoadBook(reader, dir, book));
  EXPECT_FALSE(reader.OpenError());
  EXPECT_EQ(1.5, reader.m_antennaHeight);
  ASSERT_EQ(1u, reader.m_points.size());

  const GPSMarkerPoint& point = reader.m_points[0];
  EXPECT_EQ(1, point.valid);
  EXPECT_EQ(L"P1", point.name);
  EXPECT_EQ(1.5, point.antennaHeight);
  // 40 deg 30' 30" and 105 deg, each with the 2.8e-12 degree bias of the conversion.
  EXPECT_DOUBLE_EQ(40.50833333333614, point.latitude);
  EXPECT_DOUBLE_EQ(-105.00000000000279, point.longitude);
  EXPECT_EQ(1500.0, point.ellipsoidHeight);
  EXPECT_NEAR(-1257181.0362, point.x, 5e-5);
  EXPECT_NEAR(-4691863.5015, point.y, 5e-5);
  EXPECT_NEAR(4122037.8400, point.z, 5e-5);
  EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, point.startTime));
  EXPECT_TRUE(AlmostSameTime({12, 5, 12, 23, 59, 59}, point.endTime));
}

TEST(RW5PointReader, AnEmptyFileGivesNoPointsAndKeepsTheAntennaHeight) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR1.5\n", kGps, kGs, kGt}), "first.rw5"));
  ASSERT_EQ(1u, reader.m_points.size());

  EXPECT_EQ(1, LoadBook(reader, dir, "", "empty.rw5"));
  EXPECT_TRUE(reader.m_points.empty());
  EXPECT_EQ(1.5, reader.m_antennaHeight);
  EXPECT_FALSE(reader.OpenError());
}

TEST(RW5PointReader, AFileThatCannotBeOpenedLeavesNoPoints) {
  TempDir dir;
  dir.Write("good.rw5", Cat({"LS,HR1.5\n", kGps, kGs, kGt}));
  std::filesystem::create_directory(dir.path() / "folder.rw5");
  dir.Write("locked.rw5", Cat({kGps, kGs, kGt}));
  DL_ReadFile holder;  // another holder of locked.rw5
  ASSERT_EQ(1, holder.Open(dir.Wide("locked.rw5")));

  const struct {
    const char* what;
    std::wstring path;
    std::errc error;
  } cases[] = {
      {"missing file", dir.Wide("missing.rw5"), std::errc::no_such_file_or_directory},
      {"empty path", L"", std::errc::no_such_file_or_directory},
      {"blank path", L"   ", std::errc::no_such_file_or_directory},
      {"folder", dir.Wide("folder.rw5"), std::errc::is_a_directory},
      {"file held by another reader", dir.Wide("locked.rw5"), std::errc::device_or_resource_busy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RW5PointReader reader;
    ASSERT_EQ(1, reader.Load(dir.Wide("good.rw5")));
    ASSERT_EQ(1u, reader.m_points.size());

    EXPECT_EQ(0, reader.Load(c.path));
    EXPECT_TRUE(reader.m_points.empty());
    EXPECT_EQ(1.5, reader.m_antennaHeight);
    EXPECT_EQ(std::make_error_code(c.error), reader.OpenError());

    // The next successful Load forgets the error.
    EXPECT_EQ(1, reader.Load(dir.Wide("good.rw5")));
    EXPECT_FALSE(reader.OpenError());
    EXPECT_EQ(1u, reader.m_points.size());
  }
}

TEST(RW5PointReader, AGpsRecordNeedsTwoLinesAfterIt) {
  const std::string gtWithoutLineFeed(kGt.substr(0, kGt.size() - 1));
  const struct {
    const char* what;
    std::string book;
    std::size_t points;
  } cases[] = {
      {"GPS on the last line", Cat({"LS,HR1\n", kGps}), 0},
      {"GPS on the last line, no line feed", Cat({"LS,HR1\n", kGps.substr(0, kGps.size() - 1)}), 0},
      {"one line after", Cat({kGps, kGs}), 0},
      {"one line after, no line feed", Cat({kGps, "--GS"}), 0},
      {"two lines after", Cat({kGps, kGs, kGt}), 1},
      {"two lines after, the second without line feed", Cat({kGps, kGs, gtWithoutLineFeed}), 1},
      {"a complete occupation, then a cut one", Cat({kGps, kGs, kGt, kGps, kGs}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RW5PointReader reader;
    EXPECT_EQ(1, LoadBook(reader, dir, c.book));
    ASSERT_EQ(c.points, reader.m_points.size());
    if (c.points == 1) {
      EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, reader.m_points[0].startTime));
      EXPECT_TRUE(AlmostSameTime({12, 5, 12, 23, 59, 59}, reader.m_points[0].endTime));
    }
  }
}

TEST(RW5PointReader, ASecondLineAfterAGpsRecordThatIsATimeRecordIsItsTimeRecord) {
  TempDir dir;
  {
    SCOPED_TRACE("LS record right after a GPS record is not applied");
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({"LS,HR1.0\n", "GPS,PNA,LA40.3030,LN-105.0000,EL1500.000\n",
                               "LS,HR2.0\n", kGt, Occupation("B")})));
    ASSERT_EQ(2u, reader.m_points.size());
    EXPECT_EQ(1.0, reader.m_points[0].antennaHeight);
    EXPECT_EQ(1.0, reader.m_points[1].antennaHeight);
    EXPECT_EQ(1.0, reader.m_antennaHeight);
  }
  {
    SCOPED_TRACE("GPS record right after a GPS record");
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({"GPS,PNA,LA1,LN1,EL1\n", "GPS,PNB,LA2,LN2,EL2\n", kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(L"A", reader.m_points[0].name);
    EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, reader.m_points[0].startTime));
  }
  {
    SCOPED_TRACE("the line right after is dropped even when it is a time record");
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({kGps, "--GT,PNP1,SW1687,ST0,EW1687,ET0\n",
                               "--GT,PNP1,SW1677,ST302400000,EW1677,ET345600000\n"})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_TRUE(AlmostSameTime({12, 2, 29, 12, 0, 0}, reader.m_points[0].startTime));
    EXPECT_TRUE(AlmostSameTime({12, 3, 1, 0, 0, 0}, reader.m_points[0].endTime));
  }
}

// Names of the points read, and lines of the GPS records reported without a time record.
std::vector<std::wstring> Names(const RW5PointReader& reader) {
  std::vector<std::wstring> names;
  for (const GPSMarkerPoint& point : reader.m_points) {
    names.push_back(point.name);
  }
  return names;
}

std::vector<std::uint32_t> FindingLines(const RW5PointReader& reader, FindingKind kind) {
  std::vector<std::uint32_t> lines;
  for (const FieldBookFinding& finding : reader.Findings()) {
    if (finding.kind == kind) {
      lines.push_back(finding.line);
    }
  }
  return lines;
}

TEST(RW5PointReader, OtherwiseTheTimeRecordIsSoughtUpToTheNextGpsOrLsRecord) {
  const struct {
    const char* what;
    std::string book;
    std::vector<std::wstring> names;     // every point found has kGt's times
    std::vector<std::uint32_t> missing;  // lines of GPS records without a time record
    double lastHeight;
  } cases[] = {
      {"GS and GT without the dashes",
       Cat({kGps, "GS,PNP1,N 1,E 2,EL3\n", "GT,PNP1,SW1687,ST86399000,EW1687,ET604799000\n"}),
       {L"P1"}, {}, 0.0},
      {"gt in lower case", Cat({kGps, kGs, "gt,PNP1,SW1687,ST86399000,EW1687,ET604799000\n"}),
       {L"P1"}, {}, 0.0},
      {"no GS line: the time record right after, then the next occupation",
       Cat({"GPS,PNA,LA40.3030,LN-105.0000,EL1500.000\n", kGt, Occupation("B")}),
       {L"A", L"B"}, {}, 0.0},
      {"a GSRD record and notes in between",
       Cat({kGps, kGs, "--GSRD,PNP1,RN0.01,RE0.02\n", "--Note\n", "\n", kGt}), {L"P1"}, {}, 0.0},
      {"no time record before the next GPS record",
       Cat({"GPS,PNA,LA1,LN1,EL1\n", kGs, "GPS,PNB,LA40.3030,LN-105.0000,EL1500.000\n", kGs,
            kGt}),
       {L"B"}, {1}, 0.0},
      {"no time record before an LS record, which still sets the height",
       Cat({"GPS,PNA,LA1,LN1,EL1\n", kGs, "LS,HR2.0\n", Occupation("B")}), {L"B"}, {1}, 2.0},
      {"an LS record right after the GPS record", Cat({kGps, "LS,HR2.0\n", "--note\n", kGt}),
       {}, {1}, 2.0},
      {"no time record before the end", Cat({kGps, kGs, "--HRMS:0.014\n", "--note"}), {}, {1},
       0.0},
      {"a blank line where the time record stands", Cat({kGps, kGs, "\n"}), {}, {1}, 0.0},
      {"the type word alone ends with its line end: not a time record",
       Cat({kGps, kGs, "--GT\n"}), {}, {1}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, c.book));
    EXPECT_EQ(c.names, Names(reader));
    EXPECT_EQ(c.missing, FindingLines(reader, FindingKind::NoTimeRecord));
    EXPECT_EQ(c.lastHeight, reader.m_antennaHeight);
    for (const GPSMarkerPoint& point : reader.m_points) {
      EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, point.startTime));
      EXPECT_TRUE(AlmostSameTime({12, 5, 12, 23, 59, 59}, point.endTime));
    }
  }
}

TEST(RW5PointReader, LsRecordsSetTheAntennaHeightFromTheirFirstFieldLessItsTag) {
  const struct {
    const char* line;
    double height;
  } cases[] = {
      {"LS,HR1.25\n", 1.25},
      {"LS,HR2.1319\r\n", 2.1319},
      {"LS,HR-0.5\n", -0.5},
      {"LS,HR2.0,XX3.0\n", 2.0},
      {"LS,XY4.0\n", 4.0},    // the tag is not looked at
      {"LS,1.5\n", 5.0},      // no tag: "1." is taken for one
      {"LS,HR\n", 0.0},       // only the tag
      {"LS,\n", 0.0},         // nothing
      {"LS, HR2.0\n", 0.0},   // " H" is the tag, "R2.0" no number
      {"ls,HR3.0\n", 3.0},    // the type in any case
      {"lS,hr3.0\n", 3.0},
      {"LS\n", 9.0},          // the line end belongs to the type: no LS record
      {" LS,HR3.0\n", 9.0},
      {"LS ,HR3.0\n", 9.0},
      {"LSX,HR3.0\n", 9.0},
      {"--LS,HR3.0\n", 9.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR9.0\n", c.line, kGps, kGs, kGt})));
    EXPECT_EQ(c.height, reader.m_antennaHeight);
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(c.height, reader.m_points[0].antennaHeight);
  }
}

TEST(RW5PointReader, AnHrTaggedFieldOfAnLsRecordIsTheAntennaHeight) {
  const struct {
    const char* line;
    double height;
    bool tagged;
  } cases[] = {
      {"LS,HI1.6580,HR1.4700\n", 1.47, true},  // a total-station setup: HI is the instrument
      {"LS,HI1.6580,HR1.4700\r\n", 1.47, true},
      {"LS,HI1.6580,hr1.25\n", 1.25, true},
      {"LS,HI1.6,HR1.2,HR1.3\n", 1.2, true},  // the first HR
      {"LS,HI1.6580,HR\n", 0.0, true},
      {"LS,HI1.6580\n", 1.658, false},       // no HR: field 1 as it stands
      {"LS,HI1.6580, HR1.47\n", 1.658, false},  // " H" is no HR tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR9.0\n", c.line, kGps, kGs, kGt})));
    EXPECT_EQ(c.height, reader.m_antennaHeight);
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(c.height, reader.m_points[0].antennaHeight);
    ASSERT_EQ(1u, reader.Sources().size());
    EXPECT_EQ(2u, reader.Sources()[0].height.lsLine);
    EXPECT_EQ(c.tagged, reader.Sources()[0].height.tagged);
    // Only an untagged height in a job with HR-tagged ones is reported.
    EXPECT_EQ(c.tagged ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{2},
              FindingLines(reader, FindingKind::UntaggedHeight));
  }
}

TEST(RW5PointReader, AnMoRecordSetsTheUnitOfTheLsHeightsAfterIt) {
  constexpr double kFoot = 0.3048;
  constexpr double kUsFoot = 1200.0 / 3937.0;
  const struct {
    const char* what;
    std::string book;  // ends with an LS record of 6.2667
    double height;
    HeightUnit unit;
  } cases[] = {
      {"international feet", "MO,AD0,UN0,SF1.00000000,EC0,EO0.0,AU0\n", 6.2667 * kFoot,
       HeightUnit::InternationalFoot},
      {"US survey feet", "MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0\n", 6.2667 * kUsFoot,
       HeightUnit::UsSurveyFoot},
      {"metres", "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\n", 6.2667, HeightUnit::Metre},
      {"the UN field last, CR LF", "MO,AD0,UN2\r\n", 6.2667 * kUsFoot, HeightUnit::UsSurveyFoot},
      {"lower-case type and tag", "mo,un0\n", 6.2667 * kFoot, HeightUnit::InternationalFoot},
      {"an unknown unit keeps the one before", "MO,UN0\nMO,UN3\nMO,UN\nMO,UN00\n",
       6.2667 * kFoot, HeightUnit::InternationalFoot},
      {"back to metres", "MO,UN2\nMO,UN1\n", 6.2667, HeightUnit::Metre},
      {"no UN field", "MO,AD0,SF1.0\n", 6.2667, HeightUnit::Metre},
      {"a note is no MO record", "--MO,UN0\n", 6.2667, HeightUnit::Metre},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({c.book, "LS,HR6.2667\n", kGps, kGs, kGt})));
    EXPECT_EQ(c.height, reader.m_antennaHeight);
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(c.height, reader.m_points[0].antennaHeight);
    EXPECT_EQ(c.unit, reader.Sources()[0].height.unit);
  }
}

TEST(RW5PointReader, TheUnitHoldsForLaterLsRecordsOnlyAndEachLoadStartsInMetres) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir,
                        Cat({"LS,HR2.0\n", Occupation("A"), "MO,UN0\n", Occupation("B"),
                             "LS,HR5.0\n", Occupation("C")}),
                        "feet.rw5"));
  ASSERT_EQ(3u, reader.m_points.size());
  EXPECT_EQ(2.0, reader.m_points[0].antennaHeight);
  EXPECT_EQ(2.0, reader.m_points[1].antennaHeight);  // read before the unit changed
  EXPECT_EQ(5.0 * 0.3048, reader.m_points[2].antennaHeight);
  // Positions are always metres.
  EXPECT_EQ(1500.0, reader.m_points[2].ellipsoidHeight);

  ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR2.0\n", Occupation("D")}), "metres.rw5"));
  EXPECT_EQ(2.0, reader.m_points[0].antennaHeight);
}

TEST(RW5PointReader, TaggedGpsFieldsAreReadInAnyOrder) {
  TempDir dir;
  RW5PointReader standard;
  ASSERT_EQ(1, LoadBook(standard, dir, Cat({kGps, kGs, kGt}), "standard.rw5"));
  ASSERT_EQ(1u, standard.m_points.size());
  for (const char* gps : {"GPS,LA40.3030,LN-105.0000,EL1500.000,PNP1\n",
                          "GPS,LA40.3030,LN-105.0000,EL1500.000,PNP1\r\n",
                          "GPS,EL1500.000,pnP1,--note,ln-105.0000,La40.3030\n",
                          "GPS,PNP1,LA40.3030,LN-105.0000,EL1500.000\n"}) {
    SCOPED_TRACE(gps);
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({gps, kGs, kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    ExpectSamePoint(standard.m_points[0], reader.m_points[0]);
  }
  // A tag missing or repeated: by position, as every other GPS record.
  for (const char* gps : {"GPS,LA40.3030,LN-105.0000,PNP1\n",
                          "GPS,LA40.3030,LN-105.0000,EL1500.000,PNP1,PNP2\n"}) {
    SCOPED_TRACE(gps);
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({gps, kGs, kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(L"40.3030", reader.m_points[0].name);
  }
}

TEST(RW5PointReader, TheHeaderAntennaHeightIsThatOfTheLastPoint) {
  TempDir dir;
  RW5PointReader reader;
  // A GPS job that ends with a total-station setup.
  ASSERT_EQ(1, LoadBook(reader, dir,
                        Cat({"LS,HR2.1319\n", Occupation("A"), "LS,HI1.6580,HR1.4700\n",
                             "LS,HI1.6580,HR0.0000\n"})));
  EXPECT_EQ(0.0, reader.m_antennaHeight);
  EXPECT_EQ(2.1319, HeaderAntennaHeight(reader));

  reader.m_points.back().antennaHeight = 1.8;  // edited by the user
  EXPECT_EQ(1.8, HeaderAntennaHeight(reader));

  reader.m_points.clear();  // every point deleted: the last LS height
  EXPECT_EQ(0.0, HeaderAntennaHeight(reader));

  ASSERT_EQ(1, LoadBook(reader, dir, "LS,HR1.5\n", "setup-only.rw5"));
  EXPECT_EQ(1.5, HeaderAntennaHeight(reader));
}

TEST(RW5PointReader, TheCheckReportsEachKindOfFindingAtItsLine) {
  // Occupation named name from start to end seconds of week 1687 (of week when given).
  const auto occupation = [](std::string_view name, int start, int end, int week = 1687) {
    const std::string w = std::to_string(week);
    return "GPS,PN" + std::string(name) + ",LA40.3030,LN-105.0000,EL1500.000\n--GS\n--GT,PN" +
           std::string(name) + ",SW" + w + ",ST" + std::to_string(start) + "000,EW" + w +
           ",ET" + std::to_string(end) + "000\n";
  };
  const struct {
    const char* what;
    std::string book;
    FindingKind kind;
    std::vector<std::uint32_t> lines;
  } cases[] = {
      {"zero length", Cat({"LS,HR2\n", occupation("A", 100, 100)}), FindingKind::ZeroLength, {4}},
      {"end before start", Cat({"LS,HR2\n", occupation("A", 100, 99)}),
       FindingKind::EndBeforeStart, {4}},
      {"overlap", Cat({"LS,HR2\n", occupation("A", 100, 200), occupation("B", 150, 300)}),
       FindingKind::Overlap, {7}},
      {"out of time order",
       Cat({"LS,HR2\n", occupation("A", 100, 200), occupation("B", 50, 60)}),
       FindingKind::OutOfTimeOrder, {7}},
      {"height zero", Cat({"LS,HR0\n", occupation("A", 100, 200)}), FindingKind::AntennaHeight,
       {2}},
      {"no LS record: height zero", occupation("A", 100, 200), FindingKind::AntennaHeight, {1}},
      {"height above 5 m", Cat({"LS,HR5.01\n", occupation("A", 100, 200)}),
       FindingKind::AntennaHeight, {2}},
      {"week below 1000", Cat({"LS,HR2\n", occupation("A", 100, 200, 999)}),
       FindingKind::WeekOutOfRange, {4}},
      {"week above 4000", Cat({"LS,HR2\n", occupation("A", 100, 200, 4001)}),
       FindingKind::WeekOutOfRange, {4}},
      {"untagged height in a job with HR", Cat({"LS,HR2\n", "LS,HI2.5\n", occupation("A", 1, 2)}),
       FindingKind::UntaggedHeight, {2}},
      {"no time record", Cat({"LS,HR2\n", "GPS,PNA\n", "--GS\n"}), FindingKind::NoTimeRecord,
       {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, c.book));
    EXPECT_EQ(c.lines, FindingLines(reader, c.kind));
    EXPECT_EQ(c.lines.size(), reader.Findings().size()) << reader.Findings().front().text;
  }

  const struct {
    const char* what;
    std::string book;
  } clean[] = {
      {"back to back occupations", Cat({"LS,HR2\n", occupation("A", 100, 200),
                                        occupation("B", 200, 300)})},
      {"height 5 m, weeks 1000 and 4000",
       Cat({"LS,HR5\n", occupation("A", 1, 2, 1000), occupation("B", 1, 2, 4000)})},
      {"untagged heights only", Cat({"LS,HI2\n", occupation("A", 1, 2)})},
  };
  for (const auto& c : clean) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, c.book));
    EXPECT_TRUE(reader.Findings().empty()) << reader.Findings().front().text;
  }
}

TEST(RW5PointReader, FindingsNameTheLineAndThePointAndComeInLineOrder) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir,
                        Cat({"LS,HR2\n", "LS,HI1.5\n",
                             "GPS,PNA\r\n",  // no time record: line 3
                             "--GS\n", "LS,HR0\n", Occupation("B")})));
  ASSERT_EQ(3u, reader.Findings().size());
  EXPECT_EQ(L"line 2: the LS record sets the antenna height (1.5000 m) from a field without "
            L"the HR tag, but other LS records of the job tag it HR",
            reader.Findings()[0].text);
  EXPECT_EQ(L"line 3: point A: the GPS record has no time record (GT) before the next GPS or "
            L"LS record or the end of the file: no point made of it",
            reader.Findings()[1].text);
  EXPECT_EQ(L"line 6: point B: antenna height 0.0000 m is zero", reader.Findings()[2].text);

  // The next Load forgets them.
  ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR2\n", Occupation("C")}), "clean.rw5"));
  EXPECT_TRUE(reader.Findings().empty());
}

TEST(RW5PointReader, ATypeWordAloneIsRecognisedOnlyOnALastLineWithoutLineEnd) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR9.0\n", "GPS\n", kGs, kGt, "LS\r\n"})));
  EXPECT_TRUE(reader.m_points.empty());
  EXPECT_EQ(9.0, reader.m_antennaHeight);

  // "LS" with nothing after it: recognised, and its missing field 1 reads as 0.
  ASSERT_EQ(1, LoadBook(reader, dir, "LS,HR9.0\nLS"));
  EXPECT_EQ(0.0, reader.m_antennaHeight);
}

TEST(RW5PointReader, TheGpsRecordTypeMatchesInAnyCaseButNothingElse) {
  const struct {
    const char* type;
    std::size_t points;
  } cases[] = {
      {"GPS", 1}, {"gps", 1}, {"Gps", 1}, {"gPs", 1}, {"gpS", 1},
      {" GPS", 0}, {"\tGPS", 0}, {"GPS ", 0}, {"GPSS", 0}, {"GP", 0}, {"XGPS", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type \"" << c.type << "\"");
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({c.type, ",PNP1,LA40.3030,LN-105.0000,EL1500.000\n", kGs, kGt})));
    EXPECT_EQ(c.points, reader.m_points.size());
  }
}

TEST(RW5PointReader, TagsAreDroppedWithoutBeingLookedAt) {
  TempDir dir;
  RW5PointReader standard;
  ASSERT_EQ(1, LoadBook(standard, dir, Cat({kGps, kGs, kGt}), "standard.rw5"));
  RW5PointReader odd;
  ASSERT_EQ(1, LoadBook(odd, dir,
                        Cat({"GPS,xxP1,??40.3030,  -105.0000,1 1500.000,--note\n", kGs,
                             "--GT,PNP1,..1687,;;86399000,ab1687,  604799000\n"}),
                        "odd.rw5"));
  ASSERT_EQ(1u, standard.m_points.size());
  ASSERT_EQ(1u, odd.m_points.size());
  ExpectSamePoint(standard.m_points[0], odd.m_points[0]);
}

TEST(RW5PointReader, ASpaceAfterACommaBecomesPartOfTheTag) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir,
                        Cat({"GPS, PNP1,LA40.3030, LN-105.0000, EL1500.000\n", kGs,
                             "--GT,PNP1, SW1687,ST0,EW1687,ET86399000\n"})));
  ASSERT_EQ(1u, reader.m_points.size());
  const GPSMarkerPoint& point = reader.m_points[0];
  EXPECT_EQ(L"NP1", point.name);  // " P" dropped, the "N" of the tag kept
  EXPECT_DOUBLE_EQ(40.50833333333614, point.latitude);
  EXPECT_EQ(0.0, point.longitude);        // "N-105.0000"
  EXPECT_EQ(0.0, point.ellipsoidHeight);  // "L1500.000"
  EXPECT_TRUE(AlmostSameTime(kStartOfGpsTime, point.startTime));  // "W1687": week 0
  EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, point.endTime));
}

TEST(RW5PointReader, MissingFieldsReadAsZero) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, Cat({"GPS,PNP1,LA40.3030\n", kGs, "--GT,PNP1,SW1687\n"})));
  ASSERT_EQ(1u, reader.m_points.size());
  const GPSMarkerPoint& point = reader.m_points[0];
  EXPECT_EQ(L"P1", point.name);
  EXPECT_DOUBLE_EQ(40.50833333333614, point.latitude);
  EXPECT_EQ(0.0, point.longitude);
  EXPECT_EQ(0.0, point.ellipsoidHeight);
  EXPECT_TRUE(AlmostSameTime({12, 5, 6, 0, 0, 0}, point.startTime));
  EXPECT_TRUE(AlmostSameTime(kStartOfGpsTime, point.endTime));
}

TEST(RW5PointReader, SouthAndWestAnglesAreTheExactNegativesOfNorthAndEast) {
  const struct {
    const char* packed;
    double degrees;  // of the positive value
  } cases[] = {
      {"40.3000", 40.5},
      {"105.0000", 105.0},
      {"0.0030", 30.0 / 3600.0},
      {"12.5960", 13.0},
      {"45.043907659603", 45.0 + 4.0 / 60.0 + 39.07659603 / 3600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    const std::string v = c.packed;
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({"GPS,PNNE,LA", v, ",LN", v, ",EL100\n", kGs, kGt,
                               "GPS,PNSW,LA-", v, ",LN-", v, ",EL100\n", kGs, kGt})));
    ASSERT_EQ(2u, reader.m_points.size());
    const GPSMarkerPoint& northEast = reader.m_points[0];
    const GPSMarkerPoint& southWest = reader.m_points[1];
    EXPECT_NEAR(c.degrees, northEast.latitude, 1e-9);
    EXPECT_NEAR(c.degrees, northEast.longitude, 1e-9);
    EXPECT_EQ(-northEast.latitude, southWest.latitude);
    EXPECT_EQ(-northEast.longitude, southWest.longitude);
    // Mirrored in both angles: X stays, Y and Z change sign.
    EXPECT_DOUBLE_EQ(northEast.x, southWest.x);
    EXPECT_DOUBLE_EQ(-northEast.y, southWest.y);
    EXPECT_DOUBLE_EQ(-northEast.z, southWest.z);
  }
}

TEST(RW5PointReader, ATimeRecordOfEmptyFieldsGivesTheStartOfGpsTime) {
  for (const char* empty : {"--GT,\n", "--GT,,,,,\n", "--GT,PN,SW,ST,EW,ET\r\n"}) {
    SCOPED_TRACE(empty);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({kGps, kGs, empty})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_TRUE(AlmostSameTime(kStartOfGpsTime, reader.m_points[0].startTime));
    EXPECT_TRUE(AlmostSameTime(kStartOfGpsTime, reader.m_points[0].endTime));
    EXPECT_EQ(std::vector<std::uint32_t>{3}, FindingLines(reader, FindingKind::WeekOutOfRange));
  }
}

TEST(RW5PointReader, MillisecondsAreKept) {
  const struct {
    const char* week;
    const char* milliseconds;
    EpochTime expected;
  } cases[] = {
      {"1677", "345600999", {12, 3, 1, 0, 0, 0.999}},
      {"1677", "345599999", {12, 2, 29, 23, 59, 59.999}},
      {"1687", "86399999", {12, 5, 6, 23, 59, 59.999}},
      {"1687", "1999", {12, 5, 6, 0, 0, 1.999}},
      {"1687", "999", {12, 5, 6, 0, 0, 0.999}},
      // Milliseconds before the week's start fall in the day before.
      {"1687", "-999", {12, 5, 5, 23, 59, 59.001}},
      {"1687", "-1500", {12, 5, 5, 23, 59, 58.5}},
      // Weeks count as far as they reach: no roll-over, none before 1980 turned into 3236.
      {"65536", "0", {1236, 1, 13, 0, 0, 0}},
      {"65535", "0", {1236, 1, 6, 0, 0, 0}},
      {"-1", "0", {-21, 12, 30, 0, 0, 0}},
      {"2334", "495222000", {24, 10, 4, 17, 33, 42}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "week " << c.week << ", " << c.milliseconds << " ms");
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({kGps, kGs, "--GT,PNP1,SW", c.week, ",ST", c.milliseconds, ",EW",
                               c.week, ",ET", c.milliseconds, "\n"})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_TRUE(AlmostSameTime(c.expected, reader.m_points[0].startTime));
    EXPECT_TRUE(AlmostSameTime(c.expected, reader.m_points[0].endTime));
  }
}

TEST(RW5PointReader, CrLfAndLfLineEndsGiveTheSameNumbers) {
  const std::string lf = Cat({"LS,HR1.8\n", Occupation("A"), "LS,HR2.0\n",
                              "GPS,PNB,LA-12.1545,LN177.3030,EL-20.5\n", kGs,
                              "--GT,PNB,SW1721,ST172799000,EW1721,ET172800000\n"});
  std::string crlf;
  for (const char c : lf) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  TempDir dir;
  RW5PointReader withLf;
  ASSERT_EQ(1, LoadBook(withLf, dir, lf, "lf.rw5"));
  RW5PointReader withCrLf;
  ASSERT_EQ(1, LoadBook(withCrLf, dir, crlf, "crlf.rw5"));
  ASSERT_EQ(2u, withLf.m_points.size());
  ASSERT_EQ(2u, withCrLf.m_points.size());
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ExpectSamePoint(withLf.m_points[i], withCrLf.m_points[i]);
  }
  EXPECT_EQ(withLf.m_antennaHeight, withCrLf.m_antennaHeight);
  // And the numbers are the right ones, not equally wrong ones.
  EXPECT_EQ(-20.5, withCrLf.m_points[1].ellipsoidHeight);
  EXPECT_NEAR(-(12.0 + 15.0 / 60.0 + 45.0 / 3600.0), withCrLf.m_points[1].latitude, 1e-9);
  EXPECT_NEAR(177.0 + 30.0 / 60.0 + 30.0 / 3600.0, withCrLf.m_points[1].longitude, 1e-9);
  EXPECT_TRUE(AlmostSameTime({12, 12, 31, 23, 59, 59}, withCrLf.m_points[1].startTime));
  EXPECT_TRUE(AlmostSameTime({13, 1, 1, 0, 0, 0}, withCrLf.m_points[1].endTime));
}

TEST(RW5PointReader, ANameThatEndsTheLineKeepsTheLineEnd) {
  const struct {
    const char* line;
    const wchar_t* name;
  } cases[] = {
      {"GPS,PNP7\r\n", L"P7\r\n"},
      {"GPS,PNP7\n", L"P7\n"},
      {"GPS,PN\r\n", L"\r\n"},
      {"GPS,P\n", L""},  // a field of two characters is all tag
      {"GPS,PN P 7 ,LA1\n", L" P 7 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({c.line, kGs, kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(std::wstring(c.name), reader.m_points[0].name);
  }
}

TEST(RW5PointReader, NamesKeepTheirBytesInEveryLocale) {
  // A Latin-1 degree sign, valid UTF-8 and a broken UTF-8 sequence in one name.
  const std::string nameBytes = "\xB0" "A\xC3\xA9-\xE2\x82";
  for (const char* localeName : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(localeName);
    ScopedCtypeLocale locale(localeName);
    TempDir dir;
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir,
                          Cat({"GPS,PN", nameBytes, ",LA40.3030,LN-105.0000,EL1500.000\n",
                               kGs, kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(nameBytes, platform::EncodeText(reader.m_points[0].name));
    EXPECT_DOUBLE_EQ(40.50833333333614, reader.m_points[0].latitude);
  }
}

// A zero byte is part of its field: a name keeps it, a number stops at it, and every
// record after it is read, however far past the read block it lies.
TEST(RW5PointReader, AZeroByteIsPartOfItsFieldAndLosesNoRecordAfterIt) {
  const std::string zero(1, '\0');
  std::string book = "JB,NMjob" + zero + ",DT05-06-2012\n" + "GPS,PNP" + zero +
                     "1,LA40.30" + zero + "30,LN-105.0000,EL1500.000\n" + std::string(kGs) +
                     std::string(kGt);
  constexpr std::size_t kMore = 700;  // about 100 KB: past two read blocks
  for (std::size_t i = 0; i < kMore; ++i) {
    book += Occupation("Q" + std::to_string(i));
  }
  ASSERT_GT(book.size(), 2 * DL_ReadFile::kReadSize);
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, book));
  ASSERT_EQ(1 + kMore, reader.m_points.size());
  EXPECT_EQ(std::wstring(L"P") + L'\0' + L"1", reader.m_points[0].name);
  EXPECT_NEAR(40.5, reader.m_points[0].latitude, 1e-9);  // 40 deg 30', the 30" cut off
  for (std::size_t i = 0; i < kMore; ++i) {
    ASSERT_EQ(L"Q" + std::to_wstring(i), reader.m_points[1 + i].name) << i;
  }
}

TEST(RW5PointReader, ALineOfMoreThan1024BytesIsItsFirst1024BytesAndAFinding) {
  // What continues a long line is never a record, however it reads.
  TempDir dir;
  // The lines of the long-line findings, and the text of the first.
  const auto longLines = [](const RW5PointReader& reader) {
    std::vector<std::uint32_t> lines;
    for (const FieldBookFinding& finding : reader.Findings()) {
      if (finding.kind == FindingKind::LongLine) {
        lines.push_back(finding.line);
      }
    }
    return lines;
  };
  {
    SCOPED_TRACE("a long GPS record: the time record is the line after it");
    std::string gps(kGps.substr(0, kGps.size() - 1));
    gps += std::string(1500 - gps.size(), 'n') + "\n";
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({gps, "--GT,PNP1,SW1687,ST0,EW1687,ET3600000\n"})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(L"P1", reader.m_points[0].name);
    EXPECT_TRUE(AlmostSameTime({12, 5, 6, 0, 0, 0}, reader.m_points[0].startTime));
    EXPECT_TRUE(AlmostSameTime({12, 5, 6, 1, 0, 0}, reader.m_points[0].endTime));
    EXPECT_EQ(longLines(reader), std::vector<std::uint32_t>{1});
    EXPECT_EQ(reader.Findings()[0].text,
              L"line 1: longer than 1024 bytes: only its first 1024 bytes were read, the rest "
              L"of the line was left out");
  }
  {
    SCOPED_TRACE("a GPS record in the second piece of a line is no record");
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({std::string(1024, 'x'), Occupation("P2")})));
    EXPECT_TRUE(reader.m_points.empty());
    EXPECT_EQ(longLines(reader), std::vector<std::uint32_t>{1});
  }
  {
    SCOPED_TRACE("a long line after a GPS record: its second piece is not a time record");
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({kGps, std::string(2000, 'y'), "\n", kGt})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_TRUE(AlmostSameTime({12, 5, 6, 23, 59, 59}, reader.m_points[0].startTime));
    EXPECT_EQ(longLines(reader), std::vector<std::uint32_t>{2});
  }
  {
    SCOPED_TRACE("a note of 1,036 bytes ending in an LS record's fields sets no height");
    std::string note = "--" + std::string(1036 - 2 - 12, 'n') + "LS,HR1.2345\n";
    ASSERT_EQ(note.size(), 1036u);
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({"LS,HR1.5000\n", note, Occupation("P3")})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(reader.m_points[0].antennaHeight, 1.5);
    EXPECT_EQ(longLines(reader), std::vector<std::uint32_t>{2});
  }
  {
    SCOPED_TRACE("a book of one line of 300 KB: one finding, and the line after it counted");
    std::string line;
    while (line.size() < 300'000) {
      line += "LS,HR1.25,GPS,PNX,LA1,LN1,EL1,--GT,PNX,SW1687,ST0,EW1687,ET3600000,";
    }
    RW5PointReader reader;
    ASSERT_EQ(1, LoadBook(reader, dir, Cat({line, "\n", Occupation("P4")})));
    ASSERT_EQ(1u, reader.m_points.size());
    EXPECT_EQ(L"P4", reader.m_points[0].name);
    EXPECT_EQ(reader.m_points[0].antennaHeight, 1.25) << "the first piece is an LS record";
    EXPECT_EQ(longLines(reader), std::vector<std::uint32_t>{1});
  }
}

TEST(RW5PointReader, AntennaHeightCarriesOverFromRecordToRecordAndFromFileToFile) {
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, "LS,HR1.75\n", "heights.rw5"));
  EXPECT_TRUE(reader.m_points.empty());
  EXPECT_EQ(1.75, reader.m_antennaHeight);

  const std::string book = Cat({Occupation("A"), "LS,HR2.25\n", Occupation("B"), Occupation("C")});
  ASSERT_EQ(1, LoadBook(reader, dir, book, "points.rw5"));
  ASSERT_EQ(3u, reader.m_points.size());
  EXPECT_EQ(1.75, reader.m_points[0].antennaHeight);  // from the file before
  EXPECT_EQ(2.25, reader.m_points[1].antennaHeight);
  EXPECT_EQ(2.25, reader.m_points[2].antennaHeight);
  EXPECT_EQ(2.25, reader.m_antennaHeight);

  // Loading the same file again replaces the points; the first now takes 2.25.
  ASSERT_EQ(1, reader.Load(dir.Wide("points.rw5")));
  ASSERT_EQ(3u, reader.m_points.size());
  EXPECT_EQ(2.25, reader.m_points[0].antennaHeight);

  // A new reader starts from 0.
  RW5PointReader fresh;
  ASSERT_EQ(1, fresh.Load(dir.Wide("points.rw5")));
  EXPECT_EQ(0.0, fresh.m_points[0].antennaHeight);
}

TEST(RW5PointReader, ManyPointsStayInFileOrder) {
  constexpr int kCount = 5000;
  std::string book;
  for (int i = 0; i < kCount; ++i) {
    if (i % 100 == 0) {
      book += "LS,HR" + std::to_string(i / 100) + ".25\n";
    }
    const std::string name = "P" + std::to_string(i);
    book += "GPS,PN" + name + ",LA40.3030,LN-105.0000,EL" + std::to_string(i) + ",--\n";
    book += "--GS,PN" + name + "\n";
    // Start i seconds into the week, end 1000 s later, both with stray milliseconds.
    book += "--GT,PN" + name + ",SW1687,ST" + std::to_string(i * 1000 + 999) + ",EW1687,ET" +
            std::to_string((i + 1000) * 1000 + 1) + "\n";
  }
  TempDir dir;
  RW5PointReader reader;
  ASSERT_EQ(1, LoadBook(reader, dir, book));
  ASSERT_EQ(static_cast<std::size_t>(kCount), reader.m_points.size());
  for (int i = 0; i < kCount; ++i) {
    const GPSMarkerPoint& point = reader.m_points[static_cast<std::size_t>(i)];
    const std::wstring name = L"P" + std::to_wstring(i);
    if (point.name != name || point.ellipsoidHeight != i || point.antennaHeight != i / 100 + 0.25 ||
        point.startTime.hour != i / 3600 || point.startTime.minute != i % 3600 / 60 ||
        point.startTime.second != i % 60 + 0.999 || point.endTime.hour != (i + 1000) / 3600 ||
        point.endTime.minute != (i + 1000) % 3600 / 60 ||
        point.endTime.second != (i + 1000) % 60 + 0.001) {
      ADD_FAILURE() << "point " << i << " is out of place or wrong: " << point.name;
      break;
    }
  }
}

// --- A real field book ------------------------------------------------------------

std::wstring TestDataPath(std::string_view relative) {
  return platform::DecodeText(std::string(ORVANE_TEST_DATA_DIR) + "/" + std::string(relative));
}

TEST(RW5PointReader, ReadsARealFieldBook) {
  // SurvCE 6.05 field book of 24 GPS shots on 4 October 2024 (tests/data/rw5/SOURCES.md).
  // It has LF line ends, no final line feed, and a raw Latin-1 degree sign (0xB0) in a
  // note line, so it is not valid UTF-8.
  const std::wstring path = TestDataPath("rw5/gps-short-stats.test.rw5");
  const std::string bytes = test::ReadFileBytes(std::filesystem::path(ORVANE_TEST_DATA_DIR) /
                                                "rw5/gps-short-stats.test.rw5");
  ASSERT_NE(std::string::npos, bytes.find('\xB0')) << "not the file the test was written for";

  for (const char* localeName : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(localeName);
    ScopedCtypeLocale locale(localeName);
    RW5PointReader reader;
    ASSERT_EQ(1, reader.Load(path));
    EXPECT_EQ(2.1319, reader.m_antennaHeight);
    ASSERT_EQ(24u, reader.m_points.size());

    for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
      const GPSMarkerPoint& point = reader.m_points[i];
      SCOPED_TRACE(i);
      // Names run from 6000 to 6023; the one LS record comes before the first shot.
      EXPECT_EQ(L"60" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i), point.name);
      EXPECT_EQ(1, point.valid);
      EXPECT_EQ(2.1319, point.antennaHeight);
      // Each shot is an instant: start and end are equal.
      EXPECT_TRUE(AlmostSameTime(point.startTime, point.endTime));
    }

    // GPS,PN6000,LA45.043907659603,LN-67.024500979226,EL-4.615666
    // --GT,PN6000,SW2334,ST495222000,EW2334,ET495222000
    const GPSMarkerPoint& first = reader.m_points.front();
    EXPECT_NEAR(45.0 + 4.0 / 60.0 + 39.07659603 / 3600.0, first.latitude, 1e-9);
    EXPECT_NEAR(-(67.0 + 2.0 / 60.0 + 45.00979226 / 3600.0), first.longitude, 1e-9);
    EXPECT_EQ(-4.615666, first.ellipsoidHeight);
    EXPECT_NEAR(1759457.4326, first.x, 1e-3);
    EXPECT_NEAR(-4154258.8646, first.y, 1e-3);
    EXPECT_NEAR(4493432.8388, first.z, 1e-3);
    EXPECT_TRUE(AlmostSameTime({24, 10, 4, 17, 33, 42}, first.startTime));

    // --GT,PN6023,SW2334,ST495912000,EW2334,ET495912000
    const GPSMarkerPoint& last = reader.m_points.back();
    EXPECT_EQ(-4.210765, last.ellipsoidHeight);
    EXPECT_TRUE(AlmostSameTime({24, 10, 4, 17, 45, 12}, last.startTime));
  }
}

TEST(RW5PointReader, AGpsJobThatEndsWithTotalStationSetupsKeepsItsRodHeight) {
  // SurvCE 6.05 field book of 23 April to 29 May 2025 (tests/data/rw5/SOURCES.md): 149
  // GPS shots after "LS,HR2.1319", then total-station setups "LS,HI1.6580,HR..." that
  // end with "LS,HI1.6580,HR0.0000". No GPS record follows a total-station setup.
  RW5PointReader reader;
  ASSERT_EQ(1, reader.Load(TestDataPath("rw5/24163AT250529.rw5")));
  ASSERT_EQ(149u, reader.m_points.size());
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(2.1319, reader.m_points[i].antennaHeight);
    EXPECT_EQ(26u, reader.Sources()[i].height.lsLine);
    EXPECT_TRUE(reader.Sources()[i].height.tagged);
  }
  EXPECT_EQ(0.0, reader.m_antennaHeight);  // the rod height of the last setup
  EXPECT_EQ(2.1319, HeaderAntennaHeight(reader));
  // --GT,PN9000,SW2368,ST400812000,EW2368,ET400821000 on line 29.
  EXPECT_EQ(L"9000", reader.m_points[0].name);
  EXPECT_EQ(27u, reader.Sources()[0].gpsLine);
  EXPECT_EQ(29u, reader.Sources()[0].timeLine);
  EXPECT_TRUE(AlmostSameTime({25, 5, 29, 15, 20, 12}, reader.m_points[0].startTime));
  EXPECT_TRUE(AlmostSameTime({25, 5, 29, 15, 20, 21}, reader.m_points[0].endTime));
  // Most shots are instants: each is reported as an occupation of zero length, and
  // nothing else is.
  for (const FieldBookFinding& finding : reader.Findings()) {
    EXPECT_EQ(FindingKind::ZeroLength, finding.kind) << finding.text;
  }
}

TEST(RW5PointReader, ATotalStationJobInFeetGivesItsRodHeightInMetres) {
  // Leica TPS1200 sample of 2004 (tests/data/rw5/SOURCES.md): "MO,...,UN0" (feet), then
  // total-station setups only, the last "LS,HI3.684,HR5.500". No GPS record.
  RW5PointReader reader;
  ASSERT_EQ(1, reader.Load(TestDataPath("rw5/Leica1200.rw5")));
  EXPECT_TRUE(reader.m_points.empty());
  EXPECT_TRUE(reader.Findings().empty());
  EXPECT_EQ(5.5 * 0.3048, reader.m_antennaHeight);
  EXPECT_EQ(5.5 * 0.3048, HeaderAntennaHeight(reader));
}

}  // namespace
}  // namespace orvane
