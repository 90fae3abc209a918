#pragma once
// Text and paths across the edge between Qt and the core.
//
// The core's wide strings may carry escaped bytes (lone surrogates U+DC80..U+DCFF, see
// core/platform/TextCodec.h) that must survive a trip through a widget unchanged: a
// point name that is saved without being touched keeps its bytes. QString holds such
// units as they are; the conversions here keep them both ways.
//
// Paths: on POSIX through the bytes that the OS uses for them (Qt names files in UTF-8,
// the core in the locale's character set, and both agree on the bytes: ui/posix/); on
// Windows the wide names themselves, with Windows' separators (ui/windows/).

#include <QString>

#include <string>
#include <string_view>

namespace orvane::ui {

// Wide text of the core for display and editing.
QString FromCoreText(std::wstring_view text);
// Text of a widget for the core; surrogate pairs join where wchar_t has 32 bits (they
// stay pairs where it has 16), lone surrogates stay as they are.
std::wstring ToCoreText(const QString& text);

// A path as Qt names it, for the core's file functions.
std::wstring ToCorePath(const QString& path);
// A path of the core, as Qt names it.
QString FromCorePath(std::wstring_view path);

}  // namespace orvane::ui
