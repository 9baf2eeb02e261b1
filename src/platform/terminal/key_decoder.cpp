#include "platform/terminal/key_decoder.h"

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

namespace {

bool isControl(std::uint8_t byte) { return byte < control::firstPrintable; }
bool isCsiParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool startsControlString(std::uint8_t byte) { return byte == '_' || byte == ']' || byte == 'P'; }

// No answer is longer than these; a sequence that grows past its bound is
// swallowed to its end without being kept, and gives nothing.
constexpr std::size_t longestCsi = 256;
constexpr std::size_t longestControlString = 4096;
// Replies not yet taken beyond this many are dropped.
constexpr std::size_t mostRepliesKept = 16;

// The CSI answers: device attributes (ESC [ ? ... c), window reports
// (ESC [ ... t), graphics attributes (ESC [ ? ... S) and device status
// (ESC [ ... n). No key ends like these.
bool isCsiReply(std::string_view sequence, std::uint8_t finalByte) {
  const bool private_ = sequence.size() > 2 && sequence[2] == '?';
  return finalByte == 't' || finalByte == 'n' || (private_ && (finalByte == 'c' || finalByte == 'S'));
}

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
  if (overlong_) {
    endSequence();
    return;
  }
  while (state_ == State::controlString || state_ == State::controlStringEscape) {
    cutControlStringShort();
  }
  if (state_ == State::escape) {
    emitCharacter(control::escape);
  } else if (state_ != State::ground) {
    emitNoCharacter();
  }
  endSequence();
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
  overlong_ = false;
  replies_.clear();
}

void KeyDecoder::awaitReplies(bool awaiting) {
  awaitingReplies_ = awaiting;
  if (!awaiting) {
    replies_.clear();
  }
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
  if (byte == 0x00) {
    return true;  // NUL inside a sequence is ignored, as terminals' own parsers do
  }
  if (state_ == State::csiStart && byte == '[') {
    state_ = State::oneMoreByte;
    return true;
  }
  if (isCsiParameterOrIntermediate(byte)) {
    state_ = State::csi;
    keep(byte, longestCsi);
    return true;
  }
  if (isFinalByte(byte)) {
    endCsi(byte);
    return true;
  }
  // A byte that cannot belong to the sequence cut it short; it is a key of its own.
  if (!overlong_) {
    emitNoCharacter();
  }
  endSequence();
  return false;
}

void KeyDecoder::endCsi(std::uint8_t finalByte) {
  if (!overlong_) {
    sequence_ += static_cast<char>(finalByte);
    if (isCsiReply(sequence_, finalByte)) {
      takeReply();
    } else {
      emitNoCharacter();
    }
  }
  endSequence();
}

void KeyDecoder::keep(std::uint8_t byte, std::size_t longest) {
  if (overlong_) {
    return;
  }
  if (sequence_.size() >= longest) {
    overlong_ = true;
    sequence_.resize(2);  // the introducer, which says how the string ends
    return;
  }
  sequence_ += static_cast<char>(byte);
}

void KeyDecoder::takeReply() {
  if (awaitingReplies_ && replies_.size() < mostRepliesKept) {
    replies_.push_back(std::move(sequence_));
  }
}

void KeyDecoder::endSequence() {
  state_ = State::ground;
  sequence_.clear();
  overlong_ = false;
}

bool KeyDecoder::feedControlString(std::uint8_t byte) {
  if (state_ == State::controlStringEscape) {
    if (byte != '\\') {
      // Not a string terminator: the string was cut short, the Esc starts anew.
      cutControlStringShort();
      return false;
    }
    endControlString("\x1b\\");
    return true;
  }
  if (byte == 0x00) {
    // Part of the string: should the string turn out typed, the NUL is a key
    // again between the bytes around it.
    keep(byte, longestControlString);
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
  if (endsOsc) {
    endControlString("\a");
  } else {
    keep(byte, longestControlString);
  }
  return true;
}

void KeyDecoder::endControlString(std::string_view terminator) {
  if (!overlong_) {
    sequence_ += terminator;
    takeReply();
  }
  endSequence();
}

// The introducer was Alt and a key; what followed it is fed again as keys.
// What was too long to be kept is gone: it gives nothing.
void KeyDecoder::cutControlStringShort() {
  const bool escapeLast = state_ == State::controlStringEscape;
  const std::string typed = overlong_ ? std::string() : sequence_.substr(2);
  if (!overlong_) {
    emitNoCharacter();
  }
  endSequence();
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
