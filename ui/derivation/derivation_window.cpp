// SPDX-License-Identifier: GPL-3.0-or-later
// Derivation window.
#include "derivation_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "balance_csv.h"
#include "balance_model.h"
#include "base/boxes.h"
#include "base/command.h"
#include "base/look.h"
#include "base/spoken_text_view.h"
#include "base/window_placement.h"
#include "derivation_text.h"
#include "erkl.h"
#include "file_output.h"
#include "spoken_text.h"
#include "text_layout.h"
#include "timeline_view.h"

namespace talvo {
namespace {

constexpr QSize kPreferredSize(860, 660);  // the client area, where the screen has room
// The types the save dialogs offer, each with its suffix. The picture's
// name is suggested without a suffix, so the type chosen adds its own.
const SaveRequest::Type kCsvType{"CSV-filer (*.csv)", "csv"};
const SaveRequest::Type kPngType{"PNG-billede (*.png)", "png"};
const SaveRequest::Type kSvgType{"SVG-tegning (*.svg)", "svg"};

// %1 is the file's name.
constexpr const char* kPictureSuffixText =
    "Tidslinjen kan gemmes som PNG-billede (.png) eller SVG-tegning (.svg), så »%1« blev ikke "
    "gemt. Gem igen med et navn, der ender på .png eller .svg.";

// HTML for the clipboard and the formula view, in the windows' font.
QString HtmlPage(const std::string& body) { return QString::fromStdString(HtmlDocument(body)); }

}  // namespace

TUdregning::TUdregning(Erkl& core, Boxes& boxes, CalculatorSide calculator, QWidget* parent)
    : QDialog(parent),
      core_(core),
      boxes_(boxes),
      calculator_(std::move(calculator)),
      placed_(this, calculator_.entryArea, kPreferredSize) {
  setObjectName("Udregning");
  setWindowTitle("Udregning");
  // A window beside the calculator, not a modal box: minimise and maximise
  // as well as close. As a dialog of the main window it is transient for
  // it, so the window manager keeps it above the main window that the user
  // clicks to type the next entry.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setModal(false);
  setFont(ScreenFont(kReportFontPixels));
  resize(kPreferredSize);
  CreateControls();
}

void TUdregning::CreateControls() {
  Tabs = new QTabWidget(this);
  Tabs->setObjectName("Tabs");

  FormulaView = new QTextBrowser;
  // Before anything asks for the view's accessible interface: a screen
  // reader reads the formula's lines as spoken (powers in words, decimal
  // commas), stepping through them with the caret.
  formulaSpoken_ = new SpokenText(FormulaView);
  FormulaView->setObjectName("FormulaView");
  FormulaView->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  FormulaView->setAccessibleName("Formel og trin");
  FormulaView->setFont(ScreenFont(kPanelFontPixels));
  FormulaView->setOpenLinks(false);
  // As the term table: a scroll bar always, which also spares the document
  // a second layout to decide whether it needs one.
  FormulaView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Tabs->addTab(FormulaView, "&Formel");

  BalancePage = new QWidget;
  BalancePage->setObjectName("BalancePage");
  BalanceView = new FocusTableView(BalancePage);
  BalanceView->setObjectName("BalanceView");
  BalanceView->setAccessibleName("Saldo termin for termin");
  BalanceView->setFont(ScreenFont(kPanelFontPixels));
  model_ = new BalanceModel(this);
  BalanceView->setModel(model_);
  BalanceView->verticalHeader()->setVisible(false);
  // Every row as high as the font: the view then needs no row's text to
  // place the rows, which keeps 10001 terms quick.
  BalanceView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  BalanceView->verticalHeader()->setDefaultSectionSize(BalanceView->fontMetrics().height() + 6);
  BalanceView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  BalanceView->setSelectionBehavior(QAbstractItemView::SelectRows);
  BalanceView->setWordWrap(false);
  // The arrow keys move in the table; Tab goes on to the notes under it and
  // the buttons, as from any other control.
  BalanceView->setTabKeyNavigation(false);
  BalanceNotes = new QLabel(BalancePage);
  BalanceNotes->setObjectName("BalanceNotes");
  BalanceNotes->setTextFormat(Qt::PlainText);
  BalanceNotes->setWordWrap(true);
  BalanceNotes->setFont(ScreenFont(kReportFontPixels));
  // A stop of the keyboard, so a screen reader reaches the notes too.
  BalanceNotes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  BalanceNotes->setFocusPolicy(Qt::TabFocus);
  auto* balanceLayout = new QVBoxLayout(BalancePage);
  balanceLayout->setContentsMargins(4, 4, 4, 4);
  balanceLayout->addWidget(BalanceView, 1);
  balanceLayout->addWidget(BalanceNotes);
  Tabs->addTab(BalancePage, "&Saldo");

  Timeline = new TimelineView;
  Tabs->addTab(Timeline, "&Tidslinje");

  ButtonStrip = new QFrame(this);
  ButtonStrip->setObjectName("ButtonStrip");
  ButtonStrip->setFrameStyle(QFrame::Panel | QFrame::Raised);
  CopyButton = MakeButton(ButtonStrip, "CopyButton", "&Kopiér",
                          "Kopiér formel, saldo og tidslinje til Klippebordet", ":/talvo/copy.png");
  CsvButton =
      MakeButton(ButtonStrip, "CsvButton", "Gem &CSV...", "Gem saldoen som CSV til et regneark");
  PictureButton = MakeButton(ButtonStrip, "PictureButton", "Gem &billede...",
                             "Gem tidslinjen som PNG- eller SVG-billede");
  PrintButton = MakeButton(ButtonStrip, "PrintButton", "&Udskriv...",
                           "Udskriv formel og tidslinje, derefter saldoen", ":/talvo/print.png");
  CloseButton =
      MakeButton(ButtonStrip, "CloseButton", "&Luk", "Luk udregningen", ":/talvo/cross.png");
  auto* buttons = new QHBoxLayout(ButtonStrip);
  buttons->setContentsMargins(8, 6, 8, 6);
  for (QPushButton* b : {CopyButton, CsvButton, PictureButton, PrintButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Tabs, 1);
  layout->addWidget(ButtonStrip);

  connect(CopyButton, &QPushButton::clicked, this, &TUdregning::CopyButtonClick);
  connect(CsvButton, &QPushButton::clicked, this, &TUdregning::CsvButtonClick);
  connect(PictureButton, &QPushButton::clicked, this, &TUdregning::PictureButtonClick);
  connect(PrintButton, &QPushButton::clicked, this, &TUdregning::PrintButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TUdregning::Open() {
  if (!isVisible()) placed_.Place();
  // Rebuilt in showEvent, once the views have their size: the formula is
  // then laid out once, at its width.
  show();
  raise();
  activateWindow();
}

bool TUdregning::event(QEvent* event) {
  placed_.Follow(event);
  return QDialog::event(event);
}

void TUdregning::FollowCalculation() {
  stale_ = true;
  if (isVisible()) Rebuild();
}

void TUdregning::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (stale_) Rebuild();
}

void TUdregning::Rebuild() {
  stale_ = false;
  derivation_ = BuildDerivation(core_.LastCalculation);
  FormulaView->setHtml(HtmlPage(FormulaHtml(derivation_)));
  QStringList spoken;
  for (const std::string& line : FormulaSpokenLines(derivation_)) {
    spoken << QString::fromStdString(line);
  }
  formulaSpoken_->SetLines(spoken);
  model_->SetDerivation(&derivation_);
  const auto widest = WidestBalanceCells(derivation_);
  const QFontMetrics metrics(BalanceView->font());
  for (size_t k = 0; k < widest.size(); ++k) {
    BalanceView->setColumnWidth(static_cast<int>(k),
                                metrics.horizontalAdvance(QString::fromStdString(widest[k])) + 24);
  }
  QStringList notes;
  for (const std::string& n : talvo::BalanceNotes(derivation_))
    notes << QString::fromStdString(MarkupToPlain(n));
  BalanceNotes->setText(notes.join('\n'));
  BalanceNotes->setAccessibleName(
      QString::fromStdString(SpokenNumbers(notes.join('\n').toStdString())));
  BalanceView->setVisible(!derivation_.closing.empty());
  Timeline->SetDerivation(&derivation_);
  CsvButton->setEnabled(!derivation_.closing.empty());
}

// --- Commands -----------------------------------------------------------------

void TUdregning::CopyButtonClick() {
  if (!calculator_.reportMayBeMade(ReportUse::kCopy)) return;
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(JoinLines(DerivationLines(derivation_))));
  data->setHtml(HtmlPage(DerivationCopyHtml(derivation_)));
  data->setImageData(TimelineImage(derivation_));
  QApplication::clipboard()->setMimeData(data);
}

SaveAnswer TUdregning::AskWhereToSave(const QString& caption, const QString& name,
                                      const QList<SaveRequest::Type>& types) {
  if (lastFolder_.isEmpty()) lastFolder_ = QDir::currentPath();
  const SaveAnswer answer = boxes_.SaveFile(this, {caption, lastFolder_, name, types});
  if (!answer.path.isEmpty()) lastFolder_ = QFileInfo(answer.path).absolutePath();
  return answer;
}

void TUdregning::CsvButtonClick() {
  const SaveAnswer answer = AskWhereToSave("Gem saldo som CSV", "saldo", {kCsvType});
  if (answer.path.isEmpty()) return;
  WriteFile(answer.path, QByteArray::fromStdString(BalanceCsv(derivation_)));
}

void TUdregning::PictureButtonClick() {
  const SaveAnswer answer =
      AskWhereToSave("Gem tidslinje som billede", "tidslinje", {kPngType, kSvgType});
  if (answer.path.isEmpty()) return;
  // A suffix typed by the user names the type; a name without one has the
  // suffix of the type chosen in the dialog.
  const QString suffix = QFileInfo(answer.path).suffix().toLower();
  if (suffix != kPngType.suffix && suffix != kSvgType.suffix) {
    boxes_.Warning(this, QString(kPictureSuffixText).arg(QFileInfo(answer.path).fileName()));
    return;
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (suffix == kSvgType.suffix) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(kTimelinePictureSize);
    svg.setViewBox(QRect(QPoint(0, 0), kTimelinePictureSize));
    // The PNG's resolution, so a document shows both at the same size.
    svg.setResolution(kTimelinePictureDpi);
    svg.setTitle("Tidslinje");
    svg.setDescription(QString::fromStdString(derivation_.title));
    QPainter painter(&svg);
    PaintTimeline(painter, QRect(QPoint(0, 0), kTimelinePictureSize), derivation_);
  } else {
    TimelineImage(derivation_).save(&buffer, "PNG");
  }
  WriteFile(answer.path, data);
}

void TUdregning::PrintButtonClick() {
  if (!calculator_.reportMayBeMade(ReportUse::kPrint)) return;
  emit printRequested();
}

void TUdregning::WriteFile(const QString& name, const QByteArray& data) {
  // The old file stays whole until all of the new one is on the disk.
  const auto reason = ReplaceFile(
      name.toStdString(), std::string_view(data.constData(), static_cast<size_t>(data.size())));
  if (reason) {
    boxes_.Warning(this,
                   "Filen kunne ikke gemmes: " + name + "\n" + QString::fromStdString(*reason));
  }
}

}  // namespace talvo
