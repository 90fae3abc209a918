#include "ui/FileListing.h"

#include "core/platform/AsciiText.h"
#include "core/platform/Path.h"

#include <QDir>

#include <utility>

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

namespace {

struct Packing {
  const char16_t* suffix;
  const char* outer;  // what the suffix packs the file in
};
constexpr Packing kPackings[] = {{u".gz", "gzip"},
                                 {u".Z", "Unix compress"},
                                 {u".bz2", "bzip2"},
                                 {u".zip", "ZIP"}};

// name without its packing suffix, and the packing (nullptr when none).
std::pair<QStringView, const char*> Unpacked(const QString& name) {
  for (const Packing& packing : kPackings) {
    const QStringView suffix(packing.suffix);
    // ".Z" is Unix compress only in capitals; the others in any case.
    const Qt::CaseSensitivity cs = suffix == u".Z" ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (name.size() > suffix.size() && name.endsWith(suffix, cs)) {
      return {QStringView(name).left(name.size() - suffix.size()), packing.outer};
    }
  }
  return {QStringView(name), nullptr};
}

bool EndsWithIgnoringCase(QStringView name, QStringView ending) {
  return name.size() > ending.size() && SuffixMatches(name.right(ending.size()), ending);
}

// ".YYx": a dot, two digits and letter (any case).
bool HasYearExtension(QStringView name, char16_t letter) {
  if (name.size() < 5) {
    return false;
  }
  const QStringView tail = name.right(4);
  return tail[0] == u'.' && tail[1].isDigit() && tail[2].isDigit() &&
         tail[3].toLower() == QChar(letter);
}

bool IsCompactRinex(QStringView name) {
  return HasYearExtension(name, u'd') || EndsWithIgnoringCase(name, u".crx");
}

}  // namespace

QString PackingKind(const QString& name) {
  const auto [inner, outer] = Unpacked(name);
  const QString rinex =
      IsCompactRinex(inner) ? QStringLiteral("Compact RINEX") : QStringLiteral("RINEX");
  if (outer == nullptr) {
    return IsCompactRinex(inner) ? rinex : QString();
  }
  return rinex + QStringLiteral(" inside ") + QString::fromLatin1(outer);
}

bool IsObservationFileName(const QString& name) {
  const QStringView inner = Unpacked(name).first;
  return HasYearExtension(inner, u'o') || HasYearExtension(inner, u'd') ||
         EndsWithIgnoringCase(inner, u".rnx") || EndsWithIgnoringCase(inner, u".crx") ||
         EndsWithIgnoringCase(inner, u".obs");
}

bool IsNavigationFileName(const QString& name) {
  const QStringView inner = Unpacked(name).first;
  for (const char16_t letter : u"nghlpqf") {
    if (letter != 0 && HasYearExtension(inner, letter)) {
      return true;
    }
  }
  if (EndsWithIgnoringCase(inner, u".nav")) {
    return true;
  }
  // "..._MN.rnx": the data type "N" after the system's letter.
  return EndsWithIgnoringCase(inner, u".rnx") && inner.size() > 7 &&
         inner[inner.size() - 7] == u'_' && inner[inner.size() - 6].isLetter() &&
         inner[inner.size() - 5].toLower() == u'n';
}

bool MatchesObsFilter(const QString& name, const QString& filter) {
  QStringView ending = QStringView(filter).trimmed();
  while (ending.startsWith(u'*')) {
    ending = ending.mid(1);
  }
  if (ending.isEmpty()) {
    return IsObservationFileName(name);
  }
  const QStringView inner = Unpacked(name).first;
  if (EndsWithIgnoringCase(name, ending) || EndsWithIgnoringCase(inner, ending)) {
    return true;
  }
  if (!ending.endsWith(u'o', Qt::CaseInsensitive) || !IsCompactRinex(inner)) {
    return false;
  }
  // The Compact RINEX twin: the same ending with "d" for "o".
  return EndsWithIgnoringCase(inner.left(inner.size() - 1), ending.left(ending.size() - 1));
}

}  // namespace orvane::ui
