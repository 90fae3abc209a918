#include "tests/support/gnss/SyntheticSurvey.h"

#include "core/Conversions.h"
#include "tests/support/gnss/Rinex2ObsWriter.h"
#include "tests/support/gnss/Troposphere.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace orvane::gnss {
namespace {

// The base: the GSI station 3040's header position (tests/data/rinex/30400920.05o).
constexpr Vector3 kBase = {-3978242.4348, 3382841.1715, 3649902.7667};
constexpr int kFirstPrn = 1;
constexpr int kLastPrn = 32;
constexpr double kElevationMask = 10.0 * kPi / 180.0;
constexpr double kOccupationSeconds = 300.0;
constexpr double kMoveSeconds = 60.0;
constexpr double kMetresPerDegree = 111320.0;  // near enough to place the marks

struct MarkPlan {
  const char* name;
  double north;  // m from the base
  double east;
  double up;
  double antennaHeight;
};
constexpr MarkPlan kMarks[] = {
    {"SYN1", 400.0, 300.0, 1.2, 1.8},
    {"SYN2", 405.0, 330.0, 1.5, 2.0},
    {"SYN3", 425.0, 322.0, 0.9, 1.5},
};

// A mark as the field book states it: its angles through their packed text and the
// core's conversion (what a reader of the book gets), its height to 0.1 mm.
Geodetic StatedMark(const Geodetic& planned) {
  const auto read = [](const std::string& packed) {
    return DmsToRadians(std::stod(packed)) * 180.0 / kPi;
  };
  return {read(PackedDms(planned.latitude)), read(PackedDms(planned.longitude)),
          std::round(planned.height * 1e4) / 1e4};
}

double Seconds(GpsTime a, GpsTime b) {
  return (a.week - b.week) * kSecondsPerWeek + (a.seconds - b.seconds);
}

// Standard normal deviates from a std::mt19937 (Box-Muller), the same on every platform.
class Gaussian {
public:
  explicit Gaussian(std::uint32_t seed) : generator_(seed) {}
  double Next() {
    const double u1 = (static_cast<double>(generator_()) + 0.5) / 4294967296.0;
    const double u2 = (static_cast<double>(generator_()) + 0.5) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
  }

private:
  std::mt19937 generator_;
};

// Integer ambiguities in cycles of one receiver, per satellite and frequency.
using Ambiguities = std::array<std::array<double, 2>, kLastPrn + 1>;

Ambiguities MakeAmbiguities(std::uint32_t seed) {
  std::mt19937 generator(seed);
  Ambiguities ambiguities{};
  for (std::array<double, 2>& perFrequency : ambiguities) {
    for (double& n : perFrequency) {
      n = static_cast<double>(static_cast<std::int64_t>(generator() % 20000001u) - 10000000);
    }
  }
  return ambiguities;
}

// The observations of one receiver at antenna at time t.
ObsEpoch Observe(const std::vector<GpsEphemeris>& ephemerides, GpsTime t, const Vector3& antenna,
                 const Ambiguities& ambiguities, Gaussian& noise, const SurveyOptions& options) {
  constexpr double kL1Wavelength = kSpeedOfLight / kGpsL1Frequency;
  constexpr double kL2Wavelength = kSpeedOfLight / kGpsL2Frequency;
  ObsEpoch epoch{t, {}};
  const Geodetic place = ToGeodetic(antenna);
  for (int prn = kFirstPrn; prn <= kLastPrn; ++prn) {
    const GpsEphemeris* ephemeris = SelectEphemeris(ephemerides, prn, t);
    if (ephemeris == nullptr) {
      continue;
    }
    double range = 0.0;
    SatelliteState satellite;
    for (int i = 0; i < 4; ++i) {  // light time: each pass gains a factor of 1e-5
      satellite = EvaluateEphemeris(*ephemeris, {t.week, t.seconds - range / kSpeedOfLight});
      range = GeometricRange(satellite.position, antenna);
    }
    const double elevation = ElevationOf(satellite.position, place);
    if (elevation < kElevationMask) {
      continue;
    }
    const double pseudorange =
        range - kSpeedOfLight * satellite.clock + HydrostaticDelay(place, elevation, t);
    SatelliteObs obs;
    obs.prn = prn;
    obs.c1 = pseudorange + options.codeNoise * noise.Next();
    obs.p2 = pseudorange + options.codeNoise * noise.Next();
    obs.l1 = (pseudorange + options.phaseNoise * noise.Next()) / kL1Wavelength +
             ambiguities[static_cast<std::size_t>(prn)][0];
    obs.l2 = (pseudorange + options.phaseNoise * noise.Next()) / kL2Wavelength +
             ambiguities[static_cast<std::size_t>(prn)][1];
    obs.s1 = 30.0 + 20.0 * std::sin(elevation);
    obs.s2 = obs.s1 - 6.0;
    epoch.satellites.push_back(obs);
  }
  return epoch;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string Milliseconds(GpsTime t) { return std::to_string(std::llround(t.seconds * 1000.0)); }

std::string FieldBook(const std::vector<Occupation>& occupations) {
  std::string book =
      "JB,NMSYNTH,DT04-02-2005,TM01:00:00\n"
      "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\n"
      "--Synthetic rover occupations (orvane-synth); heights to the antenna phase centre\n";
  for (const Occupation& occupation : occupations) {
    const std::string height = Fixed(occupation.mark.height, 4);
    book += "LS,HR" + Fixed(occupation.antennaHeight, 4) + "\n";
    book += "GPS,PN" + occupation.name + ",LA" + PackedDms(occupation.mark.latitude) + ",LN" +
            PackedDms(occupation.mark.longitude) + ",EL" + height + ",--\n";
    book += "--GS,PN" + occupation.name + ",N 0.0000,E 0.0000,EL" + height + "\n";
    book += "--GT,PN" + occupation.name + ",SW" + std::to_string(occupation.start.week) + ",ST" +
            Milliseconds(occupation.start) + ",EW" + std::to_string(occupation.end.week) + ",ET" +
            Milliseconds(occupation.end) + "\n";
  }
  return book;
}

std::string Xyz(const Vector3& xyz) {
  return Fixed(xyz[0], 4) + "," + Fixed(xyz[1], 4) + "," + Fixed(xyz[2], 4);
}

std::string Truth(const Vector3& base, const std::vector<Occupation>& occupations) {
  std::string csv =
      "name,antenna_height_m,latitude_deg,longitude_deg,ellipsoidal_height_m,"
      "antenna_x_m,antenna_y_m,antenna_z_m,week,start_s,end_s\n";
  const Geodetic place = ToGeodetic(base);
  csv += "BASE,0.0000," + Fixed(place.latitude, 10) + "," + Fixed(place.longitude, 10) + "," +
         Fixed(place.height, 4) + "," + Xyz(base) + ",,,\n";
  for (const Occupation& o : occupations) {
    csv += o.name + "," + Fixed(o.antennaHeight, 4) + "," + Fixed(o.mark.latitude, 10) + "," +
           Fixed(o.mark.longitude, 10) + "," + Fixed(o.mark.height, 4) + "," + Xyz(o.antenna) +
           "," + std::to_string(o.start.week) + "," + Fixed(o.start.seconds, 1) + "," +
           Fixed(o.end.seconds, 1) + "\n";
  }
  return csv;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("cannot open the navigation file " + path.string());
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

Vector3 SyntheticSurvey::RoverAntennaAt(GpsTime t) const {
  if (Seconds(t, occupations.front().end) <= 0.0) {
    return occupations.front().antenna;
  }
  for (std::size_t i = 1; i < occupations.size(); ++i) {
    const Occupation& from = occupations[i - 1];
    const Occupation& to = occupations[i];
    if (Seconds(t, to.start) < 0.0) {
      const double s = Seconds(t, from.end) / Seconds(to.start, from.end);
      const double along = (1.0 - std::cos(kPi * s)) / 2.0;
      Vector3 position{};
      for (std::size_t axis = 0; axis < 3; ++axis) {
        position[axis] = from.antenna[axis] + along * (to.antenna[axis] - from.antenna[axis]);
      }
      return position;
    }
    if (Seconds(t, to.end) <= 0.0) {
      return to.antenna;
    }
  }
  return occupations.back().antenna;
}

SyntheticSurvey MakeSyntheticSurvey(const std::filesystem::path& navigationFile,
                                    const SurveyOptions& options) {
  SyntheticSurvey survey;
  survey.navigation = ReadAll(navigationFile);
  const std::vector<GpsEphemeris> ephemerides = ReadGpsNavigation(navigationFile);
  survey.base = kBase;
  const Geodetic base = ToGeodetic(kBase);
  const double metresPerDegreeEast = kMetresPerDegree * std::cos(base.latitude * kPi / 180.0);

  survey.first = GpsTimeOfCalendar(2005, 4, 2, 1, 0, 0.0);
  GpsTime start = survey.first;
  for (const MarkPlan& plan : kMarks) {
    Occupation occupation;
    occupation.name = plan.name;
    occupation.mark =
        StatedMark({base.latitude + plan.north / kMetresPerDegree,
                    base.longitude + plan.east / metresPerDegreeEast, base.height + plan.up});
    occupation.antennaHeight = plan.antennaHeight;
    occupation.antenna = ToEcef({occupation.mark.latitude, occupation.mark.longitude,
                                 occupation.mark.height + plan.antennaHeight});
    occupation.start = start;
    occupation.end = {start.week, start.seconds + kOccupationSeconds};
    start = {start.week, occupation.end.seconds + kMoveSeconds};
    survey.occupations.push_back(occupation);
  }
  survey.last = survey.occupations.back().end;

  const Ambiguities baseAmbiguities = MakeAmbiguities(options.seed);
  const Ambiguities roverAmbiguities = MakeAmbiguities(options.seed + 1);
  Gaussian baseNoise(options.seed + 2);
  Gaussian roverNoise(options.seed + 3);
  std::vector<ObsEpoch> baseEpochs;
  std::vector<ObsEpoch> roverEpochs;
  const long count = std::lround(Seconds(survey.last, survey.first) / options.interval);
  for (long i = 0; i <= count; ++i) {
    const GpsTime t = {survey.first.week,
                       survey.first.seconds + static_cast<double>(i) * options.interval};
    baseEpochs.push_back(Observe(ephemerides, t, kBase, baseAmbiguities, baseNoise, options));
    if (options.roverGap >= 0) {
      const Occupation& gap = survey.occupations.at(static_cast<std::size_t>(options.roverGap));
      if (Seconds(t, gap.start) >= 0.0 && Seconds(t, gap.end) <= 0.0) {
        continue;
      }
    }
    roverEpochs.push_back(
        Observe(ephemerides, t, survey.RoverAntennaAt(t), roverAmbiguities, roverNoise, options));
  }

  ObsHeader header{"BASE", "SYNTHETIC",      "SYNTHETIC       NONE",
                   kBase,  options.interval, options.signalStrength};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    header.approxPosition[axis] += options.baseHeaderOffset[axis];
  }
  survey.baseObs = Rinex2ObsText(header, baseEpochs);
  header.markerName = "ROVR";
  header.approxPosition = survey.occupations.front().antenna;
  survey.roverObs = Rinex2ObsText(header, roverEpochs);
  survey.fieldBook = FieldBook(survey.occupations);
  survey.truth = Truth(kBase, survey.occupations);
  return survey;
}

void WriteSyntheticSurvey(const SyntheticSurvey& survey, const std::filesystem::path& folder) {
  const std::pair<const char*, const std::string*> files[] = {{kBaseObsName, &survey.baseObs},
                                                              {kRoverObsName, &survey.roverObs},
                                                              {kNavigationName, &survey.navigation},
                                                              {kFieldBookName, &survey.fieldBook},
                                                              {kTruthName, &survey.truth}};
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = folder / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (!file.flush()) {
      throw std::runtime_error("cannot write " + path.string());
    }
  }
}

}  // namespace orvane::gnss
