#include "ui/DialogTemplates.h"

#include <QtGlobal>

#include <array>

namespace orvane::ui {
namespace {

using enum ControlKind;

// The texts are marked for translation in the "DialogTemplates" context.
#define TEXT(text) QT_TRANSLATE_NOOP("DialogTemplates", text)

constexpr ControlTemplate kMainWindowControls[] = {
    {"buttonStart", DefaultButton, TEXT("Start"), {231, 179, 50, 16}},
    {"buttonExit", PushButton, TEXT("Exit"), {290, 179, 50, 16}},
    {"labelRW5Folder", Label, TEXT("RW5 folder"), {5, 5, 48, 8}},
    {"editRW5Folder", ReadOnlyEdit, "", {5, 16, 103, 12}},
    {"listRW5Files", ListBox, "", {5, 49, 119, 124}},
    {"labelRW5File", Label, TEXT("RW5 file"), {5, 37, 80, 8}},
    {"listMarkerPoints", ModelListBox, "", {133, 16, 205, 158}},
    {"checkPointRows", CheckBox, TEXT("One row per point"), {133, 182, 90, 10}},
    {"labelMarkerPoints", Label, TEXT("Marker points"), {133, 5, 92, 8}},
    {"buttonBrowse", PushButton, TEXT("..."), {109, 16, 15, 12}},
    {"buttonAbout", HelpButton, TEXT("About Orvane"), {326, 3, 12, 11}},
};

constexpr int kLabelHeight = 8;
constexpr int kEditHeight = 12;
constexpr int kStartRow = 98;
constexpr int kEndRow = 114;

constexpr ControlTemplate kEditPointControls[] = {
    {"buttonSave", DefaultButton, TEXT("Save"), {75, 145, 42, 16}},
    {"buttonExit", PushButton, TEXT("Exit"), {173, 145, 42, 16}},
    {"labelName", RightLabel, TEXT("Point name"), {10, 8, 67, kLabelHeight}},
    {"labelAntennaHeight", RightLabel, TEXT("Antenna height(m)"), {10, 23, 67, kLabelHeight}},
    {"labelX", RightLabel, TEXT("X Geocentric(m)"), {10, 40, 67, kLabelHeight}},
    {"labelY", RightLabel, TEXT("Y Geocentric(m)"), {10, 56, 67, kLabelHeight}},
    {"labelZ", RightLabel, TEXT("Z Geocentric(m)"), {10, 72, 67, kLabelHeight}},
    {"labelStartTime", RightLabel, TEXT("Start time"), {5, 100, 43, kLabelHeight}},
    {"labelEndTime", RightLabel, TEXT("End time"), {5, 115, 43, kLabelHeight}},
    {"labelYear", Label, TEXT("Year"), {56, 88, 21, kLabelHeight}},
    {"labelMonth", Label, TEXT("Month"), {80, 88, 21, kLabelHeight}},
    {"labelDay", Label, TEXT("Day"), {105, 88, 21, kLabelHeight}},
    {"labelHour", Label, TEXT("Hour"), {131, 88, 21, kLabelHeight}},
    {"labelMinute", Label, TEXT("Minute"), {157, 88, 24, kLabelHeight}},
    {"labelSeconds", Label, TEXT("Seconds"), {184, 88, 30, kLabelHeight}},
    {"buttonDelete", PushButton, TEXT("Delete"), {124, 145, 42, 16}},
    {"editName", Edit, "", {91, 5, 124, kEditHeight}},
    {"editAntennaHeight", Edit, "", {91, 21, 124, kEditHeight}},
    {"editX", Edit, "", {91, 37, 124, kEditHeight}},
    {"editY", Edit, "", {91, 53, 124, kEditHeight}},
    {"editZ", Edit, "", {91, 69, 124, kEditHeight}},
    {"editStartYear", Edit, "", {56, kStartRow, 18, kEditHeight}},
    {"editStartMonth", Edit, "", {80, kStartRow, 18, kEditHeight}},
    {"editStartDay", Edit, "", {105, kStartRow, 18, kEditHeight}},
    {"editStartHour", Edit, "", {131, kStartRow, 18, kEditHeight}},
    {"editStartMinute", Edit, "", {157, kStartRow, 18, kEditHeight}},
    {"editStartSeconds", Edit, "", {184, kStartRow, 31, kEditHeight}},
    {"editEndYear", Edit, "", {56, kEndRow, 18, kEditHeight}},
    {"editEndMonth", Edit, "", {80, kEndRow, 18, kEditHeight}},
    {"editEndDay", Edit, "", {105, kEndRow, 18, kEditHeight}},
    {"editEndHour", Edit, "", {131, kEndRow, 18, kEditHeight}},
    {"editEndMinute", Edit, "", {157, kEndRow, 18, kEditHeight}},
    {"editEndSeconds", Edit, "", {184, kEndRow, 31, kEditHeight}},
    // Why the last Save was refused, naming the field; empty otherwise.
    {"labelFieldError", Label, "", {10, 131, 207, kLabelHeight}},
};

// Wide enough for "Timeline..." and "Solve..." beside "Create OBS file".
constexpr ControlTemplate kRinexControls[] = {
    {"buttonCreateObsFile", DefaultButton, TEXT("Create OBS file"), {3, 155, 74, 14}},
    {"buttonTimeline", PushButton, TEXT("Timeline..."), {80, 155, 48, 14}},
    {"buttonSolve", PushButton, TEXT("Solve..."), {131, 155, 42, 14}},
    {"buttonExit", PushButton, TEXT("Exit"), {177, 155, 38, 14}},
    {"labelRinexFolder", Label, TEXT("RINEX folder"), {7, 3, 47, kLabelHeight}},
    {"editRinexFolder", ReadOnlyEdit, "", {5, 13, 194, kEditHeight}},
    {"editObsExtension", Edit, "", {175, 26, 40, kEditHeight}},
    {"checkAllObsFiles", CheckBox, TEXT("All observation files"), {6, 40, 100, 10}},
    {"labelObsExtension", Label, TEXT("Name ends in"), {7, 29, 70, kLabelHeight}},
    {"listObsFiles", ListBox, "", {5, 52, 210, 74}},
    {"buttonBrowse", PushButton, TEXT("..."), {200, 13, 15, kEditHeight}},
    {"checkOnlyPoint", CheckBox, TEXT("Only point"), {6, 130, 83, 10}},
    {"checkFilePerPoint", CheckBox, TEXT("One file per point"), {6, 142, 100, 10}},
};

constexpr ControlTemplate kAboutControls[] = {
    {"iconLabel", Icon, "", {14, 14, 18, 16}},
    {"versionLabel", Label, TEXT("Orvane, Version 1.0"), {42, 14, 114, kLabelHeight}},
    {"buttonOk", DefaultButton, TEXT("OK"), {113, 41, 50, 14}},
};

#undef TEXT

constexpr DialogTemplate kMainWindow{"orvaneDialog", QT_TRANSLATE_NOOP("DialogTemplates", "Rinex Orvane"),
                                     346, 201, kMainWindowControls, true};
constexpr DialogTemplate kEditPoint{"editPointDialog",
                                    QT_TRANSLATE_NOOP("DialogTemplates", "Edit point"), 227, 165,
                                    kEditPointControls};
constexpr DialogTemplate kRinex{"rinexDialog", QT_TRANSLATE_NOOP("DialogTemplates", "Rinex"), 220,
                                171, kRinexControls};
constexpr DialogTemplate kAbout{"aboutDialog", QT_TRANSLATE_NOOP("DialogTemplates", "About Orvane"),
                                170, 62, kAboutControls};

constexpr std::array<const DialogTemplate*, 4> kAll = {&kMainWindow, &kEditPoint, &kRinex, &kAbout};

}  // namespace

const DialogTemplate& MainWindowTemplate() { return kMainWindow; }
const DialogTemplate& EditPointTemplate() { return kEditPoint; }
const DialogTemplate& RinexTemplate() { return kRinex; }
const DialogTemplate& AboutTemplate() { return kAbout; }

std::span<const DialogTemplate* const> AllTemplates() { return kAll; }

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case PushButton:
    case DefaultButton:
    case Edit:
    case ReadOnlyEdit:
    case ListBox:
    case ModelListBox:
    case CheckBox:
      return true;
    case Label:
    case RightLabel:
    case HelpButton:
    case Icon:
      return false;
  }
  return false;
}

}  // namespace orvane::ui
