#include "ui/FindingsMessage.h"

#include "ui/CoreText.h"

#include <QCoreApplication>

namespace orvane::ui {

QString FindingsText(const QString& fileName, const std::vector<FieldBookFinding>& findings) {
  if (findings.empty()) {
    return {};
  }
  const auto tr = [](const char* text, int n = -1) {
    return QCoreApplication::translate("FindingsMessage", text, nullptr, n);
  };
  QString text =
      tr("The check of the field book %1 found %n thing(s) to look at:",
         static_cast<int>(findings.size()))
          .arg(fileName) +
      QLatin1Char('\n');
  for (std::size_t i = 0; i < findings.size() && i < kFindingsShown; ++i) {
    text += QLatin1Char('\n') + FromCoreText(findings[i].text);
  }
  if (findings.size() > kFindingsShown) {
    text += QLatin1Char('\n') +
            tr("... and %n more; \"orvane-cli check\" lists them all.",
               static_cast<int>(findings.size() - kFindingsShown));
  }
  return text;
}

}  // namespace orvane::ui
