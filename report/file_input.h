// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file that a user names, such as a calculation file a student
// sent in: a regular file only, up to a limit, read in pieces so that a
// caller can show how far it is and stop, and every refusal with its reason
// in Danish. A pipe without a writer, a device that never ends and a file
// that keeps growing are refused or cut off instead of read without end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvo {

// The largest calculation file that is read: far beyond any exercise set
// (a million calculations take about 120 MB).
inline constexpr uint64_t kCalculationFileLimit = uint64_t{256} << 20;
inline constexpr const char* kCalculationFileLimitText = "256 MB";
// What is read of a calculation file before anything else, to see that its
// first line is Talvo's: that line is much shorter.
inline constexpr size_t kCalculationFileFirstPiece = 4096;

// Why a file beyond kCalculationFileLimit is not read.
std::string CalculationFileTooLargeText();

// The reason for a failed open or read, from its errno value, in Danish
// ("Filen findes ikke").
std::string ReadFailureReason(int error);

// An open regular file. Opening never waits: a named pipe without a writer
// is refused at once, as are directories, devices and sockets.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens the file at path; gives why it cannot be read, if it cannot.
  std::optional<std::string> Open(const std::string& path);

  // The size the file had when it was opened (0 for some that have
  // content, such as those under /proc).
  uint64_t Size() const { return size_; }

  // Reads up to `size` bytes into `buffer` from where the last read ended;
  // 0 at the end. Gives why not when the system refuses.
  std::optional<std::string> Read(char* buffer, size_t size, size_t& got);

  // Back to the start, to read the file again.
  std::optional<std::string> Rewind();

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// What reading a whole calculation file gave: its text, or why it cannot be
// a calculation file before its content is checked. `line` is 0 where the
// file as a whole cannot be read (missing, refused, not a regular file, too
// large) and 1 where its first line shows it is not a calculation file.
struct WholeFile {
  std::string text;
  std::optional<std::string> problem;
  int line = 0;
  bool cancelled = false;
};

// Reads a calculation file whole, up to kCalculationFileLimit. The first
// piece is checked before the rest is read, so a file that is not Talvo's
// is refused within its first line's bytes. `progress`, if given, is told
// the bytes read so far and the file's size, and stops the reading by
// answering false.
WholeFile ReadCalculationFileText(
    const std::string& path,
    const std::function<bool(uint64_t done, uint64_t size)>& progress = nullptr);

}  // namespace talvo
