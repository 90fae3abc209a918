#include "core/AntennaNote.h"

#include "core/platform/AsciiText.h"
#include "core/NumberText.h"

#include <cmath>

namespace orvane {

// Views of literals without a wcslen at run time: every note line is tested.
using namespace std::string_view_literals;

namespace {

constexpr double kInternationalFoot = 0.3048;
constexpr double kUsSurveyFoot = 1200.0 / 3937.0;
constexpr double kSameHeight = 0.0005;  // metres: HR and the notes agree to their rounding

// A view of text that is read from its start.
class Cursor {
public:
  explicit Cursor(std::wstring_view text) : text_(text) {}

  void SkipSpaces() {
    while (!text_.empty() && IsAsciiWhiteSpace(text_.front())) {
      text_.remove_prefix(1);
    }
  }

  // Consumes word (ASCII case ignored) after any spaces; false, consuming nothing, if the
  // text does not go on with it.
  bool Take(std::wstring_view word) {
    Cursor copy = *this;
    copy.SkipSpaces();
    if (copy.text_.size() < word.size() ||
        !EqualsIgnoringAsciiCase(copy.text_.substr(0, word.size()), word)) {
      return false;
    }
    text_ = copy.text_.substr(word.size());
    return true;
  }

  // The text up to the next comma (or the end), consumed with the comma.
  std::wstring_view TakeField() {
    const std::size_t comma = text_.find(L',');
    const std::wstring_view field = text_.substr(0, comma);
    text_.remove_prefix(comma == std::wstring_view::npos ? text_.size() : comma + 1);
    return field;
  }

  std::wstring_view Rest() const { return text_; }

private:
  std::wstring_view text_;
};

std::wstring_view Trimmed(std::wstring_view text) {
  while (!text.empty() && IsAsciiWhiteSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsAsciiWhiteSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The length in metres of a number with an optional unit after it ("0.0730m", "2.0000 m",
// "5.9055"); nothing when there is no number or the unit is not known.
std::optional<double> ReadLength(std::wstring_view text, double jobUnitInMetres) {
  const NumberPrefix<double> number = ReadRealPrefix(text, ExponentLetters::E);
  if (number.length == 0 || !std::isfinite(number.value)) {
    return std::nullopt;
  }
  const std::wstring_view unit = Trimmed(text.substr(number.length));
  const double jobFoot = jobUnitInMetres == 1.0 ? kInternationalFoot : jobUnitInMetres;
  struct Unit {
    std::wstring_view name;
    double metres;
  };
  const Unit units[] = {{L"", jobUnitInMetres},  {L"m", 1.0},
                        {L"ft", jobFoot},        {L"ift", kInternationalFoot},
                        {L"sft", kUsSurveyFoot}, {L"usft", kUsSurveyFoot}};
  for (const Unit& known : units) {
    if (EqualsIgnoringAsciiCase(unit, known.name)) {
      return number.value * known.metres;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<EnteredHeightNote> ReadEnteredHeightNote(std::wstring_view line,
                                                       double jobUnitInMetres,
                                                       std::uint32_t lineNumber) {
  Cursor cursor(line);
  if (!cursor.Take(L"--"sv) || !cursor.Take(L"Entered"sv)) {
    return std::nullopt;
  }
  EnteredHeightNote note;
  note.line = lineNumber;
  note.base = cursor.Take(L"Base"sv);
  if (!note.base) {
    cursor.Take(L"Rover"sv);
  }
  if (!cursor.Take(L"HR:"sv)) {
    return std::nullopt;
  }
  const std::optional<double> height = ReadLength(cursor.TakeField(), jobUnitInMetres);
  const std::wstring_view measure = Trimmed(cursor.TakeField());
  if (!height) {
    return std::nullopt;
  }
  note.height = *height;
  if (EqualsIgnoringAsciiCase(measure, L"Vertical")) {
    note.measure = HeightMeasure::Vertical;
  } else if (EqualsIgnoringAsciiCase(measure, L"Slant")) {
    note.measure = HeightMeasure::Slant;
  } else {
    return std::nullopt;
  }
  return note;
}

std::optional<AntennaTypeNote> ReadAntennaTypeNote(std::wstring_view line, double jobUnitInMetres,
                                                   std::uint32_t lineNumber) {
  Cursor cursor(line);
  if (!cursor.Take(L"--"sv) || !cursor.Take(L"Antenna"sv) || !cursor.Take(L"Type:"sv) ||
      !cursor.Take(L"["sv)) {
    return std::nullopt;
  }
  const std::wstring_view rest = cursor.Rest();
  const std::size_t close = rest.find(L']');
  if (close == std::wstring_view::npos) {
    return std::nullopt;
  }
  AntennaTypeNote note;
  note.line = lineNumber;
  note.type = rest.substr(0, close);
  Cursor fields(rest.substr(close + 1));
  fields.TakeField();  // what follows the bracket, up to the first comma
  struct Tagged {
    std::wstring_view tag;
    double& value;
  };
  const Tagged tags[] = {{L"SHMP", note.slantMeasurePointOffset},
                         {L"RA", note.radius},
                         {L"L1", note.l1Offset},
                         {L"L2", note.l2Offset}};
  for (std::wstring_view field = fields.TakeField(); !field.empty() && !field.starts_with(L"--"sv);
       field = fields.TakeField()) {
    for (const Tagged& tagged : tags) {
      if (field.size() > tagged.tag.size() &&
          EqualsIgnoringAsciiCase(field.substr(0, tagged.tag.size()), tagged.tag)) {
        tagged.value = ReadLength(field.substr(tagged.tag.size()), jobUnitInMetres).value_or(0.0);
        break;
      }
    }
  }
  return note;
}

void AntennaNoteTracker::Read(std::wstring_view line, std::uint32_t lineNumber,
                              double jobUnitInMetres) {
  if (!line.starts_with(L"--"sv)) {
    if (EqualsIgnoringAsciiCase(line.substr(0, line.find(L',')), L"BP")) {
      baseSetup_ = false;
    }
    return;
  }
  if (std::optional<EnteredHeightNote> entered =
          ReadEnteredHeightNote(line, jobUnitInMetres, lineNumber)) {
    baseSetup_ = entered->base;
    if (!entered->base) {
      entered_ = entered;
    }
  } else if (std::optional<AntennaTypeNote> antenna =
                 ReadAntennaTypeNote(line, jobUnitInMetres, lineNumber)) {
    if (!baseSetup_) {
      antenna_ = std::move(antenna);
    }
  }
}

AntennaNote AntennaNoteTracker::TakeForSetup() {
  AntennaNote note{entered_, antenna_};
  entered_.reset();
  baseSetup_ = false;
  return note;
}

L1Height HeightOfL1PhaseCentre(const GPSMarkerPoint& point, const AntennaNote& note) {
  const double recorded = point.antennaHeight;
  // The findings go into the point's row, which names it.
  const std::wstring unknown = L"phase-centre offset unknown: ";
  if (!note.entered && !note.antenna) {
    return {recorded, L1HeightSource::OffsetUnknown,
            unknown + L"no antenna notes for its setup; HR taken as recorded"};
  }
  if (!note.antenna) {
    return {recorded, L1HeightSource::OffsetUnknown,
            unknown + L"its setup's notes name no antenna type; HR taken as recorded"};
  }
  if (!note.entered) {
    return {recorded, L1HeightSource::OffsetUnknown,
            unknown +
                L"its setup's notes give no entered height, so whether HR holds the L1 "
                L"offset is not known; HR taken as recorded"};
  }
  const EnteredHeightNote& entered = *note.entered;
  const AntennaTypeNote& antenna = *note.antenna;
  double toReferencePoint = entered.height;
  if (entered.measure == HeightMeasure::Slant) {
    if (entered.height <= antenna.radius) {
      return {recorded, L1HeightSource::OffsetUnknown,
              unknown + L"the slant height " + FormatFixed(entered.height, 4) +
                  L" m is not longer than the antenna radius " + FormatFixed(antenna.radius, 4) +
                  L" m; HR taken as recorded"};
    }
    toReferencePoint =
        std::sqrt(entered.height * entered.height - antenna.radius * antenna.radius) -
        antenna.slantMeasurePointOffset;
  }
  const double toPhaseCentre = toReferencePoint + antenna.l1Offset;
  if (std::abs(recorded - toPhaseCentre) <= kSameHeight) {
    return {recorded, L1HeightSource::RecordedHeight, {}};
  }
  return {toPhaseCentre, L1HeightSource::EnteredHeight,
          L"HR " + FormatFixed(recorded, 4) +
              L" m is not the entered height reduced to the L1 phase centre; " +
              FormatFixed(toPhaseCentre, 4) + L" m taken from the notes"};
}

}  // namespace orvane
