// The line reader on a Windows file system: open failures as Windows reports them, paths
// past MAX_PATH, and share mode 0 as the exclusive hold (no other program can open or
// resize the file while it is read).

#include "core/DL_ReadFile.h"

#include "core/platform/FileSystem.h"
#include "core/platform/windows/WindowsError.h"
#include "tests/support/ForeignHold.h"
#include "tests/core/ExpectOpenFails.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvane {
namespace {

TEST(DL_ReadFileWindows, OpenFailsForPathsThatNameNoReadableFile) {
  test::TempDir dir;
  dir.Write("file.txt", "text\n");
  const struct {
    const char* what;
    std::wstring path;
    std::errc error;
  } cases[] = {
      // Windows does not tell "not a folder" from "no such folder".
      {"file used as a folder", dir.Wide("file.txt") + L"\\x", std::errc::no_such_file_or_directory},
      {"device", L"NUL", std::errc::invalid_argument},
      {"device in a folder", dir.Wide("NUL"), std::errc::invalid_argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ExpectOpenFails(c.path, std::make_error_code(c.error));
  }
}

TEST(DL_ReadFileWindows, OpensThePathAsWindowsReadsIt) {
  // Windows drops the blanks and dots that end a name, so "a.24o " is the file "a.24o";
  // a leading blank is kept; a tab, CR or LF cannot be in a name at all.
  test::TempDir dir;
  dir.Write("a.24o", "plain\n");
  const std::error_code noSuchFile = std::make_error_code(std::errc::no_such_file_or_directory);
  const std::error_code invalidName = platform::WindowsError(ERROR_INVALID_NAME);
  const struct {
    const char* what;
    std::wstring path;
    std::error_code error;  // none: the open must give the file's first line
  } cases[] = {
      {"trailing blank", dir.Wide("a.24o "), {}},
      {"trailing dot", dir.Wide("a.24o."), {}},
      {"leading blank", dir.Wide(" a.24o"), noSuchFile},
      {"trailing CR of a CR LF list", dir.Wide("a.24o\r"), invalidName},
      {"trailing line feed", dir.Wide("a.24o\n"), invalidName},
      {"blanks and line ends only", L" \t \n ", invalidName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error) {
      test::ExpectOpenFails(c.path, c.error);
      continue;
    }
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(c.path));
    EXPECT_EQ("plain\n", reader.NextPiece());
  }
}

TEST(DL_ReadFileWindows, OpensFilesWhoseNamesAreInOrOutsideTheCodePage) {
  test::TempDir dir;
  for (const std::wstring name : {L"N45\u00b0-\u00e9.rw5", L"\u6e2c\u91cf.rw5", L"\U0001D11E.rw5"}) {
    SCOPED_TRACE(testing::PrintToString(name));
    // std::ofstream would take the name through the code page.
    const HANDLE file = ::CreateFileW((dir.path() / name).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "text\n", 5, &written, nullptr);
    ::CloseHandle(file);
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.path().wstring() + L"\\" + name));
    EXPECT_EQ("text\n", reader.NextPiece());
  }
}

TEST(DL_ReadFileWindows, ASymbolicLinkNeedsAPrivilegeAndADanglingOneOpensNothing) {
  test::TempDir dir;
  const std::filesystem::path link = dir.path() / "dangling.txt";
  if (!::CreateSymbolicLinkW(link.c_str(), (dir.path() / "gone.txt").c_str(), 0)) {
    // An unprivileged user without developer mode may not make links at all.
    EXPECT_EQ(static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD), ::GetLastError());
    return;
  }
  DL_ReadFile reader;
  EXPECT_EQ(0, reader.Open(dir.Wide("dangling.txt")));
  EXPECT_EQ(std::make_error_code(std::errc::no_such_file_or_directory), reader.OpenError());
}

// Folders nested until the file's path is longer than MAX_PATH, made through the long
// path prefix since std::filesystem does not add it.
std::wstring LongFolder(const test::TempDir& dir) {
  std::wstring folder = dir.path().wstring();
  while (folder.size() < MAX_PATH + 20) {
    folder += L"\\" + std::wstring(60, L'f');
    if (!::CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) {
      throw std::runtime_error("cannot make a long folder");
    }
  }
  return folder;
}

TEST(DL_ReadFileWindows, PathsLongerThanMaxPathWorkThroughTheFileLayer) {
  test::TempDir dir;
  const std::wstring folderPath = LongFolder(dir);
  const std::wstring path = folderPath + L"\\survey.rw5";
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
  std::error_code error;
  const auto folder = platform::SystemFileSystem().OpenFolder(folderPath, error);
  ASSERT_TRUE(folder) << error.message();
  {
    auto file = folder->CreateNew(L"survey.rw5", error);
    ASSERT_FALSE(error) << error.message();
    file->WriteAll("GPS,PN1\n");
    file->Close();
  }
  EXPECT_TRUE(folder->Exists(L"survey.rw5"));
  folder->CreateNew(L"survey.rw5", error);
  EXPECT_EQ(std::make_error_code(std::errc::file_exists), error);
  {
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(path));
    EXPECT_EQ("GPS,PN1\n", reader.NextPiece());
  }
  EXPECT_FALSE(folder->Remove(L"survey.rw5"));
  EXPECT_FALSE(folder->Exists(L"survey.rw5"));
}

TEST(DL_ReadFileWindows, NoOtherProgramCanOpenResizeOrGrowTheFileWhileItIsRead) {
  // POSIX lets a program that ignores the advisory lock cut the file or a receiver
  // append to it; share mode 0 lets nobody in, so the reader always gets the bytes that
  // were there at Open.
  test::TempDir dir;
  const std::string content = "abc\ndef\n" + std::string(100000, 'z');
  const std::filesystem::path file = dir.Write("file.txt", content);
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
  std::error_code resizeError;
  std::filesystem::resize_file(file, 6, resizeError);
  EXPECT_TRUE(resizeError);
  EXPECT_THROW(test::ForeignHold{file}, std::runtime_error);
  EXPECT_FALSE(std::ofstream(file, std::ios::binary | std::ios::app)) << "an append was let in";
  std::string read;
  for (std::string_view piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece()) {
    read += piece;
  }
  EXPECT_EQ(content, read);
  EXPECT_FALSE(reader.GrewWhileRead());
}

}  // namespace
}  // namespace orvane
