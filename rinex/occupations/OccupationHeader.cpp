#include "rinex/occupations/OccupationHeader.h"

#include "core/GpsTime.h"
#include "core/NumberText.h"
#include "core/platform/AsciiText.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsLines.h"
#include "rinex/format/ObsRecords.h"


namespace orvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLabelColumn = 60;   // the label starts after column 60
constexpr std::size_t kLabelWidth = 20;

constexpr std::wstring_view kMarkerName = L"MARKER NAME";
constexpr std::wstring_view kApproxPosition = L"APPROX POSITION XYZ";
constexpr std::wstring_view kAntennaDelta = L"ANTENNA: DELTA H/E/N";
constexpr std::wstring_view kTimeOfFirstObs = L"TIME OF FIRST OBS";
constexpr std::wstring_view kTimeOfLastObs = L"TIME OF LAST OBS";

// The label of text is name: name in any ASCII case, then blanks and line ends only.
bool LabelIs(std::wstring_view text, std::wstring_view name) {
  std::wstring_view label = HeaderLabel(text);
  const std::size_t end = label.find_last_not_of(L" \r\n");
  label = label.substr(0, end == std::wstring_view::npos ? 0 : end + 1);
  return LabelEquals(label, name);
}

// text padded with blanks to width characters.
std::wstring Padded(std::wstring text, std::size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), L' ');
  }
  return text;
}

// A number formatted for a field of width characters; "*" in every column when it
// does not fit.
std::wstring Field(std::wstring formatted, std::size_t width) {
  return formatted.size() <= width ? formatted : std::wstring(width, L'*');
}

// contents in columns 1-60, the label in 61-80, CR LF.
std::string Record(std::wstring contents, std::wstring_view label) {
  return ToAnsi(Padded(std::move(contents), kLabelColumn) +
                Padded(std::wstring(label), kLabelWidth)) +
         std::string(kLineEnd);
}

std::wstring ThreeValues(double a, double b, double c) {
  return FormatFixed(a, 4, 14) + FormatFixed(b, 4, 14) + FormatFixed(c, 4, 14);
}

std::string MarkerNameRecord(const GPSMarkerPoint& point) {
  return Record(WithoutLineEnds(point.name).substr(0, kLabelColumn), kMarkerName);
}

std::string ApproxPositionRecord(const GPSMarkerPoint& point) {
  return Record(ThreeValues(point.x, point.y, point.z), kApproxPosition);
}

// inputText: the input's record, for its time system in columns 49-51.
std::string TimeRecord(const EpochTime& epoch, std::wstring_view inputText,
                       std::wstring_view label) {
  std::wstring timeSystem =
      inputText.size() > 48 ? std::wstring(inputText.substr(48, 3)) : std::wstring();
  timeSystem = Padded(WithoutLineEnds(timeSystem), 3);
  const std::int32_t fields[] = {static_cast<std::int32_t>(FullYear(epoch)), epoch.month, epoch.day,
                                 epoch.hour, epoch.minute};
  std::wstring contents;
  for (const std::int32_t field : fields) {
    contents += Field(FormatInteger(field, 6), 6);
  }
  contents += Field(FormatFixed(epoch.second, 7, 13), 13);
  contents += L"     " + timeSystem;
  return Record(std::move(contents), label);
}

}  // namespace

EpochTime WithFourDigitYear(EpochTime time) {
  time.year = static_cast<std::int32_t>(FullYear(time));
  return time;
}

std::string OccupationHeader(std::string_view inputHeader, const GPSMarkerPoint& point,
                             const EpochTime& firstEpoch, const EpochTime& lastEpoch) {
  std::string header;
  bool hasName = false;
  bool hasPosition = false;
  bool hasAntenna = false;
  bool hasLastObs = false;
  std::wstring firstObsText;  // for the time system of an added TIME OF LAST OBS
  while (!inputHeader.empty()) {
    const std::size_t feed = inputHeader.find('\n');
    const std::size_t length = feed == std::string_view::npos ? inputHeader.size() : feed + 1;
    const std::string_view line = inputHeader.substr(0, length);
    inputHeader.remove_prefix(length);

    const std::wstring text = platform::DecodeText(line);
    if (LabelIs(text, kMarkerName)) {
      header += MarkerNameRecord(point);
      hasName = true;
    } else if (LabelIs(text, kApproxPosition)) {
      header += ApproxPositionRecord(point);
      hasPosition = true;
    } else if (LabelIs(text, kAntennaDelta)) {
      header += HeaderAntennaRecord(point.antennaHeight);
      hasAntenna = true;
    } else if (LabelIs(text, kTimeOfFirstObs)) {
      header += TimeRecord(firstEpoch, text, kTimeOfFirstObs);
      firstObsText = text;
    } else if (LabelIs(text, kTimeOfLastObs)) {
      header += TimeRecord(lastEpoch, text, kTimeOfLastObs);
      hasLastObs = true;
    } else {
      if (IsEndOfHeaderLabel(HeaderLabel(text))) {
        header += hasName ? "" : MarkerNameRecord(point);
        header += hasPosition ? "" : ApproxPositionRecord(point);
        header += hasAntenna ? "" : HeaderAntennaRecord(point.antennaHeight);
        header += hasLastObs ? "" : TimeRecord(lastEpoch, firstObsText, kTimeOfLastObs);
      }
      header += line;
    }
  }
  return header;
}

}  // namespace orvane
