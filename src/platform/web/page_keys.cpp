/*
 * Maps one browser key event to a key, a break or nothing by testing cases in order, the first
 * match deciding. Ctrl combinations go by key position, then named keys are matched, and what is
 * left must convert to a single CP866 byte. No state is kept between events.
 */
#include "platform/web/page_keys.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

namespace {

KeyDown character(std::uint8_t code) { return {KeyDown::Action::key, {KeyKind::character, code}}; }

bool isKeyWithoutCharacter(std::string_view key) {
  static constexpr std::array<std::string_view, 10> named = {
      "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete"};
  for (const std::string_view name : named) {
    if (key == name) {
      return true;
    }
  }
  // F1 to F12.
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
    return false;
  }
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') {
      return false;
    }
    number = number * 10 + (digit - '0');
  }
  return number >= 1 && number <= 12;
}

// "KeyA" to "KeyZ": the letter's position, 0 to 25.
int letterPosition(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') {
    return -1;
  }
  return code[3] - 'A';
}

}  // namespace

KeyDown translatePageKey(const PageKeyEvent& event) {
  // AltGr can arrive as Ctrl with Alt, so that pair is left to type its character.
  const bool control = event.control && !event.alt;
  // Tested before the letters, or Ctrl-C would become character 3.
  if (control && (event.code == "KeyC" || event.code == "Pause")) {
    return {KeyDown::Action::breakKey, {}};
  }
  if (control) {
    const int letter = letterPosition(event.code);
    return letter < 0 ? KeyDown{} : character(static_cast<std::uint8_t>(letter + 1));
  }
  if (event.key == "Enter") {
    return character(control::enter);
  }
  if (event.key == "Backspace") {
    return character(control::backspace);
  }
  if (event.key == "Tab") {
    return character(control::tab);
  }
  if (event.key == "Escape") {
    return character(control::escape);
  }
  if (isKeyWithoutCharacter(event.key)) {
    return {KeyDown::Action::key, {KeyKind::noCharacter, 0}};
  }
  // A typed character is a key of one code point; its UTF-8 takes one byte
  // of CP866 or none.
  const std::string typed = decodeUtf8ToCp866(event.key);
  // Names such as "Shift" give more than one byte and end here. The cast matters where char is
  // signed: Cyrillic bytes from 80h up would compare as negative and be refused.
  if (typed.size() != 1 || static_cast<unsigned char>(typed[0]) < control::firstPrintable) {
    return {};
  }
  return character(static_cast<std::uint8_t>(typed[0]));
}
