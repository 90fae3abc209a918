#pragma once
// Writing wide text to the standard streams in the locale's character set, so that
// names keep their bytes (see core/platform/TextCodec.h).

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace orvane::cli {

// Writes text and a line feed to stream. When stream is a terminal, control characters
// in text (a name's ESC or BEL) are shown as escapes such as \x1B instead.
void WriteLine(std::FILE* stream, std::wstring_view text);

// Writes each of lines as WriteLine does, all in one write: for a listing of many lines.
void WriteLines(std::FILE* stream, std::span<const std::wstring> lines);

// Writes "orvane-cli: " and message to standard error.
void ReportError(std::wstring_view message);

// Writes the path of an output just published to standard output, and keeps it for
// PublishedPath: when standard output fails, the user still learns where the output is.
void ReportPublished(const std::wstring& path);
// The path given to ReportPublished last; empty when none was.
const std::wstring& PublishedPath();

}  // namespace orvane::cli
