// SourceLocation: where a call stands in the source (file, line), taken as a
// default argument so that a failing statement can be named by its caller's
// line. It is SourceLocation wherever the C++ library has it; where it
// does not (clang 14 with GNU's C++ library 12, which needs a builtin that
// compiler lacks, and emscripten's older C++ library), the same few members
// are built from the builtins every compiler of ours has. There current() is
// constexpr, not consteval: clang 14 refuses a consteval call as a default
// argument.
#pragma once

#if __has_include(<source_location>)
#include <source_location>
#endif

#if defined(__cpp_lib_source_location)

using SourceLocation = std::source_location;

#else

#include <cstdint>

class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          std::uint_least32_t line = __builtin_LINE(),
                                          std::uint_least32_t column = __builtin_COLUMN()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.function_ = function;
    where.line_ = line;
    where.column_ = column;
    return where;
  }

  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return column_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
  std::uint_least32_t column_ = 0;
};

#endif
