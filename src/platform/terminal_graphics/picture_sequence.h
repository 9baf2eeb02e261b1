// The graphics screen as the bytes that draw it in the terminal, at the
// cursor: framebuffer, palette and form (size, colours) in, one image
// sequence out.
//
//   sixel    the picture as sixel data
//   kitty    the earlier picture deleted, then the PNG as image 1 (so each
//            new picture replaces the last instead of piling up)
//   iTerm2   the PNG as an inline image
//
// Under tmux the sequence goes inside its passthrough.
#pragma once

#include <array>
#include <string>

#include "platform/framebuffer.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/picture_form.h"
#include "platform/terminal_graphics/shown_picture.h"

inline constexpr int kittyImageId = 1;

// Empty for ImageKind::none, or if the PNG could not be made.
std::string pictureSequence(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette, PictureForm form,
                            ImageRoute route);

// What takes the picture away again: the kitty image deleted; nothing for
// the other kinds, whose pictures go with the screen they are on.
std::string pictureRemoval(ImageRoute route);
