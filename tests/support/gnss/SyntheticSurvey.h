#pragma once
// A synthetic GNSS survey with a known answer, for testing post-processing: a static base
// and a rover that occupies three marks in turn, observed on GPS L1 and L2 from the real
// broadcast orbits of 2 April 2005 (tests/data/nav/07590920.05n), 01:00 to 01:17 GPS time.
//
// The model is RTKLIB's, so that rnx2rtkp finds the truth to a millimetre: satellite
// position and clock (relativistic term included) from the broadcast ephemeris at the
// transmission time found by iterating the light time, range with the Earth-rotation
// term, no ionosphere, and of the troposphere only the hydrostatic delay that RTKLIB's
// relative positioning always subtracts (Troposphere.h; process with its ionosphere and
// troposphere options off). Receiver clocks 0, one fixed integer ambiguity per
// receiver, satellite and frequency (no cycle slips), Gaussian noise of the standard
// deviations asked, satellites above 10 degrees at each receiver. Antennas have no
// phase-centre offset or variation: a receiver's position is that of its antenna's
// phase centre.
//
// The rover's antenna stands 1.8, 2.0 and 1.5 m above marks SYN1, SYN2 and SYN3 along
// the ellipsoid normal for five minutes each, and moves between them in one minute on
// a smooth path (straight, speed rising and falling as a cosine; 20 to 40 m). The field
// book states the marks to 0.03 mm: the truth is what it says.
//
// Deterministic: the same options give the same bytes. Ambiguities and the noise of each
// receiver come from their own seeded generators (std::mt19937), so an option that
// drops epochs changes no other epoch's ambiguities.

#include "tests/support/gnss/Geodesy.h"
#include "tests/support/gnss/GpsEphemeris.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::gnss {

struct SurveyOptions {
  double interval = 1.0;  // s between epochs; divides 60
  std::uint32_t seed = 20050402;
  double codeNoise = 0.05;      // m, standard deviation of C1 and P2
  double phaseNoise = 0.0005;   // m, of L1 and L2
  bool signalStrength = false;  // S1 and S2 as well (from the elevation)
  int roverGap = -1;            // the occupation (0 to 2) the rover records no epoch in
  Vector3 baseHeaderOffset{};   // m, added to the base's true position in its header
};

// One occupation of the rover.
struct Occupation {
  std::string name;
  Geodetic mark;         // as the field book states it
  double antennaHeight;  // m, mark to antenna phase centre along the ellipsoid normal
  Vector3 antenna{};     // ECEF of the antenna phase centre
  GpsTime start;         // first and last epoch of the occupation
  GpsTime end;
};

struct SyntheticSurvey {
  Vector3 base{};  // true ECEF of the base antenna's phase centre
  std::vector<Occupation> occupations;
  GpsTime first;  // first and last epoch of both files
  GpsTime last;
  // The files' contents.
  std::string baseObs;     // RINEX 2.11, marker BASE
  std::string roverObs;    // RINEX 2.11, marker ROVR
  std::string navigation;  // the navigation file, unchanged
  std::string fieldBook;   // RW5: per occupation LS (HR), GPS (PN, LA, LN, EL), --GT
  std::string truth;       // CSV: the base and each occupation, positions and times

  // The true ECEF position of the rover's antenna phase centre at t.
  Vector3 RoverAntennaAt(GpsTime t) const;
};

// The survey from the GPS navigation file at navigationFile. Throws std::runtime_error
// naming the file when it cannot be read.
SyntheticSurvey MakeSyntheticSurvey(const std::filesystem::path& navigationFile,
                                    const SurveyOptions& options = {});

// The names WriteSyntheticSurvey gives the files.
inline constexpr const char* kBaseObsName = "base0920.05o";
inline constexpr const char* kRoverObsName = "rovr0920.05o";
inline constexpr const char* kNavigationName = "brdc0920.05n";
inline constexpr const char* kFieldBookName = "rover.rw5";
inline constexpr const char* kTruthName = "truth.csv";

// Writes the five files into folder (which must exist), replacing files of those names.
// Throws std::runtime_error naming a file that cannot be written.
void WriteSyntheticSurvey(const SyntheticSurvey& survey, const std::filesystem::path& folder);

}  // namespace orvane::gnss
