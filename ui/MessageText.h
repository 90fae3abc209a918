#pragma once
// How a message box shows its plain text: as rich text in which a path or any other word
// wraps only after a folder separator "/", never inside a name ("survey-" / "day.24o").
// Line ends of the plain text stay line ends; spaces stay break opportunities. The
// breaks are steered with invisible characters: a zero-width space after each "/", a
// word joiner after punctuation inside a name.

#include <QString>

namespace orvane::ui {

QString MessageHtml(const QString& plainText);

}  // namespace orvane::ui
