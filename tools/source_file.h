// The files of a build tool: a readable source's whole text, a parse of it
// whose faults name the file as well as the line, and an output written whole.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "driver_sources.h"

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename Parse>
auto parseFile(const std::string& path, Parse parse) {
  try {
    return parse(readWholeFile(path));
  } catch (const SourceError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

inline void writeWholeFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
}
