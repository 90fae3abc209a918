#pragma once
// COrvaneDlg: the main window, "Rinex Orvane". The user chooses a folder of RW5 field
// books ("..."), selects one of its files, sees its marker points, edits or deletes them
// (CEditPointDlg), and hands copies of the points to the RINEX output dialog with "Start"
// (CRinexDlg), which may run any number of times, with the antenna notes of each point's
// setup for its "Solve...". "Exit", Esc and the close box end the
// window, and with it the program.
//
// The window owns the program's one RW5PointReader, whose m_points is the working set of
// points, and keeps the points as the book gave them. The points show in one of two
// views over that array, switched by "One row per point": a block of ten lines per point
// (lines 10k to 10k+9 show element k, ui/PointListModel.h), or one row per occupation
// with name, height, start, end, duration and the outcome of the last marking
// (ui/PointTableModel.h), sortable by any column. Whoever changes the array refills the
// views with ListMarkerPoints.
//
// Keys in either view: Enter and F2 edit the current point, Del deletes it after asking;
// a double-click edits. After an edit the point stays selected and the view keeps its
// sort and scroll; after a delete the point that took its place is selected. "Start" is
// the default button (Enter) only while neither view has the focus.
//
// Unsaved edits are never dropped without asking: while the points differ from the book,
// Exit, Esc, the close box, choosing a book (the same one too) and choosing a folder ask
// whether to save the edits to a new field book beside the old one (core/FieldBookWriter.h,
// never over a file), to discard them, or to cancel. A field book that cannot be opened
// leaves the list empty and a message naming it and why; one without occupations says
// so and why (core/FieldBookContents.h).
//
// The window can be resized; the lists take the room. The About box opens from "&About
// Orvane..." in the window's context menu, from the help button at its top right corner
// and with F1. After loading a field book whose check found something
// (core/FieldBookCheck.h), one message lists the findings.

#include "core/RW5PointReader.h"

#include <QDialog>
#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QAbstractItemView;
class QCheckBox;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace orvane::ui {

class PointListModel;
class PointTableModel;
class UserPrompts;

class COrvaneDlg : public QDialog {
  Q_OBJECT

public:
  explicit COrvaneDlg(UserPrompts& prompts, QWidget* parent = nullptr);

  QIcon m_hIcon;           // the application icon of the window
  QString m_strRW5Folder;  // the chosen folder, shown in the read-only folder edit
  QListWidget* m_listRW5Files = nullptr;      // the folder's RW5 file names
  QListView* m_listMarkerPoints = nullptr;    // ten lines per point of m_reader.m_points
  QTableView* m_tablePoints = nullptr;        // one row per point, sortable
  RW5PointReader m_reader;  // the working set of points and the antenna height

  // Appends the RW5 file names of folder to the file list, sorted by name ignoring case
  // (the caller empties it).
  void ListRW5Files(const QString& folder);
  // Refills both views from m_reader.m_points, scrolled to the top, nothing selected.
  void ListMarkerPoints();
  // Whether the points differ from those of the book they were loaded from.
  bool HasUnsavedEdits() const;

  // Esc, Exit and the close box: ends the window unless the user keeps unsaved edits.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void OnBrowseRW5Folder();
  void OnSelchangeRW5Files();
  void OnFileClicked(int row);
  void LoadFieldBook(int row);
  // Says which field book could not be opened and why.
  void ReportUnopenedFieldBook(const QString& path);
  void ReportNoOccupations(const QString& path);
  // Asks what to do with unsaved edits; true when the caller may drop them.
  bool MayDropEdits();
  void OnDblclkMarkerPoints();
  // The point shown by the current line or row of the visible view, or -1.
  int CurrentPoint() const;
  void SelectPoint(int point);
  void EditPoint(int point);
  void DeletePoint(int point);
  void ShowRows(bool rows);
  // Takes point index out of the array and both views.
  void RemovePoint(std::size_t index);
  // The antenna notes of each point of m_reader.m_points, in step with them.
  std::vector<AntennaNote> AntennaNotes() const;
  void UpdateDefaultButton();
  void OnStart();
  void OnAbout();

  // A control that follows the window's size: moved with the right or bottom edge, or
  // stretched with it, from where the template put it.
  struct Anchored {
    QWidget* widget;
    QRect rect;
    bool moveRight;
    bool moveDown;
    bool stretchWide;
    bool stretchTall;
  };

  UserPrompts& prompts_;
  QSize templateSize_;
  std::vector<Anchored> anchored_;
  QLineEdit* folderEdit_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QCheckBox* rowsCheck_ = nullptr;
  PointListModel* pointLines_ = nullptr;  // the lines of m_listMarkerPoints
  PointTableModel* pointRows_ = nullptr;  // the rows of m_tablePoints
  QSortFilterProxyModel* sortedRows_ = nullptr;
  MarkerPointArray bookPoints_;  // the points as the loaded book gave them
  QString bookFolder_;           // where that book is, and its name; empty: none
  QString bookName_;
  int bookRow_ = -1;  // its line in the file list
  // The index each point of m_reader.m_points had when the book was loaded, so that its
  // antenna notes (RW5PointReader::AntennaNoteOf) follow deletions.
  std::vector<std::size_t> loadedIndex_;
};

}  // namespace orvane::ui
