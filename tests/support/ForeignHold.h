#pragma once
// Another program's exclusive hold on a file, as Orvane's own file layer takes it: the
// advisory lock on POSIX, share mode 0 on Windows. Tests use it to play the second
// instance.

#include <filesystem>

namespace orvane::test {

class ForeignHold {
public:
  // Opens file and takes the hold; throws std::runtime_error when either fails.
  explicit ForeignHold(const std::filesystem::path& file);
  ~ForeignHold();
  ForeignHold(const ForeignHold&) = delete;
  ForeignHold& operator=(const ForeignHold&) = delete;

  // Lets go of the file before the object ends.
  void Release();

private:
  void* handle_ = nullptr;  // the descriptor (POSIX) or the HANDLE (Windows)
};

}  // namespace orvane::test
