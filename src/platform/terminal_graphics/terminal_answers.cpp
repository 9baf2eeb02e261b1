/*
 * Sorts each reply by its opening and closing characters and records what it says in
 * TerminalAnswers. The two CSI forms share parameters() for their numbers, while the kitty answer
 * is searched as text. A reply of no known form changes nothing.
 */
#include "platform/terminal_graphics/terminal_answers.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// The numbers of a CSI sequence's parameters, "4;600;800" → 4, 600, 800; a
// parameter that is not a number ends the list.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty parameter stops the list too: "4;;800" gives only 4.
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

// The reply has the height before the width, so 4, 600, 800 becomes 800 wide and 600 high. Missing
// or non-positive sizes give no size at all.
std::optional<PixelSize> sizeFrom(const std::vector<int>& numbers) {
  if (numbers.size() < 3 || numbers[1] <= 0 || numbers[2] <= 0) {
    return std::nullopt;
  }
  return PixelSize{numbers[2], numbers[1]};
}

}  // namespace

bool isDeviceAttributesReply(std::string_view reply) {
  return reply.starts_with("\x1b[?") && reply.ends_with('c');
}

void takeReply(TerminalAnswers& answers, std::string_view reply) {
  if (isDeviceAttributesReply(reply)) {
    answers.deviceAttributes = true;
    // The substring leaves out the three opening characters and the final c, four in all.
    for (const int attribute : parameters(reply.substr(3, reply.size() - 4))) {
      answers.sixel = answers.sixel || attribute == 4;
    }
  } else if (reply.starts_with("\x1b[") && reply.ends_with('t')) {
    const std::vector<int> numbers = parameters(reply.substr(2, reply.size() - 3));
    if (!numbers.empty() && numbers[0] == 4) {
      answers.textArea = sizeFrom(numbers);
    } else if (!numbers.empty() && numbers[0] == 6) {
      answers.cell = sizeFrom(numbers);
    }
  } else if (reply.starts_with("\x1b_G")) {
    // The semicolon belongs to the search, so that id 310 is not taken for 31.
    const std::string ours = "i=" + std::to_string(kittyQueryId) + ";";
    const std::size_t at = reply.find(ours);
    // Once true it stays true, whatever later kitty replies say.
    answers.kittyGraphics = answers.kittyGraphics || (at != std::string_view::npos &&
                                                      reply.substr(at + ours.size()).starts_with("OK"));
  }
}
