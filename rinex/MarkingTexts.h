#pragma once
// The texts the front ends show about a marking run.

#include "rinex/MarkingOutcome.h"

#include <string>
#include <string_view>
#include <system_error>

namespace orvane {

// A short text for the user: "marked", "the observation file ends before its window", ...
std::wstring DescribeOutcome(MarkingOutcome outcome);

// The message of a cancelled run whose incomplete output at outputPath was removed, or
// could not be for removalError.
std::wstring DescribeCancellation(std::wstring_view outputPath, std::error_code removalError);

}  // namespace orvane
