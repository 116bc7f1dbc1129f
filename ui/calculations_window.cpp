// SPDX-License-Identifier: GPL-3.0-or-later
// The list window "Beregninger".
#include "calculations_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/look.h"
#include "calculation_list.h"
#include "calculation_list_text.h"
#include "panel_names.h"
#include "spoken_text.h"

namespace talvo {
namespace {

// The window's client size before it fits its columns.
constexpr QSize kListSize(860, 420);

}  // namespace

// --- The model ------------------------------------------------------------------

CalculationListModel::CalculationListModel(const CalculationList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void CalculationListModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int CalculationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.Size());
}

int CalculationListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kListColumns.size());
}

QVariant CalculationListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const auto cells = ListCells(list_.Items()[static_cast<size_t>(index.row())]);
  const std::string& cell = cells[static_cast<size_t>(index.column())];
  // A screen reader's Danish voice reads "1.164 %" as a thousand and more:
  // it is told the numbers with a decimal comma, as the result lines are.
  if (role == Qt::AccessibleTextRole) return QString::fromStdString(SpokenNumbers(cell));
  return QString::fromStdString(cell);
}

QVariant CalculationListModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= columnCount()) return {};
  return QString(kListColumns[static_cast<size_t>(section)]);
}

// --- The window -------------------------------------------------------------------

TBeregninger::TBeregninger(const CalculationList& calculations, std::function<QRect()> keepClear,
                           QWidget* parent)
    : QDialog(parent), calculations_(calculations), beside_(this, std::move(keepClear), kListSize) {
  setObjectName("Beregninger");
  setWindowTitle(QString::fromStdString(ListCaption("")));
  // A window beside the calculator, as the derivation is: a dialog of the
  // main window, so the window manager keeps it above the main window
  // instead of behind it once the main window is activated.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setModal(false);
  setFont(ScreenFont(kReportFontPixels));
  resize(kListSize);
  CreateControls();
}

void TBeregninger::CreateControls() {
  SummaryLabel = new QLabel(this);
  SummaryLabel->setObjectName("SummaryLabel");
  SummaryLabel->setWordWrap(true);
  SummaryLabel->setTextFormat(Qt::PlainText);

  CalculationsView = new FocusTableView(this);
  CalculationsView->setObjectName("CalculationsView");
  CalculationsView->setAccessibleName("Beregninger, nyeste først");
  CalculationsView->setAccessibleDescription(
      "Enter eller dobbeltklik sætter beregningen i felterne og beregner den. " +
      QString(kShortcutLead) + "Ctrl+B");
  CalculationsView->setFont(ScreenFont(kPanelFontPixels));
  model_ = new CalculationListModel(calculations_, this);
  CalculationsView->setModel(model_);
  CalculationsView->verticalHeader()->setVisible(false);
  // Rows as high as the font and columns of fixed width: the view then
  // reads no cell it does not show, which keeps 10000 calculations quick.
  CalculationsView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  CalculationsView->verticalHeader()->setDefaultSectionSize(
      CalculationsView->fontMetrics().height() + 6);
  CalculationsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  CalculationsView->horizontalHeader()->setStretchLastSection(true);
  CalculationsView->setSelectionBehavior(QAbstractItemView::SelectRows);
  CalculationsView->setSelectionMode(QAbstractItemView::SingleSelection);
  CalculationsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CalculationsView->setWordWrap(false);
  CalculationsView->setTabKeyNavigation(false);
  SummaryLabel->setBuddy(CalculationsView);

  ChooseButton = MakeButton(this, "ChooseButton", "&Brug beregningen",
                            "Sæt beregningens indtastninger i felterne og beregn den",
                            ":/talvo/tick-small.png");
  CloseButton = MakeButton(this, "CloseButton", "&Luk", "Luk listen", ":/talvo/cross.png");
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 6, 8, 6);
  buttons->addWidget(ChooseButton);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addWidget(SummaryLabel);
  layout->addWidget(CalculationsView, 1);
  layout->addLayout(buttons);

  connect(CalculationsView, &QTableView::activated, this, &TBeregninger::Choose);
  connect(ChooseButton, &QPushButton::clicked, this, &TBeregninger::ChooseButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  FollowList(0);
}

void TBeregninger::Open() {
  FitWindow();
  if (!isVisible()) beside_.Place();
  show();
  raise();
  activateWindow();
  CalculationsView->setFocus(Qt::OtherFocusReason);
}

void TBeregninger::ShowBeside() {
  if (isVisible()) return;
  FitWindow();
  beside_.Place();
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  CalculationsView->setFocus(Qt::OtherFocusReason);  // where the keys go once it is active
}

void TBeregninger::FollowList(int currentRow) {
  if (!shown_ || revision_ != calculations_.Revision()) {
    shown_ = true;
    revision_ = calculations_.Revision();
    model_->Refresh();
    const size_t count = calculations_.Size();
    SummaryLabel->setText(QString::fromStdString(ListSummary(count)));
    ChooseButton->setEnabled(count > 0);
    FitColumns();
  }
  if (currentRow >= 0 && currentRow < model_->rowCount()) {
    CalculationsView->setCurrentIndex(model_->index(currentRow, 0));
  }
}

void TBeregninger::SetFileName(const QString& fileName) {
  fileName_ = fileName;
  setWindowTitle(QString::fromStdString(ListCaption(fileName.toStdString())));
}

// Each column as wide as its header or its longest cell, by characters:
// one measured text per column (report/), whatever the number of rows.
void TBeregninger::FitColumns() {
  const auto widest = WidestListCells(calculations_.Items());
  const QFontMetrics metrics(CalculationsView->font());
  // The last column stretches to the window's edge; the window's first
  // width shows it whole where the screen allows.
  contentWidth_ = 0;
  for (size_t column = 0; column < kListColumns.size(); ++column) {
    const int width = metrics.horizontalAdvance(QString::fromStdString(widest[column])) + 24;
    if (column + 1 < kListColumns.size()) {
      CalculationsView->setColumnWidth(static_cast<int>(column), width);
    }
    contentWidth_ += width;
  }
}

void TBeregninger::FitWindow() {
  if (placed_) return;
  placed_ = true;
  const int margins = 2 * 6 + 2 * CalculationsView->frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  int width = std::max(this->width(), contentWidth_ + margins);
  if (const QScreen* screen = this->screen()) {
    width = std::min(width, screen->availableGeometry().width() - 40);
  }
  resize(width, height());
  beside_.SetPreferred(size());
}

bool TBeregninger::event(QEvent* event) {
  beside_.Follow(event);
  return QDialog::event(event);
}

void TBeregninger::ChooseButtonClick() { Choose(CalculationsView->currentIndex()); }

void TBeregninger::Choose(const QModelIndex& index) {
  if (!index.isValid()) return;
  emit calculationChosen(static_cast<size_t>(index.row()));
}

}  // namespace talvo
