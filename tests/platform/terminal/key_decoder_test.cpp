/*
 * Feeds bytes to a KeyDecoder and checks the keys, breaks and terminal replies that come out. Most
 * tests are tables: decode() plays a case read by read into a new decoder and empties it after
 * each read, and expectDecodes() compares the totals. An entry equal to timeout calls expire()
 * instead of waiting, so nothing here depends on the clock. The same bytes can mean different
 * things from a terminal and from a pipe, so each table names its source. The last two tests drive
 * a decoder directly, for reset() and for a long random run.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Marks the place in an input where no byte came within the Esc timeout.
const std::string timeout = "<timeout>";

Key ch(std::uint8_t code) { return {KeyKind::character, code}; }
const Key none{KeyKind::noCharacter, 0};

// Turns keys into text so that a failed comparison shows both lists in full, such as "31 none 0D
// ". The code is passed for "none " as well; printf formatting ignores an argument the format does
// not use.
std::string describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    char item[16];
    std::snprintf(item, sizeof item, key.kind == KeyKind::character ? "%02X " : "none ", key.code);
    text += item;
  }
  return text;
}

// What a whole case gave, added up over its reads; breaks counts the reads after which a break was
// pending, not the Ctrl-C bytes.
struct Decoded {
  std::vector<Key> keys;
  int breaks = 0;
  std::vector<std::string> replies;
};

Decoded decode(KeySource source, const std::vector<std::string>& reads) {
  KeyDecoder decoder(source);
  Decoded out;
  for (const std::string& read : reads) {
    if (read == timeout) {
      decoder.expire();
    } else {
      for (const char byte : read) {
        decoder.feed(static_cast<std::uint8_t>(byte));
      }
    }
    // Asked once per read, so two Ctrl-C in one read would add 1 only.
    out.breaks += decoder.takeBreak() ? 1 : 0;
    while (const auto key = decoder.nextKey()) {
      out.keys.push_back(*key);
    }
    while (auto reply = decoder.nextReply()) {
      out.replies.push_back(*reply);
    }
  }
  return out;
}

// breaks and replies have defaults, so a row names them only where it expects some.
struct DecoderCase {
  const char* name;
  std::vector<std::string> reads;  // one entry per read() from the terminal
  std::vector<Key> keys;
  int breaks = 0;
  std::vector<std::string> replies = {};
};

// Uses EXPECT and not ASSERT, so one failing row does not hide those after it; the row's name goes
// into the message.
void expectDecodes(KeySource source, const std::vector<DecoderCase>& cases) {
  for (const auto& c : cases) {
    const Decoded decoded = decode(source, c.reads);
    EXPECT_EQ(describe(decoded.keys), describe(c.keys)) << c.name;
    EXPECT_EQ(decoded.breaks, c.breaks) << c.name;
    EXPECT_EQ(decoded.replies, c.replies) << c.name;
  }
}

// Codes are CP866: D0 90 is U+0410, which is 80h there. Some inputs are split into two literals,
// as in "a\x03" "b", because a hex escape takes in every hex digit that follows and "\x03b" would
// be a single character.
TEST(KeyDecoder, TerminalBytesBecomeKeys) {
  expectDecodes(KeySource::terminal, {
      {"digits and Enter", {"12\r"}, {ch('1'), ch('2'), ch(0x0D)}},
      {"line feed (Ctrl-J) is a control code, not Enter", {"1\n"}, {ch('1'), ch(0x0A)}},
      {"DEL is Backspace", {"\x7f"}, {ch(0x08)}},
      {"Backspace stays", {"\x08"}, {ch(0x08)}},
      {"control keys stay control codes", {"\x01\x04\x06\x13\x1a\t"},
       {ch(0x01), ch(0x04), ch(0x06), ch(0x13), ch(0x1A), ch(0x09)}},
      {"NUL is a key without a character", {std::string(1, '\0')}, {none}},
      {"Cyrillic capital A", {"\xd0\x90"}, {ch(0x80)}},
      {"Cyrillic small er and yo", {"\xd1\x80\xd1\x91"}, {ch(0xE0), ch(0xF1)}},
      {"numero sign", {"\xe2\x84\x96"}, {ch(0xFC)}},
      {"UTF-8 split across reads", {"\xd0", "\x9f", "\xe2\x84", "\x96"}, {ch(0x8F), ch(0xFC)}},
      {"code point without a CP866 byte is ignored", {"a\xe2\x82\xac" "b"}, {ch('a'), ch('b')}},
      {"glyph of a control code does not type it", {"\xe2\x98\xba"}, {}},
      {"house glyph types 7Fh", {"\xe2\x8c\x82"}, {ch(0x7F)}},
      {"invalid UTF-8 is dropped", {"\xff\x80\xc0\xaf" "z"}, {ch('z')}},
      {"UTF-8 cut short by ASCII", {"\xd0" "z"}, {ch('z')}},
      {"Ctrl-C is the break key, not a key", {"a\x03" "b"}, {ch('a'), ch('b')}, 1},
  });
}

// A sequence is one key however long it is. A control byte inside it ends it and still counts
// itself: Esc [ 1 CR gives a key without a character and then Enter.
TEST(KeyDecoder, EscapeSequencesAreKeysWithoutACharacter) {
  expectDecodes(KeySource::terminal, {
      {"arrow up", {"\x1b[A"}, {none}},
      {"arrows split across reads", {"\x1b", "[", "B\x1b[C"}, {none, none}},
      {"modified arrow", {"\x1b[1;5D"}, {none}},
      {"Delete and F12", {"\x1b[3~\x1b[24~"}, {none, none}},
      {"SS3 F1", {"\x1bOP"}, {none}},
      {"Linux console F1", {"\x1b[[A"}, {none}},
      {"Alt-x", {"\x1bx"}, {none}},
      {"Alt-Backspace", {"\x1b\x7f"}, {none}},
      {"Alt with a Cyrillic letter", {"\x1b\xd0\x90"}, {none}},
      {"sequence then text", {"\x1b[A12"}, {none, ch('1'), ch('2')}},
      {"sequence cut short by a control byte", {"\x1b[1\r"}, {none, ch(0x0D)}},
      {"Ctrl-C inside a sequence still breaks", {"\x1b[\x03"}, {none}, 1},
  });
}

// A lone Esc could be the start of a sequence, so without a timeout or a further byte that settles
// it no key comes out. Once Esc [ has timed out it is one key without a character, and a later A
// is a plain letter, not the end of an arrow key.
TEST(KeyDecoder, LoneEscIsTheEscKeyOnlyAfterTheTimeout) {
  expectDecodes(KeySource::terminal, {
      {"Esc, then nothing in time", {"\x1b", timeout}, {ch(0x1B)}},
      {"Esc, timeout, then a letter", {"\x1b", timeout, "x"}, {ch(0x1B), ch('x')}},
      {"Esc waits for the timeout", {"\x1b"}, {}},
      {"Esc and Enter typed together", {"\x1b\r"}, {ch(0x1B), ch(0x0D)}},
      {"Esc twice, then nothing", {"\x1b\x1b", timeout}, {ch(0x1B), ch(0x1B)}},
      {"Esc [ cut off by the timeout", {"\x1b[", timeout, "A"}, {none, ch('A')}},
      {"Esc O cut off by the timeout", {"\x1bO", timeout}, {none}},
      {"timeout with nothing pending", {timeout, "a"}, {ch('a')}},
  });
}

// What the terminal answers when asked about pictures is kept apart, whole;
// keys typed around it, and among its parts when they come split, stay keys.
TEST(KeyDecoder, TerminalAnswersAreRepliesNotKeys) {
  // Replies are compared byte for byte, introducer and terminator included. A string that never
  // ends must give back what it held: Esc _ a b and a timeout become the Alt key, a and b, so
  // typed keys are not lost to a reply that never was.
  const std::string attributes = "\x1b[?62;4;22c";
  const std::string kittyOk = "\x1b_Gi=31;OK\x1b\\";
  expectDecodes(KeySource::terminal, {
      {"device attributes", {attributes}, {}, 0, {attributes}},
      {"text area and cell size", {"\x1b[4;600;800t\x1b[6;16;8t"}, {}, 0, {"\x1b[4;600;800t", "\x1b[6;16;8t"}},
      {"kitty answer, then attributes", {kittyOk + attributes}, {}, 0, {kittyOk, attributes}},
      {"keys before, between and after", {"a" + kittyOk + "b", attributes + "\r"}, {ch('a'), ch('b'), ch(0x0D)}, 0,
       {kittyOk, attributes}},
      {"answer split across reads", {"\x1b_Gi=31", ";OK\x1b", "\\"}, {}, 0, {kittyOk}},
      {"OSC ended by BEL", {"\x1b]11;rgb:0000/0000/0000\a"}, {}, 0, {"\x1b]11;rgb:0000/0000/0000\a"}},
      {"CSI c without '?' is a key", {"\x1b[c"}, {none}},
      {"Alt-_ typed, then keys after the timeout", {"\x1b_ab", timeout, "c"}, {none, ch('a'), ch('b'), ch('c')}},
      {"Alt-] and Esc typed", {"\x1b]x\x1b", timeout}, {none, ch('x'), ch(0x1B)}},
      {"string cut by Esc and a key", {"\x1b_x\x1b[A"}, {none, ch('x'), none}},
      {"Alt-_ then Enter and Ctrl-C at once", {"\x1b_a\r\x03" "b"}, {none, ch('a'), ch(0x0D), ch('b')}, 1},
  });
}

// A line feed directly after a CR belongs to it, even when it comes in the next read. In CR CR LF
// the first CR is an Enter of its own and the second shares one with the line feed. Escape
// sequences and the break key do not exist here.
TEST(KeyDecoder, PipedBytesAreKeysWithOneEnterPerLineEnd) {
  expectDecodes(KeySource::pipe, {
      {"CR LF is one Enter", {"1\r\n2"}, {ch('1'), ch(0x0D), ch('2')}},
      {"CR LF split across reads", {"1\r", "\n2"}, {ch('1'), ch(0x0D), ch('2')}},
      {"LF alone", {"1\n2\n"}, {ch('1'), ch(0x0D), ch('2'), ch(0x0D)}},
      {"CR alone", {"1\r2\r"}, {ch('1'), ch(0x0D), ch('2'), ch(0x0D)}},
      {"empty lines stay", {"\r\n\r\n\n\n"}, {ch(0x0D), ch(0x0D), ch(0x0D), ch(0x0D)}},
      {"CR CR LF is two Enters", {"\r\r\n"}, {ch(0x0D), ch(0x0D)}},
      {"Esc and DEL are plain bytes", {"\x1b[A\x7f"}, {ch(0x1B), ch('['), ch('A'), ch(0x7F)}},
      {"Ctrl-C is a plain byte", {"\x03"}, {ch(0x03)}},
      {"UTF-8 decoded", {"\xd0\xb0\xe2\x82\xac"}, {ch(0xA0)}},
  });
}

TEST(KeyDecoder, ResetForgetsPartialInputAndUntakenKeys) {
  KeyDecoder decoder(KeySource::terminal);
  // Leaves two untaken keys, a pending break and an unfinished sequence. If Esc [ 1 outlived the
  // reset, the A fed below would end it and come out as a key without a character.
  for (const char byte : std::string("ab\x03\x1b[1")) {
    decoder.feed(static_cast<std::uint8_t>(byte));
  }
  decoder.reset();
  EXPECT_FALSE(decoder.awaitingSequence());
  EXPECT_FALSE(decoder.takeBreak());
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  decoder.feed('A');
  EXPECT_EQ(describe({*decoder.nextKey()}), describe({ch('A')}));
}

// Whatever arrives, the keys stay within what the PC keyboard can give: a
// character code other than NUL and LF (and, from a terminal, Ctrl-C), or a
// key without a character whose code is 0.
TEST(KeyDecoder, RandomBytesNeverYieldAKeyOutsideTheAlphabet) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(866);
  // Bytes that matter to the decoder come up more often than in uniform noise.
  const std::string interesting = "\x1b[O;1~\r\n\x03\x7f\xd0\xd1\xe2\x80\x90\x84\x96\xc0\xff";
  for (const KeySource source : {KeySource::terminal, KeySource::pipe}) {
    KeyDecoder decoder(source);
    for (int i = 0; i < 200'000; ++i) {
      const auto pick = random();
      // The remainder by 3 picks plain noise or the list, and the bits from the ninth up pick the
      // byte: 4200h divides by 3 and gives 42h.
      const auto byte = static_cast<std::uint8_t>(pick % 3 == 0 ? pick >> 8 : interesting[(pick >> 8) % interesting.size()]);
      decoder.feed(byte);
      // Lets the timeout strike about once in 97 bytes, in the middle of sequences and characters
      // too.
      if (pick % 97 == 0) {
        decoder.expire();
      }
      decoder.takeBreak();
      while (const auto key = decoder.nextKey()) {
        if (key->kind == KeyKind::noCharacter) {
          ASSERT_EQ(key->code, 0);
        } else {
          ASSERT_EQ(key->kind, KeyKind::character);
          ASSERT_NE(key->code, 0x00);
          // From a pipe a line feed has become Enter, 0Dh. From a terminal it is Ctrl-J, a key
          // with the code 0Ah, so it is not ruled out there.
          if (source == KeySource::pipe) {
            ASSERT_NE(key->code, 0x0A);
          }
          // A terminal's Ctrl-C must show up as a break only; from a pipe 03h is an ordinary key.
          if (source == KeySource::terminal) {
            ASSERT_NE(key->code, 0x03);
          }
        }
      }
    }
  }
}

}  // namespace
