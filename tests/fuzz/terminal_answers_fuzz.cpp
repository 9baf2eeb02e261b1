// Fuzz target: the terminal's answers as the key decoder reads them among
// typed keys, what they are taken to say, and the size of the picture
// chosen from them and the window.
//
// Input: bytes 0-7 the window when the terminal was asked, bytes 8-15 the
// window after a resize (rows, columns, pixel width, pixel height, 16 bits
// each, as TIOCGWINSZ gives them); byte 16 the image kind (bits 0-1) and
// whether answers are awaited (bit 2). Then segments to the end: a tag byte;
// an even tag is typed text (a length byte, then the text, in which an Esc
// becomes 'x'); an odd one is an answer of the shape (tag >> 1) & 7 - CSI
// ... t, CSI ... n, CSI ? ... c, CSI ? ... S, OSC ended by BEL, OSC, DCS or
// APC ended by ESC \ - whose body is a length byte's worth of bytes repeated
// a count byte's times (so that it can outgrow every bound), mapped to the
// bytes the shape may hold (NUL stays). A tag with bit 7 set has the replies
// taken after it.
//
// What must hold:
//   - the keys are exactly those of the typed text (a plain model that knows
//     no escape sequences): nothing of an answer is ever typed;
//   - while awaited, each answer within its bound (a CSI of 256 bytes, a
//     string of 4096) comes out whole (a CSI without its NULs), a few at
//     most until taken; a longer one, or any while not awaited, not at all;
//   - the picture, for the window then and after the resize, is 4:3, at
//     least 4x3, never larger than 4096x4096, no larger than the area the
//     window and answers give or the sixel limit (when those hold 4x3), the
//     screen once when no size is known; its colours 2 to 256; the note of a
//     reduced picture is there exactly when it is smaller than 640x480.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "plain_key_model.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal_graphics/picture_form.h"

namespace {

constexpr std::size_t headerSize = 17;
constexpr std::size_t longestCsi = 256;
constexpr std::size_t longestString = 4096;
constexpr std::size_t mostRepliesKept = 16;
constexpr std::uint8_t escape = 0x1B;

struct Stream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool ended() const { return at >= size; }
  std::uint8_t next() { return at < size ? data[at++] : 0; }
  int next16() { return next() | next() << 8; }
};

WindowSize windowFrom(Stream& in) {
  WindowSize window;
  window.rows = in.next16();
  window.columns = in.next16();
  window.pixelWidth = in.next16();
  window.pixelHeight = in.next16();
  return window;
}

struct Shape {
  const char* introducer;
  const char* terminator;  // for a CSI: its final byte
  bool csi;
};

constexpr Shape shapes[] = {
    {"\x1b[", "t", true},         {"\x1b[", "n", true},          {"\x1b[?", "c", true},
    {"\x1b[?", "S", true},        {"\x1b]", "\a", false},        {"\x1b]", "\x1b\\", false},
    {"\x1bP", "\x1b\\", false},   {"\x1b_", "\x1b\\", false},
};

// What the shape's body may hold: CSI parameters, or any byte but the
// controls that would end a string; NUL in either.
std::uint8_t bodyByte(std::uint8_t b, const Shape& shape) {
  if (b == 0) return 0;
  if (shape.csi) return static_cast<std::uint8_t>(0x30 + b % 16);
  return b < 0x20 ? static_cast<std::uint8_t>(b | 0x40) : b;
}

struct Answer {
  std::string bytes;               // as sent
  std::optional<std::string> kept;  // as the decoder keeps it, if within bound
};

Answer answerFrom(Stream& in, std::uint8_t tag) {
  const Shape& shape = shapes[(tag >> 1) & 7];
  const std::size_t length = in.next();
  std::string piece;
  for (std::size_t i = 0; i < length && !in.ended(); ++i) piece += static_cast<char>(bodyByte(in.next(), shape));
  const std::size_t repeats = std::max<std::size_t>(1, in.next());
  std::string body;
  for (std::size_t i = 0; i < repeats; ++i) body += piece;
  // A NUL is dropped from a CSI and kept in a string.
  std::string kept;
  for (const char c : body) {
    if (c != '\0' || !shape.csi) kept += c;
  }
  const std::string introducer = shape.introducer;
  Answer answer{introducer + body + shape.terminator, std::nullopt};
  // The introducer counts (a '?' is a parameter byte like the others).
  if (introducer.size() + kept.size() <= (shape.csi ? longestCsi : longestString)) {
    answer.kept = introducer + kept + shape.terminator;
  }
  return answer;
}

void checkForm(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers) {
  const PictureForm form = pictureFormFor(kind, window, answers);
  const PixelSize size = form.size;
  const std::string shown = std::to_string(size.width) + "x" + std::to_string(size.height);
  FUZZ_CHECK(size.width * 3 == size.height * 4 && size.width >= 4, "not 4:3: " + shown);
  FUZZ_CHECK(size.width <= largestPictureSide && size.height <= largestPictureSide, "too large: " + shown);
  FUZZ_CHECK(form.mostColours >= 2 && form.mostColours <= 256, "colours " + std::to_string(form.mostColours));
  const auto within = [&size](PixelSize limit) {
    return limit.width < 4 || limit.height < 3 || (size.width <= limit.width && size.height <= limit.height);
  };
  if (const auto area = textAreaOf(window, answers)) {
    FUZZ_CHECK(within(pictureAreaFor(kind, *area, window.rows)), "larger than the area: " + shown);
  } else if (kind != ImageKind::sixel || !answers.sixelGeometry) {
    FUZZ_CHECK(size == (PixelSize{640, 480}), "no size known, yet " + shown);
  }
  if (kind == ImageKind::sixel && answers.sixelGeometry) {
    FUZZ_CHECK(within(*answers.sixelGeometry), "larger than the sixel limit: " + shown);
  }
  const bool reduced = size.width < 640;
  FUZZ_CHECK(reducedPictureNote(kind, window, answers).empty() != reduced, "the reduced note for " + shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < headerSize) {
    return 0;
  }
  Stream in{data, size};
  const WindowSize then = windowFrom(in);
  const WindowSize now = windowFrom(in);
  const std::uint8_t flags = in.next();
  const ImageKind kind = (flags & 3) == 0 ? ImageKind::sixel : (flags & 3) == 1 ? ImageKind::kitty : ImageKind::iterm;
  const bool awaiting = (flags & 4) != 0;

  KeyDecoder decoder(KeySource::terminal);
  decoder.awaitReplies(awaiting);
  std::vector<Key> keys;
  std::vector<Key> expectedKeys;
  std::vector<std::uint8_t> typed;  // since the last answer
  std::vector<std::string> expectedReplies;
  std::size_t kept = 0;  // replies kept since they were last taken
  TerminalAnswers answers;
  const auto take = [&] {
    std::vector<std::string> replies;
    while (auto reply = decoder.nextReply()) replies.push_back(std::move(*reply));
    FUZZ_CHECK(replies == expectedReplies, std::to_string(replies.size()) + " replies, expected " +
                                               std::to_string(expectedReplies.size()));
    for (const std::string& reply : replies) takeReply(answers, reply);
    expectedReplies.clear();
    kept = 0;
  };
  const auto feed = [&](const std::string& bytes) {
    for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte));
    while (const auto key = decoder.nextKey()) keys.push_back(*key);
  };
  while (!in.ended()) {
    const std::uint8_t tag = in.next();
    if ((tag & 1) == 0) {
      std::string text;
      for (std::size_t length = in.next(); length > 0 && !in.ended(); --length) {
        const std::uint8_t byte = in.next();
        text += static_cast<char>(byte == escape ? 'x' : byte);
      }
      typed.insert(typed.end(), text.begin(), text.end());
      feed(text);
    } else {
      const std::vector<Key> typedKeys = plainKeys(typed, KeySource::terminal);
      expectedKeys.insert(expectedKeys.end(), typedKeys.begin(), typedKeys.end());
      typed.clear();
      const Answer answer = answerFrom(in, tag);
      if (awaiting && answer.kept && kept < mostRepliesKept) {
        expectedReplies.push_back(*answer.kept);
        ++kept;
      }
      feed(answer.bytes);
    }
    if ((tag & 0x80) != 0) take();
  }
  decoder.expire();
  while (const auto key = decoder.nextKey()) keys.push_back(*key);
  const std::vector<Key> typedKeys = plainKeys(typed, KeySource::terminal);
  expectedKeys.insert(expectedKeys.end(), typedKeys.begin(), typedKeys.end());
  take();
  const auto unlikeTyped = firstDifference(keys, expectedKeys);
  FUZZ_CHECK(!unlikeTyped, "not the typed keys: " + *unlikeTyped);

  checkForm(kind, then, answers);
  checkForm(kind, now, answersForWindow(answers, then, now));
  return 0;
}
