#pragma once
// Reading what RTKLIB's convbin wrote: its RINEX 2.11 output cut into epochs, so that
// tests can compare the epochs a peer finds in our files with those of the input.

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace orvane::test {

// A time as convbin's epoch lines give it: two-digit year to seconds.
using ConvbinTime = std::tuple<int, int, int, int, int, double>;

struct EpochBlock {
  ConvbinTime time;
  std::string text;  // the epoch line and its observation lines
};

// " yy mm dd hh mi ss.sssssss": the zero-padded epoch line that convbin writes.
bool IsConvbinEpochLine(const std::string& line, ConvbinTime& time);

// The data section of a file convbin wrote, cut into epochs; a line before the first
// epoch is a test failure.
std::vector<EpochBlock> ReadConvbinEpochs(const std::filesystem::path& file);

// "y-m-d h:m:s" for failure messages.
std::string Describe(const ConvbinTime& time);

// Converts obs with convbin to RINEX 2.11 at output and reads its epochs; a failure of
// convbin is a test failure (and gives no epochs).
std::vector<EpochBlock> ConvertWithConvbin(const std::string& convbin,
                                           const std::filesystem::path& obs,
                                           const std::filesystem::path& output);

// The epochs with the loss-of-lock indicator of every observation blanked. convbin sets
// it on the first epoch of a satellite after a gap, and on the first epoch of a file
// that starts where the receiver's did not: it says how RTKLIB read the file, not what
// the file holds.
std::vector<EpochBlock> WithoutLossOfLock(std::vector<EpochBlock> epochs);

// A failure naming the first epoch that differs, or a count that differs.
void ExpectSameEpochs(const std::vector<EpochBlock>& actual,
                      const std::vector<EpochBlock>& expected, const std::string& what);

}  // namespace orvane::test
