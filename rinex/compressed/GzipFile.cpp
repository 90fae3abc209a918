#include "rinex/compressed/GzipFile.h"

#include "core/Error.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace orvane {

struct GzipFile::Stream {
  z_stream z{};
};

GzipFile::GzipFile(std::unique_ptr<ByteSource> source, std::wstring_view path)
    : source_(std::move(source)), path_(path), stream_(std::make_unique<Stream>()) {
  // 16 + the largest window: gzip wrapping only, its header and CRC-32 checked by zlib.
  if (inflateInit2(&stream_->z, 16 + MAX_WBITS) != Z_OK) {
    throw Error(L"Cannot start reading the gzip data of \"" + path_ + L"\": out of memory.");
  }
}

GzipFile::~GzipFile() { inflateEnd(&stream_->z); }

void GzipFile::Fail(std::wstring_view what) const {
  throw Error(L"\"" + path_ + L"\" " + std::wstring(what) + L" (at byte " +
              std::to_wstring(taken_) + L" of the file).");
}

bool GzipFile::NextMember() {
  for (;;) {
    const std::string_view bytes = source_->Available();
    if (bytes.empty()) {
      return false;
    }
    if (bytes.front() == '\x1f') {
      inflateReset(&stream_->z);
      return true;
    }
    const std::size_t zeros = bytes.find_first_not_of('\0');
    if (zeros != std::string_view::npos) {
      taken_ += zeros;
      Fail(L"holds data after its gzip data ends");
    }
    taken_ += bytes.size();
    source_->Take(bytes.size());
  }
}

std::size_t GzipFile::Read(char* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  z_stream& z = stream_->z;
  size = std::min<std::size_t>(size, std::numeric_limits<uInt>::max());
  z.next_out = reinterpret_cast<Bytef*>(data);
  z.avail_out = static_cast<uInt>(size);
  while (!ended_ && z.avail_out == size) {
    const std::string_view bytes = source_->Available();
    if (bytes.empty()) {
      Fail(L"ends before its gzip data does: the file is cut off");
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    const int result = inflate(&z, Z_NO_FLUSH);
    const std::size_t used = bytes.size() - z.avail_in;
    source_->Take(used);
    taken_ += used;
    if (result == Z_STREAM_END) {
      ended_ = !NextMember();
    } else if (result == Z_DATA_ERROR) {
      const std::string_view reason = z.msg != nullptr ? z.msg : "";
      if (reason == "incorrect data check" || reason == "incorrect length check") {
        Fail(L"fails the check of its gzip data (" + std::wstring(reason.begin(), reason.end()) +
             L"): the file is corrupt");
      }
      Fail(L"holds corrupt gzip data (" + std::wstring(reason.begin(), reason.end()) + L")");
    } else if (result == Z_MEM_ERROR) {
      Fail(L"cannot be decompressed: out of memory");
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      Fail(L"holds gzip data that cannot be read");
    }
  }
  return size - z.avail_out;
}

}  // namespace orvane
