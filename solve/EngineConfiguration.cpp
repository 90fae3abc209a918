#include "solve/EngineConfiguration.h"

#include "core/NumberText.h"
#include "core/platform/TextCodec.h"

namespace orvane::solve {
namespace {

std::string Number(double value, int decimals) {
  return platform::EncodeUtf8(FormatFixed(value, decimals));
}

void Option(std::string& text, std::string_view name, const std::string& value) {
  std::string line(name);
  line.resize(19, ' ');
  text += line + "=" + value + "\n";
}

}  // namespace

std::string EngineConfiguration(const EngineSettings& settings) {
  std::string text = "# rnx2rtkp options written by orvane-cli solve\n";
  Option(text, "pos1-posmode", settings.mode == SolveMode::Static ? "static" : "kinematic");
  Option(text, "pos1-frequency", "l1+2");
  Option(text, "pos1-soltype", "forward");
  Option(text, "pos1-elmask", Number(settings.elevationMask, 1));
  Option(text, "pos1-navsys", "61");  // GPS, GLONASS, Galileo, QZSS, BeiDou
  Option(text, "pos2-armode", "continuous");
  // GLONASS carrier phases of two receiver makes differ by inter-channel biases that
  // RTKLIB cannot know: their ambiguities are left float.
  Option(text, "pos2-gloarmode", "off");
  Option(text, "pos2-arthres", "3");
  // RTKLIB maps the hydrostatic delay it always subtracts at the position it linearises
  // about; a second pass takes that from the relative solution instead of the single-point
  // one (metres off), without which kinematic heights come out about 1 cm low.
  Option(text, "pos2-niter", "2");
  Option(text, "ant1-anttype", "");
  Option(text, "ant1-antdele", "0");
  Option(text, "ant1-antdeln", "0");
  Option(text, "ant1-antdelu", "0");
  Option(text, "ant2-postype", "xyz");
  Option(text, "ant2-pos1", Number(settings.baseAntenna[0], 4));
  Option(text, "ant2-pos2", Number(settings.baseAntenna[1], 4));
  Option(text, "ant2-pos3", Number(settings.baseAntenna[2], 4));
  Option(text, "ant2-anttype", "");
  Option(text, "ant2-antdele", "0");
  Option(text, "ant2-antdeln", "0");
  Option(text, "ant2-antdelu", "0");
  Option(text, "out-solformat", "xyz");
  Option(text, "out-outhead", "on");
  Option(text, "out-timesys", "gpst");
  Option(text, "out-timeform", "hms");
  Option(text, "out-timendec", "3");
  return text;
}

}  // namespace orvane::solve
