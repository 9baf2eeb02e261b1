// The PC's colours on a terminal: the SGR sequence of an attribute, and the
// colours the text screen last sent, so that they can be sent again when the
// process is continued after a stop (the stop gave the shell the terminal's
// own colours back). The terminal session that handles the continue does not
// hold the screen, and may run on another thread than the one that writes,
// so the last colours are kept here, published atomically.
#pragma once

#include <cstdint>
#include <string>

// The SGR sequence for the colours of an attribute.
std::string sgrForAttribute(std::uint8_t attribute);

// The screen on fd has just sent the colours of `attribute`.
void noteShownColours(int fd, std::uint8_t attribute);
// The screen is gone: nothing to send again.
void forgetShownColours();
// Sends the last noted colours again, if there are any.
void resendShownColours();
