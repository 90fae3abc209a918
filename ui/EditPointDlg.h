#pragma once
// CEditPointDlg: the point editor, "Edit point". Shows one marker point's name, antenna
// height, geocentric X, Y, Z and start and end time for correction, or lets the user
// delete the point. Latitude, longitude and ellipsoidal height are neither shown nor
// changed, and nothing is recomputed from the fields.
//
// Use: construct, set m_point, exec(). After Accepted, m_point holds the edited point,
// or a point whose valid is 0 when the user chose "Delete" and confirmed it; after
// Rejected the caller ignores m_point. "Save" (and Enter) saves, "Delete" deletes, "Exit",
// Esc and the close box change nothing. The editor opens with the name field focused.
//
// Save checks every field before it changes m_point: each must be a number as a whole
// (core/NumberText.h), the antenna height 0 to 100 m, X, Y, Z finite, the year two digits
// (80 to 99 are 1980 to 1999) or four (1980 to 2079), the month 1 to 12, the day one of
// its month (core/Conversions.h), the hour 0 to 23, the minute 0 to 59, the seconds 0 to
// below 60, the end not before the start, and the name without a comma or line end (a
// field book could not keep it). The first field that fails is named in the error line
// under the fields, takes the focus with its text selected, and the dialog stays open
// with m_point unchanged. Delete only reads the fields (the original program's order).

#include "core/GPSMarkerPoint.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::ui {

class UserPrompts;

class CEditPointDlg : public QDialog {
  Q_OBJECT

public:
  explicit CEditPointDlg(UserPrompts& prompts, QWidget* parent = nullptr);

  // The working copy: set by the caller before exec(), read by it after Accepted.
  GPSMarkerPoint m_point;

  // The fields, in the order of data exchange (and of the controls' tab order).
  QString m_strName;
  QString m_strAntennaHeight;  // metres, "%.4f" when shown
  QString m_strX;
  QString m_strY;
  QString m_strZ;
  std::int32_t m_nStartYear = 0;  // year minus 2000, as stored
  std::int32_t m_nStartMonth = 0;
  std::int32_t m_nStartDay = 0;
  std::int32_t m_nStartHour = 0;
  std::int32_t m_nStartMinute = 0;
  double m_dStartSeconds = 0.0;
  std::int32_t m_nEndYear = 0;
  std::int32_t m_nEndMonth = 0;
  std::int32_t m_nEndDay = 0;
  std::int32_t m_nEndHour = 0;
  std::int32_t m_nEndMinute = 0;
  double m_dEndSeconds = 0.0;

  // Fills the fields from m_point and runs the editor modally. A point whose valid is 0
  // ends it at once with Rejected; it is never shown.
  int exec() override;

  // Copies the members into the controls (save false), or reads the controls into the
  // members in member order (save true): a field that is not a number as a whole then
  // shows its message, takes the focus with its whole text selected, and stops the
  // reading, the members after it unread. False when a field failed.
  bool UpdateData(bool save);

  // The error line: why the last Save or Delete was refused; empty when none was.
  QString FieldError() const;

private:
  // One control and the member it exchanges with.
  struct Field {
    QLineEdit* edit;
    std::variant<QString*, std::int32_t*, double*> member;
    const char* label;  // for the error line: "End minute"
  };

  void OnInitDialog();
  void OnSave();
  void OnDelete();
  // The closing of the platform's OK: reads and validates the controls once more, then
  // ends the dialog with Accepted.
  void OnOK();
  bool ReadField(const Field& field);
  // Checks the ranges of the members just read and the order of the two times; a
  // failure shows on the field concerned. Years are stored as the point holds them.
  bool CheckValues();
  bool CheckTime(std::size_t firstField, std::int32_t& year, std::int32_t month, std::int32_t day,
                 std::int32_t hour, std::int32_t minute, double seconds);
  void FailField(const Field& field, const QString& message);

  UserPrompts& prompts_;
  QPushButton* saveButton_ = nullptr;
  QLabel* errorLine_ = nullptr;
  std::vector<Field> fields_;
};

}  // namespace orvane::ui
