// talvo-beregn end to end: the program is started as a user would start
// it, and its standard output, standard error and exit status are checked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

// Starts talvo-beregn with the arguments, no shell in between.
BeregnRun Beregn(const std::vector<std::string>& args) {
  char outPath[] = "/tmp/beregn-out-XXXXXX";
  char errPath[] = "/tmp/beregn-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    std::vector<char*> argv;
    std::string program = TALVO_BEREGN;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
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
       "Grænsen for antal terminer er 10000\nBeløbsgrænserne er sat til 1..10000000\n"
       "Angiv slut-termin\n"},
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
}

}  // namespace
