// A test fixture that runs each test inside a scratch directory of its own,
// for files such as Coef.txt that the program opens by a relative name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/scratch_directory.h"

// Each test runs with a fresh scratch directory as the current one.
class InScratchDirectory : public testing::Test {
 protected:
  void writeFile(const std::string& name, std::string_view bytes) const { scratch_.write(name, bytes); }
  const std::filesystem::path& directory() const { return scratch_.path(); }

 private:
  ScratchDirectory scratch_;
  CurrentDirectoryChange change_{scratch_.path()};
};
