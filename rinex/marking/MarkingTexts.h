#pragma once
// The texts the front ends show about a marking run.

#include "rinex/marking/MarkingOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane {

// A short text for the user: "marked", "the observation file ends before its window", ...
std::wstring DescribeOutcome(MarkingOutcome outcome);

// The warning for an input at inputPath that grew while it was read: only its
// lengthAtOpen bytes were read.
std::wstring DescribeGrownInput(std::wstring_view inputPath, std::uint64_t lengthAtOpen);

// What became of an output that was not finished: "nothing was written." when its
// temporary file at temporaryPath was removed, or why it could not be removed.
std::wstring DescribeDiscard(std::wstring_view temporaryPath, std::error_code removalError);

// "1 byte", "2 bytes", "38,560 bytes": count and the noun in the number that agrees.
std::wstring CountOf(std::uint64_t count, std::wstring_view singular, std::wstring_view plural);

}  // namespace orvane
