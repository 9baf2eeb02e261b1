// Where a picture differs from the one shown before it, so that a window
// sends the window system only that part: the text mode's blink changes one
// cell, the cursor's, and a typed key one or two.
#pragma once

#include "platform/indexed_picture.h"
#include "platform/window/enlarged_picture.h"

// The smallest area outside of which the two pictures are the same; empty
// where they are the same, the whole of `after` where their sizes or
// palettes differ.
PictureArea differingArea(const IndexedPicture& before, const IndexedPicture& after);
