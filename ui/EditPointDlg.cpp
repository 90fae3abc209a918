#include "ui/EditPointDlg.h"

#include "core/NumberText.h"
#include "ui/AppInfo.h"
#include "ui/CoreText.h"
#include "ui/FieldText.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <optional>
#include <type_traits>

namespace orvane::ui {
namespace {

constexpr int kCoordinateDecimals = 4;

QString Fixed(double value) { return FromCoreText(FormatFixed(value, kCoordinateDecimals)); }

double Real(const QString& text) { return ReadReal(ToCoreText(text)); }

}  // namespace

CEditPointDlg::CEditPointDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  BuildFromTemplate(*this, EditPointTemplate());
  saveButton_ = TemplateControl<QPushButton>(*this, "buttonSave");
  auto* exitButton = TemplateControl<QPushButton>(*this, "buttonExit");
  auto* deleteButton = TemplateControl<QPushButton>(*this, "buttonDelete");

  const auto field = [this](const char* id, auto* member) {
    fields_.push_back({TemplateControl<QLineEdit>(*this, id), member});
  };
  field("editName", &m_strName);
  field("editAntennaHeight", &m_strAntennaHeight);
  field("editX", &m_strX);
  field("editY", &m_strY);
  field("editZ", &m_strZ);
  field("editStartYear", &m_nStartYear);
  field("editStartMonth", &m_nStartMonth);
  field("editStartDay", &m_nStartDay);
  field("editStartHour", &m_nStartHour);
  field("editStartMinute", &m_nStartMinute);
  field("editStartSeconds", &m_dStartSeconds);
  field("editEndYear", &m_nEndYear);
  field("editEndMonth", &m_nEndMonth);
  field("editEndDay", &m_nEndDay);
  field("editEndHour", &m_nEndHour);
  field("editEndMinute", &m_nEndMinute);
  field("editEndSeconds", &m_dEndSeconds);
  // Only digits can be typed into an integer field.
  auto* digitsOnly =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  for (const Field& each : fields_) {
    if (std::holds_alternative<std::int32_t*>(each.member)) {
      each.edit->setValidator(digitsOnly);
    }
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
