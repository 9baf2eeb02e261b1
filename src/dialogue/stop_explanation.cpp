/*
 * Turns the code a run stopped with into one line of English for the user. stopInPlainWords
 * chooses the wording from the exit code and, for some codes, from a second fact: the rejected
 * number kept in the I/O result, or the mode in the context. File codes go through
 * coefficientFileTrouble and a rejected number through numberTrouble; a code that fits no case
 * gives empty text, which explainStop passes on without its prefix. No state is kept between
 * calls, but the not-found wording searches the directory afresh.
 */
#include "dialogue/stop_explanation.h"

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/coefficient_file.h"
#include "platform/charset/cp866.h"
#include "platform/disk_file.h"
#include "runtime/integer_text.h"
#include "runtime/number_token.h"

namespace {

constexpr std::size_t longestQuote = 40;
constexpr std::string_view cutMark = "...";

constexpr int divisionByZero = 200;
constexpr int overflow = 205;
constexpr int firstDiskFault = 150;
constexpr int lastDiskFault = 162;

// What the old PC called the faults 150 to 162.
constexpr const char* diskFaultNames[] = {
    "the disk is write-protected", "unknown unit",       "the drive is not ready",   "unknown command",
    "data error (CRC)",            "bad request length", "seek error",               "unknown media type",
    "sector not found",            "out of paper",       "write fault",              "read fault",
    "general failure",
};

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The separator goes in front of each name: of three, the first gets none, the second ", " and
    // the third, where i + 1 equals the size, " and ".
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return list;
}

// Missing, though its directory may hold several names that match it but
// for case: the old PC's file names ignored case, and which of them was
// meant cannot be told.
std::string coefficientFileNotFound(const CoefficientFilePlace& file) {
  const std::string notFound = file.name + " was not found in " + file.directory;
  // Without a directory the path built below would be "/" plus the name, and the search would run
  // in the root directory.
  if (file.directory.empty()) {
    return notFound;
  }
  std::vector<std::string> alike;
  for (const std::string& match : namesMatchingIgnoringCase(file.directory + "/" + file.name)) {
    alike.push_back(std::filesystem::path(match).filename().string());
  }
  // DiskFile::openForReading tries a lone match by itself, so only two or more explain why nothing
  // was opened.
  if (alike.size() < 2) {
    return notFound;
  }
  return notFound + "; " + listed(alike) + " match its name but for case, so none was taken: rename the one " +
         "meant to " + file.name;
}

std::string coefficientFileTrouble(int code, const CoefficientFilePlace& file) {
  const std::string where = file.directory.empty() ? file.name : file.name + " in " + file.directory;
  switch (code) {
    case 2:
      return coefficientFileNotFound(file);
    case 3:
      return where + " could not be opened: path not found (the directory cannot be read, or " + file.name +
             " is a link in a loop)";
    case 4:
      return where + " could not be opened: too many files are open";
    case 5:
      return where + " may not be read: access denied (it is not a plain file, or reading it is not allowed)";
    default:
      // The table has no bounds check: only 150 to 162 may arrive here, which the test in
      // stopInPlainWords ensures. Code 161 gives index 11, "read fault".
      return where + " could not be read: a disk fault, " + diskFaultNames[code - firstDiskFault] + " (" +
             formatInteger(code) + ")";
  }
}

std::string numberTrouble(const RejectedNumber& rejected) {
  const std::string where = rejected.handleName.empty() ? "typed at the keyboard" : "in " + rejected.handleName;
  const std::string trouble = quotedToken(rejected.token) + " " + where + " is not " +
                              (rejected.wholeNumberExpected ? "a whole number" : "a number");
  // The advice to save the file in another form makes sense only for a file, so keyboard input
  // never gets it.
  if (!rejected.inUtf16Text || rejected.handleName.empty()) {
    return trouble;
  }
  return trouble + ": the file looks like UTF-16 text (it starts with a UTF-16 byte-order mark); save it as ASCII "
                   "or UTF-8 text";
}

// Printable ASCII and the CP866 letters (Cyrillic, and Ukrainian and
// Belarusian) are shown as themselves.
bool shownAsItself(std::uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF7);
}

std::string escapedByte(std::uint8_t byte) {
  if (!shownAsItself(byte)) {
    return "\\x" + formatDigits(byte, 16, 2);
  }
  std::string glyph;
  appendUtf8(glyph, cp866Glyph(byte));
  return glyph;
}

}  // namespace

std::string quotedToken(const std::string& cp866Token) {
  std::string shown;
  std::string cut;  // the start that fits before the cut mark
  std::size_t characters = 0;
  for (const char byte : cp866Token) {
    const std::string piece = escapedByte(static_cast<std::uint8_t>(byte));
    // Counts what the reader sees, not bytes: a Cyrillic letter is two bytes of UTF-8 but counts
    // as one, while an escape counts in full. A backslash in the token is a piece of one
    // character, so it is not mistaken for an escape.
    characters += piece.starts_with("\\x") ? piece.size() : 1;
    if (characters > longestQuote) {
      return "'" + cut + std::string(cutMark) + "'";
    }
    // Stops at 37, leaving room for the three dots within 40. A token of exactly 40 characters is
    // still shown whole; the 41st brings the cut. An escape that would cross 37 is left out
    // entire, never split.
    if (characters <= longestQuote - cutMark.size()) {
      cut += piece;
    }
    shown += piece;
  }
  return "'" + shown + "'";
}

std::string explainStop(const ProgramStop& stop, const IoResult& io, const StopContext& context) {
  const std::string words =
      stopInPlainWords(stop, io, {std::string(coefficientFileName), currentDirectoryPath()}, context);
  return words.empty() ? words : "mesh3: " + words + "\n";
}

std::string stopInPlainWords(const ProgramStop& stop, const IoResult& io, const CoefficientFilePlace& file,
                             const StopContext& context) {
  // The exit code counts as a fault number only when a run-time error address is present.
  if (!stop.runtimeErrorAt) {
    return {};
  }
  const int code = stop.exitCode;
  std::string trouble;
  if (code == 2 || code == 3 || code == 4 || code == 5 || (code >= firstDiskFault && code <= lastDiskFault)) {
    trouble = coefficientFileTrouble(code, file);
  } else if (code == invalidNumber && io.rejectedNumber) {
    trouble = numberTrouble(*io.rejectedNumber);
  } else if (code == divisionByZero && context.modeWithoutCoefficients) {
    trouble = "mode " + std::to_string(*context.modeWithoutCoefficients) +
              " is neither 1 nor 2, so no coefficients were entered and the system stayed all zero (a division by "
              "zero in the elimination)";
  } else if (code == divisionByZero) {
    trouble = "the system has no unique solution (a division by zero in the elimination)";
  } else if (code == overflow) {
    trouble = "a result is too large for the six-byte reals";
  }
  return trouble;
}
