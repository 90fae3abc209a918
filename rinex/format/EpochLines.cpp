#include "rinex/format/EpochLines.h"

#include "core/platform/AsciiText.h"
#include "rinex/format/ObsLines.h"
#include "rinex/format/Rinex3Lines.h"

namespace orvane {
namespace {

// Columns that hold the epoch time: 26 in RINEX 2, 29 in RINEX 3.
constexpr std::size_t kEpochColumns = 26;
constexpr std::size_t kRinex3EpochColumns = 29;

// Columns first to last (1-based) of piece read as a small unsigned number; 0 when they
// hold no digits.
unsigned ColumnsNumber(std::string_view piece, std::size_t first, std::size_t last) {
  unsigned value = 0;
  for (std::size_t column = first; column <= last && column <= piece.size(); ++column) {
    const char c = piece[column - 1];
    if (IsAsciiDigit(c)) {
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
  }
  return value;
}

}  // namespace

bool IsEpochPieceOf(RecordForm form, std::string_view piece, std::wstring& scratch) {
  return form == RecordForm::Rinex3 ? IsRinex3EpochPiece(piece, scratch)
                                    : IsEpochPiece(piece, scratch);
}

EpochTime EpochTimeOf(RecordForm form, std::string_view piece, std::wstring& scratch) {
  return form == RecordForm::Rinex3
             ? ParseRinex3EpochLine(TextViewPrefix(piece, kRinex3EpochColumns, scratch))
             : ParseEpochLine(TextViewPrefix(piece, kEpochColumns, scratch));
}

char EpochFlagOf(RecordForm form, std::string_view piece) {
  const std::size_t column = form == RecordForm::Rinex3 ? 32 : 29;
  return piece.size() >= column ? piece[column - 1] : ' ';
}

unsigned EpochRecordCountOf(RecordForm form, std::string_view piece) {
  return form == RecordForm::Rinex3 ? ColumnsNumber(piece, 33, 35) : ColumnsNumber(piece, 30, 32);
}

bool CarriesObservations(char epochFlag) {
  return epochFlag == ' ' || epochFlag == '0' || epochFlag == '1' || epochFlag == '6';
}

}  // namespace orvane
