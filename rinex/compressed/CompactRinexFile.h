#pragma once
// The RINEX observation text of a Compact RINEX (Hatanaka) file, decoded as it is read:
// Compact RINEX 1.0 gives RINEX 2, Compact RINEX 3.0 gives RINEX 3 and 4, line for line
// what the format's reference decompressor writes.
//
// The format (Y. Hatanaka, "A Compression Format and Tools for GNSS Observation Data",
// Bulletin of the Geographical Survey Institute 55, 2008):
// - two lines of its own ("CRINEX VERS   / TYPE", "CRINEX PROG / DATE"), then the RINEX
//   header as it is, to END OF HEADER;
// - per epoch, its epoch line as a text difference against the epoch line before (a
//   blank keeps the character, "&" blanks it, any other character replaces it; the
//   differences end where nothing more changes) or whole (starting "&" in 1.0, ">" in
//   3.0), with every satellite on the one line; then the receiver clock offset (empty
//   when there is none); then one line per satellite: each observable as an integer
//   (the value in thousandths), "n&value" starting an arc whose differences go up to
//   order n, a difference of the order reached so far, or nothing for a blank value
//   (which ends the arc); after them the LLI and signal strength flags of all
//   observables as a text difference against the satellite's flags before;
// - an event record (flag 2 to 5) whole, its lines copied as they are.
// Arithmetic is in 64 bits. Memory is constant: one epoch at a time, lines of any length
// up to kMaxLineLength.
//
// Errors throw orvane::Error naming the file and the line of the Compact RINEX text: a
// version other than 1.0 or 3.0, no END OF HEADER, a count of observation types above
// kMaxTypes, a line that does not continue its epoch (a field that is no number, an order
// outside 1 to 9, a difference without a started arc, a satellite list shorter than its
// count, more flags than observables, more than one value on a clock line, a satellite of
// a system without observation types), an epoch line whose time, flag or count cannot be
// read, a file that ends inside an epoch or inside a line (cut off).

#include "core/DecodedFile.h"
#include "rinex/compressed/ByteSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class CompactRinexFile final : public DecodedFile {
public:
  static constexpr std::size_t kMaxLineLength = 1 << 20;
  static constexpr int kMaxOrder = 9;
  // Observation types per system: the header's count has three digits in RINEX 3.
  static constexpr std::int64_t kMaxTypes = 999;

  // source: the Compact RINEX text from its first line; path: the file, for messages.
  CompactRinexFile(std::unique_ptr<ByteSource> source, std::wstring_view path);

  std::size_t Read(char* data, std::size_t size) override;
  std::uint64_t Position() const override { return source_->Position(); }
  std::uint64_t Length() const override { return source_->Length(); }
  bool FileGrew() const override { return source_->FileGrew(); }

  // One observable's arc: its differences of every order up to the arc's.
  struct Arc {
    int order = 0;  // 0: no arc (blank value)
    int filled = 0;
    std::array<std::int64_t, kMaxOrder + 1> differences{};
  };
  struct Satellite {
    std::array<char, 3> id{};
    std::string flags;      // two per observable: LLI and signal strength
    std::vector<Arc> arcs;  // one per observable
  };

private:
  [[noreturn]] void Fail(std::wstring_view what) const;
  // The next line without its line end; false at the end of the text.
  bool NextLine(std::string_view& line);
  // As NextLine, but the end of the text is an error: the file is cut off inside what.
  std::string_view NeedLine(std::wstring_view what);
  void DecodeHeader();
  // Decodes the next epoch into out_; false at the end of the text.
  bool DecodeEpoch();
  // The satellites' lines of an observation epoch, after its epoch line.
  void DecodeObservations(std::size_t satelliteCount);
  void DecodeSatellite(Satellite& satellite, std::size_t types, std::string_view line);
  // The arc of one field: "" (none), "n&value" or a difference.
  bool DecodeField(Arc& arc, std::string_view field, std::int64_t& value);
  std::int64_t ParseInteger(std::string_view text) const;
  std::size_t TypesOf(char system) const;
  // A header's count of observation types.
  std::size_t TypeCount(std::string_view field) const;

  std::unique_ptr<ByteSource> source_;
  std::wstring path_;
  std::uint64_t lineNumber_ = 0;
  std::string longLine_;                            // a line that spans buffers
  int version_ = 1;                                 // 1 or 3
  std::array<std::uint16_t, 128> typesBySystem_{};  // RINEX 3: per system letter
  std::size_t rinex2Types_ = 0;
  std::string epoch_;      // the epoch line that differences apply to
  std::string wholeLine_;  // an epoch line given whole
  bool haveEpoch_ = false;
  Arc clock_;
  std::vector<Satellite> previous_;  // the satellites of the epoch before
  std::vector<Satellite> current_;
  std::vector<Satellite> spare_;          // kept for their allocations
  std::vector<std::string_view> fields_;  // of the satellite line being decoded
  std::string out_;
  std::size_t outIndex_ = 0;
  bool headerDone_ = false;
  bool ended_ = false;
};

}  // namespace orvane
