#include "tests/support/gnss/Rinex2ObsWriter.h"

#include <cstdio>
#include <string_view>

namespace orvane::gnss {
namespace {

// A header line: contents padded to 60 columns, then the label padded to 80.
void HeaderLine(std::string& text, std::string_view contents, std::string_view label) {
  std::string line(contents.substr(0, 60));
  line.resize(60, ' ');
  line += label;
  line.resize(80, ' ');
  text += line;
  text += '\n';
}

// value right-aligned in width columns with decimals decimals.
std::string Fixed(double value, int width, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

std::string Integer(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

// text left-aligned in width columns.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string TimeLine(GpsTime t) {
  const CalendarTime c = CalendarOfGpsTime(t);
  return Integer(c.year, 6) + Integer(c.month, 6) + Integer(c.day, 6) + Integer(c.hour, 6) +
         Integer(c.minute, 6) + Fixed(c.second, 13, 7) + "     GPS";
}

void AppendEpoch(std::string& text, const ObsEpoch& epoch, bool signalStrength) {
  const CalendarTime c = CalendarOfGpsTime(epoch.time);
  char year[4];
  std::snprintf(year, sizeof year, "%02d", c.year % 100);
  text += std::string(" ") + year + Integer(c.month, 3) + Integer(c.day, 3) + Integer(c.hour, 3) +
          Integer(c.minute, 3) + Fixed(c.second, 11, 7) + "  0" +
          Integer(static_cast<int>(epoch.satellites.size()), 3);
  for (std::size_t i = 0; i < epoch.satellites.size(); ++i) {
    if (i > 0 && i % 12 == 0) {
      text += "\n                                ";
    }
    text += "G" + Integer(epoch.satellites[i].prn, 2);
  }
  text += '\n';
  for (const SatelliteObs& sat : epoch.satellites) {
    const double all[] = {sat.c1, sat.p2, sat.l1, sat.l2, sat.s1, sat.s2};
    const std::size_t count = signalStrength ? 6 : 4;
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
      line += Fixed(all[i], 14, 3) + "  ";
      if (i % 5 == 4 || i + 1 == count) {  // five observations to a line
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
        line.clear();
      }
    }
  }
}

}  // namespace

std::string Rinex2ObsText(const ObsHeader& header, const std::vector<ObsEpoch>& epochs) {
  std::string text;
  HeaderLine(text, "     2.11           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE");
  HeaderLine(text, "orvane-synth        Orvane tests        20050402 000000 GPS",
             "PGM / RUN BY / DATE");
  HeaderLine(text, "Synthetic: broadcast orbits, receiver clock 0,", "COMMENT");
  HeaderLine(text, "no ionosphere, hydrostatic troposphere only (RTKLIB's)", "COMMENT");
  HeaderLine(text, header.markerName, "MARKER NAME");
  HeaderLine(text, "Orvane tests        Orvane", "OBSERVER / AGENCY");
  HeaderLine(text, Padded("1", 20) + Padded(header.receiverType, 20) + "1.0",
             "REC # / TYPE / VERS");
  HeaderLine(text, Padded("1", 20) + header.antennaType, "ANT # / TYPE");
  HeaderLine(text,
             Fixed(header.approxPosition[0], 14, 4) + Fixed(header.approxPosition[1], 14, 4) +
                 Fixed(header.approxPosition[2], 14, 4),
             "APPROX POSITION XYZ");
  HeaderLine(text, Fixed(0.0, 14, 4) + Fixed(0.0, 14, 4) + Fixed(0.0, 14, 4),
             "ANTENNA: DELTA H/E/N");
  HeaderLine(text, "     1     1", "WAVELENGTH FACT L1/2");
  HeaderLine(text,
             header.signalStrength ? "     6    C1    P2    L1    L2    S1    S2"
                                   : "     4    C1    P2    L1    L2",
             "# / TYPES OF OBSERV");
  HeaderLine(text, Fixed(header.interval, 10, 3), "INTERVAL");
  HeaderLine(text, TimeLine(epochs.front().time), "TIME OF FIRST OBS");
  HeaderLine(text, TimeLine(epochs.back().time), "TIME OF LAST OBS");
  HeaderLine(text, "", "END OF HEADER");
  for (const ObsEpoch& epoch : epochs) {
    AppendEpoch(text, epoch, header.signalStrength);
  }
  return text;
}

}  // namespace orvane::gnss
