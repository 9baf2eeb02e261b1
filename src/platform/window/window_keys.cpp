/*
 * Splits the keyboard between two kinds of SDL event so that no key is typed twice. Key-down
 * events give control codes and keys without a character; for the rest translateKeyDown() returns
 * a default KeyDown and leaves the character to translateTextInput().
 */
#include "platform/window/window_keys.h"

#include <cstdint>

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

namespace {

KeyDown character(std::uint8_t code) { return {KeyDown::Action::key, {KeyKind::character, code}}; }
KeyDown withoutCharacter() { return {KeyDown::Action::key, {KeyKind::noCharacter, 0}}; }

bool isKeyWithoutCharacter(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP: case SDLK_DOWN: case SDLK_LEFT: case SDLK_RIGHT:
    case SDLK_HOME: case SDLK_END: case SDLK_PAGEUP: case SDLK_PAGEDOWN:
    case SDLK_INSERT: case SDLK_DELETE:
      return true;
    default:
      return (code >= SDLK_F1 && code <= SDLK_F12);
  }
}

}  // namespace

KeyDown translateKeyDown(const SDL_Keysym& keysym) {
  // Ctrl together with Alt does not count as control, since some systems report AltGr that way.
  const bool control = (keysym.mod & KMOD_CTRL) != 0 && (keysym.mod & KMOD_ALT) == 0;
  // Must come before the letter range below, where C would become plain code 3.
  if (control && (keysym.scancode == SDL_SCANCODE_C || keysym.sym == SDLK_PAUSE)) {
    return {KeyDown::Action::breakKey, {}};
  }
  if (control && keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    // SDL numbers the letter scancodes in a row from A, so Ctrl-D gives 3 + 1 = 4.
    return character(static_cast<std::uint8_t>(keysym.scancode - SDL_SCANCODE_A + 1));
  }
  switch (keysym.sym) {
    case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER:
      return character(control::enter);
    case SDLK_BACKSPACE:
      return character(control::backspace);
    case SDLK_TAB:
      return character(control::tab);
    case SDLK_ESCAPE:
      return character(control::escape);
    default:
      break;
  }
  if (isKeyWithoutCharacter(keysym.sym)) {
    return withoutCharacter();
  }
  return {};
}

std::vector<Key> translateTextInput(std::string_view utf8) {
  std::vector<Key> keys;
  for (const char byte : decodeUtf8ToCp866(utf8)) {
    // Where char is signed, byte 80h reads as -128; the cast makes it 128.
    keys.push_back({KeyKind::character, static_cast<std::uint8_t>(byte)});
  }
  return keys;
}
