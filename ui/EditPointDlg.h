#pragma once
// CEditPointDlg: the point editor, "Edit point". Shows one marker point's name, antenna
// height, geocentric X, Y, Z and start and end time for correction, or lets the user
// delete the point. Latitude, longitude and ellipsoidal height are neither shown nor
// changed, and nothing is recomputed from the fields.
//
// Use: construct, set m_point, exec(). After Accepted, m_point holds the edited point,
// or a point whose valid is 0 when the user chose "Delete"; after Rejected the caller
// ignores m_point. "Save" (and Enter) saves, "Delete" deletes, "Exit", Esc and the close
// box change nothing. A field that fails its reading shows "Enter an integer." or
// "Enter a number." and keeps the dialog open.

#include "core/GPSMarkerPoint.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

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
  // members in member order (save true): a field without a number then shows its
  // message, takes the focus with its whole text selected, and stops the reading, the
  // members after it unread. False when a field failed.
  bool UpdateData(bool save);

private:
  // One control and the member it exchanges with.
  struct Field {
    QLineEdit* edit;
    std::variant<QString*, std::int32_t*, double*> member;
  };

  void OnInitDialog();
  void OnSave();
  void OnDelete();
  // The closing of the platform's OK: reads and validates the controls once more, then
  // ends the dialog with Accepted.
  void OnOK();
  bool ReadField(const Field& field);
  void FailField(QLineEdit& edit, const QString& message);

  UserPrompts& prompts_;
  QPushButton* saveButton_ = nullptr;
  std::vector<Field> fields_;
};

}  // namespace orvane::ui
