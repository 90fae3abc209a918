#include "core/RW5PointReader.h"

#include "core/AsciiText.h"
#include "core/Conversions.h"
#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/NumberText.h"
#include "core/platform/TextCodec.h"

#include <new>
#include <string>

namespace orvane {
namespace {

// Field index of the comma-separated line (the last field keeps the line end), or an
// empty view when the line has fewer fields.
std::wstring_view Field(std::wstring_view line, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t comma = line.find(L',');
    if (comma == std::wstring_view::npos) {
      return {};
    }
    line.remove_prefix(comma + 1);
  }
  return line.substr(0, line.find(L','));
}

// A field's value: the field without its two-character tag.
std::wstring_view Value(std::wstring_view line, std::size_t index) {
  const std::wstring_view field = Field(line, index);
  return field.size() <= 2 ? std::wstring_view{} : field.substr(2);
}

double DmsToDegrees(double packed) { return DmsToRadians(packed) * 180.0 / kPi; }

// Calendar time, with the year less 2000, of a week and milliseconds of the week;
// the milliseconds are cut toward zero to whole seconds.
EpochTime OccupationTime(std::int32_t week, std::int32_t milliseconds) {
  EpochTime time;
  GpsTimeToCalendar(static_cast<double>(milliseconds / 1000),
                    static_cast<std::uint16_t>(week), time);
  time.year -= 2000;
  return time;
}

}  // namespace

int RW5PointReader::Load(std::wstring_view path, platform::FileSystem& fileSystem) {
  m_points.clear();
  DL_ReadFile file(fileSystem);
  const int opened = file.Open(path);
  m_openError = file.OpenError();
  if (opened == 0) {
    return 0;
  }
  try {
    ReadPoints(file);
  } catch (const std::bad_alloc&) {
    // The points read so far go first, so that there is room for the message.
    const std::size_t pointsRead = m_points.size();
    MarkerPointArray().swap(m_points);
    throw Error(L"Not enough memory for the points of the field book \"" + std::wstring(path) +
                L"\": " + std::to_wstring(pointsRead) + L" points were read before memory ran out.");
  }
  return 1;
}

void RW5PointReader::ReadPoints(DL_ReadFile& file) {
  for (std::string_view piece = file.NextPiece(); !piece.empty(); piece = file.NextPiece()) {
    const std::wstring line = platform::DecodeText(piece);
    const std::wstring_view type = Field(line, 0);
    if (EqualsIgnoringAsciiCase(type, L"LS")) {
      m_antennaHeight = ReadReal(Value(line, 1));
    } else if (EqualsIgnoringAsciiCase(type, L"GPS")) {
      GPSMarkerPoint point;
      point.valid = 1;
      point.antennaHeight = m_antennaHeight;
      point.name = Value(line, 1);
      point.latitude = DmsToDegrees(ReadReal(Value(line, 2)));
      point.longitude = DmsToDegrees(ReadReal(Value(line, 3)));
      point.ellipsoidHeight = ReadReal(Value(line, 4));
      double xyz[3];
      GeodeticToECEF(point.latitude, point.longitude, point.ellipsoidHeight, xyz);
      point.x = xyz[0];
      point.y = xyz[1];
      point.z = xyz[2];

      file.NextPiece();  // the line after a GPS record is not used
      const std::string_view timePiece = file.NextPiece();
      if (timePiece.empty()) {
        break;  // the file ended: no time record, no point
      }
      const std::wstring timeRecord = platform::DecodeText(timePiece);
      point.startTime = OccupationTime(ReadInteger(Value(timeRecord, 2)),
                                       ReadInteger(Value(timeRecord, 3)));
      point.endTime = OccupationTime(ReadInteger(Value(timeRecord, 4)),
                                     ReadInteger(Value(timeRecord, 5)));
      m_points.push_back(std::move(point));
    }
  }
}

}  // namespace orvane
