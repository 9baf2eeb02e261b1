// Names of parameterised tests taken from the case's `what`, its letters and
// digits kept and everything else turned into underscores, as test names
// must be.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Case>
std::string nameFromWhat(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char c : std::string(info.param.what)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}
