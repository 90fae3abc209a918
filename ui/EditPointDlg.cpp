#include "ui/EditPointDlg.h"

#include "core/GpsTime.h"
#include "core/Conversions.h"
#include "core/NumberText.h"
#include "ui/AppInfo.h"
#include "ui/CoreText.h"
#include "ui/FieldText.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>
#include <optional>
#include <type_traits>

namespace orvane::ui {
namespace {

constexpr int kCoordinateDecimals = 4;

QString Fixed(double value) { return FromCoreText(FormatFixed(value, kCoordinateDecimals)); }

double Real(const QString& text) { return ReadReal(ToCoreText(text)); }

constexpr double kMostAntennaHeight = 100.0;   // metres
constexpr std::int32_t kFirstFullYear = 1980;  // GPS time starts in 1980
constexpr std::int32_t kLastFullYear = 2079;   // the last year two digits can stand for

// The fields of one time in the order of the fields_ table: year, month, day, hour,
// minute, seconds.
constexpr std::size_t kStartYearField = 5;
constexpr std::size_t kEndYearField = 11;
constexpr std::size_t kNameField = 0;
constexpr std::size_t kHeightField = 1;  // then X, Y and Z

// A year as typed to the year less 2000, as a point holds it: two digits (80 to 99 are
// 1980 to 1999), a stored value below zero (-20 to -1), or four digits.
std::optional<std::int32_t> StoredYear(std::int32_t typed) {
  if (typed >= -20 && typed <= 79) {
    return typed;
  }
  if (typed >= 80 && typed <= 99) {
    return typed - 100;
  }
  if (typed >= kFirstFullYear && typed <= kLastFullYear) {
    return typed - 2000;
  }
  return std::nullopt;
}

}  // namespace

CEditPointDlg::CEditPointDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  BuildFromTemplate(*this, EditPointTemplate());
  saveButton_ = TemplateControl<QPushButton>(*this, "buttonSave");
  auto* exitButton = TemplateControl<QPushButton>(*this, "buttonExit");
  auto* deleteButton = TemplateControl<QPushButton>(*this, "buttonDelete");
  errorLine_ = TemplateControl<QLabel>(*this, "labelFieldError");
  QPalette errorColours = errorLine_->palette();
  errorColours.setColor(QPalette::WindowText, Qt::darkRed);
  errorLine_->setPalette(errorColours);

  const auto field = [this](const char* id, auto* member, const char* label) {
    fields_.push_back({TemplateControl<QLineEdit>(*this, id), member, label});
  };
  field("editName", &m_strName, QT_TR_NOOP("Point name"));
  field("editAntennaHeight", &m_strAntennaHeight, QT_TR_NOOP("Antenna height"));
  field("editX", &m_strX, QT_TR_NOOP("X"));
  field("editY", &m_strY, QT_TR_NOOP("Y"));
  field("editZ", &m_strZ, QT_TR_NOOP("Z"));
  field("editStartYear", &m_nStartYear, QT_TR_NOOP("Start year"));
  field("editStartMonth", &m_nStartMonth, QT_TR_NOOP("Start month"));
  field("editStartDay", &m_nStartDay, QT_TR_NOOP("Start day"));
  field("editStartHour", &m_nStartHour, QT_TR_NOOP("Start hour"));
  field("editStartMinute", &m_nStartMinute, QT_TR_NOOP("Start minute"));
  field("editStartSeconds", &m_dStartSeconds, QT_TR_NOOP("Start seconds"));
  field("editEndYear", &m_nEndYear, QT_TR_NOOP("End year"));
  field("editEndMonth", &m_nEndMonth, QT_TR_NOOP("End month"));
  field("editEndDay", &m_nEndDay, QT_TR_NOOP("End day"));
  field("editEndHour", &m_nEndHour, QT_TR_NOOP("End hour"));
  field("editEndMinute", &m_nEndMinute, QT_TR_NOOP("End minute"));
  field("editEndSeconds", &m_dEndSeconds, QT_TR_NOOP("End seconds"));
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

QString CEditPointDlg::FieldError() const { return errorLine_->text(); }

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
  errorLine_->clear();
  // The name is what is most often corrected; Enter still saves from there.
  fields_[kNameField].edit->setFocus();
  fields_[kNameField].edit->selectAll();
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
      FailField(field, tr("Enter a whole number."));
      return false;
    }
    **integer = *value;
  } else if (auto* real = std::get_if<double*>(&field.member)) {
    const std::optional<double> value = ScanRealField(text);
    if (!value) {
      FailField(field, tr("Enter a number."));
      return false;
    }
    **real = *value;
  }
  return true;
}

bool CEditPointDlg::CheckValues() {
  if (m_strName.contains(u',') || m_strName.contains(u'\r') || m_strName.contains(u'\n')) {
    FailField(fields_[kNameField], tr("A name cannot hold a comma."));
    return false;
  }
  // The metre fields are held as text, as the original program holds them.
  const QString* metres[] = {&m_strAntennaHeight, &m_strX, &m_strY, &m_strZ};
  for (std::size_t i = 0; i < 4; ++i) {
    const Field& field = fields_[kHeightField + i];
    const std::optional<double> value = ScanRealField(*metres[i]);
    if (!value) {
      FailField(field, tr("Enter a number."));
      return false;
    }
    if (i == 0 && !(*value >= 0.0 && *value <= kMostAntennaHeight)) {
      FailField(field, tr("Enter a height from 0 to 100 m."));
      return false;
    }
    if (!std::isfinite(*value)) {
      FailField(field, tr("Enter a finite number of metres."));
      return false;
    }
  }
  if (!CheckTime(kStartYearField, m_nStartYear, m_nStartMonth, m_nStartDay, m_nStartHour,
                 m_nStartMinute, m_dStartSeconds) ||
      !CheckTime(kEndYearField, m_nEndYear, m_nEndMonth, m_nEndDay, m_nEndHour, m_nEndMinute,
                 m_dEndSeconds)) {
    return false;
  }
  const EpochTime start{m_nStartYear, m_nStartMonth, m_nStartDay,
                        m_nStartHour, m_nStartMinute, m_dStartSeconds};
  const EpochTime end{m_nEndYear, m_nEndMonth, m_nEndDay, m_nEndHour, m_nEndMinute, m_dEndSeconds};
  if (TicksOf(end) < TicksOf(start)) {
    FailField(fields_[kEndYearField], tr("The end is before the start."));
    return false;
  }
  return true;
}

bool CEditPointDlg::CheckTime(std::size_t firstField, std::int32_t& year, std::int32_t month,
                              std::int32_t day, std::int32_t hour, std::int32_t minute,
                              double seconds) {
  const std::optional<std::int32_t> stored = StoredYear(year);
  if (!stored) {
    FailField(fields_[firstField], tr("Enter two digits, or a year from 1980 to 2079."));
    return false;
  }
  if (month < 1 || month > 12) {
    FailField(fields_[firstField + 1], tr("Enter a month from 1 to 12."));
    return false;
  }
  const int days = DaysInMonth(*stored + 2000, month);
  if (day < 1 || day > days) {
    FailField(fields_[firstField + 2], tr("Enter a day from 1 to %1.").arg(days));
    return false;
  }
  if (hour < 0 || hour > 23) {
    FailField(fields_[firstField + 3], tr("Enter an hour from 0 to 23."));
    return false;
  }
  if (minute < 0 || minute > 59) {
    FailField(fields_[firstField + 4], tr("Enter a minute from 0 to 59."));
    return false;
  }
  if (!(seconds >= 0.0 && seconds < 60.0)) {
    FailField(fields_[firstField + 5], tr("Enter seconds from 0 to below 60."));
    return false;
  }
  year = *stored;
  return true;
}

void CEditPointDlg::FailField(const Field& field, const QString& message) {
  errorLine_->setText(tr(field.label) + QStringLiteral(": ") + message);
  field.edit->setFocus();
  field.edit->selectAll();
}

void CEditPointDlg::OnSave() {
  errorLine_->clear();
  if (!UpdateData(true) || !CheckValues()) {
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
  accept();
}

void CEditPointDlg::OnDelete() {
  errorLine_->clear();
  const int answer =
      prompts_.AskChoice(this, QString::fromLatin1(kAppName),
                         tr("Delete point %1 from the list?").arg(FromCoreText(m_point.name)),
                         {tr("Delete"), tr("Keep")});
  if (answer != 0) {
    return;
  }
  m_point.valid = 0;
  OnOK();
}

void CEditPointDlg::OnOK() {
  if (UpdateData(true)) {
    accept();
  }
}

}  // namespace orvane::ui
