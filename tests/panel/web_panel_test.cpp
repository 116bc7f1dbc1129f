// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's face of the panel, natively: the events each command
// answers with as JSON, the fields' texts it keeps for the commands that
// read them, and the report, derivation and fault answers.
#include "web_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvo::test {
namespace {

using web::WebPanel;

TEST(WebPanelTest, CommandsAnswerWithTheirEventsInOrder) {
  WebPanel panel;
  EXPECT_EQ(panel.ChooseMode(1), R"({"events":[{"op":"setup","field":1},{"op":"twoDecimals"},)"
                                 R"({"op":"focus","field":1}]})");
  EXPECT_EQ(panel.Enter(1, "5"), R"({"events":[{"op":"focus","field":2}]})");
  EXPECT_EQ(panel.Enter(2, ""), R"({"events":[{"op":"announce","spoken":"Feltet er tomt"}]})");
  EXPECT_EQ(panel.Enter(3, "1.2.3"),
            R"({"events":[{"op":"select","field":3},)"
            R"({"op":"announce","spoken":"Teksten kan ikke læses som et tal"}]})");
  panel.Enter(2, "1..3");
  panel.Enter(3, "100");
  const std::string result = panel.Enter(4, "5");
  EXPECT_NE(result.find(R"({"op":"label8","text":"Beløb pr. termin: 348",)"
                        R"("spoken":"Beløb pr. termin: 348"})"),
            std::string::npos)
      << result;
  EXPECT_NE(result.find(R"({"op":"done"})"), std::string::npos);
  EXPECT_NE(result.find(R"("op":"table","lines":[" )"), std::string::npos);
  EXPECT_NE(result.find(R"("rows":[["100","1","","","4",""],["100","2","","","5","348"],)"
                        R"(["100","3","","","",""]],"columns":["Inddata","Termin","Uddata"]})"),
            std::string::npos)
      << result;
  EXPECT_TRUE(result.ends_with(R"({"op":"announce","spoken":"Beløb pr. termin: 348"}]})"));
}

TEST(WebPanelTest, TypedTextAnswersWhatTheFieldDoes) {
  WebPanel panel;
  panel.ChooseMode(1);
  EXPECT_EQ(panel.Typed(3, "7"), R"({"events":[],"answer":"take"})");
  EXPECT_EQ(panel.Typed(3, ","), R"({"events":[],"answer":"replace","text":"."})");
  EXPECT_EQ(panel.Typed(3, "x"),
            R"({"events":[{"op":"announce","spoken":"Tegnet x accepteres ikke: kun cifre, )"
            R"(punktum og komma"}],"answer":"refuse"})");
}

// The report reads the fields as the page shows them: a text typed and not
// entered refuses it, as on the desktop.
TEST(WebPanelTest, TheReportFollowsTheFieldsThePageShows) {
  WebPanel panel;
  panel.ChooseMode(1);
  EXPECT_NE(panel.Report("", true, {}).find(R"({"problem":"Der er endnu ingen beregning at )"),
            std::string::npos);
  panel.Ok({"5", "1..3", "100", "5", ""});
  const std::string report = panel.Report("Opgave 1", false, {"5", "1..3", "100", "5", ""});
  EXPECT_TRUE(report.starts_with(R"({"lines":[)")) << report;
  EXPECT_NE(report.find("Opgave 1"), std::string::npos);
  EXPECT_TRUE(panel.Report("", true, {"9", "1..3", "100", "5", ""})
                  .starts_with(R"({"problem":"Et felt viser en tekst, der ikke er indtastet)"));
  EXPECT_EQ(panel.Copied(),
            R"({"events":[{"op":"announce","spoken":"Rapporten er kopieret til Klippebordet"}]})");
}

// The clipboard's rich form is the desktop's: the report as a table whose
// amounts and terms are number cells with a decimal comma, and whose other
// texts (a heading "=...", a range of terms) are marked as text, so a
// spreadsheet neither works them out nor reads them as dates.
TEST(WebPanelTest, TheReportsRichCopyIsTheSpreadsheetTable) {
  WebPanel panel;
  panel.ChooseMode(1);
  const std::vector<std::string> texts = {"5.5", "1..3", "100.25", "5", ""};
  panel.Ok(texts);
  const std::string report = panel.Report("=Opgave 1", false, texts);
  const std::string text = R"( sdnum=\"1030;0;@\" style=\"mso-number-format:'\\@'\">)";
  for (const std::string& cell : std::vector<std::string>{
           R"(<td align=\"right\">5,5</td>)", R"(<td align=\"right\">100,25</td>)",
           R"(<td align=\"right\">5</td>)", R"(<td align=\"right\">353</td>)",
           "<td colspan=\\\"6\\\"" + text + "=Opgave 1</td>", "<td" + text + "1..3</td>"}) {
    EXPECT_NE(report.find(cell), std::string::npos) << cell << "\n" << report;
  }
  EXPECT_NE(report.find(R"("html":"<html><head><meta charset=\"utf-8\"></head>)"),
            std::string::npos);
  EXPECT_EQ(report.find("<pre"), std::string::npos);
}

TEST(WebPanelTest, AFaultIsAnEventOfItsOwnAndTheDerivationWaitsForACalculation) {
  WebPanel panel;
  EXPECT_EQ(panel.DerivationPage(), R"({"problem":"Der er endnu ingen beregning at vise."})");
  panel.ChooseMode(1);
  const std::string faulted = panel.Ok({"5", "1", "1000", "5..4", ""});
  EXPECT_TRUE(faulted.ends_with(R"({"op":"fault","text":"Floating point division by zero"}]})"))
      << faulted;
  panel.Ok({"5", "1", "1000", "5", ""});
  EXPECT_TRUE(panel.DerivationPage().starts_with(R"({"formula":)"));
}

// The derivation's balance comes as cells under the desktop's column
// names; its copy is the desktop's, refused as the report is.
TEST(WebPanelTest, TheDerivationGivesItsBalanceAsCellsAndItsCopy) {
  WebPanel panel;
  panel.ChooseMode(1);
  const std::vector<std::string> texts = {"5", "1", "1000", "3", ""};
  panel.Ok(texts);
  const std::string page = panel.DerivationPage();
  EXPECT_NE(page.find(R"("columns":["Termin","Primo","Rente","Inddata","Uddata","Ultimo"],)"
                      R"("rows":3,)"),
            std::string::npos)
      << page;
  EXPECT_EQ(panel.BalanceRows(0, 1), R"({"rows":[["1","0.00","0.00","1000.00","","1000.00"]]})");
  EXPECT_NE(page.find(R"("hasBalance":true)"), std::string::npos);
  const std::string copy = panel.DerivationOutput("Opgave 2", false, texts);
  EXPECT_TRUE(copy.starts_with(R"({"text":")")) << copy;
  EXPECT_NE(copy.find(R"("html":"<html><body)"), std::string::npos);
  EXPECT_NE(copy.find(R"("headingLines":["Opgave 2"," "," "],"jobName":")"), std::string::npos)
      << copy;
  EXPECT_TRUE(panel.DerivationOutput("", true, {"9", "1", "1000", "3", ""})
                  .starts_with(R"({"problem":"Et felt viser en tekst, der ikke er indtastet)"));
}

// The page's copy of the derivation carries the time line as the picture
// it drew, between the formula and the balance and named in words; an
// address that is not a PNG's data: URL is never put in the document.
TEST(WebPanelTest, TheDerivationsCopyCarriesTheTimeLinePicture) {
  WebPanel panel;
  panel.ChooseMode(1);
  const std::vector<std::string> texts = {"5", "1..3", "100", "5", ""};
  panel.Ok(texts);
  const std::string copy =
      panel.DerivationOutput("", false, texts, "data:image/png;base64,iVBORw0KGgo=");
  const size_t picture = copy.find(
      R"(<p><img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"1000\" height=\"500\" )"
      R"(alt=\"Tidslinje: Inddata 100 pr. termin, Uddata 348 pr. termin, Saldo (ultimo)\">)");
  ASSERT_NE(picture, std::string::npos) << copy;
  EXPECT_LT(copy.find("Med tallene"), picture);
  EXPECT_LT(picture, copy.find("<th>Ultimo</th>"));
  for (const std::string hostile :
       {"\"><script>alert(1)</script>", "https://example.org/a.png", "data:image/png;base64,a b",
        "data:text/html;base64,PHA+", "data:image/png;base64,"}) {
    const std::string html = panel.DerivationOutput("", false, texts, hostile);
    EXPECT_EQ(html.find("<img"), std::string::npos) << hostile;
    EXPECT_NE(html.find("<th>Ultimo</th>"), std::string::npos) << hostile;
  }
  EXPECT_EQ(panel.DerivationOutput("", false, texts).find("<img"), std::string::npos);
}

// The clear command empties the fields the page shows and names the field
// with the focus.
TEST(WebPanelTest, ClearEmptiesThePagesFields) {
  WebPanel panel;
  panel.ChooseMode(2);
  panel.Ok({"", "1..12", "100", "12..24", "100"});
  const std::string cleared = panel.Clear();
  for (int field = 2; field <= 5; ++field) {
    EXPECT_NE(cleared.find(R"({"op":"empty","field":)" + std::to_string(field) + "}"),
              std::string::npos)
        << field;
  }
  EXPECT_NE(cleared.find(R"("spoken":"Felterne er ryddet; fokus i )"), std::string::npos);
  EXPECT_TRUE(panel.Report("", true, {"", "", "", "", ""}).starts_with(R"({"problem":)"));
}

// The balance goes to the page a block of rows at a time; a block asked for
// beyond either end is cut to the rows there are.
TEST(WebPanelTest, BalanceRowsComeInBlocksCutToTheBalance) {
  WebPanel panel;
  panel.ChooseMode(1);
  panel.Ok({"5", "1..3", "100", "5", ""});
  const std::string view = panel.DerivationPage();
  EXPECT_NE(view.find(R"("rows":5,)"), std::string::npos) << view;
  EXPECT_NE(view.find(R"("columns":["Termin",)"), std::string::npos) << view;
  EXPECT_EQ(view.find("style="), std::string::npos) << "inline styles: " << view;
  EXPECT_NE(view.find(R"(class=\"ds\")"), std::string::npos) << view;
  const struct {
    int first, count;
    size_t rows;
  } blocks[] = {{0, 2, 2}, {3, 10, 2}, {5, 3, 0}, {-4, 1, 1}, {2, 0, 0}, {2, -1, 0}, {99, 5, 0}};
  for (const auto& b : blocks) {
    const std::string rows = panel.BalanceRows(b.first, b.count);
    size_t made = 0;
    for (size_t at = rows.find("[\""); at != std::string::npos; at = rows.find("[\"", at + 1))
      ++made;
    EXPECT_EQ(made, b.rows) << b.first << "+" << b.count << ": " << rows;
  }
  EXPECT_TRUE(panel.BalanceRows(4, 1).starts_with(R"({"rows":[["5",)")) << panel.BalanceRows(4, 1);
}

// The list and its file: what succeeds is listed, the file is the
// desktop's, a faulty file is refused with its message and leaves the list,
// and an open over unsaved calculations asks first.
TEST(WebPanelTest, TheListOpensAndSavesTheDesktopsFiles) {
  WebPanel panel;
  EXPECT_NE(panel.SaveFile().find(R"({"problem":"Der er ingen beregninger at gemme endnu.)"),
            std::string::npos);
  panel.ChooseMode(1);
  panel.Ok({"5", "1..3", "100", "5", ""});
  const std::string listed = panel.NoteCalculation("Opgave 1");
  EXPECT_NE(listed.find(R"("rows":[["Opgave 1","5 %",)"), std::string::npos) << listed;
  EXPECT_NE(listed.find(R"("unsaved":true)"), std::string::npos) << listed;
  const std::string saved = panel.SaveFile();
  EXPECT_NE(saved.find(R"(overskrift: Opgave 1\u000arente: 5\u000a)"), std::string::npos) << saved;
  EXPECT_NE(panel.ListView().find(R"("unsaved":false)"), std::string::npos);

  const std::string file =
      "Talvo beregninger, version 1\n\nberegning: rentefod ukendt\nind-terminer: 1\n"
      "ind-beloeb: 1000\nud-terminer: 2..11\nud-beloeb: 130\n\nslut\n";
  std::string faulty = file;
  faulty.replace(faulty.find("130"), 3, "0,5");
  const std::string refused = panel.OpenFile("fejl.talvo", faulty, true);
  EXPECT_TRUE(refused.starts_with(
      R"({"problem":"Beregningerne kan ikke åbnes:\u000afejl.talvo, linje 7: )"))
      << refused;
  EXPECT_NE(panel.ListView().find("Opgave 1"), std::string::npos);

  panel.Ok({"6", "1..3", "100", "5", ""});
  panel.NoteCalculation("");
  EXPECT_EQ(panel.OpenFile("lån.talvo", file, false),
            R"({"ask":"Listen har beregninger, der ikke er gemt. Vil du erstatte dem med )"
            R"(beregningerne i lån.talvo?"})");
  const std::string opened = panel.OpenFile("lån.talvo", file, true);
  EXPECT_NE(opened.find(R"("rows":[["","ukendt",)"), std::string::npos) << opened;
  EXPECT_EQ(opened.find("Opgave 1"), std::string::npos) << opened;

  EXPECT_EQ(panel.ShowListed(1, 1), R"({"events":[]})");
  // An exercise from the file: its mode chosen, its entries shown, the
  // focus in its last field for the student's Enter.
  const std::string shown = panel.ShowListed(0, 1);
  EXPECT_NE(shown.find(R"({"op":"setup","field":2})"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"({"op":"text","field":5,"text":"130"})"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"({"op":"focus","field":5})"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with(R"("heading":""})")) << shown;
}

}  // namespace
}  // namespace talvo::test
