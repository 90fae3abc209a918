#pragma once
// RunProgram (tests/cli/RunProgram.h) with wide arguments, as a Windows program gets them:
// names outside the ANSI code page reach the program unchanged.

#include "tests/cli/RunProgram.h"

#include <string>
#include <vector>

namespace orvane::test {

ProgramResult RunProgramWide(const std::wstring& program, const std::vector<std::wstring>& args,
                             const std::vector<std::string>& settings = {},
                             const std::wstring& workingDirectory = {});

}  // namespace orvane::test
