#pragma once
// The file names of the occupation files in one folder of occupations.
//
// A point's name becomes a name every file system takes: each character other than an
// ASCII letter, digit, "-" or "_" becomes "_" (one "_" per character, a byte that was not
// valid text included), the result is cut to 40 characters, and an empty result is
// "point". A stem that Windows keeps for a device (CON, PRN, AUX, NUL, COM0-COM9,
// LPT0-LPT9, in any case; with any extension the name opens the device there) gets a
// trailing "_" (CON_), on every system, so that the folder can be copied anywhere. The
// file name is that stem and the input's extension. Names are compared
// ignoring ASCII case, as case-insensitive file systems (and the surveyor copying the
// folder onto one) do; a name already given in the folder gets "_2", "_3", ... after its
// stem, the first that is free.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::size_t kMaxOccupationStem = 40;

// The stem for a point named pointName, as described above.
std::wstring SafeFileStem(std::wstring_view pointName);

// The names given so far in one folder.
class OccupationFileNames {
public:
  // extension: appended to every stem (".05o"; the input's last four characters).
  explicit OccupationFileNames(std::wstring extension);

  // Marks fileName as taken, so that no point gets it (the folder's list of occupations).
  void Reserve(std::wstring_view fileName);

  // A free file name for the point named pointName, taken from now on.
  std::wstring Claim(std::wstring_view pointName);

private:
  bool Take(const std::wstring& fileName);

  std::wstring extension_;
  std::set<std::wstring> taken_;  // in ASCII lower case
  // Per stem in ASCII lower case, the number to try first for its next point: many
  // points of one name are numbered in one step each.
  std::map<std::wstring, unsigned long long> nextNumber_;
};

}  // namespace orvane
