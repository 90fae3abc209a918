// orvane-generate-data: writes benchmark inputs for Orvane.
//
// It produces a synthetic but realistic RINEX 2.11 GPS observation file of a
// chosen size (OUTDIR/bench.24o) and an RW5 field book (OUTDIR/bench.rw5)
// whose GPS occupations fall inside the observation span. The output depends
// only on the options, so benchmark runs are reproducible. With --field-book-lines it
// writes only a long field book (OUTDIR/bench.rw5) of exactly that many lines, for the
// field book's own benchmarks.
//
// Usage: orvane-generate-data [--size-mb N] [--occupations K] [--seed S] OUTDIR
//        orvane-generate-data --field-book-lines L [--seed S] OUTDIR

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "orvane-generate-data";
constexpr const char* kUsage =
    "usage: orvane-generate-data [--size-mb N] [--occupations K] [--seed S] OUTDIR\n"
    "       orvane-generate-data --field-book-lines L [--seed S] OUTDIR\n"
    "  --size-mb N            size of OUTDIR/bench.24o in MB (default 200)\n"
    "  --occupations K        GPS occupations in OUTDIR/bench.rw5 (default 20)\n"
    "  --field-book-lines L   only OUTDIR/bench.rw5, L lines long: the job header, then\n"
    "                         occupations of six lines one after another, the last one\n"
    "                         cut off where the L lines end\n"
    "  --seed S               random seed (default 1)\n";

class UsageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

__attribute__((format(printf, 1, 2))) std::string Format(const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  const int length = std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
    throw std::logic_error("formatted text too long");
  }
  return std::string(text, static_cast<std::size_t>(length));
}

// ---------------------------------------------------------------- randomness

// splitmix64: tiny state, fast, and good enough for synthetic measurements.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  double Between(double low, double high) { return low + (high - low) * Uniform(); }

  // The sum of three uniforms is close enough to a normal distribution for
  // measurement noise and costs a single draw.
  double Noise(double sigma) {
    std::uint64_t bits = Next();
    double sum = 0.0;
    for (int i = 0; i < 3; ++i, bits >>= 21) {
      sum += static_cast<double>(bits & 0x1FFFFF) * 0x1.0p-21;
    }
    return (sum - 1.5) * 2.0 * sigma;
  }

 private:
  std::uint64_t state_;
};

// Independent streams, so changing one part of the output leaves the others alone.
constexpr std::uint64_t kSkyStream = 0x5348590000000000ULL;
constexpr std::uint64_t kNoiseStream = 0x4E4F495345000000ULL;
constexpr std::uint64_t kFieldBookStream = 0x5257350000000000ULL;

// ---------------------------------------------------------------- time

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

constexpr std::int64_t kGpsEpochDay = DaysFromCivil(1980, 1, 6);

// Times are whole seconds since 1980-01-06 00:00:00 of the GPS time scale.
constexpr std::int64_t GpsMidnight(std::int64_t year, int month, int day) {
  return (DaysFromCivil(year, month, day) - kGpsEpochDay) * kSecondsPerDay;
}

constexpr std::int64_t kFirstEpoch = GpsMidnight(2024, 5, 14);
static_assert(GpsMidnight(2024, 5, 12) == 2314 * kSecondsPerWeek, "GPS week 2314 starts 2024-05-12");

// Collectors stamp records with the local clock: UTC (18 leap seconds behind
// GPS) in Colorado summer time.
constexpr std::int64_t kGpsMinusUtc = 18;
constexpr std::int64_t kMountainDaylightFromUtc = -6 * 3600;

struct CivilTime {
  int year, month, day, hour, minute, second;
};

CivilTime ToCivil(std::int64_t seconds) {
  const std::int64_t z = seconds / kSecondsPerDay + kGpsEpochDay + 719468;
  const std::int64_t era = z / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  const int secondOfDay = static_cast<int>(seconds % kSecondsPerDay);
  return {year, month, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

std::string Timestamp(std::int64_t seconds) {
  const CivilTime c = ToCivil(seconds);
  return Format("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::int64_t LocalClock(std::int64_t gps) { return gps - kGpsMinusUtc + kMountainDaylightFromUtc; }

// ---------------------------------------------------------------- site

struct Geodetic {
  double latitude;   // degrees
  double longitude;  // degrees, east positive
  double height;     // metres
};

constexpr Geodetic kSite{40.0, -(105.0 + 16.0 / 60.0), 1600.0};

// Colorado North state plane grid coordinates of kSite, and the local scale
// used to place nearby points (a few hundred metres away) consistently.
constexpr double kSiteNorthing = 378800.0;
constexpr double kSiteEasting = 934260.0;
constexpr double kMetresPerDegreeLatitude = 111035.0;
constexpr double kMetresPerDegreeLongitude = 85394.0;

std::array<double, 3> ToEcef(const Geodetic& g) {
  constexpr double a = 6378137.0;
  constexpr double f = 1.0 / 298.257223563;
  constexpr double e2 = f * (2.0 - f);
  const double lat = g.latitude * std::numbers::pi / 180.0;
  const double lon = g.longitude * std::numbers::pi / 180.0;
  const double n = a / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
  return {(n + g.height) * std::cos(lat) * std::cos(lon), (n + g.height) * std::cos(lat) * std::sin(lon),
          (n * (1.0 - e2) + g.height) * std::sin(lat)};
}

// ---------------------------------------------------------------- sky

// Satellites pass overhead in a fixed ring: every kRiseSetSeconds one
// satellite rises and one sets, and a pass spans at most kPassSlots ring
// slots. The sky window around the middle of a pass holds exactly as many
// satellites as it is slots wide, so the count in view is fully controlled.
constexpr int kRingSize = 32;
constexpr std::int64_t kRiseSetSeconds = 420;
constexpr std::int64_t kRingSeconds = kRingSize * kRiseSetSeconds;
constexpr int kPassSlots = 20;
constexpr int kMinInView = 12;
constexpr int kMaxInView = 20;
constexpr double kCountPeriodSeconds = 5.5 * 3600.0;

struct Satellite {
  int prn;
  std::int64_t ringOffset;     // seconds
  double maxElevation;         // radians
  double minRange;             // metres, at the middle of a pass
  double rangeSwing;           // metres, added at rise and set
  double zenithDelay;          // metres of L1 ionospheric delay
  std::uint64_t ambiguityKey;  // a new phase ambiguity per pass
};

class Sky {
 public:
  explicit Sky(std::uint64_t seed) {
    Random random(seed ^ kSkyStream);
    std::array<int, kRingSize> slot{};
    for (int i = 0; i < kRingSize; ++i) slot[static_cast<std::size_t>(i)] = i;
    for (int i = kRingSize - 1; i > 0; --i) {
      std::swap(slot[static_cast<std::size_t>(i)], slot[random.Next() % static_cast<std::uint64_t>(i + 1)]);
    }
    const std::int64_t ringStart = static_cast<std::int64_t>(random.Next() % kRingSeconds);
    for (int i = 0; i < kRingSize; ++i) {
      Satellite& s = satellites_[static_cast<std::size_t>(i)];
      s.prn = i + 1;
      s.ringOffset = ringStart + slot[static_cast<std::size_t>(i)] * kRiseSetSeconds;
      s.maxElevation = random.Between(25.0, 88.0) * std::numbers::pi / 180.0;
      s.minRange = 20.2e6 + (1.0 - std::sin(s.maxElevation)) * 2.5e6;
      s.rangeSwing = random.Between(1.6e6, 2.0e6);
      s.zenithDelay = random.Between(1.0, 3.5);
      s.ambiguityKey = random.Next();
    }
    countPhase_ = random.Between(0.0, 2.0 * std::numbers::pi);
  }

  // Satellites in view t seconds after the first epoch; slowly between 12 and 20.
  int CountInView(std::int64_t t) const {
    const double wave = std::sin(2.0 * std::numbers::pi * static_cast<double>(t) / kCountPeriodSeconds + countPhase_);
    return std::clamp(static_cast<int>(std::lround(16.0 + 4.5 * wave)), kMinInView, kMaxInView);
  }

  bool InView(const Satellite& s, std::int64_t t, int count) const {
    const std::int64_t twicePosition = 2 * RingPosition(s, t);
    return twicePosition >= (kPassSlots - count) * kRiseSetSeconds &&
           twicePosition < (kPassSlots + count) * kRiseSetSeconds;
  }

  // Fills `out` in PRN order, the order receivers list them in.
  void Visible(std::int64_t t, int count, std::vector<const Satellite*>& out) const {
    out.clear();
    for (const Satellite& s : satellites_) {
      if (InView(s, t, count)) out.push_back(&s);
    }
  }

  // Where the satellite is along the ring, in seconds: counts down one per
  // second and wraps from 0 to kRingSeconds; passes happen below kPassSlots slots.
  static std::int64_t RingPosition(const Satellite& s, std::int64_t t) {
    const std::int64_t p = (s.ringOffset - t) % kRingSeconds;
    return p < 0 ? p + kRingSeconds : p;
  }

  static std::int64_t PassNumber(const Satellite& s, std::int64_t t) {
    return (s.ringOffset - t - RingPosition(s, t)) / kRingSeconds;
  }

 private:
  std::array<Satellite, kRingSize> satellites_{};
  double countPhase_ = 0.0;
};

// ---------------------------------------------------------------- observations

constexpr double kSpeedOfLight = 299792458.0;
constexpr double kL1Wavelength = kSpeedOfLight / 1575.42e6;
constexpr double kL2Wavelength = kSpeedOfLight / 1227.60e6;
constexpr double kL2IonoFactor = (1575.42 / 1227.60) * (1575.42 / 1227.60);

struct Observation {
  double c1, l1, l2, p2, d1, d2, s1, s2;
};

// Receivers report SNR in quarter dB-Hz steps.
double Snr(double value) { return std::round(std::clamp(value, 30.0, 50.0) * 4.0) / 4.0; }

// The RINEX 2 signal strength digit that receivers derive from SNR.
char Strength(double snr) { return static_cast<char>('0' + std::clamp(static_cast<int>(snr / 6.0), 1, 9)); }

Observation Observe(const Satellite& s, std::int64_t t, Random& random) {
  const double slot = static_cast<double>(Sky::RingPosition(s, t)) / kRiseSetSeconds;
  const double sinElevation = std::sin(s.maxElevation * std::sin(std::numbers::pi * slot / kPassSlots));

  // Range is shortest mid-pass and grows quadratically towards rise and set.
  constexpr double halfPass = kPassSlots / 2.0;
  const double x = (slot - halfPass) / halfPass;
  const double range = s.minRange + s.rangeSwing * x * x;
  const double rangeRate = -2.0 * s.rangeSwing * x / (halfPass * kRiseSetSeconds);

  const double iono1 = s.zenithDelay * (3.0 - 2.0 * sinElevation);
  const double iono2 = kL2IonoFactor * iono1;

  const std::uint64_t key = s.ambiguityKey + static_cast<std::uint64_t>(Sky::PassNumber(s, t));
  const double n1 = static_cast<double>(Random(key).Next() % 60000001) - 30000000.0;
  const double n2 = static_cast<double>(Random(~key).Next() % 60000001) - 30000000.0;

  Observation o{};
  o.c1 = range + iono1 + random.Noise(0.3);
  o.l1 = (range - iono1) / kL1Wavelength + n1 + random.Noise(0.002);
  o.l2 = (range - iono2) / kL2Wavelength + n2 + random.Noise(0.002);
  o.p2 = range + iono2 + random.Noise(0.4);
  o.d1 = -rangeRate / kL1Wavelength + random.Noise(0.03);
  o.d2 = -rangeRate / kL2Wavelength + random.Noise(0.03);
  o.s1 = Snr(32.0 + 17.0 * sinElevation + random.Noise(0.4));
  o.s2 = Snr(o.s1 - 6.0 + 3.0 * sinElevation + random.Noise(0.4));
  return o;
}

// ---------------------------------------------------------------- output

class BufferedFile {
 public:
  explicit BufferedFile(const fs::path& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) throw std::runtime_error("cannot create " + path_.string());
    buffer_.resize(kBufferBytes);
  }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  ~BufferedFile() {
    if (file_ != nullptr) std::fclose(file_);
  }

  __attribute__((format(printf, 2, 3))) void Printf(const char* fmt, ...) {
    if (buffer_.size() - used_ < kMaxRecordBytes) Flush();
    va_list args;
    va_start(args, fmt);
    const int length = std::vsnprintf(buffer_.data() + used_, buffer_.size() - used_, fmt, args);
    va_end(args);
    if (length < 0 || static_cast<std::size_t>(length) >= buffer_.size() - used_) {
      throw std::logic_error("record too long");
    }
    used_ += static_cast<std::size_t>(length);
  }

  void Write(std::string_view text) {
    if (text.size() > buffer_.size()) throw std::logic_error("text too long");
    if (buffer_.size() - used_ < text.size()) Flush();
    std::copy(text.begin(), text.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ += text.size();
  }

  // Flushes and closes; reports write errors such as a full disk.
  void Close() {
    Flush();
    const int status = std::fclose(file_);
    file_ = nullptr;
    if (status != 0) throw std::runtime_error("cannot write " + path_.string());
  }

  std::uint64_t Bytes() const { return written_ + used_; }

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxRecordBytes = 512;

  void Flush() {
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
      throw std::runtime_error("cannot write " + path_.string());
    }
    written_ += used_;
    used_ = 0;
  }

  fs::path path_;
  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

// ---------------------------------------------------------------- RINEX

constexpr int kIdsPerLine = 12;
constexpr std::uint64_t kSatelliteRecordBytes = (5 * 16 + 1) + (3 * 16 + 1);

// An epoch record: epoch lines of 32 columns plus 12 ids each, then two lines per satellite.
constexpr std::uint64_t EpochBytes(int satellites) {
  const auto n = static_cast<std::uint64_t>(satellites);
  const std::uint64_t lines = (n + kIdsPerLine - 1) / kIdsPerLine;
  return lines * 33 + 3 * n + n * kSatelliteRecordBytes;
}

std::string HeaderRecord(const std::string& content, const char* label) {
  return Format("%-60.60s%-20.20s\n", content.c_str(), label);
}

std::string RinexHeader() {
  const std::array<double, 3> xyz = ToEcef(kSite);
  const CivilTime first = ToCivil(kFirstEpoch);
  std::string h;
  h += HeaderRecord(Format("%9.2f%11s%-20s%-20s", 2.11, "", "OBSERVATION DATA", "G (GPS)"), "RINEX VERSION / TYPE");
  h += HeaderRecord(Format("%-20s%-20s%04d%02d%02d %02d%02d%02d UTC", kProgram, "Orvane bench", first.year,
                            first.month, first.day, first.hour, first.minute, first.second),
                     "PGM / RUN BY / DATE");
  h += HeaderRecord("ORV1", "MARKER NAME");
  h += HeaderRecord("ORV1 40N105W", "MARKER NUMBER");
  h += HeaderRecord(Format("%-20s%-40s", "Field crew", "Orvane Survey"), "OBSERVER / AGENCY");
  h += HeaderRecord(Format("%-20s%-20s%-20s", "5436R40012", "TRIMBLE R10", "5.45"), "REC # / TYPE / VERS");
  h += HeaderRecord(Format("%-20s%-20s", "1441112233", "TRMR10          NONE"), "ANT # / TYPE");
  h += HeaderRecord(Format("%14.4f%14.4f%14.4f", xyz[0], xyz[1], xyz[2]), "APPROX POSITION XYZ");
  h += HeaderRecord(Format("%14.4f%14.4f%14.4f", 2.0, 0.0, 0.0), "ANTENNA: DELTA H/E/N");
  h += HeaderRecord(Format("%6d%6d", 1, 1), "WAVELENGTH FACT L1/2");
  h += HeaderRecord(Format("%6d    C1    L1    L2    P2    D1    D2    S1    S2", 8), "# / TYPES OF OBSERV");
  h += HeaderRecord(Format("%10.3f", 1.0), "INTERVAL");
  h += HeaderRecord(Format("%6d%6d%6d%6d%6d%13.7f%5s%3s", first.year, first.month, first.day, first.hour,
                            first.minute, static_cast<double>(first.second), "", "GPS"),
                     "TIME OF FIRST OBS");
  h += HeaderRecord("", "END OF HEADER");
  return h;
}

// Stops after the epoch at which the file reaches `targetBytes`.
std::int64_t PlanEpochs(std::uint64_t headerBytes, std::uint64_t targetBytes, const Sky& sky) {
  std::uint64_t size = headerBytes;
  std::int64_t epochs = 0;
  do {
    size += EpochBytes(sky.CountInView(epochs));
    ++epochs;
  } while (size < targetBytes);
  return epochs;
}

void WriteEpochLine(BufferedFile& out, std::int64_t gps, const std::vector<const Satellite*>& inView) {
  const CivilTime c = ToCivil(gps);
  out.Printf("%3d%3d%3d%3d%3d%11.7f  0%3d", c.year % 100, c.month, c.day, c.hour, c.minute,
             static_cast<double>(c.second), static_cast<int>(inView.size()));
  for (std::size_t i = 0; i < inView.size(); ++i) {
    if (i > 0 && i % kIdsPerLine == 0) out.Printf("\n%32s", "");
    out.Printf("G%02d", inView[i]->prn);
  }
  out.Write("\n");
}

// A newly risen satellite has a fresh phase ambiguity, flagged as loss of lock.
void WriteSatellite(BufferedFile& out, const Observation& o, bool rising) {
  const char lli = rising ? '1' : ' ';
  const char q1 = Strength(o.s1);
  const char q2 = Strength(o.s2);
  out.Printf("%14.3f %c%14.3f%c%c%14.3f%c%c%14.3f %c%14.3f %c\n%14.3f %c%14.3f %c%14.3f %c\n", o.c1, q1, o.l1, lli,
             q1, o.l2, lli, q2, o.p2, q2, o.d1, q1, o.d2, q2, o.s1, q1, o.s2, q2);
}

std::uint64_t WriteObservationFile(const fs::path& path, const std::string& header, const Sky& sky,
                                     std::int64_t epochs, std::uint64_t seed) {
  BufferedFile out(path);
  out.Write(header);
  Random random(seed ^ kNoiseStream);
  std::vector<const Satellite*> inView;
  int previousCount = sky.CountInView(0);
  for (std::int64_t t = 0; t < epochs; ++t) {
    const int count = sky.CountInView(t);
    sky.Visible(t, count, inView);
    WriteEpochLine(out, kFirstEpoch + t, inView);
    for (const Satellite* s : inView) {
      const bool rising = t > 0 && !sky.InView(*s, t - 1, previousCount);
      WriteSatellite(out, Observe(*s, t, random), rising);
    }
    previousCount = count;
  }
  out.Close();
  return out.Bytes();
}

// ---------------------------------------------------------------- field book

constexpr std::int64_t kOccupationSeconds = 300;
constexpr std::int64_t kMinimumMoveSeconds = 60;
constexpr double kRodHeight = 2.0;

struct Occupation {
  std::int64_t start;  // GPS seconds, an epoch of the observation file
  std::int64_t end;
};

// One occupation in the middle of each of `count` equal slots of the span,
// leaving the surveyor time to walk between points.
std::vector<Occupation> SpreadOccupations(std::int64_t first, std::int64_t last, int count) {
  const std::int64_t slot = (last - first) / count;
  if (slot < kOccupationSeconds + kMinimumMoveSeconds) {
    throw std::runtime_error(Format(
        "an observation span of %lld s is too short for %d occupations of 5 minutes; raise --size-mb or lower "
        "--occupations",
        static_cast<long long>(last - first), count));
  }
  std::vector<Occupation> occupations;
  for (int i = 0; i < count; ++i) {
    const std::int64_t start = first + i * slot + (slot - kOccupationSeconds) / 2;
    occupations.push_back({start, start + kOccupationSeconds});
  }
  return occupations;
}

// Packed degrees-minutes-seconds as RW5 files carry them: DD.MMSSssssssss.
std::string PackedDms(double degrees) {
  constexpr long long kUnitsPerSecond = 100000000;
  constexpr long long kUnitsPerMinute = 60 * kUnitsPerSecond;
  constexpr long long kUnitsPerDegree = 60 * kUnitsPerMinute;
  const long long units = std::llround(std::fabs(degrees) * static_cast<double>(kUnitsPerDegree));
  return Format("%s%lld.%02lld%010lld", degrees < 0 ? "-" : "", units / kUnitsPerDegree,
                units % kUnitsPerDegree / kUnitsPerMinute, units % kUnitsPerMinute);
}

std::string GpsWeekTime(const char* weekTag, const char* timeTag, std::int64_t gps) {
  return Format("%s%lld,%s%lld", weekTag, static_cast<long long>(gps / kSecondsPerWeek), timeTag,
                static_cast<long long>(gps % kSecondsPerWeek * 1000));
}

std::string ClockStamp(std::int64_t gps) {
  const CivilTime c = ToCivil(LocalClock(gps));
  return Format("--DT%02d-%02d-%04d\r\n--TM%02d:%02d:%02d\r\n", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

std::string JobHeader(std::int64_t jobCreated) {
  const CivilTime c = ToCivil(LocalClock(jobCreated));
  std::string text = Format("JB,NMORVANE_BENCH,DT%02d-%02d-%04d,TM%02d:%02d:%02d\r\n", c.month, c.day, c.year, c.hour,
                            c.minute, c.second);
  text += "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n";
  text += "--Orvane benchmark job\r\n";
  text += "--CRD: Alphanumeric\r\n";
  text += "--User Defined: USA/NAD83/Colorado North\r\n";
  text += "--Equipment: Trimble, R10, SN:5436R40012\r\n";
  text += "--RTK Method: RTCM V3.2, Device: Data Collector Internet, Network: NTRIP\r\n";
  text += "--Entered Rover HR: 2.0000 m, Vertical\r\n";
  text += Format("LS,HR%.4f\r\n", kRodHeight);
  return text;
}

std::string OccupationRecord(int number, const Occupation& occupation, int satellites, Random& random) {
  static constexpr std::array<const char*, 6> kDescriptions{"CP", "IP", "MON", "BM", "FENCE", "HUB"};
  const std::string name = Format("P%04d", number);
  const char* description = kDescriptions[random.Next() % kDescriptions.size()];
  const double north = random.Between(-900.0, 900.0);
  const double east = random.Between(-900.0, 900.0);
  const double height = kSite.height + random.Between(-25.0, 25.0);
  const double latitude = kSite.latitude + north / kMetresPerDegreeLatitude;
  const double longitude = kSite.longitude + east / kMetresPerDegreeLongitude;

  const double hdop = random.Between(0.55, 0.9);
  const double vdop = random.Between(0.9, 1.5);
  const double tdop = random.Between(0.6, 0.9);
  const double pdop = std::hypot(hdop, vdop);

  std::string text;
  text += Format("GPS,PN%s,LA%s,LN%s,EL%.6f,--%s\r\n", name.c_str(), PackedDms(latitude).c_str(),
                 PackedDms(longitude).c_str(), height, description);
  text += Format("--GS,PN%s,N %.4f,E %.4f,EL%.4f,--%s\r\n", name.c_str(), kSiteNorthing + north,
                 kSiteEasting + east, height - kRodHeight, description);
  text += Format("--GT,PN%s,%s,%s\r\n", name.c_str(), GpsWeekTime("SW", "ST", occupation.start).c_str(),
                 GpsWeekTime("EW", "ET", occupation.end).c_str());
  text += Format(
      "--HRMS:%.3f, VRMS:%.3f, STATUS:FIXED, SATS:%d, AGE:1.0, PDOP:%.3f, HDOP:%.3f, VDOP:%.3f, TDOP:%.3f, "
      "GDOP:%.3f\r\n",
      random.Between(0.008, 0.020), random.Between(0.012, 0.035), satellites, pdop, hdop, vdop, tdop,
      std::hypot(pdop, tdop));
  text += ClockStamp(occupation.end);
  return text;
}

void WriteFieldBook(const fs::path& path, const std::vector<Occupation>& occupations, const Sky& sky,
                      std::uint64_t seed) {
  BufferedFile out(path);
  out.Write(JobHeader(kFirstEpoch - 600));
  Random random(seed ^ kFieldBookStream);
  int number = 1;
  for (const Occupation& occupation : occupations) {
    out.Write(OccupationRecord(number++, occupation, sky.CountInView(occupation.start - kFirstEpoch), random));
  }
  out.Close();
}

// A field book of exactly `lines` lines with no observation file behind it: occupations
// of 5 minutes, a minute apart, from the first epoch on; the last one is cut off where
// the lines end, as a card that filled up mid-record would have it.
std::uint64_t WriteLongFieldBook(const fs::path& path, std::int64_t lines, std::uint64_t seed) {
  BufferedFile out(path);
  Random random(seed ^ kFieldBookStream);
  const Sky sky(seed);
  std::string text = JobHeader(kFirstEpoch - 600);
  std::int64_t start = kFirstEpoch;
  for (int number = 1; lines > 0; ++number) {
    for (std::size_t lineStart = 0; lines > 0 && lineStart < text.size(); --lines) {
      const std::size_t lineEnd = text.find('\n', lineStart) + 1;
      out.Write(std::string_view(text).substr(lineStart, lineEnd - lineStart));
      lineStart = lineEnd;
    }
    const Occupation occupation{start, start + kOccupationSeconds};
    text = OccupationRecord(number, occupation, sky.CountInView(start - kFirstEpoch), random);
    start += kOccupationSeconds + kMinimumMoveSeconds;
  }
  out.Close();
  return out.Bytes();
}

// ---------------------------------------------------------------- command line

struct Options {
  std::int64_t sizeMb = 200;
  int occupations = 20;
  std::int64_t fieldBookLines = 0;  // 0: the observation file and its field book
  std::uint64_t seed = 1;
  fs::path outdir;
  bool help = false;
};

template <typename Number>
Number ParseNumber(std::string_view text, const char* option, Number min, Number max) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
    throw UsageError(Format("invalid value '%.*s' for %s", static_cast<int>(text.size()), text.data(), option));
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  bool haveOutdir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      return options;
    }
    const bool takesValue =
        arg == "--size-mb" || arg == "--occupations" || arg == "--field-book-lines" || arg == "--seed";
    if (takesValue && i + 1 >= argc) throw UsageError(Format("%s needs a value", argv[i]));
    if (arg == "--size-mb") {
      options.sizeMb = ParseNumber<std::int64_t>(argv[++i], "--size-mb", 1, 1000000);
    } else if (arg == "--occupations") {
      options.occupations = ParseNumber<int>(argv[++i], "--occupations", 1, 100000);
    } else if (arg == "--field-book-lines") {
      options.fieldBookLines = ParseNumber<std::int64_t>(argv[++i], "--field-book-lines", 1, 1000000000);
    } else if (arg == "--seed") {
      options.seed = ParseNumber<std::uint64_t>(argv[++i], "--seed", 0, UINT64_MAX);
    } else if (arg.starts_with("-") && arg.size() > 1) {
      throw UsageError(Format("unknown option %s", argv[i]));
    } else if (haveOutdir) {
      throw UsageError("only one OUTDIR may be given");
    } else {
      options.outdir = argv[i];
      haveOutdir = true;
    }
  }
  if (!haveOutdir) throw UsageError("missing OUTDIR");
  return options;
}

void Run(const Options& options) {
  if (!fs::is_directory(options.outdir)) {
    const std::string name = options.outdir.string();
    throw std::runtime_error(fs::exists(options.outdir) ? name + " is not a folder"
                                                         : "output folder " + name + " does not exist");
  }
  const fs::path rinexPath = options.outdir / "bench.24o";
  const fs::path fieldBookPath = options.outdir / "bench.rw5";
  if (options.fieldBookLines > 0) {
    const std::uint64_t bytes = WriteLongFieldBook(fieldBookPath, options.fieldBookLines, options.seed);
    std::printf("%s: %llu bytes, %lld lines\n", fieldBookPath.c_str(), static_cast<unsigned long long>(bytes),
                static_cast<long long>(options.fieldBookLines));
    return;
  }

  // Plan everything first, so a span too short for the occupations fails before writing.
  const Sky sky(options.seed);
  const std::string header = RinexHeader();
  const std::int64_t epochs =
      PlanEpochs(header.size(), static_cast<std::uint64_t>(options.sizeMb) * 1000 * 1000, sky);
  const std::int64_t lastEpoch = kFirstEpoch + epochs - 1;
  const std::vector<Occupation> occupations = SpreadOccupations(kFirstEpoch, lastEpoch, options.occupations);

  const std::uint64_t bytes = WriteObservationFile(rinexPath, header, sky, epochs, options.seed);
  WriteFieldBook(fieldBookPath, occupations, sky, options.seed);

  std::printf("%s %s: %llu bytes, %lld epochs, %s to %s GPS\n", rinexPath.c_str(), fieldBookPath.c_str(),
              static_cast<unsigned long long>(bytes), static_cast<long long>(epochs),
              Timestamp(kFirstEpoch).c_str(), Timestamp(lastEpoch).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    if (options.help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    Run(options);
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, error.what(), kUsage);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
    return 1;
  }
}
