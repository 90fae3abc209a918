// orvane-synth: writes the synthetic survey of SyntheticSurvey.h into a folder: base and
// rover RINEX 2.11 observation files, the navigation file, the rover's RW5 field book
// and truth.csv.
//
//   orvane-synth FOLDER [--interval S] [--seed N] [--gap K] [--base-offset DX,DY,DZ]
//                [--code-noise M] [--phase-noise M] [--signal-strength] [--nav FILE]

#include "tests/support/gnss/SyntheticSurvey.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: orvane-synth FOLDER [--interval S] [--seed N] [--gap K] [--base-offset DX,DY,DZ]\n"
    "                    [--code-noise M] [--phase-noise M] [--signal-strength] [--nav FILE]\n";

orvane::gnss::Vector3 ReadVector(const std::string& text) {
  orvane::gnss::Vector3 vector{};
  std::istringstream fields(text);
  char comma = 0;
  if (!(fields >> vector[0] >> comma >> vector[1] >> comma >> vector[2])) {
    throw std::invalid_argument("--base-offset takes DX,DY,DZ in metres, not " + text);
  }
  return vector;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    orvane::gnss::SurveyOptions options;
    std::filesystem::path navigation = ORVANE_SYNTH_NAVIGATION;
    std::filesystem::path folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      const auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) {
          throw std::invalid_argument(arg + " needs a value");
        }
        return args[++i];
      };
      if (arg == "--interval") {
        options.interval = std::stod(value());
      } else if (arg == "--seed") {
        options.seed = static_cast<std::uint32_t>(std::stoul(value()));
      } else if (arg == "--gap") {
        options.roverGap = std::stoi(value());
      } else if (arg == "--base-offset") {
        options.baseHeaderOffset = ReadVector(value());
      } else if (arg == "--code-noise") {
        options.codeNoise = std::stod(value());
      } else if (arg == "--phase-noise") {
        options.phaseNoise = std::stod(value());
      } else if (arg == "--signal-strength") {
        options.signalStrength = true;
      } else if (arg == "--nav") {
        navigation = value();
      } else if (folder.empty() && !arg.starts_with("--")) {
        folder = arg;
      } else {
        throw std::invalid_argument("unknown argument " + arg);
      }
    }
    if (folder.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    if (options.roverGap < -1 || options.roverGap > 2 || !(options.interval > 0.0) ||
        60.0 / options.interval != static_cast<double>(static_cast<int>(60.0 / options.interval))) {
      throw std::invalid_argument("--gap takes 0, 1 or 2 and --interval a divisor of 60 s");
    }
    const orvane::gnss::SyntheticSurvey survey =
        orvane::gnss::MakeSyntheticSurvey(navigation, options);
    std::filesystem::create_directories(folder);
    orvane::gnss::WriteSyntheticSurvey(survey, folder);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvane-synth: %s\n", error.what());
    return 1;
  }
}
