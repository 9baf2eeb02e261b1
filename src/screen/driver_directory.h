// The directory searched first for the graphics driver file: a known one,
// or one found only when the open needs it (finding the installed one asks
// the system where the program lies, which a run whose display is never
// detected need not pay for).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class DriverDirectory {
 public:
  DriverDirectory(std::string directory) : known_(std::move(directory)) {}
  DriverDirectory(const char* directory) : known_(directory) {}
  DriverDirectory(std::string_view directory) : known_(directory) {}
  explicit DriverDirectory(std::function<std::string()> find) : find_(std::move(find)) {}

  std::string path() const { return find_ ? find_() : known_; }

 private:
  std::string known_;
  std::function<std::string()> find_;
};
