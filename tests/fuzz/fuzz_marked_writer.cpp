// The whole writer: a field book and an observation file from the fuzzer's bytes, marked
// in either mode or split into one file per occupation, as the input chooses (one of the
// three a run, so that a run costs one pass over the file). None may crash, the summary
// must cover every point, and the input must stay as it was.

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

namespace {

// A valid field book prefix, so that most runs have points to mark.
constexpr std::string_view kFieldBookHead =
    "LS,HR1.5000\n"
    "GPS,PNA,LA40.0000,LN-105.0000,EL1600.0\n--GS\n--GT,PNA,SW2314,ST223500000,EW2314,ET224700000\n"
    "GPS,PNB,LA40.0000,LN-105.0000,EL1600.0\n--GS\n--GT,PNB,SW2314,ST225210000,EW2314,ET226290000\n";

// What a run does with the observation file: the byte that ends the field book's tail says.
enum class Operation : char { MarkAll = '\x01', MarkOnlyPoint = '\x02', Split = '\x03' };
constexpr std::string_view kOperationBytes = "\x01\x02\x03";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  static std::string book;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input is "field book tail" + operation byte + "observation file"; without an
  // operation byte it is all observations, marked in full.
  const std::size_t split = bytes.find_first_of(kOperationBytes);
  const std::string_view bookTail = split == std::string_view::npos ? "" : bytes.substr(0, split);
  const std::string_view observations =
      split == std::string_view::npos ? bytes : bytes.substr(split + 1);
  const auto operation =
      split == std::string_view::npos ? Operation::MarkAll : static_cast<Operation>(bytes[split]);

  book.assign(kFieldBookHead);
  book += bookTail;
  files.Clear();
  files.Put(L"/fuzz/book.rw5", book);
  files.Put(L"/fuzz/site.24o", observations);
  orvane::RW5PointReader reader;
  reader.Load(L"/fuzz/book.rw5", files);

  if (operation == Operation::Split) {
    try {
      const orvane::OccupationFolderResult occupations =
          orvane::CreateOccupationFiles(L"/fuzz", L"site.24o", reader.m_points, {}, files);
      orvane::fuzz::Check(occupations.points.size() == reader.m_points.size());
      // The folder is published with its files.
      orvane::fuzz::Check(files.Find(occupations.path + L"/occupations.csv") != nullptr);
    } catch (const orvane::Error&) {
      // Reported to the user; only a crash or a changed input is a failure here.
    }
  } else {
    try {
      const orvane::MarkedObsFile marked = orvane::CreateMarkedObsFile(
          L"/fuzz", L"site.24o", reader.m_points, orvane::HeaderAntennaHeight(reader),
          operation == Operation::MarkOnlyPoint, {}, files);
      orvane::fuzz::Check(marked.points.size() == reader.m_points.size());
    } catch (const orvane::Error&) {
    }
  }
  orvane::fuzz::Check(*files.Find(L"/fuzz/site.24o") == observations);
  return 0;
}
