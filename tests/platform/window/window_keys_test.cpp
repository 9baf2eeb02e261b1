/*
 * Checks the two translations from SDL input to the program's keys, without a window or an event
 * queue. Key presses yield control codes, keys without a code, or the break key; typed characters
 * are left to text input, which arrives as UTF-8 and becomes CP866 bytes. Between them a typed
 * letter must count once, so its key press has to give no action.
 */
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

namespace {

using Action = KeyDown::Action;

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

}  // namespace

TEST(WindowKeyDown, GivesTheControlKeysTheKeysWithoutCodeAndTheBreakKey) {
  struct Case {
    const char* name;
    SDL_Keysym key;
    Action action;
    Key expected;
  };
  // A letter with Ctrl gives its place in the alphabet: A is 1, S is 19 (13h) and Z is 26 (1Ah).
  // Ctrl-C is the exception and becomes the break key. The Russian case pairs the scancode of S
  // with the symbol 044Bh, so only a lookup by scancode yields 13h.
  const Case cases[] = {
      {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), Action::key, {KeyKind::character, 0x0D}},
      {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Action::key, {KeyKind::character, 0x0D}},
      {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Action::key, {KeyKind::character, 0x08}},
      {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), Action::key, {KeyKind::character, 0x09}},
      {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Action::key, {KeyKind::character, 0x1B}},
      {"Ctrl-A", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), Action::key, {KeyKind::character, 0x01}},
      {"Ctrl-Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), Action::key, {KeyKind::character, 0x1A}},
      // In a Cyrillic layout the key of S types a letter; Ctrl goes by position.
      {"Ctrl-S in a Russian layout", keysym(SDL_SCANCODE_S, 0x044B, KMOD_LCTRL), Action::key,
       {KeyKind::character, 0x13}},
      {"Ctrl-C", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Action::breakKey, {}},
      {"Ctrl-Break", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), Action::breakKey, {}},
      {"left arrow", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), Action::key, {KeyKind::noCharacter, 0}},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), Action::key, {KeyKind::noCharacter, 0}},
      {"Delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), Action::key, {KeyKind::noCharacter, 0}},
      // Typed characters come as text input, not from key-down events.
      {"a letter", keysym(SDL_SCANCODE_A, SDLK_a), Action::none, {}},
      {"Shift-A", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), Action::none, {}},
      {"Ctrl-Alt-A (AltGr layouts)", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT), Action::none, {}},
      {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), Action::none, {}},
  };
  for (const Case& c : cases) {
    const KeyDown down = translateKeyDown(c.key);
    EXPECT_EQ(down.action, c.action) << c.name;
    // For a break or no action the table leaves the expected key empty, and the key returned is
    // not examined.
    if (c.action == Action::key) {
      EXPECT_EQ(down.key.kind, c.expected.kind) << c.name;
      EXPECT_EQ(down.key.code, c.expected.code) << c.name;
    }
  }
}

TEST(WindowTextInput, TurnsTypedCharactersIntoCp866KeysAndDropsTheOthers) {
  // Ж and ж are 86h and A6h in CP866, ё F1h; the euro sign has no byte.
  const std::vector<Key> keys = translateTextInput("1\xD0\x96\xD0\xB6\xE2\x82\xAC\xD1\x91-");
  // Comparing the whole list also catches a key that is missing, added or out of order.
  std::vector<std::uint8_t> codes;
  for (const Key key : keys) {
    EXPECT_EQ(key.kind, KeyKind::character);
    codes.push_back(key.code);
  }
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{'1', 0x86, 0xA6, 0xF1, '-'}));
}
