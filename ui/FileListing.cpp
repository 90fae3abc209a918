#include "ui/FileListing.h"

#include <QDir>

namespace orvane::ui {
namespace {

constexpr qsizetype kSuffixLength = 3;

char16_t AsciiUpper(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool EqualsIgnoringAsciiCase(QStringView a, QStringView b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode())) {
      return false;
    }
  }
  return true;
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
  // Windows' own separator ends a folder too ("C:\"); Qt takes "/" on every system.
  const bool ends = folder.endsWith(u'/') || folder.endsWith(QDir::separator());
  return ends ? folder : folder + u'/';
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
  return !suffix.isEmpty() && EqualsIgnoringAsciiCase(suffix, u"RW5");
}

bool HasObsExtension(const QString& name, const QString& extension) {
  const QStringView suffix = ListedSuffix(name);
  return !suffix.isEmpty() && EqualsIgnoringAsciiCase(suffix, extension);
}

}  // namespace orvane::ui
