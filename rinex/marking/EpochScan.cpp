#include "rinex/marking/EpochScan.h"

#include "core/DL_ReadFile.h"
#include "core/platform/Path.h"
#include "rinex/format/EpochLines.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/marking/MarkingPass.h"
#include "rinex/format/ObsLines.h"
#include "rinex/marking/ObservationInput.h"

#include <algorithm>
#include <string>

namespace orvane {
namespace {

constexpr std::size_t kHeaderColumns = 80;
constexpr double kGapFactor = 1.5;
constexpr double kSecondsPerDay = 86400.0;
// Days from 1970-01-01 to the start of GPS time, 1980-01-06.
constexpr std::int64_t kGpsEpochDays = 3657;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

class SummaryBuilder {
public:
  SummaryBuilder() { summary_.buckets.resize(EpochSummary::kBuckets); }

  void Add(double time, unsigned satellites) {
    if (summary_.epochCount == 0) {
      summary_.firstEpoch = time;
      summary_.lastEpoch = time;
      summary_.bucketOrigin = time;
    } else {
      const double step = time - previous_;
      if (step > 0.0 && (summary_.interval == 0.0 || step < summary_.interval)) {
        summary_.interval = step;
      }
      if (summary_.interval > 0.0 && step > kGapFactor * summary_.interval) {
        AddGap({previous_, time});
      }
      summary_.firstEpoch = std::min(summary_.firstEpoch, time);
      summary_.lastEpoch = std::max(summary_.lastEpoch, time);
    }
    previous_ = time;
    ++summary_.epochCount;
    AddToBucket(time, static_cast<std::uint16_t>(std::min(satellites, 999u)));
  }

  void AddImpossible() { ++summary_.impossibleEpochs; }

  EpochSummary Finish() {
    const double threshold = kGapFactor * summary_.interval;
    std::erase_if(summary_.gaps, [threshold](const DataGap& gap) {
      return gap.end - gap.start <= threshold;
    });
    KeepLongestGaps();
    std::sort(summary_.gaps.begin(), summary_.gaps.end(),
              [](const DataGap& a, const DataGap& b) { return a.start < b.start; });
    return std::move(summary_);
  }

private:
  void AddGap(const DataGap& gap) {
    summary_.gaps.push_back(gap);
    if (summary_.gaps.size() >= 2 * EpochSummary::kMaxGaps) {
      KeepLongestGaps();
    }
  }

  void KeepLongestGaps() {
    std::vector<DataGap>& gaps = summary_.gaps;
    if (gaps.size() <= EpochSummary::kMaxGaps) {
      return;
    }
    std::nth_element(gaps.begin(), gaps.begin() + EpochSummary::kMaxGaps, gaps.end(),
                     [](const DataGap& a, const DataGap& b) {
                       return a.end - a.start > b.end - b.start;
                     });
    gaps.resize(EpochSummary::kMaxGaps);
  }

  void AddToBucket(double time, std::uint16_t satellites) {
    if (time < summary_.bucketOrigin) {
      return;  // an epoch out of order before the first: counted, not drawn
    }
    std::size_t index = BucketIndex(time);
    while (index >= summary_.buckets.size()) {
      MergeBucketPairs();
      index = BucketIndex(time);
    }
    SatelliteBucket& bucket = summary_.buckets[index];
    if (bucket.epochs == 0) {
      bucket.minSatellites = satellites;
      bucket.maxSatellites = satellites;
    } else {
      bucket.minSatellites = std::min(bucket.minSatellites, satellites);
      bucket.maxSatellites = std::max(bucket.maxSatellites, satellites);
    }
    ++bucket.epochs;
  }

  std::size_t BucketIndex(double time) const {
    return static_cast<std::size_t>((time - summary_.bucketOrigin) / summary_.bucketWidth);
  }

  // Doubles the width of the buckets: bucket i takes buckets 2i and 2i + 1.
  void MergeBucketPairs() {
    std::vector<SatelliteBucket>& buckets = summary_.buckets;
    for (std::size_t i = 0; i < buckets.size() / 2; ++i) {
      const SatelliteBucket& a = buckets[2 * i];
      const SatelliteBucket& b = buckets[2 * i + 1];
      SatelliteBucket merged = a.epochs == 0 ? b : a;
      if (a.epochs != 0 && b.epochs != 0) {
        merged.minSatellites = std::min(a.minSatellites, b.minSatellites);
        merged.maxSatellites = std::max(a.maxSatellites, b.maxSatellites);
      }
      merged.epochs = a.epochs + b.epochs;
      buckets[i] = merged;
    }
    std::fill(buckets.begin() + static_cast<std::ptrdiff_t>(buckets.size() / 2), buckets.end(),
              SatelliteBucket{});
    summary_.bucketWidth *= 2.0;
  }

  EpochSummary summary_;
  double previous_ = 0.0;
};

// Whether time can be an epoch's: every field in its range (a leap second allowed).
bool IsPossibleTime(const EpochTime& time) {
  return time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
         time.hour <= 23 && time.minute >= 0 && time.minute <= 59 && time.second >= 0.0 &&
         time.second < 61.0;
}

// Epoch flags 0 (OK), 1 (power failure before) and 6 (cycle slips) carry observations;
// 2 to 5 are events whose count is of header or special records.
bool CarriesObservations(char flag) {
  return flag == ' ' || flag == '0' || flag == '1' || flag == '6';
}

// Watches the lines of a marked copy go by without writing them: the epochs of the data
// section (not the pass's own events, which never reach CopyLine) feed the summary.
class SummaryOutput final : public MarkingOutput {
public:
  explicit SummaryOutput(RecordForm form) : form_(form) {}

  void CopyLine(std::string_view line) override {
    const bool continuation = continuesLine_;
    continuesLine_ = line.empty() || line.back() != '\n';
    if (continuation) {
      return;  // the rest of a long line: never an epoch line or a label
    }
    if (!headerEnded_) {
      headerEnded_ = IsEndOfHeaderLabel(HeaderLabel(TextViewPrefix(line, kHeaderColumns, text_)));
      return;
    }
    if (IsEpochPieceOf(form_, line, text_) && CarriesObservations(EpochFlagOf(form_, line))) {
      const EpochTime time = EpochTimeOf(form_, line, text_);
      if (IsPossibleTime(time)) {
        summary_.Add(GpsSeconds(time), EpochRecordCountOf(form_, line));
      } else {
        summary_.AddImpossible();
      }
    }
  }
  void ReplaceAntennaRecord() override {}
  void OpenOccupation(const GPSMarkerPoint&) override {}
  void StartMoving() override {}
  void ReleaseLines() override {}

  EpochSummary Finish() { return summary_.Finish(); }

private:
  const RecordForm form_;
  SummaryBuilder summary_;
  std::wstring text_;
  bool headerEnded_ = false;
  bool continuesLine_ = false;
};

}  // namespace

double GpsSeconds(const EpochTime& time) {
  const std::int64_t year = time.year >= 80 && time.year <= 99 ? 1900 + time.year : 2000 + time.year;
  const std::int64_t days = DaysFromCivil(year, time.month, time.day) - kGpsEpochDays;
  return static_cast<double>(days) * kSecondsPerDay + time.hour * 3600.0 + time.minute * 60.0 +
         time.second;
}

ScanCancelled::ScanCancelled(std::wstring_view path)
    : Error(L"Cancelled: the scan of \"" + std::wstring(path) + L"\" was stopped.") {}

ObservationScan ScanObservationFile(std::wstring_view path, const MarkerPointArray& points,
                                    const MarkingProgress& progress,
                                    platform::FileSystem& fileSystem) {
  DL_ReadFile input(fileSystem);
  const auto [folder, fileName] = platform::SplitPath(path);
  const ObservationInput opened = OpenObservationInput(folder, fileName, fileSystem, input);
  // The marked copy's own pass decides the outcomes; its output only looks at the lines.
  SummaryOutput output(opened.form);
  MarkingPass pass(input, opened.firstLine, opened.form, output, points, false, progress);
  try {
    pass.CopyHeader();
    pass.MarkDataSection();
  } catch (const MarkingPass::Cancelled&) {
    throw ScanCancelled(path);
  } catch (const MarkingPass::LoneCarriageReturns&) {
    throw Error(L"\"" + std::wstring(path) +
                L"\" ends the lines of its data section with CR alone (no line feed), so its "
                L"epochs cannot be told apart.");
  }
  return {output.Finish(), pass.Marks()};
}

}  // namespace orvane
