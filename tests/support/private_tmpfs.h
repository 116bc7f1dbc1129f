// SPDX-License-Identifier: GPL-3.0-or-later
// A small file system of a test's own, to fill or make read-only: a full
// disk and a write-protected stick, for real.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace talvo::test {

// A file system of the test's own, mounted in a mount namespace that only
// this test's process and the programs it starts see, so nothing stays
// mounted however the test ends. Root may make one; a user needs user
// namespaces.
class PrivateTmpfs {
 public:
  // An empty text once it is mounted, or why it cannot be here.
  std::string Mount(const char* options) {
    if (const std::string why = EnterMountNamespace(); !why.empty()) return why;
    char name[] = "/tmp/talvo-tmpfs-XXXXXX";
    path_ = mkdtemp(name);
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options) != 0) {
      return std::string("mount tmpfs: ") + strerror(errno);
    }
    mounted_ = true;
    return {};
  }
  std::string MakeReadOnly() {
    if (mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return std::string("remount read-only: ") + strerror(errno);
    }
    return {};
  }
  ~PrivateTmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) rmdir(path_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  static std::string EnterMountNamespace() {
    static const std::string why = [] {
      const uid_t uid = geteuid();
      const gid_t gid = getegid();
      if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + strerror(errno);
      } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
          return std::string("no user namespaces: ") + strerror(errno);
        }
        // The user stays the owner of the files; the namespace's root is
        // this user.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
      }
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("private mounts: ") + strerror(errno);
      }
      return std::string();
    }();
    return why;
  }

  std::string path_;
  bool mounted_ = false;
};

}  // namespace talvo::test
