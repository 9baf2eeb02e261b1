#include "platform/terminal/key_decoder.h"

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

namespace {

bool isControl(std::uint8_t byte) { return byte < control::firstPrintable; }
bool isCsiParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

void KeyDecoder::feed(std::uint8_t byte) {
  if (lineFeedsAsEnter_ > 0) {
    --lineFeedsAsEnter_;
    if (byte == control::lineFeed) {
      byte = control::enter;
    }
  }
  bool taken = false;
  while (!taken) {
    if (characters_.midSequence()) {
      taken = feedCharacter(byte);
      continue;
    }
    switch (state_) {
      case State::ground: taken = feedGround(byte); break;
      case State::escape: taken = feedEscape(byte); break;
      case State::csiStart:
      case State::csi: taken = feedCsi(byte); break;
      case State::oneMoreByte: taken = feedOneMoreByte(byte); break;
    }
  }
}

void KeyDecoder::expire() {
  if (state_ == State::escape) {
    emitCharacter(control::escape);
  } else if (state_ != State::ground) {
    emitNoCharacter();
  }
  state_ = State::ground;
}

std::optional<Key> KeyDecoder::nextKey() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyDecoder::takeBreak() {
  const bool seen = breaks_ > 0;
  breaks_ = 0;
  return seen;
}

void KeyDecoder::reset() {
  state_ = State::ground;
  characters_.reset();
  altCharacter_ = false;
  afterCr_ = false;
  breaks_ = 0;
  lineFeedsAsEnter_ = 0;
  keys_.clear();
}

bool KeyDecoder::feedGround(std::uint8_t byte) {
  const bool lineFeedOfCrLf = afterCr_ && byte == control::lineFeed;
  afterCr_ = source_ == KeySource::pipe && byte == control::enter;
  if (byte >= 0x80) {
    return feedCharacter(byte);
  }
  if (!lineFeedOfCrLf) {
    controlByte(byte);
  }
  return true;
}

void KeyDecoder::controlByte(std::uint8_t byte) {
  if (byte == 0x00) {
    emitNoCharacter();  // Ctrl-@: the PC gives no character code for it
  } else if (source_ == KeySource::pipe) {
    emitCharacter(byte == control::lineFeed ? control::enter : byte);
  } else if (byte == control::ctrlC) {
    ++breaks_;
  } else if (byte == control::del) {
    emitCharacter(control::backspace);
  } else if (byte == control::escape) {
    state_ = State::escape;
  } else {
    emitCharacter(byte);
  }
}

bool KeyDecoder::feedEscape(std::uint8_t byte) {
  state_ = State::ground;
  if (byte == '[') {
    state_ = State::csiStart;
  } else if (byte == 'O') {
    state_ = State::oneMoreByte;
  } else if (isControl(byte)) {
    // Esc and then another control key (Esc again included): two keys.
    emitCharacter(control::escape);
    return false;
  } else if (byte < 0x80) {
    emitNoCharacter();  // Alt and a key
  } else {
    characters_.feed(byte);
    altCharacter_ = characters_.midSequence();
    if (!altCharacter_) {
      emitNoCharacter();
    }
  }
  return true;
}

bool KeyDecoder::feedCsi(std::uint8_t byte) {
  if (state_ == State::csiStart && byte == '[') {
    state_ = State::oneMoreByte;
    return true;
  }
  if (isCsiParameterOrIntermediate(byte)) {
    state_ = State::csi;
    return true;
  }
  state_ = State::ground;
  emitNoCharacter();
  // A byte that cannot belong to the sequence cut it short; it is a key of its own.
  return isFinalByte(byte);
}

bool KeyDecoder::feedOneMoreByte(std::uint8_t byte) {
  state_ = State::ground;
  emitNoCharacter();
  return byte >= 0x20 && byte <= 0x7E;
}

bool KeyDecoder::feedCharacter(std::uint8_t byte) {
  const auto step = characters_.feed(byte);
  if (characters_.midSequence()) {
    return true;
  }
  if (altCharacter_) {
    altCharacter_ = false;
    emitNoCharacter();
  } else if (step.codePoint) {
    // Typed characters give only CP866's printable bytes: a glyph of a
    // control code (U+263A for 01h...) is not a way to type that control code.
    const auto code = cp866ByteOf(*step.codePoint);
    if (code && *code >= control::firstPrintable) {
      emitCharacter(*code);
    }
  }
  return !step.reprocess;
}
