// orvane-cli: marker points from an RW5 field book, and the marked copy of a RINEX 2, 3
// or 4 observation file, without the window.

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/platform/Console.h"
#include "core/platform/Locale.h"
#include "core/platform/TextCodec.h"

#include "core/NumberText.h"
#include "solve/BasePosition.h"
#include "timeline/TimeOffset.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: orvane-cli points [--] FIELDBOOK\n"
    "       orvane-cli check [--] FIELDBOOK [OBSFILE]\n"
    "       orvane-cli mark [--only-point] [--] FIELDBOOK OBSFILE\n"
    "       orvane-cli timeline [--time-offset +H:MM] [--] FIELDBOOK OBSFILE OUTPUT.svg|.png\n"
    "       orvane-cli split [--] FIELDBOOK OBSFILE\n"
    "       orvane-cli solve [OPTIONS] [--] FIELDBOOK ROVER BASE NAV...\n"
    "       orvane-cli --help | --version\n"
    "\n"
    "  points   print every marker point (GPS occupation) of the RW5 field book\n"
    "           FIELDBOOK as a block of ten lines; each finding of the check below\n"
    "           goes to standard error as a warning\n"
    "  check    print the occupations of FIELDBOOK as a table (name, antenna height and\n"
    "           the LS record it came from, start, end, duration) and what looks wrong\n"
    "           in them: a GPS record without a time record, an occupation of zero\n"
    "           length, ending before it starts, overlapping the one before or out of\n"
    "           time order, an antenna height of 0 or above 5 m, a GPS week outside\n"
    "           1000-4000, an LS height without the HR tag in a job that has them.\n"
    "           With OBSFILE: the epochs mark puts into each occupation and whether\n"
    "           it marks it, and if not, why\n"
    "  mark     write a marked copy of the observation file OBSFILE (RINEX 2, 3 or 4)\n"
    "           beside it\n"
    "           (name_0.ext, or the next free number): each occupation of FIELDBOOK\n"
    "           opens with a new-site-occupation event and closes with a start-moving\n"
    "           event, and the header takes the field book's antenna height. Prints the\n"
    "           output path, then one line per point saying whether it was marked.\n"
    "  --only-point  keep the occupations alone: leave out every epoch outside them\n"
    "  timeline draw the occupations of FIELDBOOK against the epochs of OBSFILE into\n"
    "           the new file OUTPUT, as SVG or PNG (by its extension), coloured by\n"
    "           what mark would do with each\n"
    "    --time-offset +H:MM  the axis reads local time: GPS time plus whole or half\n"
    "                    hours from -12:00 to +14:00 (+2:00, -3:30, +5:30); an offset\n"
    "                    from GPS time, which runs ahead of UTC by the leap seconds\n"
    "  split    write one observation file per occupation of FIELDBOOK into a new folder\n"
    "           beside OBSFILE (name_points_0, or the next free number), each with the\n"
    "           point's name, position and antenna height in its header, and\n"
    "           occupations.csv listing every point. Prints the folder's path, then one\n"
    "           line per point naming its file. For RTKLIB, OPUS-style services and\n"
    "           static processing, which take one station per file.\n"
    "  solve    the coordinates of every occupied point of FIELDBOOK by RTKLIB's\n"
    "           rnx2rtkp (Debian package rtklib): ROVER and BASE are RINEX 2, 3 or 4\n"
    "           observation files, NAV one or more navigation files. Static mode solves\n"
    "           each occupation from its own epochs, kinematic mode the whole rover file\n"
    "           once, taking the epochs in each window. From the fixed epochs: the mark\n"
    "           (the field book's antenna height below the antenna, along the vertical),\n"
    "           the spread of the epochs, the ratios, and findings. Prints a table.\n"
    "    --base-position X,Y,Z  the base antenna, geocentric metres (default: the base\n"
    "                    file's APPROX POSITION XYZ raised by its ANTENNA: DELTA H)\n"
    "    --mode static|kinematic|both   (default static)\n"
    "    --elevation-mask DEG           (default 15)\n"
    "    --csv OUT.csv  --geojson OUT.geojson   also write the table as CSV, GeoJSON\n"
    "    --rnx2rtkp PATH                the engine (default: found on the PATH)\n"
    "  --       ends the options: what follows is a file name even if it starts with -\n"
    "\n"
    "File names are used exactly as given, blanks and line ends included. The copy (or\n"
    "the folder) is written under a temporary name and appears under its own name only\n"
    "when complete.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a\n"
    "wrong command line, 130 or 143 when interrupted by SIGINT or SIGTERM (nothing is\n"
    "written then).\n";

// A listing that did not reach standard output (a full disk, a closed pipe) is a failure;
// an output published all the same is named, so that the user knows it is there.
int CheckedOutput(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const std::wstring& published = orvane::cli::PublishedPath();
    orvane::cli::ReportError(
        published.empty()
            ? L"cannot write to standard output"
            : L"cannot write to standard output, but the output is complete and in place: \"" +
                  published + L"\"");
    return 1;
  }
  return status;
}

int UsageError(const std::wstring& problem) {
  const std::string line = orvane::platform::EncodeText(L"orvane-cli: " + problem + L"\n");
  std::fputs(line.c_str(), stderr);
  std::fputs(kUsage, stderr);
  return 2;
}

// The command line of solve after the command's name, or the usage error's status.
std::variant<orvane::cli::SolveOptions, int> ParseSolve(const std::vector<std::wstring>& args) {
  orvane::cli::SolveOptions options;
  std::vector<std::wstring> files;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (optionsEnded || arg.rfind(L"--", 0) != 0) {
      files.push_back(arg);
      continue;
    }
    if (arg == L"--") {
      optionsEnded = true;
      continue;
    }
    const std::vector<std::wstring> valued = {L"--base-position", L"--mode",    L"--elevation-mask",
                                              L"--csv",           L"--geojson", L"--rnx2rtkp"};
    if (std::find(valued.begin(), valued.end(), arg) == valued.end()) {
      return UsageError(L"unknown option " + arg);
    }
    if (i + 1 >= args.size()) {
      return UsageError(arg + L" needs a value");
    }
    const std::wstring& value = args[++i];
    if (arg == L"--base-position") {
      options.basePosition = orvane::solve::ParseBasePosition(value);
      if (!options.basePosition) {
        return UsageError(L"--base-position takes X,Y,Z in metres, not " + value);
      }
    } else if (arg == L"--mode") {
      if (value != L"static" && value != L"kinematic" && value != L"both") {
        return UsageError(L"--mode takes static, kinematic or both, not " + value);
      }
      options.solveStatic = value != L"kinematic";
      options.solveKinematic = value != L"static";
    } else if (arg == L"--elevation-mask") {
      const orvane::NumberPrefix<double> mask =
          orvane::ReadRealPrefix(value, orvane::ExponentLetters::E);
      if (mask.length == 0 || mask.length != value.size() || !(mask.value >= 0.0) ||
          mask.value >= 90.0) {
        return UsageError(L"--elevation-mask takes degrees from 0 to below 90, not " + value);
      }
      options.elevationMask = mask.value;
    } else if (arg == L"--csv") {
      options.csv = value;
    } else if (arg == L"--geojson") {
      options.geoJson = value;
    } else {
      options.engine = value;
    }
  }
  if (files.size() < 4) {
    return UsageError(
        L"solve takes a field book, a rover and a base observation file and at "
        L"least one navigation file");
  }
  options.fieldBook = files[0];
  options.rover = files[1];
  options.base = files[2];
  options.navigation.assign(files.begin() + 3, files.end());
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  orvane::platform::UseEnvironmentLocale();
  orvane::platform::UseBinaryStandardStreams();
  const std::vector<std::wstring> args = orvane::platform::ProgramArguments(argc, argv);
  if (args.empty()) {
    return UsageError(L"no command given");
  }
  const std::wstring& command = args[0];
  if (command == L"--help" || command == L"-h") {
    std::fputs(kUsage, stdout);
    return CheckedOutput(0);
  }
  if (command == L"--version") {
    std::printf("orvane-cli %s\n", ORVANE_VERSION);
    return CheckedOutput(0);
  }
  const std::vector<std::wstring> commands = {L"points", L"check",    L"mark",
                                              L"split",  L"timeline", L"solve"};
  if (std::find(commands.begin(), commands.end(), command) == commands.end()) {
    return UsageError(L"unknown command " + command);
  }
  if (command == L"solve") {
    const auto parsed = ParseSolve(args);
    if (const int* status = std::get_if<int>(&parsed)) {
      return *status;
    }
    return CheckedOutput(orvane::cli::SolvePoints(std::get<orvane::cli::SolveOptions>(parsed)));
  }
  std::vector<std::wstring> files;
  bool onlyPoint = false;
  int timeOffset = 0;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (optionsEnded) {
      files.push_back(args[i]);
    } else if (args[i] == L"--") {
      optionsEnded = true;
    } else if (args[i] == L"--only-point" && command == L"mark") {
      onlyPoint = true;
    } else if (args[i] == L"--time-offset" && command == L"timeline") {
      if (i + 1 >= args.size()) {
        return UsageError(L"--time-offset needs a value such as +2:00");
      }
      const std::optional<int> offset = orvane::timeline::ParseTimeOffset(args[++i]);
      if (!offset) {
        return UsageError(
            L"--time-offset takes whole or half hours from -12:00 to +14:00 "
            L"(such as +2:00 or -3:30), not \"" +
            args[i] + L"\"");
      }
      timeOffset = *offset;
    } else if (args[i].rfind(L"--", 0) == 0) {
      return UsageError(L"unknown option " + args[i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (command == L"points") {
    if (files.size() != 1) {
      return UsageError(L"points takes one field book");
    }
    return CheckedOutput(orvane::cli::PrintPoints(files[0]));
  }
  if (command == L"check") {
    if (files.size() != 1 && files.size() != 2) {
      return UsageError(L"check takes a field book and an optional observation file");
    }
    return CheckedOutput(orvane::cli::CheckFieldBook(
        files[0], files.size() == 2 ? files[1] : std::wstring()));
  }
  if (command == L"timeline") {
    if (files.size() != 3) {
      return UsageError(L"timeline takes a field book, an observation file and an output file");
    }
    const std::wstring& output = files[2];
    if (!orvane::cli::HasExtension(output, L".svg") && !orvane::cli::HasExtension(output, L".png")) {
      return UsageError(L"the timeline's output file must end in .svg or .png");
    }
    return CheckedOutput(orvane::cli::DrawTimeline(files[0], files[1], output, timeOffset));
  }
  if (files.size() != 2) {
    return UsageError(command + L" takes a field book and an observation file");
  }
  if (command == L"split") {
    return CheckedOutput(orvane::cli::SplitObservationFile(files[0], files[1]));
  }
  return CheckedOutput(orvane::cli::MarkObservationFile(files[0], files[1], onlyPoint));
}
