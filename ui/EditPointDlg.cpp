#include "ui/EditPointDlg.h"

#include "core/NumberText.h"
#include "ui/AppInfo.h"
#include "ui/CoreText.h"
#include "ui/DialogUnits.h"
#include "ui/FieldText.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <array>
#include <optional>
#include <type_traits>

namespace orvane::ui {
namespace {

constexpr int kCoordinateDecimals = 4;
constexpr int kEditHeight = 12;
constexpr int kLabelHeight = 8;
constexpr int kTimeFieldWidth = 18;
constexpr int kSecondsFieldWidth = 31;
constexpr int kStartRow = 98;
constexpr int kEndRow = 114;
constexpr int kTimeColumns[] = {56, 80, 105, 131, 157};
constexpr int kSecondsColumn = 184;

QString Fixed(double value) { return FromCoreText(FormatFixed(value, kCoordinateDecimals)); }

double Real(const QString& text) { return ReadReal(ToCoreText(text)); }

}  // namespace

CEditPointDlg::CEditPointDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("editPointDialog"));
  setWindowTitle(tr("Edit point"));
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::Of(font());
  setFixedSize(units.Size(227, 153));
  TemplateControls controls(*this, units);

  saveButton_ = controls.PushButton("buttonSave", tr("Save"), {75, 133, 42, 16});
  saveButton_->setDefault(true);
  QPushButton* exitButton = controls.PushButton("buttonExit", tr("Exit"), {173, 133, 42, 16});
  const Qt::Alignment right = Qt::AlignRight;
  controls.Label(tr("Point name"), {10, 8, 67, kLabelHeight}, right);
  controls.Label(tr("Antenna height(m)"), {10, 23, 67, kLabelHeight}, right);
  controls.Label(tr("X Geocentric(m)"), {10, 40, 67, kLabelHeight}, right);
  controls.Label(tr("Y Geocentric(m)"), {10, 56, 67, kLabelHeight}, right);
  controls.Label(tr("Z Geocentric(m)"), {10, 72, 67, kLabelHeight}, right);
  controls.Label(tr("Start time"), {5, 100, 43, kLabelHeight}, right);
  controls.Label(tr("End time"), {5, 115, 43, kLabelHeight}, right);
  controls.Label(tr("Year"), {56, 88, 21, kLabelHeight});
  controls.Label(tr("Month"), {80, 88, 21, kLabelHeight});
  controls.Label(tr("Day"), {105, 88, 21, kLabelHeight});
  controls.Label(tr("Hour"), {131, 88, 21, kLabelHeight});
  controls.Label(tr("Minute"), {157, 88, 24, kLabelHeight});
  controls.Label(tr("Seconds"), {184, 88, 30, kLabelHeight});
  QPushButton* deleteButton = controls.PushButton("buttonDelete", tr("Delete"), {124, 133, 42, 16});

  const auto textField = [&](const char* name, int y, QString* member) {
    fields_.push_back({controls.Edit(name, {91, y, 124, kEditHeight}), member});
  };
  // Only digits can be typed into an integer field.
  auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  const auto timeFields = [&](const std::array<const char*, 6>& names, int y,
                           const std::array<std::int32_t*, 5>& integers, double* seconds) {
    for (std::size_t i = 0; i < integers.size(); ++i) {
      QLineEdit* edit = controls.Edit(names[i], {kTimeColumns[i], y, kTimeFieldWidth, kEditHeight});
      edit->setValidator(digitsOnly);
      fields_.push_back({edit, integers[i]});
    }
    fields_.push_back(
        {controls.Edit(names[5], {kSecondsColumn, y, kSecondsFieldWidth, kEditHeight}), seconds});
  };
  textField("editName", 5, &m_strName);
  textField("editAntennaHeight", 21, &m_strAntennaHeight);
  textField("editX", 37, &m_strX);
  textField("editY", 53, &m_strY);
  textField("editZ", 69, &m_strZ);
  timeFields({"editStartYear", "editStartMonth", "editStartDay", "editStartHour", "editStartMinute",
           "editStartSeconds"},
          kStartRow, {&m_nStartYear, &m_nStartMonth, &m_nStartDay, &m_nStartHour, &m_nStartMinute},
          &m_dStartSeconds);
  timeFields({"editEndYear", "editEndMonth", "editEndDay", "editEndHour", "editEndMinute",
           "editEndSeconds"},
          kEndRow, {&m_nEndYear, &m_nEndMonth, &m_nEndDay, &m_nEndHour, &m_nEndMinute},
          &m_dEndSeconds);

  SetTabOrder({saveButton_, exitButton, deleteButton});
  QWidget* previous = deleteButton;
  for (const Field& field : fields_) {
    QWidget::setTabOrder(previous, field.edit);
    previous = field.edit;
  }

  connect(saveButton_, &QPushButton::clicked, this, &CEditPointDlg::OnSave);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(deleteButton, &QPushButton::clicked, this, &CEditPointDlg::OnDelete);
}

int CEditPointDlg::exec() {
  if (m_point.valid == 0) {
    setResult(Rejected);
    return Rejected;
  }
  OnInitDialog();
  return QDialog::exec();
}

void CEditPointDlg::OnInitDialog() {
  m_strName = FromCoreText(m_point.name);
  m_strAntennaHeight = Fixed(m_point.antennaHeight);
  m_strX = Fixed(m_point.x);
  m_strY = Fixed(m_point.y);
  m_strZ = Fixed(m_point.z);
  const EpochTime& start = m_point.startTime;
  m_nStartYear = start.year;
  m_nStartMonth = start.month;
  m_nStartDay = start.day;
  m_nStartHour = start.hour;
  m_nStartMinute = start.minute;
  m_dStartSeconds = start.second;
  const EpochTime& end = m_point.endTime;
  m_nEndYear = end.year;
  m_nEndMonth = end.month;
  m_nEndDay = end.day;
  m_nEndHour = end.hour;
  m_nEndMinute = end.minute;
  m_dEndSeconds = end.second;
  UpdateData(false);
  saveButton_->setFocus();
}

bool CEditPointDlg::UpdateData(bool save) {
  for (const Field& field : fields_) {
    if (save) {
      if (!ReadField(field)) {
        return false;
      }
      continue;
    }
    field.edit->setText(std::visit(
        [](auto* member) {
          using Member = std::remove_pointer_t<decltype(member)>;
          if constexpr (std::is_same_v<Member, QString>) {
            return *member;
          } else if constexpr (std::is_same_v<Member, std::int32_t>) {
            return FormatIntegerField(*member);
          } else {
            return FormatRealField(*member);
          }
        },
        field.member));
  }
  return true;
}

bool CEditPointDlg::ReadField(const Field& field) {
  const QString text = field.edit->text();
  if (auto* string = std::get_if<QString*>(&field.member)) {
    **string = text;
  } else if (auto* integer = std::get_if<std::int32_t*>(&field.member)) {
    const std::optional<std::int32_t> value = ScanIntegerField(text);
    if (!value) {
      FailField(*field.edit, tr("Enter an integer."));
      return false;
    }
    **integer = *value;
  } else if (auto* real = std::get_if<double*>(&field.member)) {
    const std::optional<double> value = ScanRealField(text);
    if (!value) {
      FailField(*field.edit, tr("Enter a number."));
      return false;
    }
    **real = *value;
  }
  return true;
}

void CEditPointDlg::FailField(QLineEdit& edit, const QString& message) {
  prompts_.ShowMessage(this, QString::fromLatin1(kAppName), message);
  edit.setFocus();
  edit.selectAll();
}

void CEditPointDlg::OnSave() {
  if (!UpdateData(true)) {
    return;
  }
  m_point.name = ToCoreText(m_strName);
  m_point.antennaHeight = Real(m_strAntennaHeight);
  m_point.x = Real(m_strX);
  m_point.y = Real(m_strY);
  m_point.z = Real(m_strZ);
  m_point.startTime = {m_nStartYear, m_nStartMonth, m_nStartDay,
                       m_nStartHour, m_nStartMinute, m_dStartSeconds};
  m_point.endTime = {m_nEndYear, m_nEndMonth, m_nEndDay, m_nEndHour, m_nEndMinute, m_dEndSeconds};
  OnOK();
}

void CEditPointDlg::OnDelete() {
  m_point.valid = 0;
  OnOK();
}

void CEditPointDlg::OnOK() {
  if (UpdateData(true)) {
    accept();
  }
}

}  // namespace orvane::ui
