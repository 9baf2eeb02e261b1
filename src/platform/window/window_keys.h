// The window's keyboard events as keys of the stand-in PC.
//
// Typed characters come from text input events, so the desktop's keyboard
// layout applies (a Russian layout types Cyrillic letters), and become CP866
// bytes. Key-down events supply what text input leaves out: Enter, Backspace,
// Tab, Esc, Ctrl with a letter (the control codes 01h-1Ah, by key position,
// so they work in any layout), and the keys without a character code (arrows,
// function keys, Home, End, PgUp, PgDn, Insert, Delete). Ctrl-C and
// Ctrl-Break are the break key, as on the terminal.
#pragma once

#include <SDL_keyboard.h>

#include <string_view>
#include <vector>

#include "platform/keyboard.h"

KeyDown translateKeyDown(const SDL_Keysym& keysym);

// Characters without a CP866 byte are left out.
std::vector<Key> translateTextInput(std::string_view utf8);
