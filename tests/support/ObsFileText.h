#pragma once
// RINEX 2.11 observation files made up for tests: a minimal header, then epochs with as
// many satellites as asked, each with one observation line.

#include "core/GPSMarkerPoint.h"

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::test {

struct ObsEpoch {
  EpochTime time;  // year: two digits
  int satellites = 8;  // 1 to 12
  char flag = '0';
};

inline std::string ObsFileText(const std::vector<ObsEpoch>& epochs) {
  std::string text =
      "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
      "TEST                                                        MARKER NAME         \n"
      "        0.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n"
      "     1    C1                                                # / TYPES OF OBSERV \n"
      "                                                            END OF HEADER       \n";
  for (const ObsEpoch& epoch : epochs) {
    char line[96];
    std::snprintf(line, sizeof line, " %02d %2d %2d %2d %2d %10.7f  %c%3d", epoch.time.year,
                  epoch.time.month, epoch.time.day, epoch.time.hour, epoch.time.minute,
                  epoch.time.second, epoch.flag, epoch.satellites);
    text += line;
    for (int i = 1; i <= epoch.satellites; ++i) {
      std::snprintf(line, sizeof line, "G%02d", i);
      text += line;
    }
    text += '\n';
    for (int i = 0; i < epoch.satellites; ++i) {
      text += "  22518941.876\n";
    }
  }
  return text;
}

// Epochs every intervalSeconds on 2024-05-14 from fromMinute to toMinute after 14:00
// (both included), leaving out those strictly inside the pauses (minute ranges).
inline std::vector<ObsEpoch> AfternoonEpochs(int fromMinute, int toMinute, int intervalSeconds,
                                            const std::vector<std::pair<int, int>>& pauses = {},
                                            int satellites = 8) {
  std::vector<ObsEpoch> epochs;
  for (int second = fromMinute * 60; second <= toMinute * 60; second += intervalSeconds) {
    bool paused = false;
    for (const auto& [from, to] : pauses) {
      paused = paused || (second > from * 60 && second < to * 60);
    }
    if (!paused) {
      epochs.push_back({{24, 5, 14, 14 + second / 3600, second / 60 % 60, second % 60 * 1.0},
                        satellites});
    }
  }
  return epochs;
}

}  // namespace orvane::test
