/*
 * Reduces a source position to two 16-bit numbers, hashing the base name alone so that the
 * directory part of the path does not matter.
 */
#include "runtime/code_location.h"

#include <string_view>

#include "runtime/source_location.h"

namespace {

// FNV-1a folded to 16 bits: cheap, and stable for a given file name.
std::uint16_t hashOfName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash = (hash ^ c) * 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

std::string_view baseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

CodeLocation codeLocationOf(const std::source_location& where) {
  return {hashOfName(baseName(where.file_name())), static_cast<std::uint16_t>(where.line())};
}
