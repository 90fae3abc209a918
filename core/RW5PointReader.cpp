#include "core/RW5PointReader.h"

#include "core/Conversions.h"
#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/GpsTime.h"
#include "core/NumberText.h"
#include "core/platform/AsciiText.h"
#include "core/platform/Memory.h"
#include "core/platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace orvane {

// Views of literals without a wcslen at run time: the tests below run on every line.
using namespace std::string_view_literals;

namespace {

constexpr double kInternationalFoot = 0.3048;
constexpr double kUsSurveyFoot = 1200.0 / 3937.0;

// A field's value: the field without its two-character tag.
std::wstring_view ValueOf(std::wstring_view field) {
  return field.size() <= 2 ? std::wstring_view{} : field.substr(2);
}

// The first count fields of the comma-separated line (the last one keeps the line end),
// split in one pass; empty views for those it lacks.
template <std::size_t count>
std::array<std::wstring_view, count> FirstFields(std::wstring_view line) {
  std::array<std::wstring_view, count> fields{};
  for (std::wstring_view& field : fields) {
    const std::size_t comma = line.find(L',');
    field = line.substr(0, comma);
    if (comma == std::wstring_view::npos) {
      break;
    }
    line.remove_prefix(comma + 1);
  }
  return fields;
}

// Calls visit with each field after field 0 of line, in order, until it returns true.
template <typename Visit>
void VisitFieldsAfterFirst(std::wstring_view line, Visit&& visit) {
  for (std::size_t comma = line.find(L','); comma != std::wstring_view::npos;) {
    line.remove_prefix(comma + 1);
    comma = line.find(L',');
    if (visit(line.substr(0, comma))) {
      return;
    }
  }
}

// Field 0: the type of the record, matched ignoring ASCII case.
std::wstring_view RecordType(std::wstring_view line) { return line.substr(0, line.find(L',')); }

bool HasTag(std::wstring_view field, std::wstring_view tag) {
  return field.size() >= 2 && EqualsIgnoringAsciiCase(field.substr(0, 2), tag);
}

bool IsTimeRecord(std::wstring_view line) {
  const std::wstring_view type = RecordType(line);
  return EqualsIgnoringAsciiCase(type, L"--GT"sv) || EqualsIgnoringAsciiCase(type, L"GT"sv);
}

// Records that end the search for a GPS record's time record.
bool EndsTimeSearch(std::wstring_view line) {
  const std::wstring_view type = RecordType(line);
  return EqualsIgnoringAsciiCase(type, L"GPS"sv) || EqualsIgnoringAsciiCase(type, L"LS"sv);
}

// The first field after field 0 of line that carries tag, if any.
std::optional<std::wstring_view> TaggedField(std::wstring_view line, std::wstring_view tag) {
  std::optional<std::wstring_view> tagged;
  VisitFieldsAfterFirst(line, [&](std::wstring_view field) {
    if (HasTag(field, tag)) {
      tagged = field;
    }
    return tagged.has_value();
  });
  return tagged;
}

double DmsToDegrees(double packed) { return DmsToRadians(packed) * 180.0 / kPi; }

// Calendar time, with the year less 2000, of a week and milliseconds of the week, the
// milliseconds kept.
EpochTime OccupationTime(std::int32_t week, std::int32_t milliseconds) {
  return EpochTimeOfTicks(TicksOfWeek(week, milliseconds));
}

// The name, latitude, longitude and height fields of a GPS record: the tagged ones
// when each of the four tags occurs once after field 0, else fields 1 to 4.
std::array<std::wstring_view, 4> PositionFields(std::wstring_view line) {
  static constexpr std::array<std::wstring_view, 4> kTags = {L"PN"sv, L"LA"sv, L"LN"sv, L"EL"sv};
  const std::wstring_view text = WithoutTrailingLineEnd(line);
  std::array<std::wstring_view, 4> tagged{};
  std::array<int, 4> counts{};
  VisitFieldsAfterFirst(text, [&](std::wstring_view field) {
    for (std::size_t tag = 0; tag < kTags.size(); ++tag) {
      if (HasTag(field, kTags[tag]) && counts[tag]++ == 0) {
        tagged[tag] = field;
      }
    }
    return false;
  });
  if (std::all_of(counts.begin(), counts.end(), [](int count) { return count == 1; })) {
    return tagged;
  }
  const auto fields = FirstFields<5>(line);
  return {fields[1], fields[2], fields[3], fields[4]};
}

// The lines of the field book with their numbers; lines looked at ahead can be put back.
// A line longer than a piece is its first piece: the pieces that continue it are no
// records (a note's tail could read as one), and it gets one finding.
class NumberedLines {
public:
  struct Line {
    std::wstring text;
    std::uint32_t number = 0;
  };

  NumberedLines(DL_ReadFile& file, std::vector<FieldBookFinding>& findings)
      : file_(file), findings_(findings) {}

  // Makes line the next one, reusing the storage of its text (a book has millions of
  // lines); false at the end, line unchanged.
  bool Next(Line& line) {
    if (!putBack_.empty()) {
      std::swap(line, putBack_.back());
      putBack_.pop_back();
      return true;
    }
    std::string_view piece = file_.NextPiece();
    for (bool noted = false; !piece.empty() && file_.PieceContinuesLine();
         piece = file_.NextPiece()) {
      if (!noted) {
        findings_.push_back(LongLineFinding(nextNumber_, DL_ReadFile::kLinePieceSize));
        noted = true;
      }
      if (piece.back() == '\n') {
        ++nextNumber_;
        noted = false;
      }
    }
    if (piece.empty()) {
      return false;
    }
    platform::DecodeText(piece, line.text);
    line.number = nextNumber_;
    if (piece.back() == '\n') {
      ++nextNumber_;
    }
    return true;
  }

  // Makes line the next one Next gives (lines put back come out last in, first out).
  void PutBack(Line line) { putBack_.push_back(std::move(line)); }

private:
  DL_ReadFile& file_;
  std::vector<FieldBookFinding>& findings_;
  std::uint32_t nextNumber_ = 1;
  std::vector<Line> putBack_;
};

// How many GPS records the file at path holds: the most points it can make. Read ahead
// so that the array of points is allocated once; grown by doubling instead, it moved
// every point and touched twice the pages it ends with. An estimate only: a file that
// cannot be opened or read here is opened and read again by the pass itself, whose
// errors count.
std::size_t CountGpsRecords(std::wstring_view path, platform::FileSystem& fileSystem) {
  DL_ReadFile file(fileSystem);
  std::size_t count = 0;
  if (file.Open(path) == 0) {
    return count;
  }
  try {
    for (std::string_view piece = file.NextPiece(); !piece.empty(); piece = file.NextPiece()) {
      // Text decodes to "GPS" exactly when its bytes are "GPS" (TextCodec.h).
      if (!file.PieceContinuesLine() &&
          EqualsIgnoringAsciiCase(piece.substr(0, piece.find(',')), "GPS")) {
        ++count;
      }
    }
  } catch (const FileError&) {
    // The pass meets the same error and reports it.
  }
  return count;
}

// One Load's pass over the lines: the state that lives as long as the file is read.
class BookPass {
public:
  BookPass(DL_ReadFile& file, double& antennaHeight, MarkerPointArray& points,
           std::vector<FieldBookFinding>& findings, std::vector<OccupationSource>& sources,
           std::vector<AntennaNote>& setupNotes, std::vector<std::uint32_t>& noteOfPoint)
      : lines_(file, findings),
        antennaHeight_(antennaHeight),
        points_(points),
        findings_(findings),
        sources_(sources),
        setupNotes_(setupNotes),
        noteOfPoint_(noteOfPoint) {}

  void Run() {
    NumberedLines::Line line;
    while (lines_.Next(line)) {
      const std::wstring_view type = RecordType(line.text);
      if (EqualsIgnoringAsciiCase(type, L"LS"sv)) {
        ReadSetup(line);
      } else if (EqualsIgnoringAsciiCase(type, L"MO"sv)) {
        ReadMode(line.text);
      } else if (EqualsIgnoringAsciiCase(type, L"GPS"sv)) {
        ReadOccupation(line);
      } else {
        noteTracker_.Read(line.text, line.number, UnitInMetres());
      }
    }
    if (taggedSetups_ > 0) {
      for (const auto& [lsLine, height] : untaggedSetups_) {
        findings_.push_back(UntaggedHeightFinding(lsLine, height));
      }
    }
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const FieldBookFinding& a, const FieldBookFinding& b) {
                       return a.line < b.line;
                     });
  }

private:
  void ReadSetup(const NumberedLines::Line& line) {
    const std::optional<std::wstring_view> rodHeight = TaggedField(line.text, L"HR"sv);
    const std::wstring_view value = ValueOf(rodHeight ? *rodHeight : FirstFields<2>(line.text)[1]);
    antennaHeight_ = ReadReal(value) * UnitInMetres();
    height_ = {line.number, rodHeight.has_value(), unit_};
    ReadSetupNotes();
    if (rodHeight) {
      ++taggedSetups_;
    } else {
      untaggedSetups_.emplace_back(line.number, antennaHeight_);
    }
  }

  // The antenna notes of the LS record just read, stored when there are any.
  void ReadSetupNotes() {
    AntennaNote note = noteTracker_.TakeForSetup();
    setupNote_ = 0;
    if (note.entered || note.antenna) {
      setupNotes_.push_back(std::move(note));
      setupNote_ = static_cast<std::uint32_t>(setupNotes_.size() - 1);
    }
  }

  void ReadMode(std::wstring_view line) {
    const std::optional<std::wstring_view> unit =
        TaggedField(WithoutTrailingLineEnd(line), L"UN"sv);
    if (!unit) {
      return;
    }
    const std::wstring_view value = ValueOf(*unit);
    if (value == L"0"sv) {
      unit_ = HeightUnit::InternationalFoot;
    } else if (value == L"1"sv) {
      unit_ = HeightUnit::Metre;
    } else if (value == L"2"sv) {
      unit_ = HeightUnit::UsSurveyFoot;
    }
  }

  double UnitInMetres() const {
    switch (unit_) {
      case HeightUnit::InternationalFoot:
        return kInternationalFoot;
      case HeightUnit::UsSurveyFoot:
        return kUsSurveyFoot;
      case HeightUnit::Metre:
        break;
    }
    return 1.0;
  }

  void ReadOccupation(const NumberedLines::Line& gpsRecord) {
    GPSMarkerPoint point;
    point.valid = 1;
    point.antennaHeight = antennaHeight_;
    const auto fields = PositionFields(gpsRecord.text);
    point.name = ValueOf(fields[0]);
    point.latitude = DmsToDegrees(ReadReal(ValueOf(fields[1])));
    point.longitude = DmsToDegrees(ReadReal(ValueOf(fields[2])));
    point.ellipsoidHeight = ReadReal(ValueOf(fields[3]));

    if (!FindTimeRecord()) {
      findings_.push_back(NoTimeRecordFinding(gpsRecord.number, point.name));
      return;
    }
    double xyz[3];
    GeodeticToECEF(point.latitude, point.longitude, point.ellipsoidHeight, xyz);
    point.x = xyz[0];
    point.y = xyz[1];
    point.z = xyz[2];
    const auto time = FirstFields<6>(timeRecord_.text);
    OccupationRecord record{nullptr,
                            gpsRecord.number,
                            timeRecord_.number,
                            ReadInteger(ValueOf(time[2])),
                            ReadInteger(ValueOf(time[3])),
                            ReadInteger(ValueOf(time[4])),
                            ReadInteger(ValueOf(time[5]))};
    point.startTime = OccupationTime(record.startWeek, record.startMilliseconds);
    point.endTime = OccupationTime(record.endWeek, record.endMilliseconds);
    points_.push_back(std::move(point));
    sources_.push_back({gpsRecord.number, timeRecord_.number, height_});
    noteOfPoint_.push_back(setupNote_);
    record.point = &points_.back();
    checker_.Check(record, findings_);
  }

  // Reads the time record of the GPS record just read into timeRecord_, consuming the
  // lines up to it; false when there is none.
  bool FindTimeRecord() {
    const bool first = lines_.Next(passedOver_);
    const bool second = first && lines_.Next(timeRecord_);
    if (second && IsTimeRecord(timeRecord_.text)) {
      return true;  // the common layout: GPS, GS (or anything), GT
    }
    if (second) {
      lines_.PutBack(std::move(timeRecord_));
    }
    if (first) {
      lines_.PutBack(std::move(passedOver_));
    }
    while (lines_.Next(timeRecord_)) {
      if (IsTimeRecord(timeRecord_.text)) {
        return true;
      }
      if (EndsTimeSearch(timeRecord_.text)) {
        lines_.PutBack(std::move(timeRecord_));
        break;
      }
    }
    return false;
  }

  NumberedLines lines_;
  // Where FindTimeRecord reads, kept from one GPS record to the next for their storage.
  NumberedLines::Line passedOver_;
  NumberedLines::Line timeRecord_;
  double& antennaHeight_;
  MarkerPointArray& points_;
  std::vector<FieldBookFinding>& findings_;
  std::vector<OccupationSource>& sources_;
  std::vector<AntennaNote>& setupNotes_;
  std::vector<std::uint32_t>& noteOfPoint_;
  AntennaNoteTracker noteTracker_;
  std::uint32_t setupNote_ = 0;  // of the current antenna height, in setupNotes_
  HeightUnit unit_ = HeightUnit::Metre;
  HeightSource height_;  // of the current antenna height, in this file
  int taggedSetups_ = 0;
  std::vector<std::pair<std::uint32_t, double>> untaggedSetups_;  // line, height in metres
  OccupationChecker checker_;
};

}  // namespace

int RW5PointReader::Load(std::wstring_view path, platform::FileSystem& fileSystem) {
  m_points.clear();
  findings_.clear();
  sources_.clear();
  setupNotes_.assign(1, AntennaNote{});
  noteOfPoint_.clear();
  const std::size_t gpsRecords = CountGpsRecords(path, fileSystem);  // before the pass locks it
  DL_ReadFile file(fileSystem);
  const int opened = file.Open(path);
  m_openError = file.OpenError();
  if (opened == 0) {
    return 0;
  }
  try {
    m_points.reserve(gpsRecords);
    // A long book's points fill tens of megabytes: large pages spare a fault per 4 KiB.
    platform::AdviseLargePages(m_points.data(), m_points.capacity() * sizeof(GPSMarkerPoint));
    sources_.reserve(gpsRecords);
    noteOfPoint_.reserve(gpsRecords);
    BookPass(file, m_antennaHeight, m_points, findings_, sources_, setupNotes_, noteOfPoint_).Run();
  } catch (const std::bad_alloc&) {
    // What was read so far goes first, so that there is room for the message.
    const std::size_t pointsRead = m_points.size();
    MarkerPointArray().swap(m_points);
    std::vector<FieldBookFinding>().swap(findings_);
    std::vector<OccupationSource>().swap(sources_);
    std::vector<AntennaNote>().swap(setupNotes_);
    std::vector<std::uint32_t>().swap(noteOfPoint_);
    throw Error(L"Not enough memory for the points of the field book \"" + std::wstring(path) +
                L"\": " + std::to_wstring(pointsRead) + L" points were read before memory ran out.");
  }
  return 1;
}

double HeaderAntennaHeight(const RW5PointReader& reader) {
  return reader.m_points.empty() ? reader.m_antennaHeight : reader.m_points.back().antennaHeight;
}

}  // namespace orvane
