#include "timeline/PictureFile.h"

#include "core/Error.h"
#include "core/PublishedOutput.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/marking/MarkingTexts.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace orvane::timeline {
namespace {

// Between two of them an interrupt is noticed: a picture can be tens of megabytes.
constexpr std::size_t kBlock = 1024 * 1024;

// message, then what became of the picture, as one text.
std::wstring EndedWith(const std::wstring& message, const std::wstring& discarded) {
  return message + (!message.empty() && message.back() == L'.' ? L" " : L". ") + discarded;
}

}  // namespace

std::wstring SavePicture(std::wstring_view path, std::string_view bytes,
                         const std::function<bool()>& keepGoing, platform::FileSystem& fileSystem) {
  const auto [folderPath, name] = platform::SplitPath(path);
  std::error_code error;
  const std::unique_ptr<platform::Folder> folder = fileSystem.OpenFolder(folderPath, error);
  if (!folder) {
    throw Error(EndedWith(FileError(L"Cannot create the picture", path, error).message(),
                          L"Nothing was written."));
  }
  std::optional<PublishedOutput> created;
  try {
    created.emplace(*folder, PublishedOutput::Kind::File, name);
  } catch (const Error& failure) {
    throw Error(EndedWith(failure.message(), L"Nothing was written."));
  }
  PublishedOutput& output = *created;
  const auto stopped = [&] { return keepGoing && !keepGoing(); };
  try {
    for (std::size_t done = 0; done < bytes.size(); done += kBlock) {
      if (stopped()) {
        break;
      }
      output.File().Write(bytes.substr(done, std::min(kBlock, bytes.size() - done)));
    }
    if (!stopped()) {
      return output.PublishAs(name);
    }
  } catch (const Error& failure) {
    const std::wstring discarded = DescribeDiscard(output.TemporaryPath(), output.Discard());
    throw Error(EndedWith(failure.message(), discarded));
  }
  throw MarkingCancelled(DescribeDiscard(output.TemporaryPath(), output.Discard()));
}

}  // namespace orvane::timeline
