// The report's CSV and GeoJSON: quoting of names and findings, empty values for a point
// without a fixed epoch, and the order of rows.

#include "solve/ReportText.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::solve {
namespace {

GPSMarkerPoint Named(std::wstring name) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = std::move(name);
  return point;
}

// A solution with a mark at 35 N 139 E, 68.775 m.
PointSolution Solved(std::vector<std::wstring> findings = {}) {
  PointSolution s;
  s.epochs = 37;
  s.fixedEpochs = 36;
  GeodeticToECEF(35.0, 139.0, 68.775, s.mark.data());
  s.markGeodetic = {35.0, 139.0, 68.775};
  s.sdEast = 0.0005;
  s.sdNorth = 0.0011;
  s.sdUp = 0.00234;
  s.ratioMin = 24.94;
  s.ratioMedian = 121.8;
  s.findings = std::move(findings);
  return s;
}

PointSolution Unsolved() {
  PointSolution s;
  s.epochs = 12;
  s.findings = {L"no fixed epoch"};
  return s;
}

TEST(SolveCsv, QuotesWhatMustBeQuotedAndLeavesUnsolvedValuesEmpty) {
  const MarkerPointArray points = {Named(L"BM, \"old\" 1"), Named(L"CP\u00e92")};
  SolveReport report;
  report.reports = {{0, SolveMode::Static, Solved({L"fewer than 10 fixed epochs", L"x, y"})},
                    {0, SolveMode::Kinematic, Solved()},
                    {1, SolveMode::Static, Unsolved()}};
  const std::string csv = SolveCsv(report, points);
  EXPECT_EQ(csv,
            "point,x,y,z,latitude,longitude,height,sd_east,sd_north,sd_up,fixed,epochs,ratio_min,"
            "ratio_median,mode,finding\r\n"
            "\"BM, \"\"old\"\" 1\",-3947495.7632,3431505.7145,3637906.3571,35.000000000,"
            "139.000000000,68.7750,0.0005,0.0011,0.0023,36,37,24.9,121.8,static,"
            "\"fewer than 10 fixed epochs; x, y\"\r\n"
            "\"BM, \"\"old\"\" 1\",-3947495.7632,3431505.7145,3637906.3571,35.000000000,"
            "139.000000000,68.7750,0.0005,0.0011,0.0023,36,37,24.9,121.8,kinematic,\r\n"
            "CP\xc3\xa9"
            "2,,,,,,,,,,0,12,,,static,no fixed epoch\r\n");
}

TEST(SolveGeoJson, GivesAPointPerSolutionAndNullForAnUnsolvedOne) {
  const MarkerPointArray points = {Named(L"A \"quoted\"\\name\t"), Named(L"B")};
  SolveReport report;
  report.reports = {{0, SolveMode::Static, Solved()}, {1, SolveMode::Kinematic, Unsolved()}};
  const std::string json = SolveGeoJson(report, points);
  EXPECT_EQ(json.rfind("{\"type\":\"FeatureCollection\",\"features\":[\n", 0), 0u);
  EXPECT_NE(json.find("\"geometry\":{\"type\":\"Point\",\"coordinates\":[139.000000000,"
                      "35.000000000,68.7750]}"),
            std::string::npos);
  EXPECT_NE(json.find("\"point\":\"A \\\"quoted\\\"\\\\name\\u0009\""), std::string::npos);
  EXPECT_NE(json.find("\"mode\":\"static\",\"findings\":[]"), std::string::npos);
  EXPECT_NE(json.find("{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"point\":\"B\","
                      "\"x\":null,\"y\":null,\"z\":null,\"latitude\":null,\"longitude\":null,"
                      "\"height\":null,\"sd_east\":null,\"sd_north\":null,\"sd_up\":null,"
                      "\"fixed\":0,\"epochs\":12,\"ratio_min\":null,\"ratio_median\":null,"
                      "\"mode\":\"kinematic\",\"findings\":[\"no fixed epoch\"]}}"),
            std::string::npos);
  EXPECT_EQ(json.substr(json.size() - 4), "\n]}\n");
}

TEST(SolveTable, PutsTheDistanceOfTheTwoModesAfterAPointsPair) {
  const MarkerPointArray points = {Named(L"BM\n1")};
  SolveReport report;
  PointSolution kinematic = Solved();
  GeodeticToECEF(35.0, 139.0, 68.800, kinematic.mark.data());
  report.reports = {{0, SolveMode::Static, Solved()}, {0, SolveMode::Kinematic, kinematic}};
  const std::vector<std::wstring> lines = FormatSolveTable(report, points);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].rfind(L"BM 1   static", 0), 0u) << "a line end in a name is a blank";
  EXPECT_NE(lines[1].find(L"  68.7750 0.0005 0.0011 0.0023  36/37"), std::wstring::npos);
  EXPECT_EQ(lines[2].rfind(L"BM 1   kinematic", 0), 0u);
  EXPECT_NE(lines[3].find(L"static and kinematic marks 0.025 m apart"), std::wstring::npos);
}

// The window's table shows these cells: the CSV's figures, nothing without a fix, and the
// terminal table lines them up in the same columns.
TEST(SolveTable, CellsHoldTheReportsFiguresAndTheTableLinesThemUp) {
  const MarkerPointArray points = {Named(L"BM\r\n1"), Named(L"CP2")};
  const PointReport solved{0, SolveMode::Static, Solved({L"x", L"y\nz"})};
  const PointReport unsolved{1, SolveMode::Kinematic, Unsolved()};
  EXPECT_EQ(SolveTableCells(solved, points),
            (std::vector<std::wstring>{L"BM  1", L"static", L"35.000000000", L"139.000000000",
                                       L"68.7750", L"0.0005", L"0.0011", L"0.0023", L"36/37",
                                       L"24.9/121.8", L"x; y z"}));
  EXPECT_EQ(SolveTableCells(unsolved, points),
            (std::vector<std::wstring>{L"CP2", L"kinematic", L"", L"", L"", L"", L"", L"", L"0/12",
                                       L"", L"no fixed epoch"}));
  EXPECT_EQ(SolveTableHeading().size(), SolveTableCells(solved, points).size());

  SolveReport report;
  report.reports = {solved, unsolved};
  const std::vector<std::wstring> lines = FormatSolveTable(report, points);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].find(L"0/12"), lines[1].find(L"36/37"));
  EXPECT_EQ(lines[2].find(L"no fixed epoch"), lines[1].find(L"x; y z"));
}

}  // namespace
}  // namespace orvane::solve
