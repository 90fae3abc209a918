#pragma once
// What the main window tells the user after loading a field book whose check found
// something (core/FieldBookCheck.h): one message that lists the findings.

#include "core/FieldBookCheck.h"

#include <QString>

#include <vector>

namespace orvane::ui {

// The findings shown in one message at most; the rest are counted.
inline constexpr std::size_t kFindingsShown = 20;

// The message text for the findings of the field book fileName: a line saying how many
// there are, then one line per finding (the first kFindingsShown), then how many more
// and where to see them all. Empty when findings is empty.
QString FindingsText(const QString& fileName, const std::vector<FieldBookFinding>& findings);

}  // namespace orvane::ui
