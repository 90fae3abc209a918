#pragma once
// GPS broadcast ephemerides read from a RINEX 2 navigation file, and the satellite
// position and clock they give, computed as RTKLIB computes them (its constants, its
// Kepler iteration, its relativistic clock term), so that observations made from them
// agree with RTKLIB's model to far below a millimetre.
//
// Times are GPS seconds counted from the start of one reference GPS week (GpsTime);
// within a few weeks of it a double keeps them to 1e-10 s.

#include <array>
#include <filesystem>
#include <vector>

namespace orvane::gnss {

inline constexpr double kSpeedOfLight = 299792458.0;       // m/s
inline constexpr double kEarthRotation = 7.2921151467e-5;  // rad/s, WGS 84 as RTKLIB uses it
inline constexpr double kGpsL1Frequency = 1575.42e6;       // Hz
inline constexpr double kGpsL2Frequency = 1227.60e6;       // Hz
inline constexpr double kSecondsPerWeek = 604800.0;

using Vector3 = std::array<double, 3>;

// GPS seconds since the start of a reference week.
struct GpsTime {
  int week = 0;          // the reference GPS week (no roll-over)
  double seconds = 0.0;  // since its start; may exceed a week or be negative
};

// One broadcast ephemeris, in the units of the navigation file (seconds, metres,
// radians, radians per second); times as seconds of their own GPS week.
struct GpsEphemeris {
  int prn = 0;
  int week = 0;      // GPS week of toe (BROADCAST ORBIT 5)
  double toc = 0.0;  // clock reference time, seconds of week
  double af0 = 0.0, af1 = 0.0, af2 = 0.0;
  double iode = 0.0, crs = 0.0, deltaN = 0.0, m0 = 0.0;
  double cuc = 0.0, e = 0.0, cus = 0.0, sqrtA = 0.0;
  double toe = 0.0, cic = 0.0, omega0 = 0.0, cis = 0.0;
  double i0 = 0.0, crc = 0.0, omega = 0.0, omegaDot = 0.0;
  double iDot = 0.0;
  double health = 0.0;  // 0: healthy
};

// The ephemerides of the GPS navigation file at path, in file order. Throws
// std::runtime_error naming the file when it cannot be read or a record is cut short.
std::vector<GpsEphemeris> ReadGpsNavigation(const std::filesystem::path& path);

// Satellite position (ECEF at the time given, metres) and clock offset (seconds,
// relativistic term included) at GPS time t.
struct SatelliteState {
  Vector3 position{};
  double clock = 0.0;
};
SatelliteState EvaluateEphemeris(const GpsEphemeris& ephemeris, GpsTime t);

// The healthy ephemeris of satellite prn whose toe lies nearest to t and within two
// hours of it (RTKLIB's choice), or nullptr.
const GpsEphemeris* SelectEphemeris(const std::vector<GpsEphemeris>& ephemerides, int prn,
                                    GpsTime t);

// The geometric range in metres from a satellite at satellite to a receiver at receiver
// (ECEF), with the Earth-rotation (Sagnac) term of RTKLIB's geodist.
double GeometricRange(const Vector3& satellite, const Vector3& receiver);

// GPS week and seconds of the week of a calendar date and time in GPS time.
GpsTime GpsTimeOfCalendar(int year, int month, int day, int hour, int minute, double second);

// The calendar date and time (GPS time) of t.
struct CalendarTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
};
CalendarTime CalendarOfGpsTime(GpsTime t);

}  // namespace orvane::gnss
