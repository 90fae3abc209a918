#pragma once
// The program's name, version and icon, as its windows show them.

#include "orvane/Version.h"

#include <QIcon>

namespace orvane::ui {

inline constexpr char kAppName[] = "Orvane";
inline constexpr char kAppVersion[] = ORVANE_VERSION;

// The application icon in every rendered size.
QIcon AppIcon();

}  // namespace orvane::ui
