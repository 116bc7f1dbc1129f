// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn end to end: the program is started as a user would start
// it, and its standard output, standard error and exit status are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/private_tmpfs.h"

namespace {

using talvo::test::PrivateTmpfs;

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

// Where the program's standard output goes, and what limits its files.
struct Surroundings {
  bool withoutDisplay = false;
  // A file or device for standard output instead of a file of the test's;
  // "-" starts the program with standard output closed.
  std::string standardOutput;
  // A limit on the size of every file the program writes (RLIMIT_FSIZE);
  // 0 for none.
  rlim_t fileSizeLimit = 0;
};

[[maybe_unused]] Surroundings WithoutDisplay() {  // for the desktop program's runs
  Surroundings s;
  s.withoutDisplay = true;
  return s;
}

Surroundings StandardOutputTo(const std::string& target, rlim_t fileSizeLimit = 0) {
  Surroundings s;
  s.standardOutput = target;
  s.fileSizeLimit = fileSizeLimit;
  return s;
}

// Starts the program with the arguments, no shell in between. Without a
// display, the program finds none and Qt is told to use the X11 platform, so
// any attempt to open a window fails.
BeregnRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const Surroundings& surroundings = {}) {
  const bool withoutDisplay = surroundings.withoutDisplay;
  char outPath[] = "/tmp/beregn-out-XXXXXX";
  char errPath[] = "/tmp/beregn-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  const pid_t pid = fork();
  if (pid == 0) {
    if (surroundings.standardOutput == "-") {
      close(1);
    } else if (!surroundings.standardOutput.empty()) {
      const int fd = open(surroundings.standardOutput.c_str(), O_WRONLY);
      if (fd < 0) _exit(126);
      dup2(fd, 1);
    } else {
      dup2(outFd, 1);
    }
    dup2(errFd, 2);
    if (surroundings.fileSizeLimit > 0) {
      // A write beyond the limit then fails with EFBIG instead of ending
      // the program.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{surroundings.fileSizeLimit, surroundings.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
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

BeregnRun Beregn(const std::vector<std::string>& args, const Surroundings& surroundings = {}) {
  return RunProgram(TALVO_BEREGN, args, surroundings);
}

TEST(Beregn, KnownRateReport) {
  const BeregnRun r = Beregn(
      {"--rente", "5", "--ind-terminer", "1..3", "--ind-beloeb", "100", "--ud-terminer", "4..6"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string expected =
      std::string(
          "Rente: Rente med kendt rentefod\n"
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
          "       100     1") +
      std::string(39, ' ') +
      "4            116\n"
      "       100     2" +
      std::string(39, ' ') +
      "5            116\n"
      "       100     3" +
      std::string(39, ' ') +
      "6            116\n"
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
  EXPECT_EQ(
      r.out.substr(0, r.out.find('\n', r.out.find("pr. termin")) + 1),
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
    SCOPED_TRACE(::testing::PrintToString(c.args));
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
    SCOPED_TRACE(::testing::PrintToString(args));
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
const std::vector<std::string> kKnown = {"--rente",      "5",   "--ind-terminer", "1..3",
                                         "--ind-beloeb", "100", "--ud-terminer",  "4..6"};
const std::vector<std::string> kUnknown = {"--ind-terminer", "1..12",  "--ind-beloeb", "100",
                                           "--ud-terminer",  "12..24", "--ud-beloeb",  "100"};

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
      {"rate with two commas: quoted as given", With(kKnown, "--rente", "1,2,3"),
       "talvo-beregn: --rente: \"1,2,3\" kan ikke læses som et tal\n"},
      {"input amount with thousands commas", With(kKnown, "--ind-beloeb", "1,000,000"),
       "talvo-beregn: --ind-beloeb: \"1,000,000\" kan ikke læses som et tal\n"},
      {"output amount with a comma below its limit", With(kUnknown, "--ud-beloeb", "0,5"),
       "talvo-beregn: --ud-beloeb: Beløbsgrænserne er sat til 1..10000000\n"},
      {"input terms keep their comma", With(kKnown, "--ind-terminer", "1,5"),
       "talvo-beregn: --ind-terminer: Fejl i angivelse af termin\n"},
      {"output terms with a comma in the range", With(kUnknown, "--ud-terminer", "12..24,5"),
       "talvo-beregn: --ud-terminer: Fejl i angivelse af termin\n"},
      {"heading with a line separator", With(kKnown, "--overskrift", "Opgave\u20287"),
       "talvo-beregn: --overskrift: \"Opgave\\xE2\\x80\\xA87\" må ikke indeholde linjeskift "
       "eller andre styretegn\n"},
      {"heading with a paragraph separator", With(kKnown, "--overskrift", "Opgave\u20297"),
       "talvo-beregn: --overskrift: \"Opgave\\xE2\\x80\\xA97\" må ikke indeholde linjeskift "
       "eller andre styretegn\n"},
      {"heading with a right-to-left override", With(kKnown, "--overskrift", "Opgave \u202E7 b"),
       "talvo-beregn: --overskrift: \"Opgave \\xE2\\x80\\xAE7 b\" må ikke indeholde "
       "linjeskift eller andre styretegn\n"},
      {"heading with a left-to-right embedding", With(kKnown, "--overskrift", "\u202AOpgave"),
       "talvo-beregn: --overskrift: \"\\xE2\\x80\\xAAOpgave\" må ikke indeholde linjeskift "
       "eller andre styretegn\n"},
      {"heading with a first-strong isolate and its end",
       With(kUnknown, "--overskrift", "a\u2068b\u2069"),
       "talvo-beregn: --overskrift: \"a\\xE2\\x81\\xA8b\\xE2\\x81\\xA9\" må ikke "
       "indeholde linjeskift eller andre styretegn\n"},
      {"heading with a byte that is not UTF-8",
       With(kKnown, "--overskrift",
            "Opgave\xFF"
            "7"),
       "talvo-beregn: --overskrift: \"Opgave\\xFF7\" er ikke gyldig UTF-8-tekst\n"},
      {"heading with an overlong slash",
       With(kKnown, "--overskrift",
            "a\xC0\xAF"
            "b"),
       "talvo-beregn: --overskrift: \"a\\xC0\\xAFb\" er ikke gyldig UTF-8-tekst\n"},
      {"heading with an encoded surrogate", With(kKnown, "--overskrift", "a\xED\xA0\x80"),
       "talvo-beregn: --overskrift: \"a\\xED\\xA0\\x80\" er ikke gyldig UTF-8-tekst\n"},
      {"heading cut inside a character", With(kKnown, "--overskrift", "Beløb \xE2\x82"),
       "talvo-beregn: --overskrift: \"Beløb \\xE2\\x82\" er ikke gyldig UTF-8-tekst\n"},
      {"rate with an override, quoted with it escaped", With(kKnown, "--rente", "5\u202E"),
       "talvo-beregn: --rente: \"5\\xE2\\x80\\xAE\" kan ikke læses som et tal\n"},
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
// characters, and a right-to-left script or a letter beyond the first plane
// reorders nothing: such a heading leads the report unchanged.
TEST(Beregn, HeadingWithLettersBeyondAsciiIsAccepted) {
  for (const std::string heading :
       {"Opgave\u00a07 – æøå", "Opgave \u05D0\u05D1 7", "Opgave 7 \U0001D4B3"}) {
    const BeregnRun r = Beregn(With(kKnown, "--overskrift", heading));
    EXPECT_EQ(r.status, 0) << heading;
    EXPECT_EQ(r.err, "") << heading;
    EXPECT_EQ(r.out.rfind(heading + "\n", 0), 0u) << heading;
  }
}

// The rate and the amounts are read as typing them into their fields leaves
// them: a comma is the decimal point. The report is the one that the point
// gives, the accepted text written with the point as the field shows it.
TEST(Beregn, CommaIsTheDecimalPointInRateAndAmounts) {
  struct {
    const char* what;
    std::vector<std::string> withComma;
    std::vector<std::string> withPoint;
  } rows[] = {
      {"rate", With(kKnown, "--rente", "0,5"), With(kKnown, "--rente", "0.5")},
      {"rate with a leading comma", With(kKnown, "--rente", ",5"), With(kKnown, "--rente", ".5")},
      {"rate as --rente=",
       {"--rente=4,25", "--ind-terminer", "1..3", "--ind-beloeb", "100", "--ud-terminer", "4..6"},
       With(kKnown, "--rente", "4.25")},
      {"input amount", With(kKnown, "--ind-beloeb", "100,75"),
       With(kKnown, "--ind-beloeb", "100.75")},
      {"output amount", With(kUnknown, "--ud-beloeb", "112,5"),
       With(kUnknown, "--ud-beloeb", "112.5")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const BeregnRun comma = Beregn(row.withComma);
    const BeregnRun point = Beregn(row.withPoint);
    EXPECT_EQ(comma.status, 0);
    EXPECT_EQ(comma.err, "");
    ASSERT_NE(point.out, "");
    EXPECT_EQ(comma.out, point.out);
  }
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
const std::vector<std::string> kWorked = {"--rente",      "5",   "--ind-terminer", "1..3",
                                          "--ind-beloeb", "100", "--ud-terminer",  "5"};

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
  EXPECT_NE(
      derivation.find(
          "     5         331.01          16.55                        347.56           0.00\n"),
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
  const BeregnRun loan = Beregn({"--rente", "0.5", "--ind-terminer", "0", "--ind-beloeb", "100000",
                                 "--ud-terminer", "1..120", "--csv", path});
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
  EXPECT_EQ(
      r.err.rfind("talvo-beregn: --udregning og --csv - kan ikke begge skrive på standardoutput\n",
                  0),
      0u);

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

// --- Files and streams that fail --------------------------------------------

// The loan of 10000000 repaid over 10000 terms: a CSV of some 500 KB.
std::vector<std::string> LargeCsvTo(const std::string& file) {
  return {"--rente",  "0.5",           "--ind-terminer", "0",     "--ind-beloeb",
          "10000000", "--ud-terminer", "1..10000",       "--csv", file};
}

// The names in a folder.
std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

constexpr const char* kOldCsv =
    "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n1;0,00;0,00;5,00;;5,00\n";

// A folder of the test's own with an old saldo.csv in it.
struct FolderWithOldCsv {
  std::string path;
  FolderWithOldCsv() {
    char name[] = "/tmp/beregn-folder-XXXXXX";
    path = mkdtemp(name);
    std::ofstream(File(), std::ios::binary) << kOldCsv;
  }
  ~FolderWithOldCsv() { std::filesystem::remove_all(path); }
  std::string File() const { return path + "/saldo.csv"; }
};

// A CSV file that cannot be written whole leaves the old file byte for byte
// and no temporary file; the report is on standard output as ever, the
// reason on standard error, and the exit status is 3.
TEST(Beregn, CsvFileThatCannotBeWrittenLeavesTheOldOne) {
  FolderWithOldCsv folder;
  std::filesystem::create_directory(folder.path + "/saldo-mappe.csv");
  struct {
    const char* what;
    std::string file;
    Surroundings surroundings;
    std::string reason;
  } rows[] = {
      // The report goes to /dev/null, which has no size to limit.
      {"the file grows beyond the size allowed", folder.File(), StandardOutputTo("/dev/null", 8192),
       "Filen bliver for stor"},
      {"the folder does not exist", folder.path + "/mangler/saldo.csv", Surroundings(),
       "Mappen findes ikke"},
      {"a folder has the name", folder.path + "/saldo-mappe.csv", Surroundings(),
       "Der er en mappe med det navn"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const BeregnRun r = Beregn(LargeCsvTo(row.file), row.surroundings);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err,
              "talvo-beregn: --csv: \"" + row.file + "\" kan ikke skrives: " + row.reason + "\n");
    if (row.surroundings.standardOutput.empty()) {
      EXPECT_EQ(r.out.rfind("Rente: Rente med kendt rentefod\n", 0), 0u);
    }
    EXPECT_EQ(ReadFile(folder.File()), kOldCsv);
    EXPECT_EQ(FolderEntries(folder.path), (std::set<std::string>{"saldo.csv", "saldo-mappe.csv"}));
  }
}

// A full disk and a read-only one, as a student's USB stick may be: the old
// file stays byte for byte, no temporary file is left, the reason is told.
TEST(Beregn, CsvFileOnAFullOrReadOnlyDiskLeavesTheOldOne) {
  PrivateTmpfs full;
  if (const std::string why = full.Mount("size=8k"); !why.empty()) GTEST_SKIP() << why;
  PrivateTmpfs readOnly;
  ASSERT_EQ(readOnly.Mount("size=64k"), "");
  for (const PrivateTmpfs* disk : {&full, &readOnly}) {
    std::ofstream(disk->Path() + "/saldo.csv", std::ios::binary) << kOldCsv;
  }
  ASSERT_EQ(readOnly.MakeReadOnly(), "");

  struct {
    const char* what;
    const PrivateTmpfs& disk;
    std::string reason;
  } rows[] = {
      {"a full disk", full, "Ingen ledig plads på enheden"},
      {"a read-only disk", readOnly, "Filsystemet er skrivebeskyttet"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string file = row.disk.Path() + "/saldo.csv";
    const BeregnRun r = Beregn(LargeCsvTo(file));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err,
              "talvo-beregn: --csv: \"" + file + "\" kan ikke skrives: " + row.reason + "\n");
    EXPECT_EQ(ReadFile(file), kOldCsv);
    EXPECT_EQ(FolderEntries(row.disk.Path()), std::set<std::string>{"saldo.csv"});
  }

  // The same disk takes a CSV that fits, in place of the old one.
  const BeregnRun small = Beregn(With(kWorked, "--csv", full.Path() + "/saldo.csv"));
  EXPECT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(ReadFile(full.Path() + "/saldo.csv").rfind("Termin;Primo", 0), 0u);
  EXPECT_EQ(FolderEntries(full.Path()), std::set<std::string>{"saldo.csv"});
}

// A file that is replaced keeps its permissions, and a symbolic link keeps
// naming the file it named.
TEST(Beregn, CsvFileReplacedKeepsItsPermissionsAndLinks) {
  FolderWithOldCsv folder;
  chmod(folder.File().c_str(), 0640);
  const std::string link = folder.path + "/link.csv";
  std::filesystem::create_symlink("saldo.csv", link);

  const BeregnRun r = Beregn(With(kWorked, "--csv", link));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  const std::string csv = ReadFile(folder.File());
  EXPECT_EQ(csv.rfind("Termin;Primo;Rente;Inddata;Uddata;Ultimo\n1;0,00;0,00;100,00;", 0), 0u);
  struct stat st {};
  ASSERT_EQ(stat(folder.File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(folder.path), (std::set<std::string>{"saldo.csv", "link.csv"}));
}

// Standard output that cannot be written is told on standard error, with
// exit status 3: the report, the CSV alone, the help, a report too large to
// fail only at the end, and a standard output that was closed.
TEST(Beregn, StandardOutputThatCannotBeWrittenIsTold) {
  std::vector<std::string> csvAlone = kWorked;
  csvAlone.insert(csvAlone.end(), {"--csv", "-"});
  std::vector<std::string> large = LargeCsvTo("-");
  large.pop_back();
  large.back() = "--udregning";
  const std::string full =
      "talvo-beregn: standardoutput kan ikke skrives: Ingen ledig plads på enheden\n";
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string standardOutput;
    std::string err;
  } rows[] = {
      {"the report on a full disk", kWorked, "/dev/full", full},
      {"the CSV alone on a full disk", csvAlone, "/dev/full", full},
      {"the help on a full disk", {"--hjaelp"}, "/dev/full", full},
      {"a derivation of 10000 terms on a full disk", large, "/dev/full", full},
      {"the report on a closed standard output", kWorked, "-",
       "talvo-beregn: standardoutput kan ikke skrives: Ikke åben for skrivning\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const BeregnRun r = Beregn(row.args, StandardOutputTo(row.standardOutput));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, row.err);
  }

  // With standard output closed, the CSV file still gets the CSV alone, not
  // the report that was meant for standard output.
  FolderWithOldCsv folder;
  const BeregnRun closed = Beregn(With(kWorked, "--csv", folder.File()), StandardOutputTo("-"));
  EXPECT_EQ(closed.status, 3);
  EXPECT_EQ(ReadFile(folder.File()).rfind("Termin;Primo", 0), 0u);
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
      {"an exercise and an answered calculation",
       kExerciseSet,
       {},
       0,
       "Opgave 1\nBeløb pr. termin: 347.56\n\nBeregning 2\nRentefod pr. termin: 0.699 %\n",
       ""},
      {"a calculation that fails",
       header + failing + "slut\n",
       {},
       1,
       "Beregning 1\nUdbetaling kan tidligst begynde ved termin 12\n",
       ""},
      {"a refused entry outweighs a failure, and the rest is worked",
       header + failing + refused + "slut\n",
       {},
       2,
       "Beregning 1\nUdbetaling kan tidligst begynde ved termin 12\n\nOpgave 3\n"
       "linje 12: ind-beloeb: Beløbsgrænserne er sat til 1..10000000\n",
       ""},
      {"the derivation of each", kExerciseSet, {"--udregning"}, 0, "", ""},
      {"the balances alone on standard output",
       kExerciseSet,
       {"--csv", "-"},
       0,
       "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n"
       "1;0,00;0,00;100,00;;100,00\n"
       "2;100,00;5,00;100,00;;205,00\n"
       "3;205,00;10,25;100,00;;315,25\n"
       "4;315,25;15,76;;;331,01\n"
       "5;331,01;16,55;;347,56;0,00\n",
       "Opgave 1\n"},
      {"a newer version",
       "Talvo beregninger, version 3\nslut\n",
       {},
       2,
       "",
       "FILE, linje 1: er skrevet af en nyere Talvo (version 3); denne Talvo læser version 1\n"},
      {"a truncated file",
       kExerciseSet.substr(0, kExerciseSet.size() - 6),
       {},
       2,
       "",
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
      EXPECT_EQ(r.out.rfind(
                    "Opgave 1\nBeløb pr. termin: 347.56\nUdregning: Rente med kendt rentefod\n", 0),
                0u)
          << r.out;
      EXPECT_NE(r.out.find("\n\nBeregning 2\nRentefod pr. termin: 0.699 %\nUdregning: Rente med "
                           "ukendt rentefod\n"),
                std::string::npos);
      continue;
    }
    if (row.more.empty()) {
      EXPECT_EQ(r.out, row.out);
    } else {
      // The first balance, then the second after a blank line.
      EXPECT_EQ(r.out.rfind(row.out + "\nTermin;Primo;Rente;Inddata;Uddata;Ultimo\n", 0), 0u)
          << r.out;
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
  EXPECT_EQ(ReadFile(csv + "-1.csv").rfind("Termin;Primo;Rente;Inddata;Uddata;Ultimo\n1;0,00;", 0),
            0u);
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
       "talvo-beregn: --fil: \"/nonexistent-folder/opgaver.talvo\" kan ikke læses: Filen findes "
       "ikke\n"},
      {{"--fil", "/tmp"},
       "talvo-beregn: --fil: \"/tmp\" kan ikke læses: Det er en mappe, ikke en fil\n"},
  };
  for (const auto& w : wrong) {
    SCOPED_TRACE(::testing::PrintToString(w.args));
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
// An answer key on a full disk: each balance replaces its numbered file
// whole or leaves the old one; standard output that cannot be written is
// told; both with exit status 3 and the reason.
TEST(Beregn, FileOutputThatCannotBeWrittenIsTold) {
  const std::string path = TemporaryFile(kExerciseSet);
  PrivateTmpfs full;
  if (const std::string why = full.Mount("size=8k"); !why.empty()) GTEST_SKIP() << why;
  const std::string old = full.Path() + "/saldo-1.csv";
  std::ofstream(old, std::ios::binary) << kOldCsv;
  // Fill the disk to its last byte.
  {
    std::ofstream filler(full.Path() + "/fyld", std::ios::binary);
    filler << std::string(64 * 1024, 'x');
  }
  const BeregnRun r = Beregn({"--fil", path, "--csv", full.Path() + "/saldo.csv"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "talvo-beregn: --csv: \"" + old +
                       "\" kan ikke skrives: Ingen ledig plads på "
                       "enheden\ntalvo-beregn: --csv: \"" +
                       full.Path() +
                       "/saldo-2.csv\" kan ikke skrives: Ingen ledig plads på enheden\n");
  EXPECT_EQ(ReadFile(old), kOldCsv);
  EXPECT_EQ(FolderEntries(full.Path()), (std::set<std::string>{"saldo-1.csv", "fyld"}));

  const std::string fullOutput =
      "talvo-beregn: standardoutput kan ikke skrives: Ingen ledig plads på enheden\n";
  const struct {
    const char* what;
    std::vector<std::string> more;
    std::string standardOutput;
    std::string err;
  } rows[] = {
      {"the results on a full disk", {}, "/dev/full", fullOutput},
      {"the derivations on a full disk", {"--udregning"}, "/dev/full", fullOutput},
      {"the balances alone on a full disk",
       {"--csv", "-"},
       "/dev/full",
       "Opgave 1\nBeregning 2\n" + fullOutput},
      {"a closed standard output",
       {},
       "-",
       "talvo-beregn: standardoutput kan ikke skrives: Ikke åben for skrivning\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> args = {"--fil", path};
    args.insert(args.end(), row.more.begin(), row.more.end());
    const BeregnRun run = Beregn(args, StandardOutputTo(row.standardOutput));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, row.err);
  }
  unlink(path.c_str());
}

// A file whose headings try to write to the teacher's terminal: each is
// refused on its line, and nothing of it reaches the output raw.
TEST(Beregn, FileHeadingsCannotWriteToTheTerminal) {
  const std::string calculation = "rente: 5\nind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 5\n";
  const std::string text =
      "Talvo beregninger, version 1\n"
      "beregning: rentefod kendt\noverskrift: \\x1b[2J\\x1b]0;X\\x07\n" +
      calculation +
      "beregning: rentefod kendt\noverskrift: Opgave 1\\nBeløb pr. termin: "
      "9999\nto-decimaler: ja\n" +
      calculation +
      "beregning: rentefod kendt\noverskrift: \u202Eabc\nrente: 6\n"
      "ind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 5\n"
      "slut\n";
  const std::string path = TemporaryFile(text);
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{}, {"--udregning"}, {"--csv", "-"}}) {
    SCOPED_TRACE(::testing::PrintToString(more));
    std::vector<std::string> args = {"--fil", path};
    args.insert(args.end(), more.begin(), more.end());
    const BeregnRun r = Beregn(args);
    EXPECT_EQ(r.status, 2);
    for (const std::string* stream : {&r.out, &r.err}) {
      for (const char c : *stream) {
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int(c);
      }
      EXPECT_EQ(stream->find("\u202E"), std::string::npos);
    }
    if (more.empty()) {
      EXPECT_EQ(r.out,
                "Beregning 1\nlinje 3: Overskriften må ikke indeholde linjeskift eller andre "
                "styretegn\n\nBeregning 2\nlinje 9: Overskriften må ikke indeholde linjeskift "
                "eller andre styretegn\n\nBeregning 3\nlinje 16: Overskriften må ikke indeholde "
                "linjeskift eller andre styretegn\n");
    }
  }
  unlink(path.c_str());
}

// What cannot be a calculation file is refused at once: the reader never
// waits for a pipe's writer nor reads a device or a foreign file to its end.
TEST(Beregn, FileThatIsNotACalculationFileIsRefusedAtOnce) {
  char folder[] = "/tmp/beregn-kanal-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/kanal";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string noise(16 << 20, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::string foreign = TemporaryFile(noise);
  const struct {
    std::string path;
    std::string err;
  } rows[] = {
      {"/dev/urandom",
       "talvo-beregn: --fil: \"/dev/urandom\" kan ikke læses: Det er en enhed, ikke en "
       "almindelig fil\n"},
      {"/dev/zero",
       "talvo-beregn: --fil: \"/dev/zero\" kan ikke læses: Det er en enhed, ikke en almindelig "
       "fil\n"},
      {fifo, "talvo-beregn: --fil: \"" + fifo +
                 "\" kan ikke læses: Det er en navngivet kanal (FIFO), ikke en almindelig fil\n"},
      {foreign, "talvo-beregn: " + foreign + ", linje 1: er ikke en fil med Talvo-beregninger\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const BeregnRun r = Beregn({"--fil", row.path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.out, "");
  }
  unlink(foreign.c_str());
  std::filesystem::remove_all(folder);
}

TEST(Talvo, VersionAndHelpWithoutDisplay) {
  const BeregnRun version = RunProgram(TALVO_DESKTOP, {"--version"}, WithoutDisplay());
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out.rfind("talvo (Talvo) " TALVO_PACKAGE_VERSION "\nVersion 060212\n", 0), 0u)
      << version.out;

  const BeregnRun help = RunProgram(TALVO_DESKTOP, {"--hjaelp"}, WithoutDisplay());
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Brug: talvo ", 0), 0u) << help.out;

  // The check is real: without these options the program does look for a
  // display, and fails.
  const BeregnRun start = RunProgram(TALVO_DESKTOP, {}, WithoutDisplay());
  EXPECT_NE(start.status, 0);
}
#endif

}  // namespace
