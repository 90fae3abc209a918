#pragma once
// The solve dialog's choices kept from one run of the program to the next (QSettings of
// the application, section "solve"): the folder of base and navigation files, the mode
// and the elevation mask.

#include <QString>

namespace orvane::ui {

enum class SolveModeChoice { Static, Kinematic, Both };

struct SolveChoices {
  QString folder;  // empty: none kept
  SolveModeChoice mode = SolveModeChoice::Static;
  double elevationMask = 15.0;  // degrees
};

SolveChoices LoadSolveChoices();
void SaveSolveChoices(const SolveChoices& choices);

}  // namespace orvane::ui
