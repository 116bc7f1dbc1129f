// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn end to end: the program is started as a user would start
// it, and its standard output, standard error and exit status are checked.
#include <gtest/gtest.h>

#include <charconv>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A number with a decimal point, read the same in every locale.
double ReadNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct BeregnRun {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the program with the arguments, no shell in between. Without a
// display, the program finds none and Qt is told to use the X11 platform, so
// any attempt to open a window fails.
BeregnRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                     bool withoutDisplay = false) {
  char outPath[] = "/tmp/beregn-out-XXXXXX";
  char errPath[] = "/tmp/beregn-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    if (withoutDisplay) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      const rlimit noCore{0, 0};  // a program that aborts leaves no core file
      setrlimit(RLIMIT_CORE, &noCore);
    }
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(outFd);
  close(errFd);
  BeregnRun run;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  unlink(outPath);
  unlink(errPath);
  return run;
}

BeregnRun Beregn(const std::vector<std::string>& args) { return RunProgram(TALVO_BEREGN, args); }

TEST(Beregn, KnownRateReport) {
  const BeregnRun r = Beregn({"--rente", "5", "--ind-terminer", "1..3", "--ind-beloeb", "100",
                        "--ud-terminer", "4..6"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string expected =
      std::string("Rente: Rente med kendt rentefod\n"
      " \n"
      "Rentefod pr. termin:   5 %\n"
      " \n"
      "            Inddata (Givet beløb):                Uddata (Beregnet beløb):\n"
      "Termin(er):           1..3             Termin(er):         4..6\n"
      "Beløb pr. termin:     100              Beløb pr. termin:   116\n"
      " \n"
      " \n"
      "   Inddata  Termin       Uddata            Inddata  Termin       Uddata\n"
      " \n"
      "       100     1") + std::string(39, ' ') + "4            116\n"
      "       100     2" + std::string(39, ' ') + "5            116\n"
      "       100     3" + std::string(39, ' ') + "6            116\n"
      " \n"
      " \n"
      " \n";
  EXPECT_EQ(r.out, expected);
}

TEST(Beregn, UnknownRateReportWithHeadingAndDecimals) {
  const BeregnRun r = Beregn({"--ind-terminer", "1..12", "--ind-beloeb", "100", "--ud-terminer",
                        "12..24", "--ud-beloeb", "100", "--overskrift", "Opgave 7"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find("pr. termin")) + 1),
            "Opgave 7\n \n \nRente: Rente med ukendt rentefod\n \nRentefod pr. termin:   0.699 %\n");

  const BeregnRun two = Beregn({"--rente=5", "--ind-terminer=1..3", "--ind-beloeb=100",
                          "--ud-terminer=5", "--to-decimaler"});
  EXPECT_EQ(two.status, 0);
  EXPECT_NE(two.out.find("Beløb pr. termin:   347.56\n"), std::string::npos);
}

TEST(Beregn, MessagesAndExitStatuses) {
  struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--rente", "5", "--ind-terminer", "10001", "--ind-beloeb", "0.5", "--ud-terminer", "5.."},
       2,
       "talvo-beregn: --ind-terminer: Grænsen for antal terminer er 10000\n"
       "talvo-beregn: --ind-beloeb: Beløbsgrænserne er sat til 1..10000000\n"
       "talvo-beregn: --ud-terminer: Angiv slut-termin\n"},
      {{"--ind-terminer", "1", "--ind-beloeb", "1", "--ud-terminer", "2", "--ud-beloeb",
        "10000000"},
       1,
       "Renten bliver større end 10000 %\n"},
      {{"--ind-terminer", "1..12", "--ind-beloeb", "100", "--ud-terminer", "6..10", "--ud-beloeb",
        "500"},
       1,
       "Udbetaling kan tidligst begynde ved termin 12\n"},
      {{"--rente", "102", "--ind-terminer", "1", "--ind-beloeb", "1", "--ud-terminer", "10000"},
       1,
       "Renteberegningen giver alt for store tal\n"},
      {{"--rente", "5", "--ind-terminer", "1", "--ind-beloeb", "1000", "--ud-terminer", "5..4"},
       1,
       "Floating point division by zero\n"},
  };
  for (const auto& c : cases) {
    const BeregnRun r = Beregn(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "") << c.err;
  }
}

TEST(Beregn, WrongOptions) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--rente", "5", "--ud-beloeb", "5", "--ind-terminer", "1", "--ind-beloeb", "1",
       "--ud-terminer", "2"},
      {"--rente", "5", "--ind-terminer", "1", "--ind-beloeb", "1"},
      {"--rente"},
      {"--renter", "5"},
  };
  for (const auto& args : cases) {
    const BeregnRun r = Beregn(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("talvo-beregn: "), std::string::npos);
  }
  const BeregnRun help = Beregn({"--hjaelp"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Brug: talvo-beregn", 0), 0u);
  EXPECT_NE(help.out.find("\n  --version "), std::string::npos);

  // A flag does not take a text, and a text is not an option.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--to-decimaler=ja"}, {"--version=1"}, {"5"}}) {
    const BeregnRun r = Beregn(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err.rfind("talvo-beregn: ukendt tilvalg: " + args[0] + "\n", 0), 0u) << r.err;
  }
}

// The arguments of a calculation with a known rate and one with an unknown
// rate that both succeed, with one option's text replaced.
std::vector<std::string> With(std::vector<std::string> args, const std::string& option,
                              const std::string& text) {
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == option) {
      args[i + 1] = text;
      return args;
    }
  }
  args.push_back(option);
  args.push_back(text);
  return args;
}
const std::vector<std::string> kKnown = {"--rente", "5", "--ind-terminer", "1..3",
                                         "--ind-beloeb", "100", "--ud-terminer", "4..6"};
const std::vector<std::string> kUnknown = {"--ind-terminer", "1..12", "--ind-beloeb", "100",
                                           "--ud-terminer", "12..24", "--ud-beloeb", "100"};

// Every refusal, with the core's message or without one (where the desktop
// program only selects the text), is told on lines that name the option;
// nothing is written on standard output, and the exit status is 2.
TEST(Beregn, EveryRefusalNamesItsOption) {
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {"rate with a blank behind", With(kKnown, "--rente", "5 "),
       "talvo-beregn: --rente: \"5 \" kan ikke læses som et tal\n"},
      {"rate with two points", With(kKnown, "--rente", "1.2.3"),
       "talvo-beregn: --rente: \"1.2.3\" kan ikke læses som et tal\n"},
      {"empty rate", With(kKnown, "--rente", ""),
       "talvo-beregn: --rente: \"\" kan ikke læses som et tal\n"},
      {"rate with a line break, quote and backslash", With(kKnown, "--rente", "5\n\"\\\x01"),
       "talvo-beregn: --rente: \"5\\n\\\"\\\\\\x01\" kan ikke læses som et tal\n"},
      {"rate above its limit", With(kKnown, "--rente", "10000.5"),
       "talvo-beregn: --rente: Rentefoden er udenfor grænserne (0..10000)\n"},
      {"input amount with thousands points", With(kKnown, "--ind-beloeb", "1.000.000"),
       "talvo-beregn: --ind-beloeb: \"1.000.000\" kan ikke læses som et tal\n"},
      {"input amount below its limit", With(kKnown, "--ind-beloeb", "0.99"),
       "talvo-beregn: --ind-beloeb: Beløbsgrænserne er sat til 1..10000000\n"},
      {"unread amount outside its limits: the core's message alone",
       With(kKnown, "--ind-beloeb", "5000000.5.5"),
       "talvo-beregn: --ind-beloeb: Beløbsgrænserne er sat til 1..10000000\n"},
      {"output amount with thousands points", With(kUnknown, "--ud-beloeb", "1.000.000"),
       "talvo-beregn: --ud-beloeb: \"1.000.000\" kan ikke læses som et tal\n"},
      {"output amount beyond the extended range", With(kUnknown, "--ud-beloeb", "1e9999"),
       "talvo-beregn: --ud-beloeb: \"1e9999\" kan ikke læses som et tal\n"},
      {"input terms without an end term", With(kKnown, "--ind-terminer", "5.."),
       "talvo-beregn: --ind-terminer: Angiv slut-termin\n"},
      {"output terms with a decimal point", With(kKnown, "--ud-terminer", "1.5"),
       "talvo-beregn: --ud-terminer: Fejl i angivelse af termin\n"},
      {"output terms unread and above the limit", With(kUnknown, "--ud-terminer", "12000.5"),
       "talvo-beregn: --ud-terminer: Fejl i angivelse af termin\n"
       "talvo-beregn: --ud-terminer: Grænsen for antal terminer er 10000\n"},
      {"two refused fields, in field order",
       With(With(kKnown, "--ud-terminer", "5.."), "--rente", "5 "),
       "talvo-beregn: --rente: \"5 \" kan ikke læses som et tal\n"
       "talvo-beregn: --ud-terminer: Angiv slut-termin\n"},
      {"heading with a line break", With(kKnown, "--overskrift", "Opgave\n7"),
       "talvo-beregn: --overskrift: \"Opgave\\n7\" må ikke indeholde linjeskift eller andre "
       "styretegn\n"},
      {"heading with a tab", With(kUnknown, "--overskrift", "Opgave\t7"),
       "talvo-beregn: --overskrift: \"Opgave\\t7\" må ikke indeholde linjeskift eller andre "
       "styretegn\n"},
      {"heading with a C1 next line", With(kKnown, "--overskrift", "Opgave\u00857"),
       "talvo-beregn: --overskrift: \"Opgave\\xC2\\x857\" må ikke indeholde linjeskift eller "
       "andre styretegn\n"},
      {"refused field and heading together",
       With(With(kKnown, "--overskrift", "a\rb"), "--ind-beloeb", "1.000.000"),
       "talvo-beregn: --ind-beloeb: \"1.000.000\" kan ikke læses som et tal\n"
       "talvo-beregn: --overskrift: \"a\\x0Db\" må ikke indeholde linjeskift eller andre "
       "styretegn\n"},
  };
  for (const auto& row : rows) {
    const BeregnRun r = Beregn(row.args);
    EXPECT_EQ(r.status, 2) << row.what;
    EXPECT_EQ(r.err, row.err) << row.what;
    EXPECT_EQ(r.out, "") << row.what;
  }
}

// Letters beyond ASCII, a no-break space among them, are not control
// characters: such a heading leads the report unchanged.
TEST(Beregn, HeadingWithDanishLettersIsAccepted) {
  const std::string heading = "Opgave\u00a07 – æøå";
  const BeregnRun r = Beregn(With(kKnown, "--overskrift", heading));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind(heading + "\n", 0), 0u);
}

TEST(Beregn, VersionNotice) {
  const BeregnRun r = Beregn({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("talvo-beregn (Talvo) " TALVO_PACKAGE_VERSION "\nVersion 060212\n", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("GPLv3+"), std::string::npos);
  // Asked for the version, nothing is calculated, whatever else is given.
  const BeregnRun first = Beregn({"--version", "--rente", "5"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, r.out);
}

// The worked example with its output at term 5: the derivation after the
// report, its steps ending in 347.563125 and its balance in 0.00.
const std::vector<std::string> kWorked = {"--rente", "5", "--ind-terminer", "1..3",
                                          "--ind-beloeb", "100", "--ud-terminer", "5"};

TEST(Beregn, DerivationAfterTheReport) {
  const BeregnRun plain = Beregn(kWorked);
  std::vector<std::string> args = kWorked;
  args.push_back("--udregning");
  const BeregnRun r = Beregn(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.out.rfind(plain.out, 0), 0u);  // the report first, unchanged
  const std::string derivation = r.out.substr(plain.out.size());
  EXPECT_EQ(derivation.rfind("Udregning: Rente med kendt rentefod\n", 0), 0u) << derivation;
  EXPECT_NE(derivation.find("  B = 100 · 1.05^2 · (1.05^3 - 1) / 0.05\n"), std::string::npos);
  EXPECT_NE(derivation.find("  3. B = t / r\n       = 17.37815625 / 0.05\n       = 347.563125\n"),
            std::string::npos)
      << derivation;
  EXPECT_NE(derivation.find("     5         331.01          16.55                        347.56           0.00\n"),
            std::string::npos);
  EXPECT_NE(derivation.find("ender saldoen på -0.436875"), std::string::npos);

  // An unknown rate: the equation and the search's end.
  std::vector<std::string> unknown = kUnknown;
  unknown.push_back("--udregning");
  const BeregnRun u = Beregn(unknown);
  EXPECT_EQ(u.status, 0);
  EXPECT_NE(u.out.find("Ligningen, der er løst: 100 = 100 · (1 + r)^-12"), std::string::npos);
  EXPECT_NE(u.out.find("Ved den viste rentefod, 0.699 %, ender saldoen på"), std::string::npos);
}

// Splits a CSV line at ";".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(Beregn, BalanceAsCsv) {
  std::vector<std::string> args = kWorked;
  args.insert(args.end(), {"--csv", "-"});
  const BeregnRun r = Beregn(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Standard output carries the CSV alone.
  EXPECT_EQ(r.out,
            "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n"
            "1;0,00;0,00;100,00;;100,00\n"
            "2;100,00;5,00;100,00;;205,00\n"
            "3;205,00;10,25;100,00;;315,25\n"
            "4;315,25;15,76;;;331,01\n"
            "5;331,01;16,55;;347,56;0,00\n");

  // A file of the 120-term loan, read back: its closing balances run down
  // to 0,00 with the decimal comma.
  char path[] = "/tmp/beregn-csv-XXXXXX";
  close(mkstemp(path));
  const BeregnRun loan = Beregn({"--rente", "0.5", "--ind-terminer", "0", "--ind-beloeb",
                                 "100000", "--ud-terminer", "1..120", "--csv", path});
  EXPECT_EQ(loan.status, 0);
  EXPECT_EQ(loan.out.rfind("Rente: Rente med kendt rentefod\n", 0), 0u);  // the report as ever
  std::istringstream csv(ReadFile(path));
  unlink(path);
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "Termin;Primo;Rente;Inddata;Uddata;Ultimo");
  double previous = 1e9;
  int rows = 0;
  std::string last;
  while (std::getline(csv, line)) {
    last = line;
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 6u) << line;
    EXPECT_EQ(f[0], std::to_string(rows));
    std::string closing = f[5];
    for (char& c : closing) c = c == ',' ? '.' : c;
    const double value = ReadNumber(closing);
    EXPECT_LT(value, previous) << line;  // paid down term by term
    previous = value;
    ++rows;
  }
  EXPECT_EQ(rows, 121);
  // In whole øre the last payment takes what the roundings left.
  EXPECT_EQ(last, "120;1103,82;5,52;;1109,34;0,00");
}

TEST(Beregn, CsvRefusals) {
  std::vector<std::string> both = kWorked;
  both.insert(both.end(), {"--udregning", "--csv", "-"});
  const BeregnRun r = Beregn(both);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("talvo-beregn: --udregning og --csv - kan ikke begge skrive på standardoutput\n", 0), 0u);

  std::vector<std::string> unwritable = kWorked;
  unwritable.insert(unwritable.end(), {"--csv", "/nonexistent-folder/saldo.csv"});
  const BeregnRun w = Beregn(unwritable);
  EXPECT_EQ(w.status, 2);
  EXPECT_EQ(w.err, "talvo-beregn: --csv: \"/nonexistent-folder/saldo.csv\" kan ikke skrives\n");

  // A failed calculation writes no file.
  char path[] = "/tmp/beregn-csv-XXXXXX";
  close(mkstemp(path));
  unlink(path);
  const BeregnRun failed = Beregn({"--rente", "102", "--ind-terminer", "1", "--ind-beloeb", "1",
                                   "--ud-terminer", "10000", "--csv", path});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(access(path, F_OK), 0);

  // A reversed range: the header alone, and the reason on standard error.
  const BeregnRun reversed = Beregn({"--rente", "5", "--ind-terminer", "5..3", "--ind-beloeb",
                                     "100", "--ud-terminer", "10", "--csv", "-"});
  EXPECT_EQ(reversed.status, 0);
  EXPECT_EQ(reversed.out, "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n");
  EXPECT_NE(reversed.err.find("Inddata er skrevet baglæns (5..3)"), std::string::npos);
}

// --- A calculation file: an answer key for a whole exercise set --------------

// Writes the text to a temporary file and gives its path.
std::string TemporaryFile(const std::string& text, const char* pattern = "/tmp/beregn-fil-XXXXXX") {
  std::string path = pattern;
  const int fd = mkstemp(path.data());
  const ssize_t written = write(fd, text.data(), text.size());
  close(fd);
  EXPECT_EQ(written, static_cast<ssize_t>(text.size()));
  return path;
}

const std::string kExerciseSet =
    "Talvo beregninger, version 1\n"
    "\n"
    "beregning: rentefod kendt\n"
    "overskrift: Opgave 1\n"
    "rente: 5\n"
    "ind-terminer: 1..3\n"
    "ind-beloeb: 100\n"
    "ud-terminer: 5\n"
    "to-decimaler: ja\n"
    "\n"
    "beregning: rentefod ukendt\n"
    "ind-terminer: 1..12\n"
    "ind-beloeb: 100\n"
    "ud-terminer: 12..24\n"
    "ud-beloeb: 100\n"
    "resultat: Rentefod pr. termin: 0.699 %\n"
    "\n"
    "slut\n";

TEST(Beregn, FileOfCalculations) {
  const std::string failing =
      "beregning: rentefod ukendt\nind-terminer: 1..12\nind-beloeb: 100\nud-terminer: 6..10\n"
      "ud-beloeb: 500\n\n";
  const std::string refused =
      "beregning: rentefod kendt\noverskrift: Opgave 3\nrente: 5\nind-terminer: 1..3\n"
      "ind-beloeb: 0.5\nud-terminer: 5\n\n";
  const std::string header = "Talvo beregninger, version 1\n";
  struct {
    const char* what;
    std::string file;
    std::vector<std::string> more;
    int status;
    std::string out;
    std::string err;
  } rows[] = {
      {"an exercise and an answered calculation", kExerciseSet, {}, 0,
       "Opgave 1\nBeløb pr. termin: 347.56\n\nBeregning 2\nRentefod pr. termin: 0.699 %\n", ""},
      {"a calculation that fails", header + failing + "slut\n", {}, 1,
       "Beregning 1\nUdbetaling kan tidligst begynde ved termin 12\n", ""},
      {"a refused entry outweighs a failure, and the rest is worked",
       header + failing + refused + "slut\n", {}, 2,
       "Beregning 1\nUdbetaling kan tidligst begynde ved termin 12\n\nOpgave 3\n"
       "linje 12: ind-beloeb: Beløbsgrænserne er sat til 1..10000000\n",
       ""},
      {"the derivation of each", kExerciseSet, {"--udregning"}, 0, "", ""},
      {"the balances alone on standard output", kExerciseSet, {"--csv", "-"}, 0,
       "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n"
       "1;0,00;0,00;100,00;;100,00\n"
       "2;100,00;5,00;100,00;;205,00\n"
       "3;205,00;10,25;100,00;;315,25\n"
       "4;315,25;15,76;;;331,01\n"
       "5;331,01;16,55;;347,56;0,00\n",
       "Opgave 1\n"},
      {"a newer version", "Talvo beregninger, version 3\nslut\n", {}, 2, "",
       "FILE, linje 1: er skrevet af en nyere Talvo (version 3); denne Talvo læser version 1\n"},
      {"a truncated file", kExerciseSet.substr(0, kExerciseSet.size() - 6), {}, 2, "",
       "FILE, linje 17: filen slutter uden linjen \"slut\"; den er måske afkortet\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = TemporaryFile(row.file);
    std::vector<std::string> args = {"--fil", path};
    args.insert(args.end(), row.more.begin(), row.more.end());
    const BeregnRun r = Beregn(args);
    unlink(path.c_str());
    EXPECT_EQ(r.status, row.status);
    std::string err = row.err;
    if (const size_t at = err.find("FILE"); at != std::string::npos) {
      err = "talvo-beregn: " + err.replace(at, 4, path);
    }
    if (row.more.empty() || row.more[0] != "--csv") {
      EXPECT_EQ(r.err, err);
    }
    if (row.more == std::vector<std::string>{"--udregning"}) {
      // Each result line is followed by its derivation.
      EXPECT_EQ(r.out.rfind("Opgave 1\nBeløb pr. termin: 347.56\nUdregning: Rente med kendt rentefod\n", 0), 0u)
          << r.out;
      EXPECT_NE(r.out.find("\n\nBeregning 2\nRentefod pr. termin: 0.699 %\nUdregning: Rente med ukendt rentefod\n"),
                std::string::npos);
      continue;
    }
    if (row.more.empty()) {
      EXPECT_EQ(r.out, row.out);
    } else {
      // The first balance, then the second after a blank line.
      EXPECT_EQ(r.out.rfind(row.out + "\nTermin;Primo;Rente;Inddata;Uddata;Ultimo\n", 0), 0u) << r.out;
      EXPECT_EQ(r.err, "Opgave 1\nBeregning 2\n");
    }
  }
}

TEST(Beregn, FileOptions) {
  const std::string path = TemporaryFile(kExerciseSet);
  // Each balance to a file of its own, numbered before the suffix.
  const std::string csv = TemporaryFile("", "/tmp/beregn-saldo-XXXXXX");
  unlink(csv.c_str());
  const BeregnRun saved = Beregn({"--fil", path, "--csv", csv + ".csv"});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(ReadFile(csv + "-1.csv").rfind("Termin;Primo;Rente;Inddata;Uddata;Ultimo\n1;0,00;", 0), 0u);
  EXPECT_EQ(ReadFile(csv + "-2.csv").rfind("Termin;Primo;Rente;Inddata;Uddata;Ultimo\n", 0), 0u);
  unlink((csv + "-1.csv").c_str());
  unlink((csv + "-2.csv").c_str());

  const struct {
    std::vector<std::string> args;
    std::string err;
  } wrong[] = {
      {{"--fil", path, "--rente", "5"}, "talvo-beregn: --fil kan ikke bruges sammen med --rente\n"},
      {{"--fil", path, "--overskrift", "x"},
       "talvo-beregn: --fil kan ikke bruges sammen med --overskrift\n"},
      {{"--fil"}, "talvo-beregn: tilvalget --fil mangler en tekst\n"},
      {{"--fil", "/nonexistent-folder/opgaver.talvo"},
       "talvo-beregn: --fil: \"/nonexistent-folder/opgaver.talvo\" kan ikke læses\n"},
  };
  for (const auto& w : wrong) {
    const BeregnRun r = Beregn(w.args);
    EXPECT_EQ(r.status, 2) << w.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(w.err, 0), 0u) << r.err;
  }
  unlink(path.c_str());
}

#ifdef TALVO_DESKTOP
// The desktop program answers --version and --hjaelp before it makes its
// application object, so both work where there is no display at all.
TEST(Talvo, VersionAndHelpWithoutDisplay) {
  const BeregnRun version = RunProgram(TALVO_DESKTOP, {"--version"}, true);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out.rfind("talvo (Talvo) " TALVO_PACKAGE_VERSION "\nVersion 060212\n", 0), 0u)
      << version.out;

  const BeregnRun help = RunProgram(TALVO_DESKTOP, {"--hjaelp"}, true);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Brug: talvo ", 0), 0u) << help.out;

  // The check is real: without these options the program does look for a
  // display, and fails.
  const BeregnRun start = RunProgram(TALVO_DESKTOP, {}, true);
  EXPECT_NE(start.status, 0);
}
#endif

}  // namespace
