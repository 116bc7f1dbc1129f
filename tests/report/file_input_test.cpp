// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a calculation file that a user names: what is not a regular file
// is refused at once and without waiting, a file that is not Talvo's within
// its first line, one beyond the limit before it is read, and a reading can
// be stopped.
#include "file_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace talvo::test {
namespace {

class FileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/file-input-XXXXXX";
    folder_ = mkdtemp(name);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  std::string folder_;
};

TEST_F(FileInput, WhatIsNotARegularFileIsRefusedWithItsReason) {
  ASSERT_EQ(mkfifo(Path("kanal").c_str(), 0600), 0);
  std::filesystem::create_symlink("ring-b", Path("ring-a"));
  std::filesystem::create_symlink("ring-a", Path("ring-b"));
  const struct {
    const char* what;
    std::string path;
    const char* reason;
  } rows[] = {
      {"a missing file", Path("findes-ikke.talvo"), "Filen findes ikke"},
      {"a missing folder", Path("mappe/opgaver.talvo"), "Filen findes ikke"},
      {"a folder", folder_, "Det er en mappe, ikke en fil"},
      // Opening a pipe without a writer would wait for one.
      {"a named pipe without a writer", Path("kanal"),
       "Det er en navngivet kanal (FIFO), ikke en almindelig fil"},
      {"a device that never ends", "/dev/zero", "Det er en enhed, ikke en almindelig fil"},
      {"random bytes without end", "/dev/urandom", "Det er en enhed, ikke en almindelig fil"},
      {"a loop of symbolic links", Path("ring-a"), "Symbolske link peger i ring"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const WholeFile whole = ReadCalculationFileText(row.path);
    ASSERT_TRUE(whole.problem);
    EXPECT_EQ(*whole.problem, row.reason);
    EXPECT_EQ(whole.line, 0);
    EXPECT_TRUE(whole.text.empty());
  }
}

TEST_F(FileInput, AFileWithoutPermissionIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = Write("hemmelig.talvo", "Talvo beregninger, version 1\nslut\n");
  chmod(path.c_str(), 0);
  const WholeFile whole = ReadCalculationFileText(path);
  ASSERT_TRUE(whole.problem);
  EXPECT_EQ(*whole.problem, "Adgang nægtet");
}

// A file that is not Talvo's is refused from its first piece: the rest is
// never read, however long it is.
TEST_F(FileInput, AForeignFileIsRefusedWithinItsFirstLine) {
  std::string noise(8 << 20, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) >> 3);
  const std::string path = Write("stoej.talvo", noise);
  int pieces = 0;
  const WholeFile whole = ReadCalculationFileText(path, [&](uint64_t, uint64_t) {
    ++pieces;
    return true;
  });
  ASSERT_TRUE(whole.problem);
  EXPECT_EQ(whole.line, 1);
  EXPECT_EQ(whole.problem->rfind("er ikke en fil med Talvo-beregninger", 0), 0u) << *whole.problem;
  EXPECT_EQ(pieces, 0);

  // A first line of text that is not the header, and one without an end.
  for (const std::string& text : {std::string("Opgaver til fredag\nslut\n"),
                                  "Talvo beregninger, version 1" + std::string(9000, '1')}) {
    const WholeFile other = ReadCalculationFileText(Write("andet.talvo", text));
    ASSERT_TRUE(other.problem);
    EXPECT_EQ(other.line, 1);
  }
}

TEST_F(FileInput, TheWholeTextOfACalculationFile) {
  const std::string text =
      "\xEF\xBB\xBFTalvo beregninger, version 1\r\n" + std::string(3 << 20, '#') + "\nslut\n";
  const WholeFile whole = ReadCalculationFileText(Write("opgaver.talvo", text));
  EXPECT_FALSE(whole.problem);
  EXPECT_EQ(whole.text, text);
  // An empty file is left to the reader, which says it is empty.
  const WholeFile empty = ReadCalculationFileText(Write("tom.talvo", ""));
  EXPECT_FALSE(empty.problem);
  EXPECT_EQ(empty.text, "");
}

TEST_F(FileInput, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
  const std::string path = Write("stor.talvo", "Talvo beregninger, version 1\n");
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kCalculationFileLimit + 1)), 0);
  const WholeFile whole = ReadCalculationFileText(path);
  ASSERT_TRUE(whole.problem);
  EXPECT_EQ(*whole.problem,
            "Filen er større end 256 MB, som er grænsen for en fil med beregninger");
  EXPECT_EQ(whole.line, 0);
}

TEST_F(FileInput, AReadingCanBeStopped) {
  const std::string path =
      Write("lang.talvo", "Talvo beregninger, version 1\n" + std::string(4 << 20, '#') + "\n");
  uint64_t seen = 0;
  const WholeFile whole = ReadCalculationFileText(path, [&](uint64_t done, uint64_t size) {
    EXPECT_GT(done, seen);
    EXPECT_EQ(size, (4u << 20) + 30);
    seen = done;
    return done < (2u << 20);
  });
  EXPECT_TRUE(whole.cancelled);
  EXPECT_FALSE(whole.problem);
  EXPECT_TRUE(whole.text.empty());
  EXPECT_GE(seen, 2u << 20);
}

}  // namespace
}  // namespace talvo::test
