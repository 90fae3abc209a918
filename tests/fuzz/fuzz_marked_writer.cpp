// The whole writer: a field book and an observation file from the fuzzer's bytes, marked
// in both modes and split into one file per occupation. None may crash, the summary must
// cover every point, and the input must stay as it was.

#include "core/RW5PointReader.h"
#include "core/Error.h"
#include "core/platform/TextCodec.h"
#include "rinex/MarkedObsWriter.h"
#include "rinex/OccupationFilesWriter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A valid field book prefix, so that most runs have points to mark.
constexpr std::string_view kFieldBookHead =
    "LS,HR1.5000\n"
    "GPS,PNA,LA40.0000,LN-105.0000,EL1600.0\n--GS\n--GT,PNA,SW2314,ST223500000,EW2314,ET224700000\n"
    "GPS,PNB,LA40.0000,LN-105.0000,EL1600.0\n--GS\n--GT,PNB,SW2314,ST225210000,EW2314,ET226290000\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input is "field book tail" + '\x01' + "observation file"; no separator: all obs.
  const std::size_t split = bytes.find('\x01');
  const std::string_view bookTail = split == std::string_view::npos ? "" : bytes.substr(0, split);
  const std::string_view observations =
      split == std::string_view::npos ? bytes : bytes.substr(split + 1);

  orvane::fuzz::ClearWorkFolder();
  const std::string book = orvane::fuzz::WriteWorkFile("book.rw5", std::string(kFieldBookHead) + std::string(bookTail));
  orvane::fuzz::WriteWorkFile("site.24o", observations);
  orvane::RW5PointReader reader;
  reader.Load(orvane::platform::DecodeText(book));

  const std::wstring folder = orvane::platform::DecodeText(orvane::fuzz::WorkFolder());
  for (const bool onlyPoint : {false, true}) {
    try {
      const orvane::MarkedObsFile marked = orvane::CreateMarkedObsFile(
          folder, L"site.24o", reader.m_points, orvane::HeaderAntennaHeight(reader), onlyPoint);
      if (marked.points.size() != reader.m_points.size()) {
        std::abort();
      }
    } catch (const orvane::Error&) {
      // Reported to the user; only a crash or a changed input is a failure here.
    }
  }
  try {
    const orvane::OccupationFolderResult split =
        orvane::CreateOccupationFiles(folder, L"site.24o", reader.m_points);
    if (split.points.size() != reader.m_points.size()) {
      std::abort();
    }
  } catch (const orvane::Error&) {
  }
  if (ReadAll(orvane::fuzz::WorkFolder() + "/site.24o") != observations) {
    std::abort();
  }
  return 0;
}
