#include "platform/terminal/key_decoder.h"

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

namespace {

bool isControl(std::uint8_t byte) { return byte < control::firstPrintable; }
bool isCsiParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool startsControlString(std::uint8_t byte) { return byte == '_' || byte == ']' || byte == 'P'; }

// Longer answers than this are not expected; a string that grows past it is
// dropped rather than held on to.
constexpr std::size_t longestReply = 4096;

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
      case State::controlString:
      case State::controlStringEscape: taken = feedControlString(byte); break;
    }
  }
}

void KeyDecoder::expire() {
  while (state_ == State::controlString || state_ == State::controlStringEscape) {
    cutControlStringShort();
  }
  if (state_ == State::escape) {
    emitCharacter(control::escape);
  } else if (state_ != State::ground) {
    emitNoCharacter();
  }
  state_ = State::ground;
}

std::optional<Key> KeyDecoder::nextKey() { return keys_.next(); }

std::optional<std::string> KeyDecoder::nextReply() {
  if (replies_.empty()) {
    return std::nullopt;
  }
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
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
  sequence_.clear();
  replies_.clear();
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
    sequence_.assign(1, static_cast<char>(control::escape));
  } else {
    emitCharacter(byte);
  }
}

bool KeyDecoder::feedEscape(std::uint8_t byte) {
  state_ = State::ground;
  if (byte == '[') {
    state_ = State::csiStart;
    sequence_ += '[';
  } else if (startsControlString(byte)) {
    state_ = State::controlString;
    sequence_ += static_cast<char>(byte);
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
    sequence_ += static_cast<char>(byte);
    return true;
  }
  state_ = State::ground;
  if (isFinalByte(byte)) {
    endCsi(byte);
    return true;
  }
  // A byte that cannot belong to the sequence cut it short; it is a key of its own.
  emitNoCharacter();
  return false;
}

void KeyDecoder::endCsi(std::uint8_t finalByte) {
  sequence_ += static_cast<char>(finalByte);
  const bool deviceAttributes = finalByte == 'c' && sequence_.size() > 2 && sequence_[2] == '?';
  if (deviceAttributes || finalByte == 't') {
    replies_.push_back(std::move(sequence_));
  } else {
    emitNoCharacter();
  }
  sequence_.clear();
}

bool KeyDecoder::feedControlString(std::uint8_t byte) {
  if (state_ == State::controlStringEscape) {
    if (byte != '\\') {
      // Not a string terminator: the string was cut short, the Esc starts anew.
      cutControlStringShort();
      return false;
    }
    state_ = State::ground;
    sequence_ += "\x1b\\";
    replies_.push_back(std::move(sequence_));
    sequence_.clear();
    return true;
  }
  if (byte == control::escape) {
    state_ = State::controlStringEscape;
    return true;
  }
  const bool endsOsc = byte == control::bell && sequence_[1] == ']';
  if (isControl(byte) && !endsOsc) {
    // No answer holds a control byte: this one was typed, and so was the
    // string before it (Ctrl-C among them is the break key at once).
    cutControlStringShort();
    return false;
  }
  sequence_ += static_cast<char>(byte);
  if (endsOsc) {
    state_ = State::ground;
    replies_.push_back(std::move(sequence_));
    sequence_.clear();
  } else if (sequence_.size() > longestReply) {
    state_ = State::ground;
    sequence_.clear();
  }
  return true;
}

// The introducer was Alt and a key; what followed it is fed again as keys.
void KeyDecoder::cutControlStringShort() {
  const std::string typed = sequence_.substr(2);
  const bool escapeLast = state_ == State::controlStringEscape;
  state_ = State::ground;
  sequence_.clear();
  emitNoCharacter();
  for (const char byte : typed) {
    feed(static_cast<std::uint8_t>(byte));
  }
  if (escapeLast) {
    feed(control::escape);
  }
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
