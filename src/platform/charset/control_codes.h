// The control codes of the PC's character set that the program acts on: what
// the keyboard gives for its keys, what the teletype output obeys and what
// ends a text file's data.
#pragma once

#include <cstdint>

namespace control {

inline constexpr std::uint8_t ctrlA = 0x01;
inline constexpr std::uint8_t ctrlC = 0x03;
inline constexpr std::uint8_t ctrlD = 0x04;
inline constexpr std::uint8_t ctrlF = 0x06;
inline constexpr std::uint8_t bell = 0x07;
inline constexpr std::uint8_t backspace = 0x08;
inline constexpr std::uint8_t tab = 0x09;
inline constexpr std::uint8_t lineFeed = 0x0A;
inline constexpr std::uint8_t carriageReturn = 0x0D;
// The Enter key gives a carriage return.
inline constexpr std::uint8_t enter = carriageReturn;
inline constexpr std::uint8_t ctrlS = 0x13;
// Ctrl-Z marks the end of a text file's data.
inline constexpr std::uint8_t ctrlZ = 0x1A;
inline constexpr std::uint8_t escape = 0x1B;
inline constexpr std::uint8_t firstPrintable = 0x20;
inline constexpr std::uint8_t del = 0x7F;

}  // namespace control
