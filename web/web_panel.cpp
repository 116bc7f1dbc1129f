// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's face of the panel: the panel's commands over a core of its
// own, with everything they show recorded for the page, and the report, the
// derivation and the time line handed over as JSON.
#include "web_panel.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>

#include "balance_csv.h"
#include "calculation_file.h"
#include "calculation_list_text.h"
#include "derivation_pages.h"
#include "derivation_text.h"
#include "float_fault.h"
#include "formula_markup.h"
#include "json_text.h"
#include "report.h"
#include "report_html.h"
#include "spoken_text.h"
#include "text_layout.h"
#include "timeline_json.h"

namespace talvo::web {
namespace {

// Answers the page's commands with JSON. A command goes through Run, which empties the event list,
// calls the shared command object and joins the events recorded meanwhile by the Show functions
// and their neighbours further down. Reports, derivations and the time line are instead built
// straight from the core's last calculation, with the derivation kept until a new calculation is
// shown. The list of calculations has its own state, and its functions answer with the whole list,
// a problem or a question.
std::string EventJson(const PanelEvent& e) {
  std::string out = "{\"op\":" + JsonString(e.op);
  // Field 0 stands for no field and is left out.
  if (e.field != 0) out += ",\"field\":" + std::to_string(e.field);
  // An empty text is left out too, except for the op "text", whose text member is written even
  // when empty.
  if (!e.text.empty() || e.op == "text") out += ",\"text\":" + JsonString(e.text);
  if (!e.spoken.empty()) out += ",\"spoken\":" + JsonString(e.spoken);
  // The lines and rows are finished JSON already and go in unquoted; quoting them would turn the
  // arrays into strings. Rows never filled in become an empty array, which keeps the object valid.
  if (e.op == "table") {
    out +=
        ",\"lines\":" + e.linesJson + ",\"rows\":" + (e.rowsJson.empty() ? "[]" : e.rowsJson) +
        ",\"columns\":" +
        JsonStrings(std::vector<std::string>(kTermTableColumns.begin(), kTermTableColumns.end()));
  }
  return out + "}";
}

}  // namespace

// The command object works on this panel's core and gets the panel itself as the place to show
// things.
WebPanel::WebPanel() : commands_(core_, *this) {}

// Runs one command and wraps what it recorded. The extra text must be empty or start with a comma,
// as it goes in right behind the events array: {"events":[...],"answer":"take"}.
template <typename Command>
std::string WebPanel::Run(Command command) {
  events_.clear();
  std::string extra;  // what a command answers besides its events
  try {
    // Decided at compile time from the command's return type, since a command that returns nothing
    // has no value to assign.
    if constexpr (std::is_same_v<decltype(command()), std::string>) {
      extra = command();
    } else {
      command();
    }
  } catch (const FloatFault& fault) {
    // The desktop's top-level handler: the fault's text in a box of its own.
    PanelEvent e;
    // Events recorded before the fault stay, with the fault after them. The extra text is still
    // empty then, so a faulted Typed answers without its "answer" member.
    e.op = "fault";
    e.text = fault.what();
    events_.push_back(e);
  }
  std::string out = "{\"events\":[";
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0) out += ',';
    out += EventJson(events_[i]);
  }
  events_.clear();
  return out + "]" + extra + "}";
}

void WebPanel::TakeTexts(const std::vector<std::string>& texts) {
  // The incoming texts count from 0 and the fields from 1, so texts[0] goes to field 1. With three
  // texts, fields 4 and 5 keep what they had; a sixth text is ignored.
  for (size_t field = 1; field <= 5 && field <= texts.size(); ++field) {
    texts_[field] = texts[field - 1];
  }
}

std::string WebPanel::ChooseMode(int mode) {
  return Run([&] { commands_.ChooseMode(mode); });
}

std::string WebPanel::Typed(int field, const std::string& text) {
  return Run([&] {
    const TypedAnswer answer = commands_.Typed(field, text);
    // Indexed by the answer's kind, so the words must stand in the order of the kinds' values, and
    // a new kind needs a word here.
    static constexpr const char* kAnswers[] = {"take", "refuse", "replace"};
    std::string out = ",\"answer\":" + JsonString(kAnswers[answer.kind]);
    if (answer.kind == TypedAnswer::kReplace) out += ",\"text\":" + JsonString(answer.text);
    return out;
  });
}

std::string WebPanel::Enter(int field, const std::string& text) {
  // Stored before the command runs, so that FieldText already gives the new text when the command
  // asks for it.
  if (field >= 1 && field <= 5) texts_[static_cast<size_t>(field)] = text;
  return Run([&] { commands_.Enter(field); });
}

std::string WebPanel::Ok(const std::vector<std::string>& texts) {
  TakeTexts(texts);
  return Run([&] { commands_.Ok(); });
}

std::string WebPanel::SetTwoDecimals(bool on) {
  return Run([&] { commands_.SetTwoDecimals(on); });
}

std::string WebPanel::Clear() {
  return Run([&] { commands_.Clear(); });
}

std::string WebPanel::Copied() {
  return Run([&] { commands_.Copied(); });
}

// --- What the commands show ---------------------------------------------------------

void WebPanel::ShowMode(int mode) { events_.push_back({"setup", mode, {}, {}, {}, {}}); }

void WebPanel::ShowResultLine(int line, const std::string& shown, const std::string& spoken) {
  events_.push_back({line == 2 ? "label2" : "label8", 0, shown, spoken, {}, {}});
}

void WebPanel::ShowTermTableArea() { events_.push_back({"showPanel3", 0, {}, {}, {}, {}}); }
void WebPanel::ClearTermTable() { events_.push_back({"clearMemo", 0, {}, {}, {}, {}}); }

// The terms handed over are not used; the rows come from the core.
void WebPanel::ShowTermTable(const std::vector<std::string>& lines, const TermTableTerms&) {
  PanelEvent e;
  e.op = "table";
  AppendJsonStrings(e.linesJson, lines, " ");  // each behind one blank, as the memo shows it
  // The bracket is opened here, so a table without rows still ends as a valid empty array.
  e.rowsJson = "[";
  bool first = true;
  for (const auto& row : TermTableRows(core_)) {
    if (!first) e.rowsJson += ',';
    first = false;
    e.rowsJson += JsonStrings(std::vector<std::string>(row.begin(), row.end()));
  }
  e.rowsJson += ']';
  events_.push_back(std::move(e));
}

std::string WebPanel::FieldText(int field) const {
  return field >= 1 && field <= 5 ? texts_[static_cast<size_t>(field)] : std::string();
}

void WebPanel::SetFieldText(int field, const std::string& text) {
  // Stored as well as sent, so a later FieldText in the same command reads what the page is about
  // to show.
  texts_[static_cast<size_t>(field)] = text;
  if (text.empty()) {
    events_.push_back({"empty", field, {}, {}, {}, {}});
  } else {
    events_.push_back({"text", field, text, {}, {}, {}});
  }
}

void WebPanel::FocusField(int field) { events_.push_back({"focus", field, {}, {}, {}, {}}); }
void WebPanel::SelectFieldText(int field) { events_.push_back({"select", field, {}, {}, {}, {}}); }
void WebPanel::PutCaretAtEnd(int field) { events_.push_back({"caretEnd", field, {}, {}, {}, {}}); }

void WebPanel::SetTwoDecimalsBox(bool on) {
  // The state travels in the field member: on is 1, while off is 0, which EventJson leaves out.
  // The page gets an off as an event without a field.
  events_.push_back({"twoDecimals", on ? 1 : 0, {}, {}, {}, {}});
}

void WebPanel::ShowProblem(const std::string& text) {
  events_.push_back({"problem", 0, text, SpokenNumbers(text), {}, {}});
}

void WebPanel::Tell(const std::string& spoken) {
  events_.push_back({"announce", 0, {}, spoken, {}, {}});
}

void WebPanel::WithdrawNotice() { events_.push_back({"withdraw", 0, {}, {}, {}, {}}); }

void WebPanel::CalculationShown() {
  // Only marks the derivation as out of date; the work waits until CurrentDerivation is next
  // called.
  derivationFresh_ = false;
  events_.push_back({"done", 0, {}, {}, {}, {}});
}

// --- Report, derivation, time line ---------------------------------------------

std::string WebPanel::Report(const std::string& heading, bool print,
                             const std::vector<std::string>& texts) {
  // The texts go in before the refusal is asked for, so the commands judge the fields as they
  // stand on the page now.
  TakeTexts(texts);
  const std::string why = commands_.ReportRefusal(print ? ReportUse::kPrint : ReportUse::kCopy);
  // A refusal returns before BuildReport, so the core's report lines stay as they were.
  if (!why.empty()) return "{\"problem\":" + JsonString(why) + "}";
  const ReportInput input = ReportInputFrom(core_, heading);
  BuildReport(input, core_.ReportLines);
  // The clipboard's two forms as the desktop's copy gives them: the lines as
  // plain text, and the report as a table a spreadsheet pastes cell by cell.
  return "{\"lines\":" + JsonStrings(core_.ReportLines) +
         ",\"clipboard\":" + JsonString(ControlCopyText(ClipboardText(core_.ReportLines))) +
         ",\"html\":" + JsonString(ReportCopyHtml(input)) + "}";
}

const Derivation& WebPanel::CurrentDerivation() {
  // Built once per calculation and then shared: a page that fetches its balance in ten portions
  // causes one build, not ten. The reference returned is to the member, whose content changes with
  // the next build.
  if (!derivationFresh_) {
    derivation_ = BuildDerivation(core_.LastCalculation);
    derivationFresh_ = true;
  }
  return derivation_;
}

namespace {

// The derivation's paragraphs carry their spacing as inline styles, which a
// page under a strict content policy may not apply; the page's style sheet
// has the same spacing under these class names.
std::string WithClasses(std::string html) {
  // The styles are matched character for character, spaces and closing quote included. If the
  // derivation's HTML changes one of them, the pair here must follow, or that style stays inline.
  static constexpr std::pair<std::string_view, std::string_view> kStyles[] = {
      {"style=\"margin-top:6px; margin-bottom:0px\"", "class=\"dp\""},
      {"style=\"margin-top:2px; margin-bottom:0px; margin-left:16px\"", "class=\"di\""},
      {"style=\"margin-top:4px; margin-bottom:0px; margin-left:48px; text-indent:-32px\"",
       "class=\"ds\""},
  };
  for (const auto& [style, name] : kStyles) {
    for (size_t at = html.find(style); at != std::string::npos; at = html.find(style, at)) {
      html.replace(at, style.size(), name);
      // The search goes on behind the new text: class="dp" is 10 characters, so it resumes 10
      // further on.
      at += name.size();
    }
  }
  return html;
}

}  // namespace

std::string WebPanel::DerivationPage() {
  const Derivation& d = CurrentDerivation();
  if (!d.valid) return "{\"problem\":" + JsonString(kNoCalculationText) + "}";
  std::vector<std::string> notes;
  for (const std::string& n : BalanceNotes(d)) notes.push_back(MarkupToHtml(n));
  // Only the number of rows goes out here; the cells are fetched in portions through BalanceRows.
  return "{\"formula\":" + JsonString(WithClasses(FormulaHtml(d))) + ",\"columns\":" +
         JsonStrings(std::vector<std::string>(kBalanceColumns.begin(), kBalanceColumns.end())) +
         ",\"rows\":" + std::to_string(d.closing.size()) + ",\"notes\":" + JsonStrings(notes) +
         ",\"hasBalance\":" + (d.closing.empty() ? "false" : "true") + "}";
}

std::string WebPanel::BalanceRows(int first, int count) {
  const Derivation& d = CurrentDerivation();
  std::string out = "{\"rows\":[";
  const size_t begin = first < 0 ? 0 : static_cast<size_t>(first);
  // The portion is cut to the rows there are: of 25 rows, first 20 and count 10 give rows 20 to
  // 24. A first of 30 puts the end before the beginning, so the loop does not run and the array is
  // empty.
  const size_t end =
      count <= 0 ? begin : std::min(d.closing.size(), begin + static_cast<size_t>(count));
  for (size_t i = begin; i < end; ++i) {
    // Compared with the portion's beginning, not with 0, or a later portion would start with a
    // comma.
    if (i > begin) out += ',';
    const auto cells = BalanceCells(BalanceRowAt(d, i));
    AppendJsonStrings(out, std::vector<std::string>(cells.begin(), cells.end()));
  }
  return out + "]}";
}

std::string WebPanel::DerivationOutput(const std::string& heading, bool print,
                                       const std::vector<std::string>& texts,
                                       const std::string& timelinePicture) {
  TakeTexts(texts);
  const std::string why = commands_.ReportRefusal(print ? ReportUse::kPrint : ReportUse::kCopy);
  if (!why.empty()) return "{\"problem\":" + JsonString(why) + "}";
  const Derivation& d = CurrentDerivation();
  if (!d.valid) return "{\"problem\":" + JsonString(kNoCalculationText) + "}";
  std::string body;
  if (timelinePicture.empty()) {
    body = DerivationCopyHtml(d);
  } else {
    // The picture as the page saves it, named as the page names the one it shows.
    const HtmlPicture timeline{
        timelinePicture, kTimelinePictureWidth, kTimelinePictureHeight,
        "Tidslinje: " + TimelineDescription(d, kTimelinePictureWidth, kTimelinePictureHeight)};
    body = DerivationCopyHtml(d, timeline);
  }
  return "{\"text\":" + JsonString(JoinLines(DerivationLines(d))) +
         ",\"html\":" + JsonString(HtmlDocument(body)) +
         ",\"headingLines\":" + JsonStrings(DerivationHeadingLines(heading)) +
         ",\"jobName\":" + JsonString(DerivationJobName(heading)) + "}";
}

std::string WebPanel::BalanceCsvText() { return BalanceCsv(CurrentDerivation()); }

std::string WebPanel::Timeline(int width, int height, double charWidth, int lineHeight) {
  return TimelineJson(CurrentDerivation(), width, height, charWidth, lineHeight);
}

// --- The list of calculations and its files ----------------------------------------

std::string WebPanel::ListView() const {
  std::string out = "{\"columns\":[";
  for (size_t i = 0; i < kListColumns.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(kListColumns[i]);
  }
  out += "],\"rows\":[";
  const auto& items = list_.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    const auto cells = ListCells(items[i]);
    out += JsonStrings(std::vector<std::string>(cells.begin(), cells.end()));
  }
  out += "],\"summary\":" + JsonString(ListSummary(items.size(), ListChoice::kButton));
  return out + ",\"unsaved\":" + (list_.Unsaved() ? "true" : "false") + "}";
}

std::string WebPanel::NoteCalculation(const std::string& heading) {
  list_.Note(ListedFrom(core_, heading));
  return ListView();
}

std::string WebPanel::ShowListed(int index, int modeShown) {
  if (index < 0 || static_cast<size_t>(index) >= list_.Size()) return "{\"events\":[]}";
  // A copy, so the entry does not depend on the list while the commands run.
  const ListedCalculation calculation = list_.Items()[static_cast<size_t>(index)];
  return Run([&] {
    // The mode is changed first, and only when the page shows another one, so the values are then
    // shown in the mode they belong to.
    if (modeShown != calculation.rateMode) commands_.ChooseMode(calculation.rateMode);
    commands_.ShowListed(calculation);
    return ",\"heading\":" + JsonString(calculation.heading);
  });
}

std::string WebPanel::OpenFile(const std::string& name, const std::string& text, bool replace) {
  CalculationFileContents contents = ReadCalculationFile(text);
  // The file is checked before the question about unsaved work, so nobody is asked to give up a
  // list for a file that cannot be read. Both early returns leave the list as it was.
  if (const auto problem = contents.FirstProblem()) {
    return "{\"problem\":" + JsonString(OpenProblemText(name, *problem)) + "}";
  }
  // The page repeats the call with replace set once the question is answered with yes.
  if (list_.Unsaved() && !replace) {
    return "{\"ask\":" + JsonString(ReplaceUnsavedQuestion(name)) + "}";
  }
  // The contents are given up to the list here and must not be read afterwards.
  list_.Replace(std::move(contents).Listed());
  return ListView();
}

std::string WebPanel::SaveFile() {
  if (list_.Size() == 0) return "{\"problem\":" + JsonString(kNothingToSaveText) + "}";
  const std::string text = WriteCalculationFile(list_.Items());
  // Marked only after the text has been written, so an exception while writing leaves the list
  // unsaved.
  list_.MarkSaved();
  return "{\"text\":" + JsonString(text) + "}";
}

}  // namespace talvo::web
