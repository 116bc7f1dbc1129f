// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and reading a user's file without waiting on a pipe, reading a
// device without end or taking more than the limit.
#include "file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "calculation_file.h"

namespace talvo {
namespace {

// What a file of another kind than a regular file is, as a reason.
std::optional<std::string> KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return "Det er en mappe, ikke en fil";
  if (S_ISFIFO(mode)) return "Det er en navngivet kanal (FIFO), ikke en almindelig fil";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Det er en enhed, ikke en almindelig fil";
  if (S_ISSOCK(mode)) return "Det er en sokkel, ikke en almindelig fil";
  return "Det er ikke en almindelig fil";
}

// The pieces after it.
constexpr size_t kPiece = size_t{1} << 20;

}  // namespace

std::string CalculationFileTooLargeText() {
  return std::string("Filen er større end ") + kCalculationFileLimitText +
         ", som er grænsen for en fil med beregninger";
}

// The value must be errno as it stood right after the failed call, since a later call may change
// it.
std::string ReadFailureReason(int error) {
  switch (error) {
    case ENOENT:
      return "Filen findes ikke";
    case ENOTDIR:
      return "En del af stien er ikke en mappe";
    case EACCES:
    case EPERM:
      return "Adgang nægtet";
    case ELOOP:
      return "Symbolske link peger i ring";
    case EISDIR:
      return "Det er en mappe, ikke en fil";
    case ENAMETOOLONG:
      return "Navnet er for langt";
    case EIO:
      return "Fejl ved læsning fra enheden";
    case ENXIO:
    case ENODEV:
      return "Enheden findes ikke";
    case EMFILE:
    case ENFILE:
      return "For mange åbne filer";
    case ENOMEM:
      return "Der er ikke hukommelse nok";
    default:
      return "Fejl nummer " + std::to_string(error) + " fra systemet";
  }
}

InputFile::~InputFile() {
  // A refused Open can leave a descriptor behind, as when the path names a directory; it is closed
  // here. At -1 nothing was opened.
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string> InputFile::Open(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe that has no writer waits for one.
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) return ReadFailureReason(errno);
  struct stat st {};
  // Asks about the descriptor, not the path, so the kind and size belong to the very file that
  // Read will read, even if the path comes to name another.
  if (fstat(fd_, &st) != 0) return ReadFailureReason(errno);
  if (auto problem = KindProblem(st.st_mode)) return problem;
  const int flags = fcntl(fd_, F_GETFL);
  // The flag mattered only while opening. F_SETFL leaves close-on-exec in force, as that is not a
  // status flag.
  if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadFailureReason(errno);
  size_ = static_cast<uint64_t>(st.st_size);
  return std::nullopt;
}

std::optional<std::string> InputFile::Read(char* buffer, size_t size, size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) {
      got = static_cast<size_t>(n);
      return std::nullopt;
    }
    // A signal that came before any byte was read is no failure; the same read is tried again.
    if (errno != EINTR) return ReadFailureReason(errno);
  }
}

std::optional<std::string> InputFile::Rewind() {
  // lseek gives the new offset, so 0 means success.
  if (lseek(fd_, 0, SEEK_SET) != 0) return ReadFailureReason(errno);
  return std::nullopt;
}

WholeFile ReadCalculationFileText(
    const std::string& path, const std::function<bool(uint64_t done, uint64_t size)>& progress) {
  WholeFile whole;
  InputFile file;
  if (auto problem = file.Open(path)) {
    whole.problem = std::move(problem);
    return whole;
  }
  // Refused before a byte is read, which also keeps the reserve below within the limit.
  if (file.Size() > kCalculationFileLimit) {
    whole.problem = CalculationFileTooLargeText();
    return whole;
  }
  // The size is known for a regular file, though it may still grow, and
  // some (under /proc) tell 0; the text grows as it is read, to the limit.
  whole.text.reserve(static_cast<size_t>(file.Size()));
  bool startChecked = false;
  for (;;) {
    // With full reads a file of 10000 bytes comes as 4096, then 5904, then 0 for the end.
    const size_t piece = startChecked ? kPiece : kCalculationFileFirstPiece;
    const size_t before = whole.text.size();
    whole.text.resize(before + piece);
    size_t got = 0;
    auto problem = file.Read(whole.text.data() + before, piece, got);
    // After a failed read got is 0, so the text shrinks back to what earlier reads gave, without
    // the zero bytes that resize added.
    whole.text.resize(before + got);
    if (problem) {
      whole.problem = std::move(problem);
      whole.text.clear();
      return whole;
    }
    const bool atEnd = got == 0;
    // A read may give less than asked, so the check waits for a line break, 4096 bytes or the end,
    // whichever comes first.
    if (!startChecked && (atEnd || whole.text.size() >= kCalculationFileFirstPiece ||
                          whole.text.find('\n') != std::string::npos)) {
      startChecked = true;
      // An empty file skips the check and comes back as empty text without a problem.
      if (!whole.text.empty()) {
        if (auto start = FileStartProblem(whole.text)) {
          whole.problem = std::move(start->text);
          whole.line = 1;
          whole.text.clear();
          return whole;
        }
      }
    }
    if (atEnd) return whole;
    // Catches a file that grew or told too small a size. Exactly the limit passes, and the text is
    // never more than one piece beyond it.
    if (whole.text.size() > kCalculationFileLimit) {
      whole.problem = CalculationFileTooLargeText();
      whole.text.clear();
      return whole;
    }
    // The size is told as at least 1, so a caller can divide by it; the bytes read may still
    // exceed it.
    if (progress && !progress(whole.text.size(), std::max<uint64_t>(file.Size(), 1))) {
      whole.cancelled = true;
      whole.text.clear();
      return whole;
    }
  }
}

}  // namespace talvo
