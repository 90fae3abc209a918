#include "cli/AntennaNotesText.h"

#include "core/AntennaNote.h"
#include "core/NumberText.h"
#include "core/platform/AsciiText.h"

namespace orvane::cli {
namespace {

std::wstring Metres(double value) { return FormatFixed(value, 4) + L" m"; }

// What HR is, by how HeightOfL1PhaseCentre read it.
std::wstring MeaningOfHr(const GPSMarkerPoint& point, const L1Height& l1) {
  const std::wstring hr = L"HR " + Metres(point.antennaHeight);
  switch (l1.source) {
    case L1HeightSource::RecordedHeight:
      return hr + L" is the height of the L1 phase centre, not of the antenna reference point";
    case L1HeightSource::EnteredHeight:
      return hr + L" is not the entered height reduced to the L1 phase centre, which the "
                  L"notes put " + Metres(l1.height) + L" above the mark";
    case L1HeightSource::OffsetUnknown:
      break;
  }
  return hr + L" as recorded; phase-centre offset unknown";
}

}  // namespace

std::vector<std::wstring> FormatAntennaNotes(const RW5PointReader& reader) {
  std::vector<std::wstring> lines;
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    const AntennaNote& note = reader.AntennaNoteOf(i);
    if (!note.entered && !note.antenna) {
      continue;
    }
    const GPSMarkerPoint& point = reader.m_points[i];
    std::wstring line = WithoutLineEnds(point.name) + L": ";
    if (note.entered) {
      line += L"entered " + Metres(note.entered->height) +
              (note.entered->measure == HeightMeasure::Slant ? L" slant" : L" vertical") + L"; ";
    } else {
      line += L"no entered height; ";
    }
    if (note.antenna) {
      const AntennaTypeNote& antenna = *note.antenna;
      line += L"antenna [" + antenna.type + L"], RA " + Metres(antenna.radius) + L", SHMP " +
              Metres(antenna.slantMeasurePointOffset) + L", L1 " + Metres(antenna.l1Offset) +
              L", L2 " + Metres(antenna.l2Offset) + L"; ";
    } else {
      line += L"no antenna note; ";
    }
    line += MeaningOfHr(point, HeightOfL1PhaseCentre(point, note));
    lines.push_back(std::move(line));
  }
  if (!lines.empty()) {
    lines.insert(lines.begin(), L"Antenna notes (heights in the field book are kept as recorded):");
  }
  return lines;
}

}  // namespace orvane::cli
