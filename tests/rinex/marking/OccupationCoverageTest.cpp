// Occupation coverage: the epochs of an observation file in each window, and the outcome
// the marking gives that window when it marks the point alone.

#include "rinex/marking/OccupationCoverage.h"

#include "core/Error.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "tests/support/Points.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using test::TempDir;
using test::WindowPoint;

EpochTime T(std::int32_t minute, double second) { return EpochTime{12, 3, 15, 10, minute, second}; }

const std::string kHeader =
    "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
    "                                                            END OF HEADER       \n";

// Epochs every 30 s from 10:00:00 to 10:02:00, each with one observation line.
const std::string kData =
    " 12  3 15 10  0  0.0000000  0  1G05\n"
    "  20000000.000   105000000.000 7\n"
    " 12  3 15 10  0 30.0000000  0  1G05\n"
    "  20000001.000   105000001.000 7\n"
    " 12  3 15 10  1  0.0000000  0  1G05\n"
    "  20000002.000   105000002.000 7\n"
    " 12  3 15 10  1 30.0000000  0  1G05\n"
    "  20000003.000   105000003.000 7\n"
    " 12  3 15 10  2  0.0000000  0  1G05\n"
    "  20000004.000   105000004.000 7\n";

TEST(OccupationCoverage, CountsTheEpochsOfEachWindowAndAgreesWithTheMarking) {
  const struct {
    const char* what;
    EpochTime start;
    EpochTime end;
    std::uint64_t epochs;
    MarkingOutcome outcome;
  } cases[] = {
      {"inside, the file goes on", T(0, 30), T(1, 30), 3, MarkingOutcome::Marked},
      {"between epochs", T(0, 10), T(0, 20), 0, MarkingOutcome::WindowNotEntered},
      {"at its end only", T(-1, 0), T(0, 0), 1, MarkingOutcome::WindowNotEntered},
      {"before the file", T(-5, 0), T(-4, 0), 0, MarkingOutcome::WindowNotEntered},
      {"the file ends inside", T(1, 30), T(5, 0), 2, MarkingOutcome::EndsInsideWindow},
      {"the file ends before", T(3, 0), T(4, 0), 0, MarkingOutcome::FileEndsBefore},
      {"zero length on an epoch", T(1, 0), T(1, 0), 1, MarkingOutcome::Marked},
      {"the whole file", T(0, 0), T(2, 0), 5, MarkingOutcome::EndsInsideWindow},
  };
  TempDir dir;
  dir.Write("site.12o", kHeader + kData);
  MarkerPointArray points;
  for (const auto& c : cases) {
    points.push_back(WindowPoint(platform::DecodeText(c.what), c.start, c.end));
  }
  const std::vector<OccupationCoverage> coverage =
      MeasureOccupationCoverage(dir.Wide("site.12o"), points);
  ASSERT_EQ(points.size(), coverage.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(cases[i].epochs, coverage[i].epochs);
    EXPECT_EQ(cases[i].outcome, coverage[i].outcome);
    // The writer, given the point alone, says the same.
    const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), L"site.12o", {points[i]}, 1.0,
                                                     false);
    EXPECT_EQ(marked.points[0].outcome, coverage[i].outcome);
  }
}

TEST(OccupationCoverage, AFileWithoutEndOfHeaderHasNoDataSection) {
  TempDir dir;
  dir.Write("header.12o", kData);
  const auto coverage = MeasureOccupationCoverage(
      dir.Wide("header.12o"), {WindowPoint(L"A", T(0, 0), T(2, 0))});
  ASSERT_EQ(1u, coverage.size());
  EXPECT_EQ(0u, coverage[0].epochs);
  EXPECT_EQ(MarkingOutcome::NoDataSection, coverage[0].outcome);
}

TEST(OccupationCoverage, AMissingFileIsAnErrorThatNamesIt) {
  TempDir dir;
  try {
    MeasureOccupationCoverage(dir.Wide("missing.12o"), {});
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::wstring::npos, error.message().find(L"missing.12o"));
  }
}

}  // namespace
}  // namespace orvane
