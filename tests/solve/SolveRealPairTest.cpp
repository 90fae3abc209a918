// The real rover/base pair of RTKLIB (rover 07590920.05o, base 30400920.05o, 2 April
// 2005, about 3.3 km apart) solved through Solve with Debian's rnx2rtkp, for the field
// book of three occupations over the rover (tests/data/rw5/gsi-0759-three-setups.rw5).
// The rover's antenna reference point is at about 70.275 m ellipsoidal height
// (tests/data/rw5/SOURCES.md): every mark must lie its antenna height below it, in both
// modes, whatever antenna height the rover file's header or events carry.

#include "solve/Solver.h"

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/Process.h"
#include "core/platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

namespace orvane::solve {
namespace {

constexpr double kReferencePointHeight = 70.275;

std::wstring Data(const char* name) {
  return platform::DecodeText(std::string(ORVANE_TEST_DATA_DIR "/") + name);
}

// text in gzip's format.
std::string Gzipped(const std::string& text) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class SolveRealPairTest : public ::testing::Test {
protected:
  void SetUp() override {
    request_.engine = platform::FindProgram(L"rnx2rtkp");
    if (request_.engine.empty()) {
      GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found on the PATH (on Debian: package rtklib)";
    }
    RW5PointReader reader;
    ASSERT_EQ(reader.Load(Data("rw5/gsi-0759-three-setups.rw5")), 1);
    request_.points = reader.m_points;
    ASSERT_EQ(request_.points.size(), 3u);
    request_.rover = Data("rinex/07590920.05o");
    request_.base = Data("rinex/30400920.05o");
    request_.navigation = {Data("nav/07590920.05n")};
  }

  SolveReport Run() {
    return Solve(
        request_, [this](const PointReport& r) { progress_.push_back(r.point); },
        [] { return false; });
  }

  SolveRequest request_;
  std::vector<std::size_t> progress_;
};

TEST_F(SolveRealPairTest, EveryMarkLiesItsAntennaHeightBelowTheReferencePointInBothModes) {
  request_.solveStatic = true;
  request_.solveKinematic = true;
  const SolveReport report = Run();
  EXPECT_EQ(report.base.source, BasePosition::Source::Header);
  ASSERT_EQ(report.reports.size(), 6u);
  EXPECT_EQ(progress_.size(), 6u) << "one progress call per point and mode";
  for (std::size_t i = 0; i < report.reports.size(); ++i) {
    const PointReport& row = report.reports[i];
    const GPSMarkerPoint& point = request_.points[row.point];
    SCOPED_TRACE(std::string(point.name.begin(), point.name.end()) +
                 (row.mode == SolveMode::Static ? " static" : " kinematic"));
    EXPECT_EQ(row.point, i / 2) << "field book order, static before kinematic";
    EXPECT_EQ(row.mode, i % 2 == 0 ? SolveMode::Static : SolveMode::Kinematic);
    const PointSolution& s = row.solution;
    // 18 minutes at 30 s: 37 epochs, the first of a static run without a solution.
    EXPECT_GE(s.fixedEpochs, 30u);
    EXPECT_LE(s.epochs, 37u);
    EXPECT_NEAR(s.markGeodetic.height, kReferencePointHeight - point.antennaHeight, 0.03);
    EXPECT_NEAR(s.markGeodetic.latitude, 35.160875035, 3e-7);  // about 3 cm
    EXPECT_NEAR(s.markGeodetic.longitude, 139.613838571, 3e-7);
    // The book has no antenna notes: HR is taken as the L1 phase centre's height, saying so.
    ASSERT_EQ(s.findings.size(), 1u);
    EXPECT_NE(s.findings.front().find(L"phase-centre offset unknown"), std::wstring::npos);
  }
}

TEST_F(SolveRealPairTest, AGivenBasePositionIsTheAntennaTheEngineUses) {
  // The base 1 m higher along its vertical: every mark comes out about 1 m higher.
  const EcefPosition marker = {-3978242.4348, 3382841.1715, 3649902.7667};
  request_.basePosition = AlongNormal(marker, 1.0);
  const SolveReport report = Run();
  EXPECT_EQ(report.base.source, BasePosition::Source::Given);
  ASSERT_EQ(report.reports.size(), 3u);
  for (const PointReport& row : report.reports) {
    EXPECT_NEAR(row.solution.markGeodetic.height,
                kReferencePointHeight + 1.0 - request_.points[row.point].antennaHeight, 0.03);
  }
}

TEST_F(SolveRealPairTest, APointOutsideTheRoverFileHasNoEpochAndSaysWhy) {
  request_.points[2].startTime.hour = 5;  // 05:40, after the file's last epoch (00:59:30)
  request_.points[2].endTime.hour = 5;
  request_.solveKinematic = true;
  const SolveReport report = Run();
  ASSERT_EQ(report.reports.size(), 6u);
  for (const PointReport& row : report.reports) {
    if (row.point == 2) {
      EXPECT_EQ(row.solution.epochs, 0u);
      ASSERT_FALSE(row.solution.findings.empty());
      EXPECT_EQ(row.solution.findings.front(), L"no epoch");
      if (row.mode == SolveMode::Static) {  // the height's finding and the marking's word
        EXPECT_EQ(row.solution.findings.size(), 3u);
      }
    } else {
      EXPECT_GE(row.solution.fixedEpochs, 30u);
    }
  }
}

TEST_F(SolveRealPairTest, CompressedInputsSolveAsTheirTextAndTheirFolderIsLeftAlone) {
  request_.solveKinematic = true;
  const SolveReport plain = Run();
  const test::TempDir dir;
  const auto gzipCopy = [&](const std::wstring& path, const char* name) {
    return platform::DecodeText(
        dir.Write(name, Gzipped(test::ReadFileBytes(platform::EncodeText(path)))).string());
  };
  request_.rover = gzipCopy(request_.rover, "07590920.05o.gz");
  request_.base = gzipCopy(request_.base, "30400920.05o.gz");
  request_.navigation = {gzipCopy(request_.navigation.front(), "07590920.05n.gz")};
  const SolveReport compressed = Run();
  ASSERT_EQ(compressed.reports.size(), plain.reports.size());
  for (std::size_t i = 0; i < plain.reports.size(); ++i) {
    SCOPED_TRACE(i);
    const PointSolution& a = plain.reports[i].solution;
    const PointSolution& b = compressed.reports[i].solution;
    EXPECT_EQ(b.fixedEpochs, a.fixedEpochs);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      EXPECT_DOUBLE_EQ(b.mark[axis], a.mark[axis]);
    }
  }
  EXPECT_EQ(test::Listing(dir.path()),
            (std::set<std::string>{"07590920.05n.gz", "07590920.05o.gz", "30400920.05o.gz"}));
}

TEST_F(SolveRealPairTest, AFailingEngineIsReportedWithTheRoverFile) {
  request_.engine = platform::FindProgram(L"false");
  if (request_.engine.empty()) {
    GTEST_SKIP() << "no false program";
  }
  try {
    Run();
    FAIL() << "a failing engine was not reported";
  } catch (const Error& error) {
    EXPECT_NE(error.message().find(L"The engine failed solving the occupation of point "),
              std::wstring::npos);
    EXPECT_NE(error.message().find(L"07590920.05o\" with \"" + request_.engine + L"\""),
              std::wstring::npos);
    EXPECT_NE(error.message().find(L"(exit status 1)"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace orvane::solve
