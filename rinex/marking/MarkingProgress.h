#pragma once
// How a long marking run tells its caller how far it has come, and lets it cancel.

#include <cstdint>
#include <functional>

namespace orvane {

// Told now and then how far the writer has come: the input bytes handled so far and the
// input's length. Returning false cancels the command.
using MarkingProgress = std::function<bool(std::uint64_t bytesDone, std::uint64_t bytesTotal)>;

// Progress is told at least once for every kProgressStep input bytes, and at the end.
inline constexpr std::uint64_t kProgressStep = 256 * 1024;

}  // namespace orvane
