// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation file streamed in parts gives what the whole file read at
// once gives: the same calculations, problems and repeats in the same
// order, across the parts' borders, and a problem of the file as a whole
// before any calculation.
#include "calculation_file_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "calculation_file.h"

namespace talvo::test {
namespace {

struct Taken {
  std::vector<ListedCalculation> calculations;
  std::vector<std::optional<FileProblem>> problems;
};

class Stream : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& Write(const std::string& text) {
    char name[] = "/tmp/stream-XXXXXX";
    close(mkstemp(name));
    path_ = name;
    std::ofstream(path_, std::ios::binary) << text;
    return path_;
  }
  std::string path_;
};

// A file of several parts: calculations with and without problems, repeats
// of calculations from parts before, CRLF line ends and comments; with
// `broken`, that calculation has a key twice, a problem of the file.
std::string LargeFile(int count, bool crlf, int broken = -1) {
  const std::string end = crlf ? "\r\n" : "\n";
  std::string text = "\xEF\xBB\xBFTalvo beregninger, version 1" + end;
  for (int i = 0; i < count; ++i) {
    const int n = i % 7 == 3 ? i / 2 : i;  // every seventh repeats an earlier one
    text += end + "# opgave " + std::to_string(i) + end;
    text += "beregning: rentefod kendt" + end;
    if (i % 11 == 0)
      text += "overskrift: Opgave " + std::to_string(n) + end;
    else if (i % 503 == 1)
      text += "overskrift: Opgave 1\\n2" + end;  // refused
    if (i == broken) text += "ind-terminer: 1" + end;
    text += "rente: " + std::to_string(1 + n % 9) + end;
    text += "ind-terminer: 1.." + std::to_string(1 + n % 12) + end;
    text += "ind-beloeb: " + std::string(i % 97 == 5 ? "x" : "") + std::to_string(100 + n) + end;
    text += "ud-terminer: " + std::to_string(20 + n % 5) + end;
  }
  return text + end + "slut" + end;
}

TEST_F(Stream, GivesWhatTheWholeFileGives) {
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF" : "LF");
    const std::string text = LargeFile(40000, crlf);
    ASSERT_GT(text.size(), size_t{3} << 20);  // several parts
    const CalculationFileContents whole = ReadCalculationFile(text);
    ASSERT_FALSE(whole.fileProblem);
    Taken taken;
    const auto problem = StreamCalculationFile(
        Write(text), [&](const ListedCalculation& c, const std::optional<FileProblem>& p) {
          taken.calculations.push_back(c);
          taken.problems.push_back(p);
          return true;
        });
    ASSERT_FALSE(problem) << problem->line << ": " << problem->text;
    ASSERT_EQ(taken.calculations.size(), whole.calculations.size());
    size_t repeats = 0;
    for (size_t i = 0; i < whole.calculations.size(); ++i) {
      ASSERT_TRUE(taken.calculations[i].SameCalculation(whole.calculations[i])) << i;
      ASSERT_EQ(taken.problems[i].has_value(), whole.problems[i].has_value()) << i;
      if (!whole.problems[i]) continue;
      EXPECT_EQ(taken.problems[i]->line, whole.problems[i]->line);
      EXPECT_EQ(taken.problems[i]->text, whole.problems[i]->text);
      repeats += whole.problems[i]->text.rfind("samme beregning", 0) == 0;
    }
    EXPECT_GT(repeats, 1000u);
  }
}

TEST_F(Stream, AProblemOfTheWholeFileComesBeforeAnyCalculation) {
  const std::string text = LargeFile(40000, false, 39990);
  const CalculationFileContents whole = ReadCalculationFile(text);
  ASSERT_TRUE(whole.fileProblem);
  int taken = 0;
  const auto problem = StreamCalculationFile(Write(text), [&](auto&, auto&) { return ++taken; });
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->line, whole.fileProblem->line);
  EXPECT_EQ(problem->text, whole.fileProblem->text);
  EXPECT_EQ(taken, 0);

  // Cut short at its end, and not a calculation file at all.
  for (const std::string& cut : {text.substr(0, text.size() - 6), std::string("Hej\n")}) {
    const CalculationFileContents expected = ReadCalculationFile(cut);
    const auto refused = StreamCalculationFile(Write(cut), [&](auto&, auto&) { return ++taken; });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, expected.fileProblem->text);
    EXPECT_EQ(refused->line, expected.fileProblem->line);
    EXPECT_EQ(taken, 0);
  }
}

TEST_F(Stream, TakingCanStop) {
  int taken = 0;
  const auto problem = StreamCalculationFile(Write(LargeFile(300, false)),
                                             [&](auto&, auto&) { return ++taken < 5; });
  EXPECT_FALSE(problem);
  EXPECT_EQ(taken, 5);
}

}  // namespace
}  // namespace talvo::test
