// A picture as a sixel image: one device control string that the terminal
// draws at the cursor, six pixel rows (a band) at a time.
//
//   ESC P 0 ; 1 q          sixel data follows; pixels not painted stay as they are
//   " 1 ; 1 ; W ; H        raster attributes: square pixels, W x H
//   # n ; 2 ; r ; g ; b    colour register n in RGB percentages
//   # n                    paint in register n from here on
//   ? to ~                 one column of six pixels, bit 0 the top one
//   ! count c              the column c repeated count times
//   $                      back to the start of the band (next colour)
//   -                      on to the next band
//   ESC \                  end of the image
//
// Each colour of the picture gets the register of its index; sixel colours are
// whole percents, so a channel comes back within 255/200 of its value.
#pragma once

#include <string>

#include "platform/terminal_graphics/shown_picture.h"

std::string encodeSixel(const ShownPicture& picture);
