#pragma once
// What a console program gets from the OS at start-up and how it writes text to its
// standard streams.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

// The program's arguments after its name, as wide text. POSIX: argv decoded from the
// locale's character set (TextCodec.h). Windows: the wide command line itself, since
// argv has lost every character outside the ANSI code page.
std::vector<std::wstring> ProgramArguments(int argc, char** argv);

// Makes standard output and standard error carry bytes as written (Windows' text mode
// would turn each line feed into CR LF). Call at start-up, before writing to them.
void UseBinaryStandardStreams();

// Writes text to stream (stdout or stderr) in the locale's character set, so that names
// keep their bytes; on Windows, a stream that is a console gets the wide characters
// themselves. False when the OS refused the write.
bool WriteText(std::FILE* stream, std::wstring_view text);

// Writes bytes to stream as they are: for text already encoded as WriteText encodes it,
// going to a file or a pipe (a Windows console takes wide text: use WriteText there).
// False when the OS refused the write.
bool WriteBytes(std::FILE* stream, std::string_view bytes);

}  // namespace orvane::platform
