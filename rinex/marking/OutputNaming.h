#pragma once
// The names of the marked copy of an observation file: beside the input, numbered.

#include <string>
#include <string_view>

namespace orvane {

// The output name number n for the input fileName: fileName without its last four
// characters, "_", n and those four characters (site0750.12o gives site0750_0.12o); a
// name of fewer than four characters is all stem ("ab" gives "ab_0").
// The copy takes the first n that names nothing in the input's folder (see
// PublishedOutput.h: nothing is ever replaced).
std::wstring OutputName(std::wstring_view fileName, unsigned long long number);

// Where the extension of fileName starts for OutputName: before its last four characters,
// or at its end for a name of fewer than four characters.
std::size_t ExtensionStart(std::wstring_view fileName);

}  // namespace orvane
