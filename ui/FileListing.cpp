#include "ui/FileListing.h"

#include "core/platform/AsciiText.h"
#include "core/platform/Path.h"

#include <QDir>

#include <string_view>

namespace orvane::ui {
namespace {

constexpr qsizetype kSuffixLength = 3;

// The separator of the core's paths, as Qt holds it.
constexpr QChar kSeparator = QChar(static_cast<char16_t>(platform::kPathSeparator));

bool SuffixMatches(QStringView a, QStringView b) {
  return EqualsIgnoringAsciiCase(
      std::u16string_view(a.utf16(), static_cast<std::size_t>(a.size())),
      std::u16string_view(b.utf16(), static_cast<std::size_t>(b.size())));
}

// The last three characters of a name long enough to be listed, or nothing.
QStringView ListedSuffix(const QString& name) {
  if (name.size() <= 4) {
    return {};
  }
  return QStringView(name).right(kSuffixLength);
}

}  // namespace

QString WithTrailingSeparator(const QString& folder) {
  // "/" ends a folder on every system (Qt takes it everywhere), Windows' own separator too.
  const bool ends = folder.endsWith(u'/') || folder.endsWith(kSeparator);
  return ends ? folder : folder + kSeparator;
}

QString JoinFolder(const QString& folder, const QString& name) {
  return WithTrailingSeparator(folder) + name;
}

QStringList FileNamesIn(const QString& folder) {
  const QDir directory(WithTrailingSeparator(folder));
  return directory.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

bool IsRW5FileName(const QString& name) {
  const QStringView suffix = ListedSuffix(name);
  return !suffix.isEmpty() && SuffixMatches(suffix, u"RW5");
}

bool HasObsExtension(const QString& name, const QString& extension) {
  const QStringView suffix = ListedSuffix(name);
  return !suffix.isEmpty() && SuffixMatches(suffix, extension);
}

}  // namespace orvane::ui
