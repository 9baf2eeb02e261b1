#include "runtime/line_editor.h"

#include <algorithm>

#include "platform/charset/control_codes.h"

EditStep LineEditor::press(Key key) {
  if (key.kind != KeyKind::character) {
    return {};
  }
  switch (key.code) {
    case control::backspace:
    case control::ctrlS:
      return removeLast(1);
    case control::escape:
    case control::ctrlA:
      return removeLast(line_.size());
    case control::ctrlD:
      return appendRecalled(line_.size() + 1);
    case control::ctrlF:
      return appendRecalled(previous_.size());
    case control::enter:
      return accept();
    default:
      break;
  }
  if (key.code < control::firstPrintable) {
    return {};
  }
  return append(static_cast<char>(key.code));
}

EditStep LineEditor::append(char c) {
  if (line_.size() >= maxLineLength) {
    return {};
  }
  line_ += c;
  return {EditOutcome::edited, std::string(1, c), {}};
}

// Copies the previous line's characters from the current length of this line
// up to (not including) position upTo. The previous line kept to the length
// limit, so the copy does too.
EditStep LineEditor::appendRecalled(std::size_t upTo) {
  const std::size_t end = std::min(upTo, previous_.size());
  if (end <= line_.size()) {
    return {};
  }
  std::string recalled = previous_.substr(line_.size(), end - line_.size());
  line_ += recalled;
  return {EditOutcome::edited, std::move(recalled), {}};
}

// Each removed character is rubbed out on the screen: back, blank, back.
EditStep LineEditor::removeLast(std::size_t count) {
  count = std::min(count, line_.size());
  if (count == 0) {
    return {};
  }
  line_.resize(line_.size() - count);
  std::string echo;
  for (std::size_t i = 0; i < count; ++i) {
    echo += "\b \b";
  }
  return {EditOutcome::edited, std::move(echo), {}};
}

EditStep LineEditor::accept() {
  previous_ = line_;
  line_.clear();
  return {EditOutcome::accepted, "\r\n", previous_ + "\r\n"};
}
