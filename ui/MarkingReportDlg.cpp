#include "ui/MarkingReportDlg.h"

#include "ui/DialogUnits.h"
#include "ui/MarkingReport.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvane::ui {
namespace {

constexpr QSize kOpeningSize(760, 480);

QTableWidgetItem* Cell(const QString& text, const QVariant& sortKey = {}) {
  auto* item = new QTableWidgetItem(text);
  if (sortKey.isValid()) {
    item->setData(Qt::DisplayRole, sortKey);
  }
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

CMarkingReportDlg::CMarkingReportDlg(const MarkerPointArray& points,
                                     const std::vector<PointMarking>& marks, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("markingReportDialog"));
  setWindowTitle(tr("Marking report"));
  setFont(DialogFont());
  setSizeGripEnabled(true);

  const std::vector<ReportRow> rows = ReportRows(points, marks);
  auto* heading = new QLabel(tr("Not every occupation is marked in full in the new file."), this);
  counts_ = new QLabel(OutcomeCounts(rows), this);
  counts_->setObjectName(QStringLiteral("labelCounts"));

  table_ = new QTableWidget(static_cast<int>(rows.size()), 4, this);
  table_->setObjectName(QStringLiteral("tableOutcomes"));
  table_->setHorizontalHeaderLabels({tr("Point"), tr("Outcome"), tr("Reason"), tr("Epochs")});
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    table_->setItem(row, 0, Cell(rows[i].point));
    table_->setItem(row, 1, Cell(rows[i].outcome));
    table_->setItem(row, 2, Cell(rows[i].reason));
    table_->item(row, 2)->setToolTip(rows[i].reason);  // the column may cut it
    table_->setItem(row, 3, Cell({}, QVariant::fromValue<qulonglong>(rows[i].epochs)));
  }
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  table_->setColumnWidth(0, 14 * digit);
  table_->setColumnWidth(1, 16 * digit);
  table_->setColumnWidth(3, 10 * digit);
  table_->setSortingEnabled(true);
  table_->sortByColumn(1, Qt::DescendingOrder);  // "Not marked" before "Marked"

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* timeline = buttons->addButton(tr("Timeline..."), QDialogButtonBox::ActionRole);
  timeline->setObjectName(QStringLiteral("buttonTimeline"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("buttonOk"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(timeline, &QPushButton::clicked, this, [this] { done(kOpenTimeline); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(counts_);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);

  QSize opening = kOpeningSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    opening = opening.boundedTo(screen->availableGeometry().size() * 8 / 10);
  }
  resize(opening);
}

QString CMarkingReportDlg::Counts() const { return counts_->text(); }

}  // namespace orvane::ui
