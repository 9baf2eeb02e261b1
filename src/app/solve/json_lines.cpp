/*
 * Builds one JSON object per file by appending to a single string. Each text goes through
 * appendString, which decodes it as UTF-8 and hands the characters one at a time to
 * appendCharacter for escaping, so a file name of arbitrary bytes still gives a valid JSON string.
 * The keys are literals in a fixed order, and only their values depend on whether the file was
 * solved.
 */
#include "app/solve/json_lines.h"

#include <cstdio>
#include <string_view>

#include "platform/charset/cp866.h"
#include "platform/charset/utf8_decoder.h"

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

void appendCharacter(std::string& out, char32_t c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (c < 0x20) {
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
    out += escape;
  } else {
    appendUtf8(out, c);
  }
}

void appendString(std::string& out, std::string_view utf8) {
  out += '"';
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const Utf8Decoder::Step step = decoder.feed(static_cast<std::uint8_t>(utf8[i]));
    // The byte cut an unfinished sequence short. The replacement stands for that sequence;
    // stepping back feeds the same byte again, so it is not lost.
    if (step.reprocess) {
      appendCharacter(out, replacementCharacter);
      --i;
    } else if (step.codePoint) {
      appendCharacter(out, *step.codePoint);
    } else if (!decoder.midSequence()) {
      // The byte gave no character and began no sequence, so it is replaced alone.
      appendCharacter(out, replacementCharacter);
    }
  }
  // The text ended inside a sequence, which no later byte can complete.
  if (decoder.midSequence()) {
    appendCharacter(out, replacementCharacter);
  }
  out += '"';
}

template <typename Strings>
void appendArray(std::string& out, const Strings& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      out += ',';
    }
    appendString(out, values[i]);
  }
  out += ']';
}

}  // namespace

std::string jsonLine(const SolvedFile& result) {
  std::string line = "{\"file\":";
  appendString(line, result.file);
  line += ",\"equations\":";
  appendArray(line, result.equations);
  if (result.solved) {
    line += ",\"currents\":";
    appendArray(line, result.currents);
    line += ",\"currents_precise\":";
    appendArray(line, result.preciseCurrents);
    line += ",\"error\":null,\"explanation\":null}\n";
  } else {
    line += ",\"currents\":null,\"currents_precise\":null,\"error\":" + std::to_string(result.errorCode) +
            ",\"explanation\":";
    appendString(line, result.explanation);
    line += "}\n";
  }
  return line;
}
