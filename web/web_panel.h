// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's face of the calculator panel: the panel's commands
// (calculator_commands.h) run over a core of its own, and everything they
// show is recorded in order as events, which the page replays on its own
// elements. The page hands over what its fields hold and the keys typed;
// it decides nothing itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation_list.h"
#include "calculator_commands.h"
#include "derivation_words.h"
#include "erkl.h"
#include "panel_face.h"

namespace talvo::web {

// One thing the page must show or do after a command.
struct PanelEvent {
  std::string op;         // setup, label2, label8, showPanel3, clearMemo, table, text, empty,
                          // focus, select, caretEnd, twoDecimals, problem, fault, announce,
                          // withdraw, done
  int field = 0;          // setup (the mode), text, empty, focus, select, caretEnd,
                          // twoDecimals (1 ticked)
  std::string text;       // label2, label8, text, problem, fault (as shown)
  std::string spoken;     // label2, label8, announce: as a screen reader says it
  std::string linesJson;  // table: its lines as a JSON array, each behind one blank
  std::string rowsJson;   // table: its rows as a JSON array of six cells each
};

// The time line as a picture to save or copy, in pixels at 96 dpi: the
// desktop's picture size.
inline constexpr int kTimelinePictureWidth = 1000;
inline constexpr int kTimelinePictureHeight = 500;

class WebPanel : public PanelFace {
 public:
  WebPanel();

  // The panel's commands. Each returns the events it caused as JSON:
  // {"events":[{"op":...}, ...]}; the fields' texts as the page holds them
  // come with the commands that read them.
  std::string ChooseMode(int mode);
  // Printable text typed into a field: the events, and what the field does
  // with the text: {"events":[...],"answer":"take"|"refuse"|"replace","text":...}.
  std::string Typed(int field, const std::string& text);
  std::string Enter(int field, const std::string& text);
  std::string Ok(const std::vector<std::string>& texts);  // the five edits' texts
  std::string SetTwoDecimals(bool on);
  std::string Clear();
  // The report was copied: what a screen reader is told.
  std::string Copied();

  // The report for printing or copying from the five edits' texts, or why
  // there is none: {"problem":"..."} or
  // {"lines":[...], "clipboard":"...", "html":"..."}.
  std::string Report(const std::string& heading, bool print, const std::vector<std::string>& texts);
  // The derivation of the last successful calculation, for a page that
  // shows its balance a block at a time: the formula as HTML with class
  // names in place of inline styles, the balance's column names and how
  // many rows it has (none where no balance is shown), and the notes below
  // the balance as HTML paragraphs' content:
  // {"formula":..,"columns":[..],"rows":N,"notes":[..],"hasBalance":..} or
  // {"problem":..}.
  std::string DerivationPage();
  // The derivation as the desktop copies it (plain text and an HTML
  // document, with the time line's picture where the page gives one: a PNG
  // of the saved picture's size as a data: URL), with the heading's lines
  // and the job name for printing it, or why the result may not be copied
  // or printed: {"problem":"..."} or
  // {"text":..,"html":..,"headingLines":[..],"jobName":..}.
  std::string DerivationOutput(const std::string& heading, bool print,
                               const std::vector<std::string>& texts,
                               const std::string& timelinePicture = {});
  std::string BalanceCsvText();
  // Rows first..first+count-1 of the balance, each as its six cells with a
  // point, as the desktop's balance shows them: {"rows":[[..],..]}.
  std::string BalanceRows(int first, int count);
  // The time line as drawing instructions for an SVG of the given size,
  // for a monospaced font of the given character width and line height.
  std::string Timeline(int width, int height, double charWidth, int lineHeight);

  // The session's list of calculations, as on the desktop:
  // {"columns":[..],"rows":[[5 cells],..],"summary":..,"unsaved":bool}.
  std::string ListView() const;
  // The calculation just shown goes on the list with the page's heading;
  // answers the list.
  std::string NoteCalculation(const std::string& heading);
  // A listed calculation (newest first, from 0) back on the panel: the
  // events, with its heading: {"events":[..],"heading":..}.
  std::string ShowListed(int index, int modeShown);
  // A calculation file's text, read strictly as the desktop reads it: the
  // list replaced by its calculations and answered, or {"problem":..} with
  // the desktop's message; {"ask":..} when the list has unsaved
  // calculations and `replace` is false.
  std::string OpenFile(const std::string& name, const std::string& text, bool replace);
  // The list as a calculation file: {"text":..} or {"problem":..}.
  std::string SaveFile();

  Erkl& Core() { return core_; }

  // What the panel's commands show.
  void ShowMode(int mode) override;
  void ShowResultLine(int line, const std::string& shown, const std::string& spoken) override;
  void ShowTermTableArea() override;
  void ClearTermTable() override;
  void ShowTermTable(const std::vector<std::string>& lines, const TermTableTerms& terms) override;
  std::string FieldText(int field) const override;
  void SetFieldText(int field, const std::string& text) override;
  void FocusField(int field) override;
  void SelectFieldText(int field) override;
  void PutCaretAtEnd(int field) override;
  void SetTwoDecimalsBox(bool on) override;
  void ShowProblem(const std::string& text) override;
  void Tell(const std::string& spoken) override;
  void WithdrawNotice() override;
  void CalculationShown() override;

 private:
  template <typename Command>
  // Runs a command and answers its events as JSON, with what the command
  // returns, if anything, added after them.
  std::string Run(Command command);
  void TakeTexts(const std::vector<std::string>& texts);
  const Derivation& CurrentDerivation();

  Erkl core_;
  std::array<std::string, 6> texts_;  // the fields' texts, 1..5
  std::vector<PanelEvent> events_;
  bool derivationFresh_ = false;
  Derivation derivation_;
  CalculationList list_;
  CalculatorCommands commands_;  // last: it shows through the members above
};

}  // namespace talvo::web
