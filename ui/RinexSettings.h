#pragma once
// The RINEX dialog's choices kept from one run of the program to the next (QSettings of
// the application, section "rinex"): the folder of observation files, the name ending
// typed and whether every observation file was listed.

#include <QString>

namespace orvane::ui {

struct RinexChoices {
  QString folder;     // empty: none kept
  QString extension;  // empty: none kept
  bool allObsFiles = false;
};

RinexChoices LoadRinexChoices();
void SaveRinexChoices(const RinexChoices& choices);

}  // namespace orvane::ui
