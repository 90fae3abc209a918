#include "rinex/compressed/UnixCompressFile.h"

#include "core/Error.h"

namespace orvane {
namespace {

constexpr std::uint32_t kClearCode = 256;
constexpr unsigned kFirstBits = 9;
constexpr std::size_t kTableSize = 1u << 16;

}  // namespace

UnixCompressFile::UnixCompressFile(std::unique_ptr<ByteSource> source, std::wstring_view path)
    : source_(std::move(source)), path_(path) {
  const std::string_view header = source_->Peek(3);
  if (header.size() < 3 || header[0] != '\x1f' || header[1] != '\x9d') {
    Fail(L"has no Unix compress header");
  }
  const auto flags = static_cast<std::uint8_t>(header[2]);
  maxBits_ = flags & 0x1fu;
  blockMode_ = (flags & 0x80u) != 0;
  if (maxBits_ < kFirstBits || maxBits_ > 16) {
    Fail(L"gives a code width of " + std::to_wstring(maxBits_) +
         L" bits in its Unix compress header (9 to 16 are possible)");
  }
  source_->Take(3);
  taken_ = 3;
  nextFree_ = blockMode_ ? kClearCode + 1 : kClearCode;
  // The table grows with its entries: a short file never pays for 65,536 of them.
  prefix_.assign(nextFree_, 0);
  suffix_.resize(nextFree_);
  for (std::uint32_t code = 0; code < 256; ++code) {
    suffix_[code] = static_cast<std::uint8_t>(code);
  }
}

void UnixCompressFile::Fail(std::wstring_view what) const {
  throw Error(L"\"" + path_ + L"\" " + std::wstring(what) + L" (at byte " +
              std::to_wstring(taken_) + L" of the file).");
}

std::int32_t UnixCompressFile::NextCode() {
  while (bitCount_ < bits_) {
    const std::string_view bytes = source_->Available();
    if (bytes.empty()) {
      return -1;  // what is left is less than a code: padding
    }
    bitBuffer_ |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes.front())) << bitCount_;
    bitCount_ += 8;
    source_->Take(1);
    ++taken_;
  }
  const auto code = static_cast<std::int32_t>(bitBuffer_ & ((1u << bits_) - 1));
  bitBuffer_ >>= bits_;
  bitCount_ -= bits_;
  groupBits_ += bits_;
  return code;
}

void UnixCompressFile::EndGroup() {
  const std::uint64_t groupSize = 8u * bits_;
  std::uint64_t skip = (groupSize - groupBits_ % groupSize) % groupSize;
  const unsigned fromBuffer = static_cast<unsigned>(std::min<std::uint64_t>(skip, bitCount_));
  bitBuffer_ = fromBuffer < 64 ? bitBuffer_ >> fromBuffer : 0;
  bitCount_ -= fromBuffer;
  skip -= fromBuffer;
  while (skip >= 8) {
    const std::string_view bytes = source_->Available();
    if (bytes.empty()) {
      break;
    }
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(skip / 8, bytes.size()));
    source_->Take(count);
    taken_ += count;
    skip -= 8u * count;
  }
  groupBits_ = 0;
}

bool UnixCompressFile::DecodeNext() {
  for (;;) {
    if (nextFree_ > maxCode_ && bits_ < maxBits_) {
      EndGroup();
      ++bits_;
      maxCode_ = bits_ == maxBits_ ? (1u << bits_) : (1u << bits_) - 1;
    }
    const std::int32_t read = NextCode();
    if (read < 0) {
      return false;
    }
    auto code = static_cast<std::uint32_t>(read);
    if (code == kClearCode && blockMode_) {
      EndGroup();
      bits_ = kFirstBits;
      maxCode_ = (1u << bits_) - 1;
      nextFree_ = kClearCode + 1;
      previous_ = -1;
      continue;
    }
    if (previous_ < 0) {
      if (code > 255) {
        Fail(L"holds corrupt Unix compress data (a code before any table entry)");
      }
      previous_ = static_cast<std::int32_t>(code);
      firstByte_ = static_cast<std::uint8_t>(code);
      pending_.push_back(firstByte_);
      return true;
    }
    const std::uint32_t incoming = code;
    if (code > nextFree_ || (code == nextFree_ && nextFree_ >= kTableSize)) {
      Fail(L"holds corrupt Unix compress data (a code beyond the table)");
    }
    if (code == nextFree_) {
      // The string of the code before and its own first byte, written before it is known.
      pending_.push_back(firstByte_);
      code = static_cast<std::uint32_t>(previous_);
    }
    while (code > 255) {
      pending_.push_back(suffix_[code]);
      code = prefix_[code];
    }
    firstByte_ = static_cast<std::uint8_t>(code);
    pending_.push_back(firstByte_);
    if (nextFree_ < kTableSize && nextFree_ < (1u << maxBits_)) {
      if (nextFree_ == prefix_.size()) {
        prefix_.push_back(0);
        suffix_.push_back(0);
      }
      prefix_[nextFree_] = static_cast<std::uint16_t>(previous_);
      suffix_[nextFree_] = firstByte_;
      ++nextFree_;
    }
    previous_ = static_cast<std::int32_t>(incoming);
    return true;
  }
}

std::size_t UnixCompressFile::Read(char* data, std::size_t size) {
  std::size_t count = 0;
  while (count < size) {
    if (pending_.empty()) {
      if (ended_ || !DecodeNext()) {
        ended_ = true;
        break;
      }
    }
    while (!pending_.empty() && count < size) {
      data[count++] = static_cast<char>(pending_.back());
      pending_.pop_back();
    }
  }
  return count;
}

}  // namespace orvane
