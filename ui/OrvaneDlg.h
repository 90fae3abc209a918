#pragma once
// COrvaneDlg: the main window, "Rinex Orvane". The user chooses a folder of RW5 field
// books ("..."), selects one of its files, sees every marker point of it as a block of
// ten lines, double-clicks a point to edit or delete it (CEditPointDlg), and hands copies
// of the points to the RINEX output dialog with "Start" (CRinexDlg), which may run any
// number of times. "Exit", Esc and the close box end the window, and with it the program.
//
// The window owns the program's one RW5PointReader, whose m_points is the working set of
// points. The point list always shows exactly that array: lines 10k to 10k+9 show
// element k, made only when drawn (ui/PointListModel.h); whoever changes the array
// refills the list with ListMarkerPoints. Each selection of a file reads it again from
// disk, dropping every change; a field book that cannot be opened leaves the list empty
// and a message naming it and why.
//
// The About box opens from "&About Orvane..." in the window's context menu, from the
// help button at its top right corner and with F1.
//
// After loading a field book whose check found something (core/FieldBookCheck.h), one
// message lists the findings; a clean field book shows none.

#include "core/RW5PointReader.h"

#include <QDialog>
#include <QIcon>
#include <QString>

class QLineEdit;
class QListView;
class QListWidget;

namespace orvane::ui {

class PointListModel;
class UserPrompts;

class COrvaneDlg : public QDialog {
  Q_OBJECT

public:
  explicit COrvaneDlg(UserPrompts& prompts, QWidget* parent = nullptr);

  QIcon m_hIcon;           // the application icon of the window
  QString m_strRW5Folder;  // the chosen folder, shown in the read-only folder edit
  QListWidget* m_listRW5Files = nullptr;      // the folder's RW5 file names
  QListView* m_listMarkerPoints = nullptr;    // ten lines per point of m_reader.m_points
  RW5PointReader m_reader;  // the working set of points and the antenna height

  // Appends the RW5 file names of folder to the file list, sorted by name ignoring case
  // (the caller empties it).
  void ListRW5Files(const QString& folder);
  // Refills the point list from m_reader.m_points, scrolled to its top, nothing selected.
  void ListMarkerPoints();

private:
  void OnBrowseRW5Folder();
  void OnSelchangeRW5Files();
  // Says which field book could not be opened and why.
  void ReportUnopenedFieldBook(const QString& path);
  void OnDblclkMarkerPoints();
  void OnStart();
  void OnAbout();

  UserPrompts& prompts_;
  QLineEdit* folderEdit_ = nullptr;
  PointListModel* pointLines_ = nullptr;  // the lines of m_listMarkerPoints
};

}  // namespace orvane::ui
