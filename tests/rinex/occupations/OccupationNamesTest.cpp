// File names of the occupation files: safe on every file system, unique ignoring case.

#include "rinex/occupations/OccupationNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

TEST(SafeFileStem, ReplacesEveryUnsafeCharacterCutsAndNamesTheEmptyOne) {
  const struct {
    std::wstring name;
    std::wstring stem;
  } cases[] = {
      {L"BM-17_a", L"BM-17_a"},
      {L"CP 17/../x", L"CP_17____x"},
      {L"a.b:c\\d*e?f\"g<h>i|j", L"a_b_c_d_e_f_g_h_i_j"},
      {L"Stra\u00DFe \u20AC", L"Stra_e__"},
      {std::wstring(L"P") + wchar_t(0xDCB0), L"P_"},  // a byte that was not valid text
      {L"\r\n", L"__"},
      {L"", L"point"},
      {std::wstring(45, L'x'), std::wstring(40, L'x')},
      {L"..", L"__"},
      {L"CON", L"CON_"},  // names Windows keeps for devices
      {L"con", L"con_"},
      {L"Prn", L"Prn_"},
      {L"aux", L"aux_"},
      {L"NUL", L"NUL_"},
      {L"nul.txt", L"nul_txt"},  // with its dot made safe the name is no device's
      {L"COM1", L"COM1_"},
      {L"com9", L"com9_"},
      {L"LPT1", L"LPT1_"},
      {L"lpt0", L"lpt0_"},
      {L"COM10", L"COM10"},
      {L"CONS", L"CONS"},
      {L"CO", L"CO"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFileStem(c.name), c.stem);
  }
}

TEST(OccupationFileNames, NumbersNamesTakenIgnoringCaseAndKeepsReservedOnesFree) {
  OccupationFileNames names(L".05o");
  names.Reserve(L"occupations.csv");
  const std::vector<std::pair<std::wstring, std::wstring>> claims = {
      {L"CP1", L"CP1.05o"},
      {L"cp1", L"cp1_2.05o"},      // the same name on a case-insensitive file system
      {L"CP 1", L"CP_1.05o"},
      {L"CP/1", L"CP_1_2.05o"},    // the same once made safe
      {L"cp1_2", L"cp1_2_2.05o"},  // a point named like a numbered one
      {L"CP1", L"CP1_3.05o"},
      {L"", L"point.05o"},
      {L"Point", L"Point_2.05o"},
  };
  for (const auto& [name, expected] : claims) {
    EXPECT_EQ(names.Claim(name), expected);
  }
  EXPECT_EQ(names.Claim(L"aux"), L"aux_.05o");
  EXPECT_EQ(names.Claim(L"AUX"), L"AUX__2.05o");
  OccupationFileNames csvExtension(L".csv");
  csvExtension.Reserve(L"occupations.csv");
  EXPECT_EQ(csvExtension.Claim(L"OCCUPATIONS"), L"OCCUPATIONS_2.csv");
}

}  // namespace
}  // namespace orvane
