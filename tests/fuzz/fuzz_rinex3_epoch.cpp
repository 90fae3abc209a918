// The RINEX 3 epoch test on any line: the test on bytes (IsRinex3EpochPiece, with its
// shortcut on the first byte) must agree with an independent reading of the rule on the
// line's text (">" in column 1 and a decimal digit in one of columns 3-6), and reading
// the time of any line must not crash.

#include "core/platform/TextCodec.h"
#include "rinex/format/Rinex3Lines.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

namespace {

bool ModelSaysEpoch(std::wstring_view text) {
  if (text.empty() || text[0] != L'>') {
    return false;
  }
  for (std::size_t column = 3; column <= 6 && column <= text.size(); ++column) {
    if (text[column - 1] >= L'0' && text[column - 1] <= L'9') {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view piece(reinterpret_cast<const char*>(data), size);
  const std::wstring text = orvane::platform::DecodeText(piece);
  std::wstring scratch;
  const bool epoch = orvane::IsRinex3EpochPiece(piece, scratch);
  orvane::fuzz::Check(epoch == ModelSaysEpoch(text));
  orvane::fuzz::Check(epoch == orvane::IsRinex3EpochLine(text));
  orvane::ParseRinex3EpochLine(text);
  return 0;
}
