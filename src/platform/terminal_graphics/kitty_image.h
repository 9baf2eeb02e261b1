// The kitty graphics protocol's sequences, each an APC string
// ESC _ G keys ; payload ESC \ :
//
//   a=T,f=100,i=ID,q=2,C=1,m=1;<base64 PNG, 4096 bytes>   transmit and show at
//       the cursor: PNG data, image id ID, no replies, the cursor not moved,
//       more chunks follow (m=1) or this is the last one (m=0); the chunks
//       after the first carry only m
//   a=d,d=I,i=ID,q=2                                       delete image ID and
//       every placement of it
//   a=q,i=ID,s=1,v=1,t=d,f=24;AAAA                         the query: a 1x1 RGB
//       image the terminal checks but does not keep; one that speaks the
//       protocol answers ESC _ G i=ID ; OK ESC \ (or an error text)
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The PNG shown at the cursor as image `id`.
std::string kittyImage(std::span<const std::uint8_t> png, int id);
std::string kittyDeleteImage(int id);
std::string kittyQuery(int id);
