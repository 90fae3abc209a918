#include "rinex/marking/EpochScan.h"

#include "core/platform/Path.h"
#include "rinex/format/EpochLines.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/format/ObsLines.h"

#include <algorithm>
#include <string>

namespace orvane {
namespace {

constexpr std::size_t kHeaderColumns = 80;
constexpr std::size_t kContentColumns = 60;
constexpr std::wstring_view kMarkerNameLabel = L"MARKER NAME";
constexpr double kGapFactor = 1.5;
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

// "MARKER NAME" in any ASCII case, then only blanks and line ends.
bool IsMarkerNameLabel(std::wstring_view label) {
  const std::size_t end = label.find_last_not_of(L" \r\n");
  return LabelEquals(label.substr(0, end == std::wstring_view::npos ? 0 : end + 1),
                     kMarkerNameLabel);
}

// text without the blanks and line ends either side.
std::wstring Trimmed(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(L" \r\n");
  if (first == std::wstring_view::npos) {
    return {};
  }
  return std::wstring(text.substr(first, text.find_last_not_of(L" \r\n") - first + 1));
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
      const std::wstring_view text = TextViewPrefix(line, kHeaderColumns, text_);
      const std::wstring_view label = HeaderLabel(text);
      headerEnded_ = IsEndOfHeaderLabel(label);
      if (!markerNameSeen_ && IsMarkerNameLabel(label)) {
        markerNameSeen_ = true;
        markerName_ = Trimmed(text.substr(0, std::min(text.size(), kContentColumns)));
      }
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
  std::wstring MarkerName() const { return markerName_; }

private:
  const RecordForm form_;
  SummaryBuilder summary_;
  std::wstring text_;
  std::wstring markerName_;
  bool markerNameSeen_ = false;
  bool headerEnded_ = false;
  bool continuesLine_ = false;
};

}  // namespace

ObservationScan ScanObservationFile(std::wstring_view path, const MarkerPointArray& points,
                                    const MarkingProgress& progress,
                                    platform::FileSystem& fileSystem) {
  const auto [folder, fileName] = platform::SplitPath(path);
  MarkingRun run(folder, fileName, fileSystem);
  // The marked copy's own pass decides the outcomes; its output only looks at the lines.
  SummaryOutput output(run.Form());
  MarkingRun::Steps steps;
  steps.discard = [] { return std::wstring(L"Nothing was written."); };
  const MarkingRunResult scanned = run.Run(output, points, /*onlyPoint=*/false, progress, steps);
  return {output.Finish(), scanned.points, output.MarkerName()};
}

}  // namespace orvane
