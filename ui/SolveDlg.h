#pragma once
// CSolveDlg: "Solve", the coordinates of the points of the RINEX dialog's rover file by
// RTKLIB's rnx2rtkp (solve/Solver.h), as `orvane-cli solve` computes them.
//
// The user chooses a folder ("..."), kept for the next run with the mode and the mask
// (ui/SolveSettings.h); its observation files are listed for the base (the rover itself
// left out) and its navigation files for the navigation, all of them selected at first.
// Mode (static, kinematic or both), elevation mask, and an optional base position
// "X, Y, Z" in metres (empty: the base file's header, as solve/BasePosition.h says).
//
// "Solve" (Enter) runs on a thread of its own while the window stays responsive: the
// progress bar counts the points solved of all points and modes, "Cancel" stops the run
// (the engine's temporary folder is removed). Esc or the close box during a run cancel it
// and close the window once it has ended. A failure, a missing engine among them, is a
// message naming the file and the problem.
//
// The results: a line saying which base position was used and which engine, then a table
// with one row per point and mode in the columns of the command line's table
// (solve/ReportText.h SolveTableCells). "Copy" puts the table on the clipboard as
// tab-separated text with its heading; "Save CSV..." writes the CSV of `orvane-cli solve
// --csv` as a new file (solve/ReportFile.h), never over an existing one.
//
// Use: construct, SetRover, exec().

#include "core/AntennaNote.h"
#include "core/GPSMarkerPoint.h"
#include "solve/Solver.h"
#include "ui/SolveSettings.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

namespace orvane::ui {

class UserPrompts;

class CSolveDlg : public QDialog {
  Q_OBJECT

public:
  explicit CSolveDlg(UserPrompts& prompts, QWidget* parent = nullptr);
  // Waits for a run still going, after asking it to stop.
  ~CSolveDlg() override;

  // The rover file (a full path) and its points, with the antenna notes of each point's
  // setup in step with them (RW5PointReader::AntennaNoteOf; fewer notes: none for the
  // rest).
  void SetRover(const QString& roverPath, const MarkerPointArray& points,
                std::vector<AntennaNote> antennaNotes);

  // Lists the kept folder (else the rover's) and runs the dialog; keeps the choices.
  int exec() override;

  // Esc and the close box: during a run, cancel it and close once it has ended.
  void reject() override;

  // Lists the observation and navigation files of folder.
  void ListFolder(const QString& folder);

  bool IsSolving() const noexcept { return worker_ != nullptr; }
  QTableWidget& Table() noexcept { return *table_; }
  // The table as "Copy" gives it: heading and rows, cells separated by tabs, lines by "\n".
  QString TableText() const;
  // Writes the last run's CSV as a new file at path; the reason, naming the file, when
  // it could not, else an empty string.
  QString SaveCsv(const QString& path) const;

private:
  struct Outcome {
    std::optional<solve::SolveReport> report;
    std::wstring engine;
    QString failure;  // empty on success
    bool cancelled = false;
  };

  void OnBrowse();
  void OnSolve();
  void OnCancel();
  void OnCopy();
  void OnSaveCsv();
  void PointSolved();
  void Finished(const Outcome& outcome);
  void ShowReport(const solve::SolveReport& report, const std::wstring& engine);
  // Enables the controls for a run (running) or for choosing.
  void SetRunning(bool running);
  void Warn(const QString& text);
  SolveChoices Choices() const;

  UserPrompts& prompts_;
  QString roverPath_;
  MarkerPointArray points_;
  std::vector<AntennaNote> antennaNotes_;
  QString folder_;
  QString basePath_;  // the base file of the last run
  std::optional<solve::SolveReport> report_;

  std::unique_ptr<QThread> worker_;
  std::atomic<bool> stop_{false};
  bool closeWhenDone_ = false;
  int solved_ = 0;

  QLineEdit* roverEdit_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QListWidget* baseList_ = nullptr;
  QListWidget* navigationList_ = nullptr;
  QComboBox* modeCombo_ = nullptr;
  QDoubleSpinBox* maskSpin_ = nullptr;
  QLineEdit* basePositionEdit_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QPushButton* solveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
};

}  // namespace orvane::ui
