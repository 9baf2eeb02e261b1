/*
 * Formats the table's header and one row per file. Each value passes through escaped, so the only
 * raw tabs and line feeds in a row are its separators and its end.
 */
#include "app/solve/result_table.h"

#include <string_view>

namespace {

constexpr std::string_view header =
    "file\tequation1\tequation2\tequation3\tJ1\tJ2\tJ3\tJ1_precise\tJ2_precise\tJ3_precise\terror\texplanation\n";

std::string escaped(std::string_view value) {
  std::string text;
  for (const char c : value) {
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\t': text += "\\t"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      default: text += c;
    }
  }
  return text;
}

}  // namespace

std::string resultTableHeader() { return std::string(header); }

std::string resultTableRow(const SolvedFile& result) {
  std::string row = escaped(result.file);
  const auto add = [&row](std::string_view value) {
    row += '\t';
    row += escaped(value);
  };
  // Three fields even when there are no equations: a row needs 1 + 3 + 3 + 3 + 1 + 1 = 12 fields
  // to match the header.
  for (std::size_t i = 0; i < 3; ++i) {
    add(i < result.equations.size() ? result.equations[i] : "");
  }
  // For a file that stopped, the arrays still hold three empty strings, which keep the later
  // columns in place.
  for (const std::string& value : result.currents) {
    add(value);
  }
  for (const std::string& value : result.preciseCurrents) {
    add(value);
  }
  add(result.solved ? "" : std::to_string(result.errorCode));
  add(result.explanation);
  row += '\n';
  return row;
}
