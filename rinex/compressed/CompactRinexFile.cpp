#include "rinex/compressed/CompactRinexFile.h"

#include "core/Error.h"

#include <algorithm>
#include <cstring>

namespace orvane {
namespace {

constexpr std::size_t kLabelStart = 60;  // column 61
constexpr std::string_view kCompactLabel = "CRINEX VERS   / TYPE";
constexpr std::string_view kProgramLabel = "CRINEX PROG / DATE";
constexpr std::string_view kEndOfHeader = "END OF HEADER";
constexpr std::string_view kRinex2Types = "# / TYPES OF OBSERV";
constexpr std::string_view kRinex3Types = "SYS / # / OBS TYPES";
constexpr std::size_t kMaxDigits = 18;  // every such number fits in 64 bits

// Where the fields of an epoch line are: RINEX 2 (Compact RINEX 1.0), RINEX 3.
struct EpochLayout {
  // The epoch's time: the character each column holds ('9': a digit or a blank, '.': the
  // decimal point or a blank, ' ': a blank, '>': itself), so that a line that is no epoch
  // line is told.
  std::string_view time;
  std::size_t flag;
  std::size_t count;
  std::size_t satellites;
  std::size_t satellitesPerLine;  // RINEX 2 only
  std::size_t clockColumn;
  int clockDecimals;
  std::size_t clockWidth;
};
constexpr EpochLayout kRinex2Layout{" 99 99 99 99 99 99.9999999  ", 28, 29, 32, 12, 68, 9, 12};
constexpr EpochLayout kRinex3Layout{"> 9999 99 99 99 99 99.9999999  ", 31, 32, 41, 0, 41, 12, 15};

bool FitsTime(std::string_view line, std::string_view time) {
  for (std::size_t i = 0; i < time.size(); ++i) {
    const char c = line[i];
    const char want = time[i];
    const bool fits = want == '9'   ? c == ' ' || (c >= '0' && c <= '9')
                      : want == '.' ? c == ' ' || c == '.'
                                    : c == want;
    if (!fits) {
      return false;
    }
  }
  return true;
}
constexpr std::size_t kRinex2ValuesPerLine = 5;

bool HasLabel(std::string_view line, std::string_view label) {
  return line.size() >= kLabelStart + label.size() &&
         line.substr(kLabelStart, label.size()) == label;
}

// value / 10^decimals as fixed-point text, right-aligned in width; a zero integer part is
// left out (".250", "-.250"), as the format's decompressor writes it.
void AppendFixed(std::string& out, std::int64_t value, int decimals, std::size_t width) {
  char digits[32];
  char* end = digits + sizeof digits;
  char* start = end;
  const bool negative = value < 0;
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  for (int i = 0; i < decimals; ++i) {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  *--start = '.';
  while (magnitude != 0) {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (negative) {
    *--start = '-';
  }
  const auto length = static_cast<std::size_t>(end - start);
  if (length < width) {
    out.append(width - length, ' ');
  }
  out.append(start, length);
}

void TrimRight(std::string& out, std::size_t lineStart) {
  std::size_t end = out.size();
  while (end > lineStart && out[end - 1] == ' ') {
    --end;
  }
  out.resize(end);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
  // Wrapping, as the differences of a corrupt file may overflow.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::wstring Widened(std::string_view text) {
  std::wstring wide;
  for (const char c : text.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    wide += byte >= 0x20 && byte < 0x7f ? static_cast<wchar_t>(byte) : L'?';
  }
  return wide;
}

}  // namespace

CompactRinexFile::CompactRinexFile(std::unique_ptr<ByteSource> source, std::wstring_view path)
    : source_(std::move(source)), path_(path) {}

void CompactRinexFile::Fail(std::wstring_view what) const {
  throw Error(L"\"" + path_ + L"\", line " + std::to_wstring(lineNumber_) +
              L" of its Compact RINEX text: " + std::wstring(what) + L".");
}

bool CompactRinexFile::NextLine(std::string_view& line) {
  bool spanning = false;
  for (;;) {
    const std::string_view bytes = source_->Available();
    if (bytes.empty()) {
      if (!spanning) {
        return false;
      }
      ++lineNumber_;
      Fail(L"the file ends inside this line: it is cut off");
    }
    const void* lineFeed = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t length =
        lineFeed == nullptr
            ? bytes.size()
            : static_cast<std::size_t>(static_cast<const char*>(lineFeed) - bytes.data());
    if (lineFeed != nullptr && !spanning) {
      line = bytes.substr(0, length);
      source_->Take(length + 1);
    } else {
      if (!spanning) {
        longLine_.clear();
        spanning = true;
      }
      if (longLine_.size() + length > kMaxLineLength) {
        ++lineNumber_;
        Fail(L"the line is longer than " + std::to_wstring(kMaxLineLength) + L" bytes");
      }
      longLine_.append(bytes.data(), length);
      source_->Take(lineFeed != nullptr ? length + 1 : length);
      if (lineFeed == nullptr) {
        continue;
      }
      line = longLine_;
    }
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    return true;
  }
}

std::string_view CompactRinexFile::NeedLine(std::wstring_view what) {
  std::string_view line;
  if (!NextLine(line)) {
    ++lineNumber_;
    Fail(L"the file ends before " + std::wstring(what) + L": it is cut off");
  }
  return line;
}

void CompactRinexFile::DecodeHeader() {
  std::string_view line = NeedLine(L"its first line");
  if (!HasLabel(line, kCompactLabel)) {
    Fail(L"no \"CRINEX VERS   / TYPE\" line");
  }
  const std::string_view version = Trimmed(line.substr(0, 20));
  if (version == "1.0") {
    version_ = 1;
  } else if (version == "3.0") {
    version_ = 3;
  } else {
    Fail(L"Compact RINEX version \"" + Widened(version) +
         L"\", which Orvane does not read (it reads 1.0 and 3.0)");
  }
  line = NeedLine(L"its \"CRINEX PROG / DATE\" line");
  if (!HasLabel(line, kProgramLabel)) {
    Fail(L"no \"CRINEX PROG / DATE\" line after the first");
  }
}

std::int64_t CompactRinexFile::ParseInteger(std::string_view text) const {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    ++i;
  }
  if (i == text.size() || text.size() - i > kMaxDigits) {
    Fail(L"\"" + Widened(text) + L"\" where a number belongs");
  }
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      Fail(L"\"" + Widened(text) + L"\" where a number belongs");
    }
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

bool CompactRinexFile::DecodeField(Arc& arc, std::string_view field, std::int64_t& value) {
  if (field.empty()) {
    arc.order = 0;
    return false;
  }
  if (field.size() >= 2 && field[1] == '&') {
    const int order = field[0] - '0';
    if (order < 1 || order > kMaxOrder) {
      Fail(L"an arc of order \"" + Widened(field.substr(0, 1)) + L"\" (1 to 9 are possible)");
    }
    arc.order = order;
    arc.filled = 1;
    arc.differences[0] = ParseInteger(field.substr(2));
    value = arc.differences[0];
    return true;
  }
  const std::int64_t difference = ParseInteger(field);
  if (arc.order == 0) {
    Fail(L"a difference for a value whose arc was never started");
  }
  const int reached = std::min(arc.filled, arc.order);
  arc.differences[static_cast<std::size_t>(reached)] = difference;
  for (int j = reached - 1; j >= 0; --j) {
    const auto k = static_cast<std::size_t>(j);
    arc.differences[k] = Add(arc.differences[k], arc.differences[k + 1]);
  }
  if (arc.filled <= arc.order) {
    ++arc.filled;
  }
  value = arc.differences[0];
  return true;
}

std::size_t CompactRinexFile::TypeCount(std::string_view field) const {
  const std::int64_t count = ParseInteger(field);
  if (count < 0 || count > kMaxTypes) {
    Fail(L"a count of observation types outside 0 to " + std::to_wstring(kMaxTypes));
  }
  return static_cast<std::size_t>(count);
}

std::size_t CompactRinexFile::TypesOf(char system) const {
  if (version_ == 1) {
    return rinex2Types_;
  }
  const auto index = static_cast<unsigned char>(system);
  const std::size_t types = index < typesBySystem_.size() ? typesBySystem_[index] : 0;
  if (types == 0) {
    Fail(L"a satellite of system \"" + Widened(std::string_view(&system, 1)) +
         L"\", for which the header gives no observation types");
  }
  return types;
}

void CompactRinexFile::DecodeSatellite(Satellite& satellite, std::size_t types,
                                       std::string_view line) {
  // The fields first: the flags after them apply to this epoch's values.
  fields_.clear();
  std::size_t position = 0;
  const std::size_t lineEnd = line.size();
  for (std::size_t k = 0; k < types && position <= lineEnd; ++k) {
    const void* blank = std::memchr(line.data() + position, ' ', lineEnd - position);
    const std::size_t fieldEnd =
        blank == nullptr ? lineEnd
                         : static_cast<std::size_t>(static_cast<const char*>(blank) - line.data());
    fields_.push_back(line.substr(position, fieldEnd - position));
    position = fieldEnd + 1;
  }
  if (position < lineEnd) {
    const std::string_view flags = line.substr(position);
    if (flags.size() > satellite.flags.size()) {
      Fail(L"more flags than the satellite has observables");
    }
    for (std::size_t i = 0; i < flags.size(); ++i) {
      if (flags[i] == '&') {
        satellite.flags[i] = ' ';
      } else if (flags[i] != ' ') {
        satellite.flags[i] = flags[i];
      }
    }
  }
  const std::size_t lineStart = out_.size();
  if (version_ == 3) {
    out_.append(satellite.id.data(), 3);
  }
  for (std::size_t k = 0; k < types; ++k) {
    if (version_ == 1 && k > 0 && k % kRinex2ValuesPerLine == 0) {
      TrimRight(out_, lineStart);
      out_ += '\n';
    }
    std::int64_t value = 0;
    if (DecodeField(satellite.arcs[k], k < fields_.size() ? fields_[k] : std::string_view(),
                    value)) {
      AppendFixed(out_, value, 3, 14);
      out_ += satellite.flags[2 * k];
      out_ += satellite.flags[2 * k + 1];
    } else {
      out_.append(16, ' ');  // a blank value goes out without its flags
    }
  }
  TrimRight(out_, lineStart);
  out_ += '\n';
}

bool CompactRinexFile::DecodeEpoch() {
  std::string_view line;
  if (!NextLine(line)) {
    return false;
  }
  const EpochLayout& layout = version_ == 1 ? kRinex2Layout : kRinex3Layout;
  const char wholeMark = version_ == 1 ? '&' : '>';
  // A whole line starts afresh; an event's whole line leaves the epoch line that the
  // differences of the next epoch apply to as it is.
  const bool whole = !line.empty() && line[0] == wholeMark;
  if (whole) {
    wholeLine_.assign(line);
    if (version_ == 1) {
      wholeLine_[0] = ' ';
    }
  } else {
    if (!haveEpoch_) {
      Fail(L"an epoch line that differs from no epoch line before it");
    }
    if (epoch_.size() < line.size()) {
      epoch_.resize(line.size(), ' ');
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '&') {
        epoch_[i] = ' ';
      } else if (line[i] != ' ') {
        epoch_[i] = line[i];
      }
    }
  }
  const std::string& text = whole ? wholeLine_ : epoch_;
  if (text.size() < layout.count + 3) {
    Fail(L"an epoch line too short for its flag and satellite count");
  }
  if (!FitsTime(text, layout.time)) {
    Fail(L"a line that is no epoch line where the next epoch belongs");
  }
  const char flag = text[layout.flag];
  const std::string_view countField = Trimmed(std::string_view(text).substr(layout.count, 3));
  if ((flag != ' ' && (flag < '0' || flag > '6')) ||
      countField.find_first_not_of("0123456789") != std::string_view::npos) {
    Fail(L"an epoch line whose flag or satellite count cannot be read");
  }
  std::size_t count = 0;
  for (const char c : countField) {
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (flag >= '2' && flag <= '5') {
    // An event: its line and its records as they are.
    const std::size_t lineStart = out_.size();
    out_.append(text);
    TrimRight(out_, lineStart);
    out_ += '\n';
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view record = NeedLine(L"the end of an event's records");
      out_.append(record);
      out_ += '\n';
    }
    return true;
  }
  if (whole) {
    epoch_.swap(wholeLine_);
    haveEpoch_ = true;
  }
  if (epoch_.size() < layout.satellites + 3 * count) {
    Fail(L"the epoch line lists fewer satellites than its count of " + std::to_wstring(count));
  }
  const std::string_view clockLine = NeedLine(L"the receiver clock line of its last epoch");
  if (clockLine.find(' ') != std::string_view::npos) {
    Fail(L"more than the one receiver clock offset where the epoch's clock line belongs");
  }
  std::int64_t clock = 0;
  const bool hasClock = DecodeField(clock_, clockLine, clock);

  // The epoch line.
  const std::size_t lineStart = out_.size();
  if (version_ == 1) {
    out_.append(epoch_, 0, layout.satellites);
    const std::size_t first = std::min(count, layout.satellitesPerLine);
    out_.append(epoch_, layout.satellites, 3 * first);
  } else {
    out_.append(epoch_, 0, std::min(epoch_.size(), layout.satellites));
  }
  if (hasClock) {
    out_.resize(lineStart + layout.clockColumn, ' ');  // the line is never longer
    AppendFixed(out_, clock, layout.clockDecimals, layout.clockWidth);
  }
  TrimRight(out_, lineStart);
  out_ += '\n';
  if (version_ == 1) {
    for (std::size_t i = layout.satellitesPerLine; i < count; i += layout.satellitesPerLine) {
      out_.append(layout.satellites, ' ');
      out_.append(epoch_, layout.satellites + 3 * i,
                  3 * std::min(layout.satellitesPerLine, count - i));
      out_ += '\n';
    }
  }
  DecodeObservations(count);
  return true;
}

void CompactRinexFile::DecodeObservations(std::size_t count) {
  const EpochLayout& layout = version_ == 1 ? kRinex2Layout : kRinex3Layout;
  current_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const char* id = epoch_.data() + layout.satellites + 3 * i;
    const std::size_t types = TypesOf(id[0]);
    // The satellite's state from the epoch before, or a new one.
    Satellite* found = nullptr;
    if (i < previous_.size() && std::memcmp(previous_[i].id.data(), id, 3) == 0) {
      found = &previous_[i];
    } else {
      for (Satellite& candidate : previous_) {
        if (std::memcmp(candidate.id.data(), id, 3) == 0) {
          found = &candidate;
          break;
        }
      }
    }
    if (found != nullptr && found->arcs.size() == types) {
      current_.push_back(std::move(*found));
      found->id = {};
    } else {
      if (spare_.empty()) {
        current_.emplace_back();
      } else {
        current_.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      Satellite& fresh = current_.back();
      std::memcpy(fresh.id.data(), id, 3);
      fresh.flags.assign(2 * types, ' ');
      fresh.arcs.assign(types, Arc{});
    }
    DecodeSatellite(current_.back(), types, NeedLine(L"the observations of its last epoch"));
  }
  for (Satellite& gone : previous_) {
    if (!gone.arcs.empty()) {
      spare_.push_back(std::move(gone));
    }
  }
  previous_.clear();
  std::swap(previous_, current_);
}

std::size_t CompactRinexFile::Read(char* data, std::size_t size) {
  std::size_t count = 0;
  while (count < size) {
    if (outIndex_ == out_.size()) {
      out_.clear();
      outIndex_ = 0;
      if (ended_) {
        break;
      }
      if (!headerDone_) {
        if (lineNumber_ == 0) {
          DecodeHeader();
        }
        std::string_view line;
        if (!NextLine(line)) {
          ++lineNumber_;
          Fail(L"the file ends inside its header (no END OF HEADER line): it is cut off");
        }
        if (HasLabel(line, kRinex2Types) && !Trimmed(line.substr(0, 6)).empty()) {
          rinex2Types_ = TypeCount(Trimmed(line.substr(0, 6)));
        } else if (HasLabel(line, kRinex3Types) && line[0] != ' ') {
          typesBySystem_[static_cast<unsigned char>(line[0]) & 0x7fu] =
              static_cast<std::uint16_t>(TypeCount(Trimmed(line.substr(3, 3))));
        }
        headerDone_ = HasLabel(line, kEndOfHeader);
        out_.append(line);
        out_ += '\n';
      } else if (!DecodeEpoch()) {
        ended_ = true;
      }
      continue;
    }
    const std::size_t take = std::min(size - count, out_.size() - outIndex_);
    std::memcpy(data + count, out_.data() + outIndex_, take);
    outIndex_ += take;
    count += take;
  }
  return count;
}

}  // namespace orvane
