// A slow, plain model of the keys a byte stream gives, for the fuzz targets
// of the key decoder: it knows no escape sequences (an Esc is the character
// 1Bh here) and shares no code with the decoder it judges. Valid UTF-8 of a
// character of the CP866 table becomes its byte (none for a glyph of a
// control code), invalid UTF-8 nothing; NUL is a key without a character;
// from a terminal Ctrl-C is the break key (no key) and DEL Backspace; from
// a pipe CR, LF or CR LF is one Enter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"

std::vector<Key> plainKeys(const std::vector<std::uint8_t>& stream, KeySource source);

bool sameKey(const Key& a, const Key& b);
std::string describe(const Key& key);
// Empty when the two lists are the same; otherwise where they part.
std::optional<std::string> firstDifference(const std::vector<Key>& got, const std::vector<Key>& expected);
