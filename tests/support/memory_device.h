// A text device over bytes in memory, handing them out in chunks of a chosen
// size, so tests can see how readers behave across buffer refills.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/text_handle.h"

class MemoryDevice final : public TextDevice {
 public:
  explicit MemoryDevice(std::string input = {}, std::size_t chunk = 128) : input_(std::move(input)), chunk_(chunk) {}

  std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override {
    ++reads;
    count = std::min({buffer.size(), chunk_, input_.size() - offset_});
    std::copy_n(input_.begin() + static_cast<std::ptrdiff_t>(offset_), count, buffer.begin());
    offset_ += count;
    return readFailure;
  }
  std::uint16_t write(std::span<const std::uint8_t> bytes) override {
    written.append(bytes.begin(), bytes.end());
    writes.emplace_back(bytes.begin(), bytes.end());
    return writeFailure;
  }
  std::uint16_t close() override { return 0; }

  std::string written;              // all bytes written
  std::vector<std::string> writes;  // one entry per write call
  int reads = 0;
  std::uint16_t readFailure = 0;
  std::uint16_t writeFailure = 0;

 private:
  std::string input_;
  std::size_t chunk_;
  std::size_t offset_ = 0;
};
