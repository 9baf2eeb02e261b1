/*
 * Builds complete escape strings and sends nothing itself; the public functions differ in keys and
 * payload, and apc frames them all.
 */
#include "platform/terminal_graphics/kitty_image.h"

#include <algorithm>

#include "platform/codecs/base64.h"

namespace {

// The protocol takes at most 4096 bytes of base64 per chunk.
constexpr std::size_t chunkSize = 4096;

std::string apc(const std::string& keys, std::string_view payload) {
  std::string out = "\x1b_G" + keys;
  // Without a payload the semicolon is left out too, as in the delete command.
  if (!payload.empty()) {
    out += ';';
    out += payload;
  }
  out += "\x1b\\";
  return out;
}

}  // namespace

std::string kittyImage(std::span<const std::uint8_t> png, int id) {
  const std::string data = base64Encoded(png);
  std::string out;
  std::size_t at = 0;
  // 10,000 base64 characters go out as 4096, 4096 and 1808, with m=1, m=1 and m=0. Testing at the
  // end lets empty data still give one closing chunk.
  do {
    const std::size_t length = std::min(chunkSize, data.size() - at);
    const bool last = at + length == data.size();
    std::string keys = at == 0 ? "a=T,f=100,i=" + std::to_string(id) + ",q=2,C=1," : "";
    keys += last ? "m=0" : "m=1";
    out += apc(keys, std::string_view(data).substr(at, length));
    at += length;
  } while (at < data.size());
  return out;
}

std::string kittyDeleteImage(int id) { return apc("a=d,d=I,i=" + std::to_string(id) + ",q=2", {}); }

std::string kittyQuery(int id) { return apc("a=q,i=" + std::to_string(id) + ",s=1,v=1,t=d,f=24", "AAAA"); }
