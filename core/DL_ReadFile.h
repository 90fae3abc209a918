#pragma once
// DL_ReadFile: reads one file from start to end as lines of bytes, through a chunk
// buffer that is part of the object, so a file of any length is read in constant memory
// and without an allocation per line.
//
// A line is delivered with its line feed (a CR before it is an ordinary byte and stays);
// a lone CR does not end a line. A line longer than kLinePieceSize bytes comes out in
// pieces of kLinePieceSize bytes, one per call, with no byte lost or repeated; the last
// line of a file may have no line feed. A zero byte is an ordinary byte, delivered where
// it stands (a card written during a power cut loses nothing after it).
//
// Only the bytes the file had when it was opened are read: a file that grows meanwhile
// (a receiver still logging) ends where it ended then, and GrewWhileRead() says so.
//
// Use: construct, Open, then ReadLine or NextPiece until they deliver nothing. Each
// object reads one file once; the file is closed at its end or at destruction. The file
// is held exclusively while open (see platform/FileSystem.h). A read error of the OS throws
// orvane::FileError out of ReadLine and NextPiece; the reader stays as far as it got.

#include "core/DecodedFile.h"
#include "core/platform/FileSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace orvane {

class DL_ReadFile {
public:
  static constexpr std::size_t kChunkBufferSize = 40960;
  // Bytes read from the file at a time; the fuzz build reads less (ORVANE_READ_SIZE).
#ifdef ORVANE_READ_SIZE
  static constexpr std::size_t kReadSize = ORVANE_READ_SIZE;
#else
  static constexpr std::size_t kReadSize = 38560;
#endif
  static constexpr std::size_t kLinePieceSize = 1024;
  static_assert(kReadSize > 0 && kReadSize <= kChunkBufferSize);

  // A caller's line buffer: room for one piece and a zero byte after it that stays
  // zero, so that even a piece of kLinePieceSize bytes can be read as a C string.
  using LineBuffer = std::array<char, kLinePieceSize + 1>;

  // fileSystem: where files are opened (tests inject faults through their own).
  explicit DL_ReadFile(platform::FileSystem& fileSystem = platform::SystemFileSystem())
      : m_fileSystem(fileSystem) {}
  DL_ReadFile(const DL_ReadFile&) = delete;
  DL_ReadFile& operator=(const DL_ReadFile&) = delete;

  // Opens path exactly as given: a blank or a line end in it is part of the name.
  // Returns 1 when the file is open for reading, 0 otherwise (empty path, nothing
  // there, a folder, no access, held by another instance); OpenError() then says why.
  int Open(std::wstring_view path);
  // Opens the file name inside folder (see platform::Folder), as Open does.
  int Open(platform::Folder& folder, std::wstring_view name);
  // Takes over a file read through a decoder (core/DecodedFile.h), read to the decoder's
  // end; FileLength() and BytesDone() are then those of the file on disk. Returns 0, with
  // OpenError() invalid_argument, for a null file.
  int Open(std::unique_ptr<DecodedFile> file);
  std::error_code OpenError() const noexcept { return m_openError; }
  // The length of the file in bytes as it was at Open.
  std::uint64_t FileLength() const noexcept { return m_fileLength; }
  // How far the reading has come, in bytes of the file on disk: the bytes delivered so
  // far, or for a decoded file the bytes its decoders have taken from the file on disk.
  std::uint64_t BytesDone() const noexcept {
    return m_decodedBytes ? m_filePosition : m_filePosition - (m_chunkLength - m_readIndex);
  }
  // True once the end of the length at Open was reached and the file turned out to
  // hold more bytes by then; those were not read.
  bool GrewWhileRead() const noexcept { return m_grewWhileRead; }
  // True when the piece delivered last continues a line: the piece before it ended
  // without a line feed (a line longer than kLinePieceSize).
  // Such a piece is never the start of a line.
  bool PieceContinuesLine() const noexcept { return m_pieceContinuesLine; }

  // Clears the first kLinePieceSize bytes of buffer, fills them with the next piece and
  // returns its length: 0 at the end of the file, when nothing is open, or when buffer
  // is null (nothing is consumed then). Nothing is written past kLinePieceSize bytes.
  std::size_t ReadLine(char* buffer);

  // The same next piece without a copy: a view that stays valid until the next call
  // or the reader's end. Empty at the end of the file or when nothing is open.
  std::string_view NextPiece() {
    return NextPiece([] {});
  }

  // NextPiece for a caller that holds on to earlier views: their bytes stay where they
  // are until beforeMove() has been called, which happens before the reader moves on
  // to the next chunk. So a caller can copy many lines at once.
  template <typename BeforeMove>
  std::string_view NextPiece(BeforeMove&& beforeMove) {
    // Most lines lie wholly inside the current chunk: hand out a view of them there.
    const std::size_t available = m_chunkLength - m_readIndex;
    const char* start = m_buffer.data() + m_readIndex;
    const std::size_t limit = available < kLinePieceSize ? available : kLinePieceSize;
    if (limit > 0) {
      const void* lineFeed = std::memchr(start, '\n', limit);
      if (lineFeed != nullptr) {
        const std::size_t length =
            static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start) + 1;
        m_readIndex += length;
        m_pieceContinuesLine = m_lineOpen;
        m_lineOpen = false;
        return {start, length};
      }
    }
    if (limit == kLinePieceSize) {
      m_readIndex += kLinePieceSize;
      m_pieceContinuesLine = m_lineOpen;
      m_lineOpen = true;
      return {start, kLinePieceSize};
    }
    beforeMove();
    const std::string_view piece = AssemblePiece();
    m_pieceContinuesLine = m_lineOpen;
    m_lineOpen = !piece.empty() && piece.back() != '\n';
    return piece;
  }

private:
  // Takes over a file just opened (or the failure to open it).
  int Start(std::unique_ptr<platform::ReadableFile> file);
  // NextPiece for a piece that runs past the current chunk.
  std::string_view AssemblePiece();
  // Makes the next chunk current, or closes the file when none is left.
  void NextChunk();
  void MarkExhausted() noexcept;

  platform::FileSystem& m_fileSystem;
  std::unique_ptr<platform::ReadableFile> m_file;
  DecodedFile* m_decoded = nullptr;             // m_file, when it is a decoded file
  bool m_decodedBytes = false;                  // m_file's bytes are not those on disk
  std::array<char, kChunkBufferSize> m_buffer;  // not cleared: only the bytes read are looked at
  std::size_t m_readIndex = 0;
  std::size_t m_chunkLength = 0;
  int m_isOpen = 0;
  std::uint64_t m_fileLength = 0;
  std::uint64_t m_filePosition = 0;
  std::error_code m_openError;
  bool m_grewWhileRead = false;
  bool m_lineOpen = false;            // the last piece delivered ended without a line feed
  bool m_pieceContinuesLine = false;
  // Where a piece that spans chunks is put together.
  std::array<char, kLinePieceSize> m_piece;
};

}  // namespace orvane
