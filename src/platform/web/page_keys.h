// The web page's key-down events as keys of the stand-in PC.
//
// An event is given by its `key` (the character the page's keyboard layout
// types, or a key name such as "Enter"), its `code` (the key's position, such
// as "KeyA") and whether Ctrl and Alt are held. A typed character becomes its
// CP866 byte, so a Russian layout types Cyrillic letters. Enter, Backspace,
// Tab and Esc are their control codes; Ctrl with a letter is the control code
// 01h-1Ah of the letter's position, so it works in any layout; arrows,
// function keys, Home, End, PgUp, PgDn, Insert and Delete are keys without a
// character code. Ctrl-C and Ctrl-Break are the break key. Everything else
// (modifiers alone, characters CP866 lacks) is no key at all.
#pragma once

#include <string_view>

#include "platform/keyboard.h"

struct PageKeyEvent {
  std::string_view key;
  std::string_view code;
  bool control = false;
  bool alt = false;
};

KeyDown translatePageKey(const PageKeyEvent& event);
