#pragma once
// The line reader's open failure, as every system's cases check it: Open gives 0 and
// the error, and the reader then reads as an empty file.

#include "core/DL_ReadFile.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace orvane::test {

inline void ExpectOpenFails(const std::wstring& path, std::error_code error) {
  DL_ReadFile reader;
  EXPECT_EQ(0, reader.Open(path));
  EXPECT_EQ(error, reader.OpenError()) << reader.OpenError().message();
  DL_ReadFile::LineBuffer buffer{};
  EXPECT_EQ(0u, reader.ReadLine(buffer.data()));
}

}  // namespace orvane::test
