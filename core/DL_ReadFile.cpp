#include "core/DL_ReadFile.h"

#include <algorithm>
#include <cstring>

namespace orvane {

int DL_ReadFile::Open(std::wstring_view path) {
  if (path.empty()) {
    m_openError = std::make_error_code(std::errc::no_such_file_or_directory);
    return 0;
  }
  std::error_code error;
  std::unique_ptr<platform::ReadableFile> file = m_fileSystem.OpenForReading(path, error);
  m_openError = error;
  return Start(std::move(file));
}

int DL_ReadFile::Open(platform::Folder& folder, std::wstring_view name) {
  if (name.empty()) {
    m_openError = std::make_error_code(std::errc::no_such_file_or_directory);
    return 0;
  }
  std::error_code error;
  std::unique_ptr<platform::ReadableFile> file = folder.OpenForReading(name, error);
  m_openError = error;
  return Start(std::move(file));
}

int DL_ReadFile::Open(std::unique_ptr<DecodedFile> file) {
  m_openError = file ? std::error_code() : std::make_error_code(std::errc::invalid_argument);
  DecodedFile* const decoded = file.get();
  const int opened = Start(std::move(file));
  m_decoded = opened == 1 ? decoded : nullptr;
  m_decodedBytes = m_decoded != nullptr && !m_decoded->IsPlain();
  return opened;
}

int DL_ReadFile::Start(std::unique_ptr<platform::ReadableFile> file) {
  m_readIndex = 0;
  m_chunkLength = 0;
  m_isOpen = 0;
  m_grewWhileRead = false;
  m_lineOpen = false;
  m_pieceContinuesLine = false;
  m_decoded = nullptr;
  m_decodedBytes = false;
  m_file = std::move(file);
  if (m_openError || !m_file) {
    m_file.reset();
    return 0;
  }
  m_isOpen = 1;
  m_filePosition = 0;
  m_fileLength = m_file->Length();
  return 1;
}

std::size_t DL_ReadFile::ReadLine(char* buffer) {
  if (buffer == nullptr) {
    return 0;
  }
  std::memset(buffer, 0, kLinePieceSize);
  const std::string_view piece = NextPiece();
  std::memcpy(buffer, piece.data(), piece.size());
  return piece.size();
}

std::string_view DL_ReadFile::AssemblePiece() {
  // The piece runs past the chunk: put it together across refills.
  std::size_t length = 0;
  for (;;) {
    if (m_readIndex < m_chunkLength) {
      const char* start = m_buffer.data() + m_readIndex;
      std::size_t take = std::min(m_chunkLength - m_readIndex, kLinePieceSize - length);
      const void* lineFeed = std::memchr(start, '\n', take);
      if (lineFeed != nullptr) {
        take = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start) + 1;
      }
      std::memcpy(m_piece.data() + length, start, take);
      length += take;
      m_readIndex += take;
      if (lineFeed != nullptr || length == kLinePieceSize) {
        break;
      }
    } else if (m_isOpen == 0) {
      break;
    } else {
      NextChunk();
    }
  }
  return {m_piece.data(), length};
}

void DL_ReadFile::NextChunk() {
  if (m_decoded != nullptr) {
    // A decoder's bytes run to its end, however long the file on disk was.
    const std::size_t count = m_file->Read(m_buffer.data(), kReadSize);
    m_filePosition = m_file->Position();
    if (count == 0) {
      m_grewWhileRead = m_decoded->FileGrew();
      MarkExhausted();
      return;
    }
    m_readIndex = 0;
    m_chunkLength = count;
    return;
  }
  if (m_filePosition >= m_fileLength) {
    // One byte more tells a file that grew since Open from one that did not.
    char probe = 0;
    m_grewWhileRead = m_file->Read(&probe, 1) > 0;
    MarkExhausted();
    return;
  }
  const std::size_t count = m_file->Read(
      m_buffer.data(),
      static_cast<std::size_t>(std::min<std::uint64_t>(kReadSize, m_fileLength - m_filePosition)));
  m_filePosition = m_file->Position();
  if (count == 0) {
    // The file is shorter than it was at Open: its end has come.
    MarkExhausted();
    return;
  }
  m_readIndex = 0;
  m_chunkLength = count;
}

void DL_ReadFile::MarkExhausted() noexcept {
  m_readIndex = 0;
  m_chunkLength = 0;
  m_isOpen = 0;
  m_decoded = nullptr;
  m_file.reset();
}

}  // namespace orvane
