// Base64 (the standard alphabet, with '=' padding), the form in which the
// kitty and iTerm2 image sequences carry their PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>

std::string base64Encoded(std::span<const std::uint8_t> bytes);
