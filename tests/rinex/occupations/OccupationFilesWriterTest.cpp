// One file per occupation: each file holds exactly what the "only point" copy holds
// between the point's events, under the header with the point's records; the folder,
// its file names and occupations.csv; and the folder removed whole when a run fails.

#include "rinex/occupations/OccupationFilesWriter.h"

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/format/ObsLines.h"
#include "rinex/format/ObsRecords.h"
#include "rinex/occupations/OccupationFilesOutput.h"
#include "rinex/occupations/OccupationHeader.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::Listing;
using test::TempDir;
using test::WindowPoint;

const fs::path kData = fs::path(ORVANE_TEST_DATA_DIR) / "rinex";
const fs::path kSamples = ORVANE_SAMPLES_DIR;

std::string Narrow(std::wstring_view text) { return platform::EncodeText(text); }

// The input's header: its lines through END OF HEADER.
std::string HeaderOf(const std::string& file) {
  const std::size_t label = file.find("END OF HEADER");
  return file.substr(0, file.find('\n', label) + 1);
}

// The "only point" copy cut at our events: for each point whose occupation event it
// holds, the lines after the event's records up to the next start-moving event or the end.
std::vector<std::string> OccupationBlocks(const std::string& onlyPoint,
                                          const MarkerPointArray& points,
                                          const std::vector<PointMarking>& marks) {
  std::vector<std::string> blocks;
  std::size_t at = onlyPoint.find("END OF HEADER");
  at = onlyPoint.find('\n', at) + 1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!marks[i].occupationEventWritten) {
      continue;
    }
    const std::string event = NewSiteOccupationEvent(points[i]);
    const std::size_t start = onlyPoint.find(event, at);
    EXPECT_NE(start, std::string::npos) << "no event of point " << i;
    const std::size_t dataStart = start + event.size();
    const std::size_t end = std::min(onlyPoint.find(StartMovingEvent(), dataStart), onlyPoint.size());
    blocks.push_back(onlyPoint.substr(dataStart, end - dataStart));
    at = end;
  }
  return blocks;
}

// The first and last epoch lines of a block, as the writer reads them.
std::pair<EpochTime, EpochTime> FirstAndLastEpoch(const std::string& block) {
  std::vector<EpochTime> epochs;
  std::wstring scratch;
  for (const std::string& line : test::SplitLines(block)) {
    if (IsEpochPiece(line, scratch)) {
      epochs.push_back(ParseEpochLine(platform::DecodeText(line)));
    }
  }
  EXPECT_FALSE(epochs.empty());
  return {epochs.front(), epochs.back()};
}

struct SplitCase {
  const char* name;
  fs::path obs;
  fs::path fieldBook;  // a file, or empty for fieldBookText
  std::string fieldBookText;
  std::size_t files;  // occupation files expected
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class OccupationFilesOfRealData : public ::testing::TestWithParam<SplitCase> {};

TEST_P(OccupationFilesOfRealData, HoldWhatTheOnlyPointCopyHoldsBetweenTheEvents) {
  const SplitCase& c = GetParam();
  TempDir dir;
  fs::copy_file(c.obs, dir.path() / c.obs.filename());
  const std::string input = dir.Read(c.obs.filename().string());
  const fs::path fieldBook =
      c.fieldBook.empty() ? dir.Write("day.rw5", c.fieldBookText) : dir.CopyIn(c.fieldBook);
  RW5PointReader reader;
  ASSERT_EQ(reader.Load(platform::DecodeText(fieldBook.string())), 1);
  const MarkerPointArray& points = reader.m_points;
  const std::wstring name = platform::DecodeText(c.obs.filename().string());

  const MarkedObsFile onlyPoint =
      CreateMarkedObsFile(dir.Wide(), name, points, reader.m_antennaHeight, true);
  const OccupationFolderResult split = CreateOccupationFiles(dir.Wide(), name, points);

  const std::vector<std::string> blocks = OccupationBlocks(
      test::ReadFileBytes(Narrow(onlyPoint.path)), points, onlyPoint.points);
  ASSERT_EQ(blocks.size(), c.files);
  std::size_t block = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(Narrow(points[i].name));
    const PointOccupation& result = split.points[i];
    EXPECT_EQ(result.marking.outcome, onlyPoint.points[i].outcome);
    if (!onlyPoint.points[i].occupationEventWritten) {
      EXPECT_TRUE(result.fileName.empty());
      continue;
    }
    const std::string& data = blocks[block++];
    const auto [first, last] = FirstAndLastEpoch(data);
    const std::string file = test::ReadFileBytes(Narrow(split.path + L"/" + result.fileName));
    EXPECT_EQ(test::Difference(file, OccupationHeader(HeaderOf(input), points[i], first, last) + data), "");
    EXPECT_EQ(result.firstEpoch->year, 2000 + first.year);
    EXPECT_TRUE(EpochTimeEquals(*result.lastEpoch, WithFourDigitYear(last)));
  }
  EXPECT_EQ(Listing(split.path).size(), c.files + 1);  // and occupations.csv
  EXPECT_TRUE(dir.Read(c.obs.filename().string()) == input);
}

// A field book of one occupation, GPS week and milliseconds of the week.
std::string OneOccupation(int week, long startMs, long endMs) {
  return "LS,HR1.5000\n"
         "GPS,PNREAL1,LA40.3030,LN-105.0000,EL1500.0000\n"
         "--GS,PNREAL1\n"
         "--GT,PNREAL1,SW" + std::to_string(week) + ",ST" + std::to_string(startMs) +
         ",EW" + std::to_string(week) + ",ET" + std::to_string(endMs) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, OccupationFilesOfRealData,
    ::testing::Values(
        // Four windows; 1005 holds no epoch and gets no file.
        SplitCase{"Samples", kSamples / "survey-day.24o", kSamples / "survey-day.rw5", "", 4},
        SplitCase{"Rover0759ThreeSetups", kData / "07590920.05o",
                  fs::path(ORVANE_TEST_DATA_DIR) / "rw5/gsi-0759-three-setups.rw5", "", 3},
        // CRLF, the receiver's own flag 2 and 3 events inside the window.
        SplitCase{"Trimble14601736", kData / "14601736.18o", {},
                  OneOccupation(2006, 454640000, 454670000), 1},
        // Events of flags 2 to 6 inside the window; the file ends inside it.
        SplitCase{"Mixed211EndsInside", kData / "mixed211.05o", {},
                  OneOccupation(1315, 393100000, 399999000), 1}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------
// The folder, its names and its list, on a small file

EpochTime T(std::int32_t minute, double second) { return EpochTime{12, 3, 15, 10, minute, second}; }

const std::string kInputName = "site0750.12o";
const std::string kSmallInput =
    "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
    "                                                            END OF HEADER\n"
    " 12  3 15 10  0  0.0000000  0  1G05\n"
    "  20000000.000   105000000.000 7\n"
    " 12  3 15 10  0 30.0000000  0  1G05\n"
    "  20000001.000   105000001.000 7\n"
    " 12  3 15 10  1  0.0000000  0  1G05\n"
    "  20000002.000   105000002.000 7\n"
    " 12  3 15 10  1 30.0000000  0  1G05\n"
    "  20000003.000   105000003.000 7\n"
    " 12  3 15 10  2  0.0000000  0  1G05\n"
    "  20000004.000   105000004.000 7\n"
    " 12  3 15 10  2 30.0000000  0  1G05\n"
    "  20000005.000   105000005.000 7\n"
    " 12  3 15 10  3  0.0000000  0  1G05\n"
    "  20000006.000   105000006.000 7\n"
    " 12  3 15 10  3 30.0000000  0  1G05\n"
    "  20000007.000   105000007.000 7\n";

// Up to four points: windows of one epoch at 10:00:00, 10:01:00 and 10:02:00, each closed
// by the epoch 30 s later, and one from 10:03:30, the last epoch, to past the file's end.
MarkerPointArray FourPoints(std::vector<std::wstring> names) {
  MarkerPointArray points;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
    const EpochTime start = i < 3 ? T(i, 0.0) : T(3, 30.0);
    const EpochTime end = i < 3 ? T(i, 10.0) : T(4, 0.0);
    points.push_back(WindowPoint(names[static_cast<std::size_t>(i)], start, end));
  }
  return points;
}

TEST(OccupationFolderTest, TakesTheFirstFreeNameAndNeverAnExistingFileOrFolder) {
  TempDir dir;
  dir.Write(kInputName, kSmallInput);
  dir.Write("site0750_points_0", "a file of that name\n");
  dir.Write(".site0750_points.part", "a file of the temporary name\n");
  fs::create_directory(dir.path() / "site0750_points_1");
  dir.Write("site0750_points_1/keep.txt", "someone's\n");
  FaultyFileSystem fileSystem;
  fileSystem.nameTakenBeforePublish = true;  // site0750_points_2 appears at the last moment
  const OccupationFolderResult split =
      CreateOccupationFiles(dir.Wide(), L"site0750.12o", FourPoints({L"A"}), {}, fileSystem);
  EXPECT_EQ(split.path, dir.Wide("site0750_points_3"));
  EXPECT_EQ(dir.Read("site0750_points_0"), "a file of that name\n");
  EXPECT_EQ(dir.Read(".site0750_points.part"), "a file of the temporary name\n");
  EXPECT_EQ(Listing(dir.path() / "site0750_points_1"), std::set<std::string>{"keep.txt"});
  EXPECT_EQ(dir.Read("site0750_points_2"), fileSystem.intruderBytes);
  EXPECT_EQ(Listing(dir.path() / "site0750_points_3"),
            (std::set<std::string>{"A.12o", "occupations.csv"}));
  EXPECT_EQ(Listing(dir.path()),
            (std::set<std::string>{kInputName, "site0750_points_0", ".site0750_points.part",
                                   "site0750_points_1", "site0750_points_2", "site0750_points_3"}));
}

TEST(OccupationFolderTest, NamesFilesSafelyAndUniquelyAndListsEveryPoint) {
  TempDir dir;
  dir.Write(kInputName, kSmallInput);
  MarkerPointArray points = FourPoints({L"CP 1", L"cp_1", L"Fence, \"north\"", L""});
  points.push_back(WindowPoint(L"late", T(5, 0), T(6, 0)));  // after the file's end
  const OccupationFolderResult split = CreateOccupationFiles(dir.Wide(), L"site0750.12o", points);
  const fs::path folder = dir.path() / "site0750_points_0";
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"CP_1.12o", "cp_1_2.12o", "Fence___north_.12o",
                                                    "point.12o", "occupations.csv"}));
  EXPECT_EQ(test::ReadFileBytes(folder / "occupations.csv"),
            "name,antenna_height_m,x_m,y_m,z_m,start_gps,end_gps,outcome,file,epochs,"
            "first_epoch_gps,last_epoch_gps\r\n"
            "CP 1,1.2500,-1288972.4254,-4720500.3175,4079747.2530,2012-03-15 10:00:00,"
            "2012-03-15 10:00:10,marked,CP_1.12o,1,2012-03-15 10:00:00,2012-03-15 10:00:00\r\n"
            "cp_1,1.2500,-1288972.4254,-4720500.3175,4079747.2530,2012-03-15 10:01:00,"
            "2012-03-15 10:01:10,marked,cp_1_2.12o,1,2012-03-15 10:01:00,2012-03-15 10:01:00\r\n"
            "\"Fence, \"\"north\"\"\",1.2500,-1288972.4254,-4720500.3175,4079747.2530,"
            "2012-03-15 10:02:00,2012-03-15 10:02:10,marked,Fence___north_.12o,1,"
            "2012-03-15 10:02:00,2012-03-15 10:02:00\r\n"
            ",1.2500,-1288972.4254,-4720500.3175,4079747.2530,2012-03-15 10:03:30,"
            "2012-03-15 10:04:00,"
            "\"marked, but the observation file ends inside its window (no start-moving event)\","
            "point.12o,1,2012-03-15 10:03:30,2012-03-15 10:03:30\r\n"
            "late,1.2500,-1288972.4254,-4720500.3175,4079747.2530,2012-03-15 10:05:00,"
            "2012-03-15 10:06:00,not marked: the observation file ends before its window,,0,,\r\n");
  EXPECT_EQ(test::ReadFileBytes(folder / "cp_1_2.12o"),
            "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
            "cp_1                                                        MARKER NAME         \r\n"
            " -1288972.4254 -4720500.3175  4079747.2530                  APPROX POSITION XYZ \r\n"
            "        1.2500        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n"
            "  2012     3    15    10     1    0.0000000                 TIME OF LAST OBS    \r\n"
            "                                                            END OF HEADER\n"
            " 12  3 15 10  1  0.0000000  0  1G05\n"
            "  20000002.000   105000002.000 7\n");
  EXPECT_EQ(split.points[4].marking.outcome, MarkingOutcome::FileEndsBefore);
}

TEST(OccupationFolderTest, FileOfThe1990sKeepsItsCenturyInTheHeaderAndTheList) {
  TempDir dir;
  dir.Write("kosg0010.95o",
            "     2              OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
            "  1995     1     1     0     0    0.000000      GPS         TIME OF FIRST OBS\n"
            "                                                            END OF HEADER\n"
            " 95  1  1  0  0  0.0000000  0  1G05\n"
            "  20000000.000   105000000.000 7\n"
            " 95  1  1 11  0  0.0000000  0  1G05\n"
            "  20000001.000   105000001.000 7\n");
  const MarkerPointArray points = {WindowPoint(L"KOSG", EpochTime{-5, 1, 1, 0, 0, 0.0},
                                               EpochTime{-5, 1, 1, 1, 0, 0.0})};
  CreateOccupationFiles(dir.Wide(), L"kosg0010.95o", points);
  const fs::path folder = dir.path() / "kosg0010_points_0";
  const std::string file = test::ReadFileBytes(folder / "KOSG.95o");
  EXPECT_NE(file.find("  1995     1     1     0     0    0.0000000     GPS         TIME OF FIRST OBS   \r\n"),
            std::string::npos)
      << file;
  const std::string list = test::ReadFileBytes(folder / "occupations.csv");
  EXPECT_NE(list.find(",1995-01-01 00:00:00,1995-01-01 01:00:00,marked,KOSG.95o,1,"
                      "1995-01-01 00:00:00,1995-01-01 00:00:00\r\n"),
            std::string::npos)
      << list;
}

TEST(OccupationFolderTest, FileWithoutEndOfHeaderGetsTheListOnly) {
  TempDir dir;
  dir.Write(kInputName, "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n");
  const OccupationFolderResult split =
      CreateOccupationFiles(dir.Wide(), L"site0750.12o", FourPoints({L"A"}));
  EXPECT_EQ(split.points[0].marking.outcome, MarkingOutcome::NoDataSection);
  EXPECT_EQ(Listing(dir.path() / "site0750_points_0"), std::set<std::string>{"occupations.csv"});
}

// ---------------------------------------------------------------------------------------
// Failures: nothing is left but what was there before

// Runs fn, which must throw Error; returns its message.
template <typename Fn>
std::string FailureOf(Fn fn) {
  try {
    fn();
  } catch (const Error& error) {
    return Narrow(error.message());
  }
  ADD_FAILURE() << "no error";
  return {};
}

TEST(OccupationFolderFaults, FullDiskMidwayRemovesTheFolderWithEverythingInIt) {
  RW5PointReader reader;
  const TempDir book;
  ASSERT_EQ(reader.Load(platform::DecodeText(book.CopyIn(kSamples / "survey-day.rw5").string())), 1);
  // Room in each file for: nothing, part of the header, part of the epochs.
  for (const std::uint64_t room : {0ull, 100ull, 20'000ull}) {
    SCOPED_TRACE(room);
    TempDir dir;
    fs::copy_file(kSamples / "survey-day.24o", dir.path() / "survey-day.24o");
    FaultyFileSystem fileSystem;
    fileSystem.writeFault = FaultyFileSystem::Fault{room, std::errc::no_space_on_device};
    const std::string message = FailureOf([&] {
      CreateOccupationFiles(dir.Wide(), L"survey-day.24o", reader.m_points, {}, fileSystem);
    });
    EXPECT_NE(message.find("1001.24o\": No space left on device. Nothing was written: the "
                           "incomplete folder \"" +
                           (dir.path() / ".survey-day_points.part").string() +
                           "\" was removed with everything in it."),
              std::string::npos)
        << message;
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"survey-day.24o"});
  }
}

// An hour of epochs one second apart (about 290 KB every 20 minutes), and three
// windows of ten minutes, the last one near the end.
std::string HourOfEpochs() {
  std::string text =
      "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
      "                                                            END OF HEADER\n";
  char line[80];
  for (int second = 0; second < 3600; ++second) {
    std::snprintf(line, sizeof line, " 12  3 15 10 %2d %2d.0000000  0  1G05\n", second / 60,
                  second % 60);
    text += line;
    for (int row = 0; row < 4; ++row) {
      text += "  20000000.000   105000000.000 7\n";
    }
  }
  return text;
}

TEST(OccupationFolderFaults, CancelRemovesTheFolderItCreatedAndNothingElse) {
  const MarkerPointArray points = {WindowPoint(L"A", T(5, 0), T(15, 0)),
                                   WindowPoint(L"B", T(25, 0), T(35, 0)),
                                   WindowPoint(L"C", T(45, 0), T(55, 0))};
  TempDir dir;
  const std::string input = HourOfEpochs();
  dir.Write(kInputName, input);
  fs::create_directory(dir.path() / "site0750_points_0");
  int reports = 0;
  const OccupationFolderResult whole = CreateOccupationFiles(
      dir.Wide(), L"site0750.12o", points, [&](std::uint64_t, std::uint64_t) { return ++reports > 0; });
  ASSERT_EQ(whole.path, dir.Wide("site0750_points_1"));
  fs::remove_all(dir.path() / "site0750_points_1");
  ASSERT_GE(reports, 3);

  // Cancelled in the first window, between windows, at the end before the list.
  for (const int cancelAt : {1, 2, reports}) {
    SCOPED_TRACE(cancelAt);
    int calls = 0;
    const std::string message = FailureOf([&] {
      CreateOccupationFiles(dir.Wide(), L"site0750.12o", points,
                            [&](std::uint64_t, std::uint64_t) { return ++calls < cancelAt; });
    });
    EXPECT_EQ(message, "Cancelled: Nothing was written: the incomplete folder \"" +
                           (dir.path() / ".site0750_points.part").string() +
                           "\" was removed with everything in it.");
    EXPECT_EQ(calls, cancelAt);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{kInputName, "site0750_points_0"}));
    EXPECT_TRUE(dir.Read(kInputName) == input);
  }
}

TEST(OccupationFolderFaults, RefusedFolderNoPointsAndAnEndlessHeaderLeaveNothing) {
  TempDir dir;
  dir.Write(kInputName, kSmallInput);
  FaultyFileSystem refusing;
  refusing.createFault = std::errc::permission_denied;
  EXPECT_EQ(FailureOf([&] {
              CreateOccupationFiles(dir.Wide(), L"site0750.12o", FourPoints({L"A"}), {}, refusing);
            }),
            "Cannot create the temporary output \"" +
                (dir.path() / ".site0750_points.part").string() +
                "\": Permission denied");
  EXPECT_NE(FailureOf([&] { CreateOccupationFiles(dir.Wide(), L"site0750.12o", {}); })
                .find("Nothing was written."),
            std::string::npos);

  std::string longHeader;
  while (longHeader.size() <= kMaxHeaderBytes) {
    longHeader += "a very long header                                          COMMENT\n";
  }
  dir.Write("long0750.12o", longHeader + kSmallInput);
  const std::string message = FailureOf(
      [&] { CreateOccupationFiles(dir.Wide(), L"long0750.12o", FourPoints({L"A"})); });
  EXPECT_NE(message.find("its header is longer than 1024 KiB"), std::string::npos) << message;
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{kInputName, "long0750.12o"}));
}

}  // namespace
}  // namespace orvane
