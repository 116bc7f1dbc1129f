// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes through a temporary file in the target's folder: a
// rename within one folder is atomic, so a reader sees the old file or the
// new one, never a part.
#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace talvo {
namespace {

// Writes all of data to the descriptor; errno tells why when it cannot.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A pipe or a device takes the text as it comes; there is nothing to keep.
std::optional<std::string> WriteDirectly(const std::string& path, std::string_view data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return WriteFailureReason(errno);
  const bool written = WriteAll(fd, data);
  const int error = errno;
  if (close(fd) != 0 && written) return WriteFailureReason(errno);
  if (!written) return WriteFailureReason(error);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view data) {
  std::string target = path;
  struct stat old {};
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(path, data);
  if (exists) {
    // Through a symbolic link the file it names is replaced, not the link.
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }

  std::vector<char> temporary(target.begin(), target.end());
  for (const char c : std::string(".XXXXXX")) temporary.push_back(c);
  temporary.push_back('\0');
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return WriteFailureReason(errno);  // the folder's trouble: missing, refused
  // The permissions an old file had, or those a new file gets.
  mode_t mode = old.st_mode & 07777;
  if (!exists) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, data) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.data(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.data());
    return WriteFailureReason(error);
  }
  return std::nullopt;
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOSPC:
      return "Ingen ledig plads på enheden";
    case EDQUOT:
      return "Diskkvoten er brugt op";
    case EACCES:
    case EPERM:
      return "Adgang nægtet";
    case EROFS:
      return "Filsystemet er skrivebeskyttet";
    case ENOENT:
    case ENOTDIR:
      return "Mappen findes ikke";
    case EISDIR:
      return "Der er en mappe med det navn";
    case EFBIG:
      return "Filen bliver for stor";
    case ENAMETOOLONG:
      return "Navnet er for langt";
    case EBADF:
      return "Ikke åben for skrivning";
    case EIO:
      return "Fejl ved skrivning på enheden";
    default:
      return "Fejl nummer " + std::to_string(error) + " fra systemet";
  }
}

}  // namespace talvo
