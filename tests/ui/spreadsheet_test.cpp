// SPDX-License-Identifier: GPL-3.0-or-later
// The balance as a student's spreadsheet reads it: the derivation window's
// CSV file and the HTML its copy puts on the clipboard, each opened by
// LibreOffice Calc (headless, under da_DK.UTF-8, the CSV with ";" and the
// Danish language) and read back from the flat OpenDocument file Calc
// writes. Every amount must arrive as a number, not as text, and every row
// must add up: Primo + Rente + Inddata - Uddata = Ultimo, to the øre where
// the balance runs in whole øre, and in the CSV to the 15 significant
// digits that Calc keeps where it runs at full precision. The report's copy
// is read the same way: its rate, amounts and terms numbers, its labels
// text.
//
// Exit status 77 (skipped): LibreOffice is not installed.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <iostream>

#include "base/talvo_application.h"
#include "derivation/derivation_window.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

struct Cell {
  QString type;  // "float", "string" or empty
  double value = 0;
  QString text;
  QString formula;  // what Calc took for a formula, if anything
};
using Row = std::vector<Cell>;

// The rows of the first table of a flat OpenDocument spreadsheet, with
// repeated cells written out.
std::vector<Row> ReadFods(const QString& path) {
  QFile file(path);
  std::vector<Row> rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  QXmlStreamReader xml(&file);
  bool inTable = false;
  Cell* cell = nullptr;
  while (!xml.atEnd()) {
    xml.readNext();
    const QStringView name = xml.qualifiedName();
    if (xml.isStartElement()) {
      if (name == u"table:table") {
        if (inTable) break;  // the first table only
        inTable = true;
      } else if (inTable && name == u"table:table-row") {
        rows.emplace_back();
        cell = nullptr;
      } else if (inTable && !rows.empty() &&
                 (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
        const auto a = xml.attributes();
        const int repeat = a.hasAttribute("table:number-columns-repeated")
                               ? a.value("table:number-columns-repeated").toInt()
                               : 1;
        Cell c;
        c.type = a.value("office:value-type").toString();
        c.value = a.value("office:value").toDouble();
        c.formula = a.value("table:formula").toString();
        // A run of empty cells at the row's end is written as one repeated
        // cell; keep only what a table of six columns can use.
        for (int k = 0; k < std::min(repeat, 16); ++k) rows.back().push_back(c);
        cell = &rows.back().back();
      } else if (cell != nullptr && name == u"text:p") {
        cell->text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // A repeated cell carries its text to each copy.
        for (Cell& other : rows.back()) {
          if (other.type == cell->type && other.value == cell->value && other.text.isEmpty())
            other.text = cell->text;
        }
      }
    } else if (xml.isEndElement() && name == u"table:table-cell") {
      cell = nullptr;
    }
  }
  return rows;
}

// The balance rows under the header Termin, Primo, ...: each cut to its six
// columns.
std::vector<Row> BalanceRows(const std::vector<Row>& sheet, QString& problem) {
  std::vector<Row> rows;
  size_t i = 0;
  while (i < sheet.size() &&
         !(sheet[i].size() >= 6 && sheet[i][0].text == "Termin" && sheet[i][5].text == "Ultimo"))
    ++i;
  if (i == sheet.size()) {
    problem = "no header row Termin ... Ultimo";
    return rows;
  }
  for (++i; i < sheet.size() && !sheet[i].empty() && sheet[i][0].type == "float"; ++i) {
    Row row = sheet[i];
    row.resize(6);
    rows.push_back(row);
  }
  return rows;
}

long long Ore(const Cell& c) { return c.type.isEmpty() ? 0 : std::llround(c.value * 100); }

struct Case {
  const char* name;
  int mode;
  std::array<const char*, 5> entries;  // fields 1..5; nullptr where not given
  size_t rows;
  bool inOre;  // the balance runs in whole øre
};

const Case kCases[] = {
    {"worked", kKnownRate, {"5", "1..3", "100", "5", nullptr}, 5, true},
    {"loan", kKnownRate, {"0.5", "0", "100000", "1..120", nullptr}, 121, true},
    {"negative", kKnownRate, {"5", "10", "1000", "1", nullptr}, 10, true},
    {"unknown", kUnknownRate, {nullptr, "1..12", "100", "12..24", "100"}, 24, true},
    {"norate", kUnknownRate, {nullptr, "1", "1000", "1", "1100"}, 1, true},
    {"grown", kKnownRate, {"7", "0..100", "9999999.99", "200", nullptr}, 201, false},
    {"largest", kKnownRate, {"5", "0..10000", "1000", "1..10000", nullptr}, 10001, true},
};

// Where a row's first cell has the text, the row; otherwise nullptr.
const Row* RowOf(const std::vector<Row>& sheet, const QString& first) {
  for (const Row& r : sheet) {
    if (!r.empty() && r[0].text == first) return &r;
  }
  return nullptr;
}

// The report's copy as Calc pasted it: the rate and both amounts numbers
// beside their labels, every cell of the term table under its header a
// number or empty, as many terms as the calculation covers, nothing a
// formula or an error.
void ExpectReportCells(const Case& c, const std::vector<Row>& sheet) {
  SCOPED_TRACE(std::string("report of ") + c.name);
  ASSERT_FALSE(sheet.empty());
  const Row* rate = RowOf(sheet, "Rentefod pr. termin:");
  ASSERT_NE(rate, nullptr);
  ASSERT_GE(rate->size(), 3u);
  EXPECT_EQ((*rate)[1].type, "float") << (*rate)[1].text.toStdString();
  EXPECT_EQ((*rate)[2].text, "%");
  const Row* amounts = RowOf(sheet, "Beløb pr. termin:");
  ASSERT_NE(amounts, nullptr);
  ASSERT_GE(amounts->size(), 5u);
  EXPECT_EQ((*amounts)[1].type, "float") << (*amounts)[1].text.toStdString();
  EXPECT_EQ((*amounts)[3].type, "string");
  EXPECT_EQ((*amounts)[4].type, "float") << (*amounts)[4].text.toStdString();
  const Row* terms = RowOf(sheet, "Termin(er):");
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ((*terms)[1].text, c.entries[1]);
  size_t header = 0;
  while (header < sheet.size() && !(sheet[header].size() >= 6 && sheet[header][1].text == "Termin"))
    ++header;
  ASSERT_LT(header, sheet.size());
  size_t termCells = 0;
  for (size_t i = header + 1; i < sheet.size(); ++i) {
    for (size_t k = 0; k < std::min<size_t>(sheet[i].size(), 6); ++k) {
      const Cell& cell = sheet[i][k];
      EXPECT_TRUE(cell.type.isEmpty() || cell.type == "float")
          << "row " << i << " column " << k << ": " << cell.text.toStdString();
      if ((k == 1 || k == 4) && cell.type == "float") ++termCells;
    }
  }
  EXPECT_EQ(termCells, c.rows);
  for (const Row& r : sheet) {
    for (const Cell& cell : r) {
      EXPECT_TRUE(cell.formula.isEmpty()) << cell.formula.toStdString();
      EXPECT_FALSE(cell.text.startsWith("Err:") || cell.text.startsWith('#'))
          << cell.text.toStdString();
    }
  }
}

class SpreadsheetTest : public UiTest {
 protected:
  QTemporaryDir dir;

  [[nodiscard]] ::testing::AssertionResult Calculate(const Case& c) {
    (c.mode == kKnownRate ? form1->Rentefodkendt1 : form1->Rentefodukendt1)->trigger();
    panel().SpeedButton4Click();
    for (int n = 1; n <= 5; ++n) {
      if (c.entries[n - 1] != nullptr) TypeAndEnter(n, c.entries[n - 1]);
    }
    if (problems.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "boxes shown: " << problems.join(" | ").toStdString();
  }

  // Converts every file of the pattern to a flat OpenDocument spreadsheet
  // with one run of Calc, as a Danish desktop would open it.
  [[nodiscard]] ::testing::AssertionResult Convert(const QString& filter, const QString& pattern,
                                                   const QString& out) {
    QDir folder(dir.path());
    QStringList args{"-env:UserInstallation=file://" + dir.filePath("profile"),
                     "--headless",
                     "--norestore",
                     "--infilter=" + filter,
                     "--convert-to",
                     "fods",
                     "--outdir",
                     dir.filePath(out)};
    for (const QString& f : folder.entryList({pattern}, QDir::Files)) args << folder.filePath(f);
    QProcess calc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "da_DK.UTF-8");
    env.insert("LC_ALL", "da_DK.UTF-8");
    env.insert("HOME", dir.path());
    calc.setProcessEnvironment(env);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(QStandardPaths::findExecutable("soffice"), args);
    if (!calc.waitForFinished(300000)) {
      return ::testing::AssertionFailure()
             << "Calc did not finish converting " << pattern.toStdString();
    }
    if (calc.exitCode() != 0) {
      return ::testing::AssertionFailure()
             << "Calc ended with " << calc.exitCode() << " converting " << pattern.toStdString()
             << ": " << calc.readAll().toStdString();
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SpreadsheetTest, EveryAmountIsANumberAndEveryRowAddsUp) {
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Calculate(c));
    form1->Udregning1->trigger();
    ASSERT_NE(forms.Udregning, nullptr);
    forms.Udregning->CopyButtonClick();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data != nullptr && data->hasHtml());
    QFile html(dir.filePath(QString(c.name) + ".html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(data->html().toUtf8());
    html.close();
    // The report's copy, by the panel's copy button.
    QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
    data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data != nullptr && data->hasHtml());
    QFile report(dir.filePath(QString("report-") + c.name + ".html"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(data->html().toUtf8());
    report.close();
    boxes.saveAnswer = {dir.filePath(QString(c.name) + ".csv"), 0};
    forms.Udregning->CsvButtonClick();
    ASSERT_EQ(boxes.warnings, QStringList());
  }
  ASSERT_TRUE(Convert("CSV:59,34,76,1,,1030", "*.csv", "csv"));
  ASSERT_TRUE(Convert("HTML (StarCalc)", "*.html", "html"));

  for (const Case& c : kCases) {
    for (const QString kind : {"csv", "html"}) {
      SCOPED_TRACE(c.name + ("." + kind).toStdString());
      QString problem;
      const std::vector<Row> rows =
          BalanceRows(ReadFods(dir.filePath(kind + "/" + c.name + ".fods")), problem);
      ASSERT_EQ(problem, "");
      ASSERT_EQ(rows.size(), c.rows);
      for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row& r = rows[i];
        // Primo, Rente and Ultimo always hold an amount, Inddata and Uddata
        // where a payment falls; never text.
        for (const size_t k : {1, 2, 5})
          EXPECT_EQ(r[k].type, "float") << k << " " << r[k].text.toStdString();
        for (const size_t k : {3, 4}) {
          EXPECT_TRUE(r[k].type.isEmpty() || r[k].type == "float")
              << k << " " << r[k].text.toStdString();
        }
        if (c.inOre) {
          EXPECT_EQ(Ore(r[1]) + Ore(r[2]) + Ore(r[3]) - Ore(r[4]), Ore(r[5]));
        } else if (kind == "csv") {
          // Calc writes its values back with 15 significant digits.
          const double size = std::max({std::fabs(r[1].value), std::fabs(r[3].value),
                                        std::fabs(r[4].value), std::fabs(r[5].value)});
          EXPECT_NEAR(r[1].value + r[2].value + r[3].value - r[4].value, r[5].value, 1e-14 * size);
        }
      }
      if (c.inOre && std::string(c.name) != "norate") {
        EXPECT_EQ(Ore(rows.back()[5]), 0);
      }
      // Nothing of the copy is taken for a formula: the steps' lines begin
      // with "=", and Calc would work them out (or show an error).
      for (const Row& r : ReadFods(dir.filePath(kind + "/" + c.name + ".fods"))) {
        for (const Cell& cell : r) {
          EXPECT_TRUE(cell.formula.isEmpty()) << cell.formula.toStdString();
          EXPECT_FALSE(cell.text.startsWith("Err:") || cell.text.startsWith('#'))
              << cell.text.toStdString();
        }
      }
    }
    ExpectReportCells(c, ReadFods(dir.filePath("html/report-" + QString(c.name) + ".fods")));
  }
}

}  // namespace
}  // namespace talvo::test

int main(int argc, char** argv) {
  if (QStandardPaths::findExecutable("soffice").isEmpty()) {
    std::cout << "SKIPPED: LibreOffice Calc (soffice) is not installed; scripts/deps installs it\n";
    return 77;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  talvo::TalvoApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
