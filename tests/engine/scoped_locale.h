// Switches the C and C++ locales for one test and back afterwards; a test whose locale the
// machine lacks skips itself with a message.
#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace ribnest {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previousC_(std::setlocale(LC_ALL, nullptr)) {
    if (std::setlocale(LC_ALL, name) == nullptr) return;
    try {
      std::locale::global(std::locale(name));
      active_ = true;
    } catch (const std::runtime_error&) {
      std::setlocale(LC_ALL, previousC_.c_str());
    }
  }
  ~ScopedLocale() {
    if (!active_) return;
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the machine has no such locale.
  explicit operator bool() const { return active_; }

 private:
  std::string previousC_;
  std::locale previousCpp_;
  bool active_ = false;
};

}  // namespace ribnest
