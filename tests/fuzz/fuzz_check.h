// The fuzz targets' assertion: when what must hold does not, the target
// prints the condition, where it stands and what was seen, and aborts, which
// libFuzzer reports as a crash and saves the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void fuzzCheckFailed(const char* condition, const char* file, int line,
                                         const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::abort();
}

// detail is an expression giving a std::string; it is evaluated only on a
// failure, so it may be costly.
#define FUZZ_CHECK(condition, detail)                               \
  do {                                                              \
    if (!(condition)) {                                             \
      fuzzCheckFailed(#condition, __FILE__, __LINE__, (detail));    \
    }                                                               \
  } while (false)
