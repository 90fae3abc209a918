#include "solve/SolutionFile.h"

#include "core/Error.h"
#include "core/platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace orvane::solve {
namespace {

constexpr std::size_t kFieldCount = 15;

// The line's fields, split at blanks and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < line.size()) {
    start = line.find_first_not_of(" \t\r", start);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    fields.push_back(line.substr(start, end - start));
    start = end;
  }
  return fields;
}

template <typename Number>
bool ReadWhole(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "a/b/c" or "a:b:c" into three numbers.
template <typename Last>
bool ReadTriple(std::string_view text, char separator, std::int32_t& a, std::int32_t& b, Last& c) {
  const std::size_t first = text.find(separator);
  const std::size_t second =
      first == std::string_view::npos ? first : text.find(separator, first + 1);
  return second != std::string_view::npos && ReadWhole(text.substr(0, first), a) &&
         ReadWhole(text.substr(first + 1, second - first - 1), b) &&
         ReadWhole(text.substr(second + 1), c);
}

bool ReadEpoch(const std::vector<std::string_view>& fields, SolutionEpoch& epoch) {
  EpochTime& time = epoch.time;
  if (!ReadTriple(fields[0], '/', time.year, time.month, time.day) ||
      !ReadTriple(fields[1], ':', time.hour, time.minute, time.second)) {
    return false;
  }
  time.year -= 2000;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!ReadWhole(fields[2 + axis], epoch.position[axis])) {
      return false;
    }
  }
  return ReadWhole(fields[5], epoch.quality) && ReadWhole(fields[6], epoch.satellites) &&
         ReadWhole(fields[14], epoch.ratio);
}

}  // namespace

std::vector<SolutionEpoch> ParseSolutionText(std::string_view text, std::wstring_view path) {
  std::vector<SolutionEpoch> epochs;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty() || fields[0].front() == '%') {
      continue;
    }
    SolutionEpoch epoch;
    if (fields.size() < kFieldCount || !ReadEpoch(fields, epoch)) {
      throw Error(L"The engine's solution file \"" + std::wstring(path) + L"\", line " +
                  std::to_wstring(lineNumber) + L", is not a solution line: " +
                  platform::DecodeText(line.substr(0, 120)));
    }
    epochs.push_back(epoch);
  }
  return epochs;
}

}  // namespace orvane::solve
