#include "ui/MessageText.h"

#include <QStringList>

namespace orvane::ui {
namespace {

constexpr QChar kZeroWidthSpace(0x200B);  // a break opportunity that shows nothing
constexpr QChar kWordJoiner(0x2060);      // forbids the break that would follow

// A part of a word between separators, kept whole: the line breaker may break after a
// hyphen or other punctuation, never after a letter or digit.
QString UnbreakableHtml(const QString& part) {
  QString kept;
  for (qsizetype i = 0; i < part.size(); ++i) {
    kept += part[i];
    if (i + 1 < part.size() && !part[i].isLetterOrNumber()) {
      kept += kWordJoiner;
    }
  }
  return kept.toHtmlEscaped();
}

// One word: its parts kept whole, a break allowed after each "/".
QString WordHtml(const QString& word) {
  const QStringList parts = word.split(u'/');
  QString html;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      html += u'/';
      html += kZeroWidthSpace;
    }
    html += UnbreakableHtml(parts[i]);
  }
  return html;
}

}  // namespace

QString MessageHtml(const QString& plainText) {
  QStringList lines;
  for (const QString& line : plainText.split(u'\n')) {
    QStringList words;
    for (const QString& word : line.split(u' ')) {
      words.append(WordHtml(word));
    }
    lines.append(words.join(u' '));
  }
  // pre-wrap keeps runs of spaces as the plain text has them.
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

}  // namespace orvane::ui
