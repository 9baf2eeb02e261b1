// Fuzz target: the terminal's key decoder, on arbitrary byte streams cut at
// arbitrary points.
//
// Input: byte 0, bit 0 chooses the source (0 terminal, 1 piped input);
// bytes 0 to 7 seed the choice of the cut points; the rest is the stream.
// After each byte a cut may come (the reader got no more bytes at once), and
// at some cuts the wait runs out: the reader calls expire() when the decoder
// awaits the rest of a sequence.
//
// What must hold:
//   - every key is a character key or a key without a character (code 0);
//     a character's code is one the decoder can give: never NUL, never LF
//     (Enter is CR), never Ctrl-C from a terminal;
//   - decoding byte by byte and decoding in other chunks, with the keys
//     taken at other moments and idle timeouts thrown in where nothing is
//     pending, gives the same keys, as long as the timeouts that matter
//     come at the same places;
//   - from a terminal every Ctrl-C byte is the break key, and only those;
//   - a plain model that knows no escape sequences gives exactly the keys
//     of piped input, and of terminal input up to its first Esc: valid UTF-8
//     of a character of the CP866 table becomes its byte (none for a glyph of
//     a control code), invalid UTF-8 nothing, other bytes their key; after
//     an Esc the character keys are still a subsequence of what the model
//     gives, so no half character or misdecoded byte ever comes out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "plain_key_model.h"
#include "platform/terminal/key_decoder.h"

namespace {

constexpr std::uint8_t ctrlC = 0x03;
constexpr std::uint8_t lineFeed = 0x0A;
constexpr std::uint8_t escape = 0x1B;
constexpr std::size_t headerSize = 8;

// splitmix64: the same cuts for the same input.
struct CutChooser {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
};

struct Cuts {
  std::vector<bool> timeout;  // the wait runs out after this byte
  std::vector<bool> chunkEnd;  // the second decoding takes its keys here
  std::vector<bool> idle;      // the second decoding sees a timeout here when nothing is pending
};

Cuts chooseCuts(std::uint64_t seed, std::size_t length) {
  CutChooser chooser{seed};
  Cuts cuts{std::vector<bool>(length), std::vector<bool>(length), std::vector<bool>(length)};
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint64_t r = chooser.next();
    cuts.timeout[i] = (r & 7u) == 0;
    cuts.chunkEnd[i] = cuts.timeout[i] || ((r >> 3) & 3u) == 0;
    cuts.idle[i] = ((r >> 5) & 3u) == 0;
  }
  return cuts;
}

void takeKeys(KeyDecoder& decoder, std::vector<Key>& keys) {
  while (const auto key = decoder.nextKey()) {
    keys.push_back(*key);
  }
}

void checkAlphabet(const Key& key, KeySource source) {
  if (key.kind == KeyKind::noCharacter) {
    FUZZ_CHECK(key.code == 0, "a key without a character has code " + std::to_string(key.code));
    return;
  }
  FUZZ_CHECK(key.kind == KeyKind::character, "a key of " + describe(key));
  FUZZ_CHECK(key.code != 0x00, "a character key " + describe(key));
  FUZZ_CHECK(source == KeySource::terminal || key.code != lineFeed, "a line feed as a key from a pipe");
  FUZZ_CHECK(source == KeySource::pipe || key.code != ctrlC, std::string("Ctrl-C as a key from a terminal"));
}

bool isSubsequence(const std::vector<Key>& part, const std::vector<Key>& whole) {
  std::size_t k = 0;
  for (const Key& key : whole) {
    if (k < part.size() && sameKey(part[k], key)) ++k;
  }
  return k == part.size();
}

std::vector<Key> characterKeys(const std::vector<Key>& keys) {
  std::vector<Key> characters;
  for (const Key& key : keys) {
    if (key.kind == KeyKind::character) characters.push_back(key);
  }
  return characters;
}

// Byte by byte, the keys taken after every byte; also how many keys had come
// before the first Esc was fed.
struct ByteByByte {
  std::vector<Key> keys;
  std::optional<std::size_t> keysBeforeEscape;
};

ByteByByte decodeByteByByte(const std::vector<std::uint8_t>& stream, KeySource source, const Cuts& cuts) {
  KeyDecoder decoder(source);
  ByteByByte decoded;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == escape && !decoded.keysBeforeEscape) decoded.keysBeforeEscape = decoded.keys.size();
    decoder.feed(stream[i]);
    takeKeys(decoder, decoded.keys);
    const bool breakExpected = source == KeySource::terminal && stream[i] == ctrlC;
    FUZZ_CHECK(decoder.takeBreak() == breakExpected, "break key after byte " + std::to_string(i));
    FUZZ_CHECK(source == KeySource::terminal || !decoder.awaitingSequence(),
               std::string("piped input awaits a sequence"));
    if (cuts.timeout[i] && decoder.awaitingSequence()) {
      decoder.expire();
      takeKeys(decoder, decoded.keys);
    }
  }
  decoder.expire();  // the stream has ended: nothing more comes
  takeKeys(decoder, decoded.keys);
  return decoded;
}

// In chunks, the keys taken at the ends of the chunks only, with idle
// timeouts where nothing is pending.
std::vector<Key> decodeInChunks(const std::vector<std::uint8_t>& stream, KeySource source, const Cuts& cuts) {
  KeyDecoder decoder(source);
  std::vector<Key> keys;
  bool breakInChunk = false;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    decoder.feed(stream[i]);
    breakInChunk = breakInChunk || (source == KeySource::terminal && stream[i] == ctrlC);
    if (cuts.chunkEnd[i]) {
      takeKeys(decoder, keys);
      FUZZ_CHECK(decoder.takeBreak() == breakInChunk, "break key in the chunk ending at " + std::to_string(i));
      breakInChunk = false;
    }
    if (cuts.timeout[i] && decoder.awaitingSequence()) {
      decoder.expire();
    } else if (cuts.idle[i] && !decoder.awaitingSequence()) {
      decoder.expire();
    }
  }
  decoder.expire();
  takeKeys(decoder, keys);
  return keys;
}

void checkAgainstPlainModel(const std::vector<std::uint8_t>& stream, KeySource source, const ByteByByte& decoded) {
  if (source == KeySource::pipe || !decoded.keysBeforeEscape) {
    const auto unlikePlain = firstDifference(decoded.keys, plainKeys(stream, source));
    FUZZ_CHECK(!unlikePlain, "not the plain keys: " + *unlikePlain);
    return;
  }
  const auto escapeAt = std::find(stream.begin(), stream.end(), escape);
  const std::vector<Key> keysBefore(decoded.keys.begin(),
                                    decoded.keys.begin() + static_cast<long>(*decoded.keysBeforeEscape));
  const auto unlikePlain = firstDifference(keysBefore, plainKeys({stream.begin(), escapeAt}, source));
  FUZZ_CHECK(!unlikePlain, "before the first Esc, not the plain keys: " + *unlikePlain);
  FUZZ_CHECK(isSubsequence(characterKeys(decoded.keys), characterKeys(plainKeys(stream, source))),
             std::string("a character key that the bytes do not hold"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < headerSize) {
    return 0;
  }
  const KeySource source = (data[0] & 1u) != 0 ? KeySource::pipe : KeySource::terminal;
  std::uint64_t seed = 0;
  for (std::size_t i = 0; i < headerSize; ++i) {
    seed = (seed << 8) | data[i];
  }
  const std::vector<std::uint8_t> stream(data + headerSize, data + size);
  const Cuts cuts = chooseCuts(seed, stream.size());

  const ByteByByte decoded = decodeByteByByte(stream, source, cuts);
  for (const Key& key : decoded.keys) {
    checkAlphabet(key, source);
  }
  const auto cutDifferently = firstDifference(decodeInChunks(stream, source, cuts), decoded.keys);
  FUZZ_CHECK(!cutDifferently, "cut differently, the stream gives other keys: " + *cutDifferently);
  checkAgainstPlainModel(stream, source, decoded);
  return 0;
}
