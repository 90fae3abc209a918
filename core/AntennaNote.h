#pragma once
// SurvCE's notes on the antenna of a GPS setup, and the height of the L1 phase centre
// above the mark that they give.
//
// Collectors of the SurvCE family write the rover's LS height (HR) to the L1 phase
// centre and record in comment lines how they made it:
//
//   --Antenna Type: [HEMS321         NONE],RA0.0730m,SHMP0.1050m,L10.1319m,L20.1389m,--...
//   --Entered Rover HR: 2.0000 m, Vertical
//   LS,HR2.1319
//
// The entered height is what the surveyor measured: vertically to the antenna reference
// point (ARP), or slant to the slant-measure point, which lies at radius RA from the
// antenna's axis and SHMP above the ARP. L1 and L2 are the phase centres above the ARP.
// Older versions write "--Entered HR: 5.9055, Vertical" with the height in the job's
// unit. "--Entered Base HR" (and the antenna note that follows it, before the BP record)
// is the base's, never a rover point's.
//
// Matching ignores ASCII case; numbers read with "." whatever the locale. Lengths are
// converted to metres: "m" metres, "ft" the job's foot (the international foot in a
// metre job), "sft"/"usft" US survey feet, "ift" international feet, no unit the job's.

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

enum class HeightMeasure : std::uint8_t { Vertical, Slant };

// "--Entered Rover HR: 2.0000 m, Vertical" (or "--Entered HR:", "--Entered Base HR:").
struct EnteredHeightNote {
  bool base = false;    // the base's height ("Entered Base HR")
  double height = 0.0;  // metres, as measured
  HeightMeasure measure = HeightMeasure::Vertical;
  std::uint32_t line = 0;
};

// "--Antenna Type: [type],RA..m,SHMP..m,L1..m,L2..m": a missing field reads as 0.
struct AntennaTypeNote {
  std::wstring type;                     // between the brackets, as written
  double radius = 0.0;                   // RA, metres
  double slantMeasurePointOffset = 0.0;  // SHMP, metres above the ARP
  double l1Offset = 0.0;                 // L1 phase centre, metres above the ARP
  double l2Offset = 0.0;                 // L2 phase centre, metres above the ARP
  std::uint32_t line = 0;
};

// The notes in effect at the LS record that set a point's antenna height.
struct AntennaNote {
  std::optional<EnteredHeightNote> entered;  // the rover's, since the LS record before
  std::optional<AntennaTypeNote> antenna;    // the rover's last one before the LS record
};

// The note on line (numbered lineNumber), or nothing when line is not one or its height
// or measure cannot be read. jobUnitInMetres is the unit of the job's LS heights (MO
// UN): lengths without a unit are in it.
std::optional<EnteredHeightNote> ReadEnteredHeightNote(std::wstring_view line,
                                                       double jobUnitInMetres,
                                                       std::uint32_t lineNumber = 0);
std::optional<AntennaTypeNote> ReadAntennaTypeNote(std::wstring_view line, double jobUnitInMetres,
                                                   std::uint32_t lineNumber = 0);

// Follows the notes through a field book, line by line, for the RW5 reader.
class AntennaNoteTracker {
public:
  // Takes in line if it is a note or a BP (base point) record; other lines change nothing.
  void Read(std::wstring_view line, std::uint32_t lineNumber, double jobUnitInMetres);
  // The notes for the LS record read now; its entered height is used up by it.
  AntennaNote TakeForSetup();

private:
  std::optional<EnteredHeightNote> entered_;
  std::optional<AntennaTypeNote> antenna_;
  bool baseSetup_ = false;  // after "Entered Base HR", until a BP or LS record
};

// How HeightOfL1PhaseCentre found its height.
enum class L1HeightSource : std::uint8_t {
  RecordedHeight,  // HR itself: it equals the entered height reduced to the L1 phase centre
  EnteredHeight,   // the entered height reduced to the ARP, plus the L1 offset
  OffsetUnknown,   // HR as recorded: the notes do not tell whether it holds the L1 offset
};

struct L1Height {
  double height = 0.0;  // metres above the mark
  L1HeightSource source = L1HeightSource::OffsetUnknown;
  std::wstring finding;  // why the height may not be the L1 phase centre's; empty if sure
};

// The height of the L1 phase centre above the mark of point (its antennaHeight is HR, in
// metres) by the notes of its setup:
//  - with an entered height and an antenna note: the entered height reduced to the ARP
//    (vertical: as entered; slant s: sqrt(s^2 - RA^2) - SHMP) plus L1. When HR equals
//    that within 0.5 mm, HR itself (the collector already added the offset); otherwise
//    the reduced height, with a finding that HR differs.
//  - otherwise HR, with the finding "phase-centre offset unknown" and what is missing.
L1Height HeightOfL1PhaseCentre(const GPSMarkerPoint& point, const AntennaNote& note);

}  // namespace orvane
