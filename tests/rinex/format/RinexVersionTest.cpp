// Telling observation files from the files Orvane refuses, and RINEX 3 from RINEX 2, by
// the first line; and the messages that name a refused file.

#include "rinex/format/RinexVersion.h"

#include "core/DL_ReadFile.h"
#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

const std::string k60Blanks(60, ' ');

// A RINEX VERSION / TYPE record: version in 1-9, file type in 21, system in 41.
std::string VersionLine(const std::string& version, const std::string& fileType,
                        const std::string& system, const std::string& lineEnd = "\n") {
  std::string line = std::string(9 - version.size(), ' ') + version + std::string(11, ' ');
  line += fileType + std::string(20 - fileType.size(), ' ');
  line += system + std::string(20 - system.size(), ' ');
  return line + "RINEX VERSION / TYPE" + lineEnd;
}

struct DetectCase {
  const char* what;
  std::string firstLine;
  ObsFileKind kind;
  double version;
  bool rinex3;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.what; }

class DetectObsFileFormatTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectObsFileFormatTest, TellsKindVersionAndRecordForm) {
  const DetectCase& c = GetParam();
  const ObsFileFormat format = DetectObsFileFormat(c.firstLine);
  EXPECT_EQ(format.kind, c.kind) << c.what;
  EXPECT_EQ(format.version, c.version) << c.what;
  EXPECT_EQ(RecordFormOf(format) == RecordForm::Rinex3, c.rinex3) << c.what;
  const bool readable = c.kind == ObsFileKind::Observation || c.kind == ObsFileKind::Unrecognised;
  EXPECT_EQ(IsReadableObsFile(format), readable) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    FirstLines, DetectObsFileFormatTest,
    ::testing::Values(
        // Observation files: the version decides the record form.
        DetectCase{"2.11, GPS", VersionLine("2.11", "OBSERVATION DATA", "G (GPS)"),
                   ObsFileKind::Observation, 2.11, false},
        DetectCase{"2.10, mixed: M in column 41 is the system",
                   VersionLine("2.10", "OBSERVATION DATA", "M (MIXED)"),
                   ObsFileKind::Observation, 2.10, false},
        DetectCase{"1, version 1 lines are read as version 2",
                   VersionLine("1", "OBSERVATION DATA", "G"), ObsFileKind::Observation, 1.0,
                   false},
        DetectCase{"3.00", VersionLine("3.00", "OBSERVATION DATA", "G"),
                   ObsFileKind::Observation, 3.0, true},
        DetectCase{"3.04, CR LF", VersionLine("3.04", "OBSERVATION DATA", "M", "\r\n"),
                   ObsFileKind::Observation, 3.04, true},
        DetectCase{"3.05, no line end", VersionLine("3.05", "O", "M: Mixed", ""),
                   ObsFileKind::Observation, 3.05, true},
        DetectCase{"4.01", VersionLine("4.01", "OBSERVATION DATA", "M"),
                   ObsFileKind::Observation, 4.01, true},
        DetectCase{"5.00, a version not known yet: read as RINEX 2",
                   VersionLine("5.00", "OBSERVATION DATA", "M"), ObsFileKind::Observation, 5.0,
                   false},
        DetectCase{"lower-case type and label",
                   "     3.03           o                   G                   "
                   "rinex version / type\n",
                   ObsFileKind::Observation, 3.03, true},
        DetectCase{"version field that is no number: read as RINEX 2",
                   VersionLine("3.0x", "OBSERVATION DATA", "G"), ObsFileKind::Observation, 0.0,
                   false},
        DetectCase{"version with two points", VersionLine("3.0.4", "OBSERVATION DATA", "G"),
                   ObsFileKind::Observation, 0.0, false},
        // No recognisable version line: today's behaviour.
        DetectCase{"empty file", "", ObsFileKind::Unrecognised, 0.0, false},
        DetectCase{"comment first", k60Blanks + "COMMENT\n", ObsFileKind::Unrecognised, 0.0,
                   false},
        DetectCase{"label one column late",
                   " " + VersionLine("3.04", "OBSERVATION DATA", "M"), ObsFileKind::Unrecognised,
                   0.0, false},
        DetectCase{"line ends before the label", "     3.04           OBSERVATION DATA\n",
                   ObsFileKind::Unrecognised, 0.0, false},
        DetectCase{"blank file type", VersionLine("3.04", "", "M"), ObsFileKind::Unrecognised,
                   3.04, false},
        DetectCase{"epoch line first", " 05  4  2  0  0  0.0000000  0  8G01G02\n",
                   ObsFileKind::Unrecognised, 0.0, false},
        DetectCase{"3.04 after a UTF-8 byte-order mark",
                   "\xEF\xBB\xBF" + VersionLine("3.04", "OBSERVATION DATA", "M"),
                   ObsFileKind::Observation, 3.04, true},
        DetectCase{"2.11 after a UTF-8 byte-order mark",
                   "\xEF\xBB\xBF" + VersionLine("2.11", "OBSERVATION DATA", "G"),
                   ObsFileKind::Observation, 2.11, false},
        DetectCase{"a byte-order mark alone", "\xEF\xBB\xBF", ObsFileKind::Unrecognised, 0.0,
                   false},
        // Refused.
        DetectCase{"Compact RINEX 1.0",
                   "1.0                 COMPACT RINEX FORMAT                    "
                   "CRINEX VERS   / TYPE\n",
                   ObsFileKind::CompactRinex, 0.0, false},
        DetectCase{"Compact RINEX 3.0, CR LF",
                   "3.0                 COMPACT RINEX FORMAT                    "
                   "CRINEX VERS   / TYPE\r\n",
                   ObsFileKind::CompactRinex, 0.0, false},
        DetectCase{"Compact RINEX after a UTF-8 byte-order mark",
                   "\xEF\xBB\xBF" "3.0                 COMPACT RINEX FORMAT                    "
                   "CRINEX VERS   / TYPE\n",
                   ObsFileKind::CompactRinex, 0.0, false},
        DetectCase{"gzip, cut by the zero byte of its flags", "\x1f\x8b\x08",
                   ObsFileKind::Gzip, 0.0, false},
        DetectCase{"Unix compress", "\x1f\x9d\x90" "abc", ObsFileKind::UnixCompress, 0.0,
                   false},
        DetectCase{"zip", std::string("PK\x03\x04\x14", 5), ObsFileKind::Zip, 0.0, false},
        DetectCase{"PK without the zip signature", "PK.txt\n", ObsFileKind::Unrecognised, 0.0,
                   false},
        DetectCase{"2.10 GPS navigation", VersionLine("2.10", "N: GPS NAV DATA", ""),
                   ObsFileKind::Navigation, 2.10, false},
        DetectCase{"2.11 GLONASS navigation", VersionLine("2.11", "G: GLONASS NAV DATA", ""),
                   ObsFileKind::Navigation, 2.11, false},
        DetectCase{"2.11 GEO navigation", VersionLine("2.11", "H: GEO NAV MSG DATA", ""),
                   ObsFileKind::Navigation, 2.11, false},
        DetectCase{"3.04 mixed navigation",
                   VersionLine("3.04", "N: GNSS NAV DATA", "M: MIXED"), ObsFileKind::Navigation,
                   3.04, false},
        DetectCase{"2.11 meteorological", VersionLine("2.11", "METEOROLOGICAL DATA", ""),
                   ObsFileKind::Meteorological, 2.11, false},
        DetectCase{"3.00 clock", VersionLine("3.00", "C", "G"), ObsFileKind::Clock, 3.0, false},
        DetectCase{"another file type", VersionLine("3.04", "X: SOMETHING", ""),
                   ObsFileKind::OtherRinex, 3.04, false}));

struct RefusalCase {
  const char* what;
  std::string firstLine;
  std::wstring says;  // besides the quoted path
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class DescribeUnreadableObsFileTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DescribeUnreadableObsFileTest, NamesTheFileAndWhatItIs) {
  const RefusalCase& c = GetParam();
  const std::wstring message =
      DescribeUnreadableObsFile(L"/data/day 1/site.24o", DetectObsFileFormat(c.firstLine));
  EXPECT_NE(message.find(L"\"/data/day 1/site.24o\""), std::wstring::npos) << c.what;
  EXPECT_NE(message.find(c.says), std::wstring::npos) << c.what << ": " << message.c_str();
}

INSTANTIATE_TEST_SUITE_P(
    RefusedKinds, DescribeUnreadableObsFileTest,
    ::testing::Values(
        RefusalCase{"Compact RINEX",
                    "1.0                 COMPACT RINEX FORMAT                    "
                    "CRINEX VERS   / TYPE\n",
                    L"Compact RINEX (Hatanaka) file: it needs to be decompressed first"},
        RefusalCase{"gzip", "\x1f\x8b\x08", L"gzip-compressed data: it needs to be decompressed"},
        RefusalCase{"Unix compress", "\x1f\x9d\x90", L"Unix-compressed (.Z) data: it needs to be"},
        RefusalCase{"zip", std::string("PK\x03\x04", 4), L"zip archive"},
        RefusalCase{"navigation", VersionLine("3.04", "N: GNSS NAV DATA", "M: MIXED"),
                    L"is a navigation file, not an observation file"},
        RefusalCase{"meteorological", VersionLine("2.11", "METEOROLOGICAL DATA", ""),
                    L"is a meteorological file, not an observation file"},
        RefusalCase{"clock", VersionLine("3.00", "C", "G"),
                    L"is a clock file, not an observation file"},
        RefusalCase{"other type", VersionLine("3.04", "X: SOMETHING", ""),
                    L"is a RINEX file of type \"X\", not an observation file"}));

TEST(DescribeUnreadableObsFileTest, IsEmptyForFilesThatAreRead) {
  for (const std::string& firstLine :
       {VersionLine("2.11", "OBSERVATION DATA", "G"), VersionLine("3.04", "O", "M"),
        k60Blanks + "COMMENT\n", std::string()}) {
    EXPECT_EQ(DescribeUnreadableObsFile(L"a.obs", DetectObsFileFormat(firstLine)), L"")
        << firstLine;
  }
}

// The first piece the line reader delivers of each real file, as the writer will see it.
struct RealFileCase {
  const char* file;  // under tests/data
  ObsFileKind kind;
  bool rinex3;
};

void PrintTo(const RealFileCase& c, std::ostream* os) { *os << c.file; }

class RealFileFormatTest : public ::testing::TestWithParam<RealFileCase> {};

TEST_P(RealFileFormatTest, IsToldFromTheFirstPiece) {
  const RealFileCase& c = GetParam();
  DL_ReadFile reader;
  ASSERT_EQ(reader.Open(platform::DecodeText(std::string(ORVANE_TEST_DATA_DIR "/") + c.file)), 1)
      << c.file;
  const ObsFileFormat format = DetectObsFileFormat(reader.NextPiece());
  EXPECT_EQ(format.kind, c.kind) << c.file;
  EXPECT_EQ(RecordFormOf(format) == RecordForm::Rinex3, c.rinex3) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    TestData, RealFileFormatTest,
    ::testing::Values(
        RealFileCase{"rinex/07590920.05o", ObsFileKind::Observation, false},
        RealFileCase{"rinex/14601736.18o", ObsFileKind::Observation, false},
        RealFileCase{"rinex/mixed211.05o", ObsFileKind::Observation, false},
        RealFileCase{"rinex/wsra0010.21o", ObsFileKind::Observation, false},
        RealFileCase{"rinex3/07590920-v304.05o", ObsFileKind::Observation, true},
        RealFileCase{"rinex3/wsra0010-v304.21o", ObsFileKind::Observation, true},
        RealFileCase{"rinex3/ALAC00ESP_R_20220090000_01D_30S_MO.rnx", ObsFileKind::Observation,
                     true},
        RealFileCase{"rinex3/DUTH0630.22O", ObsFileKind::Observation, true},
        RealFileCase{"rinex3/demo3.10o", ObsFileKind::Observation, true},
        RealFileCase{"rinex3/DUTH0630.22D", ObsFileKind::CompactRinex, false},
        RealFileCase{"rinex3/AMEL00NLD_R_20210010000_01D_MN.rnx", ObsFileKind::Navigation, false},
        RealFileCase{"rinex3/cari0010.07m", ObsFileKind::Meteorological, false},
        RealFileCase{"rinex3/gps_10MSps.23O.gz", ObsFileKind::Gzip, false},
        RealFileCase{"rw5/gps-short-stats.test.rw5", ObsFileKind::Unrecognised, false}));

}  // namespace
}  // namespace orvane
