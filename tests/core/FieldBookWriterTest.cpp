// Writing edited points as a field book: the reader must give back the points the
// window held, edits included, and the book must never land on an existing name.

#include "core/FieldBookWriter.h"

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "tests/support/Points.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvane {
namespace {

using test::SameTime;
using test::TempDir;

// The points of the bundled sample, with one of each kind of edit the editor makes.
MarkerPointArray EditedSamplePoints() {
  RW5PointReader reader;
  const TempDir dir;
  EXPECT_EQ(1, reader.Load(
                   dir.CopyIn(std::filesystem::path(ORVANE_SAMPLES_DIR) / "survey-day.rw5").wstring()));
  MarkerPointArray points = reader.m_points;
  EXPECT_GE(points.size(), 2u);
  points[0].name = L"RENAMED";
  points[0].antennaHeight = 1.2346;
  points[0].x += 0.1234;  // moved: latitude and longitude are not recomputed by the editor
  points[0].z -= 2.5;
  points[0].startTime = {24, 2, 29, 23, 59, 1.0};
  points[0].endTime = {24, 3, 1, 0, 10, 59.0};
  points[1].valid = 0;  // deleted
  return points;
}

TEST(FieldBookWriter, TheReaderGivesBackTheSamePoints) {
  const MarkerPointArray points = EditedSamplePoints();
  TempDir folder;
  const std::wstring path = WriteEditedFieldBook(folder.Wide(), L"survey-day.rw5", points);
  EXPECT_EQ(path, folder.Wide("survey-day_edited.rw5"));

  RW5PointReader reader;
  ASSERT_EQ(1, reader.Load(path));
  // The sample's one finding (a zero-length occupation) stays the only one.
  ASSERT_EQ(reader.Findings().size(), 1u);
  EXPECT_EQ(reader.Findings()[0].kind, FindingKind::ZeroLength);
  ASSERT_EQ(reader.m_points.size(), points.size() - 1);
  std::size_t read = 0;
  for (const GPSMarkerPoint& expected : points) {
    if (expected.valid == 0) {
      continue;
    }
    const GPSMarkerPoint& back = reader.m_points[read++];
    SCOPED_TRACE(testing::PrintToString(expected));
    EXPECT_EQ(back.name, expected.name);
    EXPECT_EQ(back.antennaHeight, expected.antennaHeight);
    EXPECT_NEAR(back.x, expected.x, 1e-4);
    EXPECT_NEAR(back.y, expected.y, 1e-4);
    EXPECT_NEAR(back.z, expected.z, 1e-4);
    EXPECT_TRUE(SameTime(expected.startTime, back.startTime));
    EXPECT_TRUE(SameTime(expected.endTime, back.endTime));
  }
  EXPECT_EQ(HeaderAntennaHeight(reader), points.back().antennaHeight);
}

TEST(FieldBookWriter, NeverWritesOverAnExistingBook) {
  const MarkerPointArray points = EditedSamplePoints();
  TempDir folder;
  folder.Write("A.RW5", "original");
  folder.Write("A_edited.RW5", "taken");
  EXPECT_EQ(WriteEditedFieldBook(folder.Wide(), L"A.RW5", points), folder.Wide("A_edited_1.RW5"));
  EXPECT_EQ(WriteEditedFieldBook(folder.Wide(), L"A.RW5", points), folder.Wide("A_edited_2.RW5"));
  EXPECT_EQ(folder.Read("A.RW5"), "original");
  EXPECT_EQ(folder.Read("A_edited.RW5"), "taken");
  EXPECT_EQ(folder.Read("A_edited_2.RW5"), FieldBookText(points));
}

TEST(FieldBookWriter, RefusesANameThatWouldSplitAField) {
  for (const wchar_t* name : {L"A,B", L"A\r\n", L"A\nB"}) {
    MarkerPointArray points = EditedSamplePoints();
    points[0].name = name;
    TempDir folder;
    EXPECT_THROW(WriteEditedFieldBook(folder.Wide(), L"A.RW5", points), Error);
    EXPECT_TRUE(test::Listing(folder.path()).empty());
  }
}

TEST(FieldBookWriter, NamesTheFolderItCannotOpen) {
  TempDir folder;
  try {
    WriteEditedFieldBook(folder.Wide("missing"), L"A.RW5", EditedSamplePoints());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(error.message().find(folder.Wide("missing")), std::wstring::npos);
  }
}

}  // namespace
}  // namespace orvane
