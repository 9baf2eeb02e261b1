/*
 * Sorts each reply by its introducer and final byte, reads its numbers and records what they say
 * in the caller's TerminalAnswers. Replies may come in any order, since each changes only its own
 * fields. The yes-or-no answers, once true, stay true; a later size report replaces the earlier
 * one, even with no size when its numbers are not believable.
 */
#include "platform/terminal_graphics/terminal_answers.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// The numbers of a CSI sequence's parameters, "4;600;800" → 4, 600, 800; a
// parameter that is not a number (or too large for one) ends the list.
std::vector<std::int64_t> parameters(std::string_view text) {
  std::vector<std::int64_t> numbers;
  while (!text.empty()) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty parameter fails here too, so "4;;800" yields only 4. Callers therefore check the
    // count before they index.
    if (error != std::errc{}) {
      break;
    }
    numbers.push_back(value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (text.empty() || text.front() != ';') {
      break;
    }
    text.remove_prefix(1);
  }
  return numbers;
}

// The parameters between the introducer (ESC [ or ESC [ ?) and the final byte.
std::vector<std::int64_t> parametersOf(std::string_view reply, std::size_t introducerLength) {
  // The reply must hold the introducer and a final byte, or the length would wrap around. The
  // prefix and suffix tests in takeReply ensure it, as no introducer ends in one of the final
  // bytes tested.
  return parameters(reply.substr(introducerLength, reply.size() - introducerLength - 1));
}

// CSI 14 t and 16 t answer height first.
std::optional<PixelSize> sizeFrom(const std::vector<std::int64_t>& numbers) {
  // The first number is the report's kind, so 4, 600, 800 becomes 800 wide and 600 high.
  return numbers.size() >= 3 ? believableSize(numbers[2], numbers[1]) : std::nullopt;
}

void takeGraphicsAttribute(TerminalAnswers& answers, const std::vector<std::int64_t>& numbers) {
  constexpr std::int64_t colourRegisters = 1, sixelGeometry = 2, success = 0;
  // The numbers are item, status, then values. A failed status leaves the earlier answers as they
  // were.
  if (numbers.size() < 3 || numbers[1] != success) {
    return;
  }
  if (numbers[0] == colourRegisters && numbers[2] >= 2 && numbers[2] <= largestBelievableSide) {
    answers.colourRegisters = static_cast<int>(numbers[2]);
  } else if (numbers[0] == sixelGeometry && numbers.size() >= 4) {
    // Unlike the text area and cell reports, this one gives the width first.
    answers.sixelGeometry = believableSize(numbers[2], numbers[3]);
  }
}

}  // namespace

// The sides are checked as 64-bit numbers before they are narrowed, so a huge answer cannot turn
// into a plausible int.
std::optional<PixelSize> believableSize(std::int64_t width, std::int64_t height) {
  const auto believable = [](std::int64_t side) { return side >= 1 && side <= largestBelievableSide; };
  if (!believable(width) || !believable(height)) {
    return std::nullopt;
  }
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

bool isDeviceAttributesReply(std::string_view reply) {
  return reply.starts_with("\x1b[?") && reply.ends_with('c');
}

// The number is not looked at: ready or not, the terminal has answered.
bool isDeviceStatusReply(std::string_view reply) {
  return reply.starts_with("\x1b[") && reply.ends_with('n');
}

void takeReply(TerminalAnswers& answers, std::string_view reply) {
  if (isDeviceAttributesReply(reply)) {
    answers.deviceAttributes = true;
    for (const std::int64_t attribute : parametersOf(reply, 3)) {
      answers.sixel = answers.sixel || attribute == 4;
    }
  } else if (isDeviceStatusReply(reply)) {
    answers.deviceStatus = true;
  } else if (reply.starts_with("\x1b[?") && reply.ends_with('S')) {
    takeGraphicsAttribute(answers, parametersOf(reply, 3));
  } else if (reply.starts_with("\x1b[") && reply.ends_with('t')) {
    const std::vector<std::int64_t> numbers = parametersOf(reply, 2);
    if (!numbers.empty() && numbers[0] == 4) {
      answers.textArea = sizeFrom(numbers);
    } else if (!numbers.empty() && numbers[0] == 6) {
      answers.cell = sizeFrom(numbers);
    }
  } else if (reply.starts_with("\x1b_G")) {
    // The semicolon belongs to the search, so an answer for id 310 is not taken for 31. OK must
    // follow at once; an error text there does not count.
    const std::string ours = "i=" + std::to_string(kittyQueryId) + ";";
    const std::size_t at = reply.find(ours);
    answers.kittyGraphics = answers.kittyGraphics || (at != std::string_view::npos &&
                                                      reply.substr(at + ours.size()).starts_with("OK"));
  }
}
