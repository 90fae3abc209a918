#pragma once
// The program's name, version and icon, as its windows show them.

#include <QIcon>

namespace orvane::ui {

inline constexpr char kAppName[] = "Orvane";
inline constexpr char kAppVersion[] = "1.0.0.1";

// The application icon in every rendered size.
QIcon AppIcon();

}  // namespace orvane::ui
