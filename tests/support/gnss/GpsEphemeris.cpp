#include "tests/support/gnss/GpsEphemeris.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace orvane::gnss {
namespace {

constexpr double kGravitationalConstant = 3.9860050e14;  // m^3/s^2, RTKLIB's MU_GPS
constexpr double kKeplerTolerance = 1e-13;
constexpr int kKeplerIterations = 30;
constexpr double kMaxAgeOfEphemeris = 7200.0;  // s

// Seconds from b to a.
double Difference(GpsTime a, GpsTime b) {
  return (a.week - b.week) * kSecondsPerWeek + (a.seconds - b.seconds);
}

// The number of the fixed-width field at [start, start + width) of line, Fortran "D"
// exponents read as "E"; 0 for a blank field.
double Field(const std::string& line, std::size_t start, std::size_t width) {
  if (start >= line.size()) {
    return 0.0;
  }
  std::string text = line.substr(start, width);
  for (char& c : text) {
    if (c == 'D' || c == 'd') {
      c = 'E';
    }
  }
  return text.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(text);
}

// The four values of a BROADCAST ORBIT line (3X,4D19.12).
std::array<double, 4> OrbitLine(const std::string& line) {
  return {Field(line, 3, 19), Field(line, 22, 19), Field(line, 41, 19), Field(line, 60, 19)};
}

long DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil: days since 1970-01-01 of a proleptic Gregorian date.
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Howard Hinnant's civil_from_days: the date of days since 1970-01-01.
void CivilFromDays(long days, int& year, int& month, int& day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shifted = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

CalendarTime CalendarOfGpsTime(GpsTime t) {
  const double wholeDays = std::floor(t.seconds / 86400.0);
  const double secondOfDay = t.seconds - wholeDays * 86400.0;
  const long days = 7L * t.week + static_cast<long>(wholeDays);
  CalendarTime calendar;
  CivilFromDays(days + DaysFromCivil(1980, 1, 6), calendar.year, calendar.month, calendar.day);
  calendar.hour = static_cast<int>(secondOfDay / 3600.0);
  calendar.minute = static_cast<int>((secondOfDay - calendar.hour * 3600.0) / 60.0);
  calendar.second = secondOfDay - calendar.hour * 3600.0 - calendar.minute * 60.0;
  return calendar;
}

GpsTime GpsTimeOfCalendar(int year, int month, int day, int hour, int minute, double second) {
  const long days = DaysFromCivil(year, month, day) - DaysFromCivil(1980, 1, 6);
  return {static_cast<int>(days / 7),
          static_cast<double>(days % 7) * 86400.0 + hour * 3600.0 + minute * 60.0 + second};
}

std::vector<GpsEphemeris> ReadGpsNavigation(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot open the navigation file " + path.string());
  }
  std::string line;
  while (std::getline(file, line) && line.find("END OF HEADER") == std::string::npos) {
  }
  std::vector<GpsEphemeris> ephemerides;
  while (std::getline(file, line)) {
    if (line.find_first_not_of(" \r") == std::string::npos) {
      continue;
    }
    GpsEphemeris eph;
    eph.prn = static_cast<int>(Field(line, 0, 2));
    const int year = static_cast<int>(Field(line, 3, 2));
    const GpsTime toc =
        GpsTimeOfCalendar(year < 80 ? 2000 + year : 1900 + year,
                          static_cast<int>(Field(line, 6, 2)), static_cast<int>(Field(line, 9, 2)),
                          static_cast<int>(Field(line, 12, 2)),
                          static_cast<int>(Field(line, 15, 2)), Field(line, 17, 5));
    eph.af0 = Field(line, 22, 19);
    eph.af1 = Field(line, 41, 19);
    eph.af2 = Field(line, 60, 19);
    std::array<std::array<double, 4>, 7> orbit{};
    for (std::array<double, 4>& values : orbit) {
      if (!std::getline(file, line)) {
        throw std::runtime_error("the navigation file " + path.string() +
                                 " ends inside the record of G" + std::to_string(eph.prn));
      }
      values = OrbitLine(line);
    }
    eph.iode = orbit[0][0], eph.crs = orbit[0][1], eph.deltaN = orbit[0][2], eph.m0 = orbit[0][3];
    eph.cuc = orbit[1][0], eph.e = orbit[1][1], eph.cus = orbit[1][2], eph.sqrtA = orbit[1][3];
    eph.toe = orbit[2][0], eph.cic = orbit[2][1], eph.omega0 = orbit[2][2], eph.cis = orbit[2][3];
    eph.i0 = orbit[3][0], eph.crc = orbit[3][1], eph.omega = orbit[3][2];
    eph.omegaDot = orbit[3][3];
    eph.iDot = orbit[4][0];
    eph.week = static_cast<int>(orbit[4][2]);
    eph.health = orbit[5][1];
    eph.toc = toc.seconds + (toc.week - eph.week) * kSecondsPerWeek;  // in toe's week
    ephemerides.push_back(eph);
  }
  return ephemerides;
}

SatelliteState EvaluateEphemeris(const GpsEphemeris& eph, GpsTime t) {
  const double a = eph.sqrtA * eph.sqrtA;
  double tk = Difference(t, {eph.week, eph.toe});
  const double meanAnomaly =
      eph.m0 + (std::sqrt(kGravitationalConstant / (a * a * a)) + eph.deltaN) * tk;
  double anomaly = meanAnomaly;
  double previous = 0.0;
  for (int n = 0; std::abs(anomaly - previous) > kKeplerTolerance && n < kKeplerIterations; ++n) {
    previous = anomaly;
    anomaly -=
        (anomaly - eph.e * std::sin(anomaly) - meanAnomaly) / (1.0 - eph.e * std::cos(anomaly));
  }
  const double sinE = std::sin(anomaly);
  const double cosE = std::cos(anomaly);
  double u = std::atan2(std::sqrt(1.0 - eph.e * eph.e) * sinE, cosE - eph.e) + eph.omega;
  double r = a * (1.0 - eph.e * cosE);
  double inclination = eph.i0 + eph.iDot * tk;
  const double sin2u = std::sin(2.0 * u);
  const double cos2u = std::cos(2.0 * u);
  u += eph.cus * sin2u + eph.cuc * cos2u;
  r += eph.crs * sin2u + eph.crc * cos2u;
  inclination += eph.cis * sin2u + eph.cic * cos2u;
  const double x = r * std::cos(u);
  const double y = r * std::sin(u);
  const double cosI = std::cos(inclination);
  const double node = eph.omega0 + (eph.omegaDot - kEarthRotation) * tk - kEarthRotation * eph.toe;
  const double sinO = std::sin(node);
  const double cosO = std::cos(node);

  SatelliteState state;
  state.position = {x * cosO - y * cosI * sinO, x * sinO + y * cosI * cosO,
                    y * std::sin(inclination)};
  tk = Difference(t, {eph.week, eph.toc});
  state.clock =
      eph.af0 + eph.af1 * tk + eph.af2 * tk * tk -
      2.0 * std::sqrt(kGravitationalConstant * a) * eph.e * sinE / (kSpeedOfLight * kSpeedOfLight);
  return state;
}

const GpsEphemeris* SelectEphemeris(const std::vector<GpsEphemeris>& ephemerides, int prn,
                                    GpsTime t) {
  const GpsEphemeris* best = nullptr;
  double bestAge = kMaxAgeOfEphemeris;
  for (const GpsEphemeris& eph : ephemerides) {
    const double age = std::abs(Difference(t, {eph.week, eph.toe}));
    if (eph.prn == prn && age <= bestAge) {
      best = &eph;
      bestAge = age;
    }
  }
  return best != nullptr && best->health == 0.0 ? best : nullptr;
}

double GeometricRange(const Vector3& satellite, const Vector3& receiver) {
  const double dx = satellite[0] - receiver[0];
  const double dy = satellite[1] - receiver[1];
  const double dz = satellite[2] - receiver[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz) +
         kEarthRotation * (satellite[0] * receiver[1] - satellite[1] * receiver[0]) / kSpeedOfLight;
}

}  // namespace orvane::gnss
