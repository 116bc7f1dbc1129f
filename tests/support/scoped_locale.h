// SPDX-License-Identifier: GPL-3.0-or-later
// Switches the C library's locale for the length of a test and back, as Qt
// does for a program on a desktop whose language is set: the number
// conversions of the C library then follow that locale's decimal separator.
#pragma once

#include <clocale>
#include <string>

namespace talvo::test {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // Whether the locale exists on this machine (scripts/deps generates it).
  bool active() const { return active_; }
  // The decimal separator the C library now uses.
  static std::string DecimalPoint() { return std::localeconv()->decimal_point; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace talvo::test
