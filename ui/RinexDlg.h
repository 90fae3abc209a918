#pragma once
// CRinexDlg: the RINEX output dialog, "Rinex". Lists the observation files of a folder
// whose names end in what is typed (default "12o"; ui/FileListing.h MatchesObsFilter),
// or with "All observation files" every RINEX observation file; a packed one (gzip,
// Compact RINEX, ...) shows what it is after its name ("x.24d.gz (Compact RINEX inside
// gzip)"). It writes the marked copy of
// the selected one with "Create OBS file" (also Enter), which never closes the dialog.
// With "One file per point" checked (it excludes "Only point") Create writes the folder
// of occupations instead: one observation file per occupation and occupations.csv.
// "Exit", Esc and the close box end it. Only m_lastMarkings flows back to its caller.
//
// Use: construct, append the points to m_points, set m_antennaHeight and
// m_strRinexFolder, exec(). The dialog never changes m_points or m_antennaHeight. When it
// ends it keeps its folder, name ending and "All observation files" for the next run
// (ui/RinexSettings.h); the caller hands them in again.
//
// "Timeline..." shows the points against the selected file (CTimelineDlg); "Solve..."
// computes their coordinates from it as the rover file (CSolveDlg), with m_antennaNotes.
//
// Messages, all with the caption "Warning" and the exclamation icon: the selection
// warning; the success message with the path written (the folder's for one file per
// point); a core error or a cancelled command instead of the success message. When some
// occupation was not marked in full, the success message is followed by the marking
// report (CMarkingReportDlg), whose "Timeline..." opens the timeline of the input file.
//
// "Create OBS file" is disabled while a file is written, and after a success until
// another file is selected or another output checked, so that a second Enter does not
// write a second copy.

#include "core/AntennaNote.h"
#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvane::ui {

class UserPrompts;

class CRinexDlg : public QDialog {
  Q_OBJECT

public:
  explicit CRinexDlg(UserPrompts& prompts, QWidget* parent = nullptr);

  QString m_strRinexFolder;                           // the read-only folder edit
  QString m_strFieldBook;  // the name of the points' field book, for the timeline's title
  QString m_strObsExtension = QStringLiteral("12o");  // the extension edit
  QListWidget* m_listObsFiles = nullptr;  // the observation files of the folder
  MarkerPointArray m_points;              // every one is marked, in array order
  double m_antennaHeight = 0.0;           // metres, for the header's antenna record
  // The SurvCE antenna notes of each point's setup, in step with m_points, for "Solve..."
  // (RW5PointReader::AntennaNoteOf); a point past its end has none.
  std::vector<AntennaNote> m_antennaNotes;
  int m_bOnlyPoint = 0;                   // 1: keep the occupations alone ("Only point")
  int m_bFilePerPoint = 0;                // 1: one file per occupation ("One file per point")
  int m_bAllObsFiles = 0;                 // 1: every observation file ("All observation files")
  // What the last successful Create did with each point, in step with m_points; empty
  // until then.
  std::vector<PointMarking> m_lastMarkings;

  // Shows the members, lists the folder's observation files and runs the dialog.
  int exec() override;

  // Copies the members into the controls (save false) or the controls into the members.
  void UpdateData(bool save);

  // Refills the list: the folder's files that the filter (or "All observation files")
  // shows, sorted by name ignoring case. Runs at start, after a folder was chosen, on every
  // change of the extension, and after every Create, which keeps its input selected.
  void ListObsFiles();

private:
  void OnBrowseRinexFolder();
  void OnOnlyPoint();
  void OnFilePerPoint();
  void OnCreateObsFile();
  // The timeline of the points against the selected file (CTimelineDlg).
  void OnTimeline();
  void OpenTimeline(const QString& fileName);
  // The coordinates of the points from the selected file (CSolveDlg).
  void OnSolve();
  // Writes the marked file of fileName; the messages that follow.
  void CreateObsFile(const QString& fileName);
  void Warn(const QString& text);
  // The file name of line row (its text may add the file's packing).
  QString FileNameAt(int row) const;
  // Lists the folder again with fileName selected, if it is still there.
  void RelistKeepingSelection(const QString& fileName);

  UserPrompts& prompts_;
  QPushButton* createButton_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QLineEdit* extensionEdit_ = nullptr;
  QCheckBox* onlyPointCheck_ = nullptr;
  QCheckBox* filePerPointCheck_ = nullptr;
  QCheckBox* allFilesCheck_ = nullptr;
};

}  // namespace orvane::ui
