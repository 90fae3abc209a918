#pragma once
// A solve's report in the three forms orvane-cli writes: a table for the terminal, CSV
// and GeoJSON. One row (or feature) per point and mode, in the report's order; a point
// without a fixed epoch has its coordinates, spreads and ratios left empty (null in
// GeoJSON). Coordinates are those of the mark: geocentric X, Y, Z and latitude,
// longitude (decimal degrees, 9 decimals) and ellipsoidal height on WGS 84, metres with
// 4 decimals; spreads are sample standard deviations of the fixed epochs.

#include "core/GPSMarkerPoint.h"
#include "solve/Solver.h"

#include <string>
#include <vector>

namespace orvane::solve {

// The name of a mode as the outputs write it: "static", "kinematic".
std::wstring ModeName(SolveMode mode);

// The table's columns, for a front end that shows the report as cells: "Point", "Mode",
// "Latitude", "Longitude", "Height", "sdE", "sdN", "sdU", "Fixed/epochs",
// "Ratio min/median", "Findings".
std::vector<std::wstring> SolveTableHeading();

// The cells of one report under those columns, as the table's line shows them: the name
// and the findings with line ends as blanks, numbers as the CSV writes them, "36/37" and
// "24.9/121.8"; the coordinates, spreads and ratios empty without a fixed epoch.
std::vector<std::wstring> SolveTableCells(const PointReport& report,
                                          const MarkerPointArray& points);

// The table: a heading line, then a line per report (SolveTableCells lined up); in a
// report of both modes, after a point's two lines, the distance between its two marks.
// Names keep their characters, line ends in them shown as blanks.
std::vector<std::wstring> FormatSolveTable(const SolveReport& report,
                                           const MarkerPointArray& points);

// RFC 4180 CSV (rinex/occupations/OccupationsCsv.h's fields and CR LF), UTF-8, with the
// header row point,x,y,z,latitude,longitude,height,sd_east,sd_north,sd_up,fixed,epochs,
// ratio_min,ratio_median,mode,finding; findings joined by "; ".
std::string SolveCsv(const SolveReport& report, const MarkerPointArray& points);

// A GeoJSON FeatureCollection (RFC 7946), UTF-8: Point features at [longitude, latitude,
// height] with the CSV's other columns as properties ("findings" an array of strings).
std::string SolveGeoJson(const SolveReport& report, const MarkerPointArray& points);

}  // namespace orvane::solve
