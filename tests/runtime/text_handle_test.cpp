/*
 * Drives a TextHandle over a MemoryDevice and over real files, checking what is buffered, when the
 * device is called and which code ends up in the IoResult. The handle is built on an IoResult that
 * the test keeps, so failures show up there rather than as return values. A nonzero code stays set
 * and suppresses later writes. The last tests bind a name, open it and close it in a scratch
 * directory.
 */
#include "runtime/text_handle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/charset/control_codes.h"
#include "runtime/program_stop.h"
#include "runtime/source_location.h"
#include "support/in_scratch_directory.h"
#include "support/memory_device.h"

namespace {

std::string readAll(TextHandle& handle) {
  std::string text;
  // An int holds the character so that endOfText stays distinct from it. Peeking consumes nothing,
  // so skipChar has to advance the loop. A failed read ends the loop too, and then just the I/O
  // result tells it from a real end.
  for (int c; (c = peekChar(handle)) != endOfText; skipChar(handle)) {
    text += static_cast<char>(c);
  }
  return text;
}

TEST(TextHandle, ReadsAcrossRefillsUntilTheEnd) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device("abcdefg", 3);
  attachDevice(handle, device, HandleState::reading);
  EXPECT_EQ(readAll(handle), "abcdefg");
  // Peeking again at the end must not ask the device once more, or the count below would be 5:
  // seven characters in chunks of 3 take reads of 3, 3, 1 and 0.
  EXPECT_EQ(peekChar(handle), endOfText);
  EXPECT_EQ(device.reads, 4);  // three chunks and the empty read at the end
  EXPECT_EQ(io.code, 0);
}

TEST(TextHandle, ReadLineEndTakesTheCrAndOneLf) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device("12 x\r\n\nnext");
  attachDevice(handle, device, HandleState::reading);
  readLineEnd(handle);
  // The rest of the line goes along with its CR and LF, but the second LF counts as a line of its
  // own and stays unread.
  EXPECT_EQ(readAll(handle), "\nnext");
}

TEST(TextHandle, ReadLineEndStopsInFrontOfCtrlZ) {
  IoResult io;
  TextHandle handle(io);
  // The literal is split because a hex escape takes every hex digit after it, and c and d would
  // join \x1A.
  MemoryDevice device("ab\x1A" "cd\r\n");
  attachDevice(handle, device, HandleState::reading);
  readLineEnd(handle);
  EXPECT_EQ(peekChar(handle), control::ctrlZ);
}

TEST(TextHandle, AFailedReadLeavesItsCodeAndStopsFurtherReads) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device("abc");
  device.readFailure = 161;
  attachDevice(handle, device, HandleState::reading);
  EXPECT_EQ(peekChar(handle), endOfText);
  EXPECT_EQ(io.code, 161);
}

TEST(TextHandle, OutputWaitsForTheEndOfTheStatement) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device;
  attachDevice(handle, device, HandleState::writing);
  writeText(handle, " a[");
  writeChar(handle, '1');
  // The width 3 pads on the left, so x goes out as two spaces and x.
  writeText(handle, "x", 3);
  EXPECT_TRUE(device.written.empty());
  endWrite(handle);
  writeText(handle, "end");
  writeLineEnd(handle);
  // Two entries mean two device writes: endWrite sends the first, and writeLineEnd sends the
  // second itself after adding CR LF.
  EXPECT_EQ(device.writes, (std::vector<std::string>{" a[1  x", "end\r\n"}));
}

TEST(TextHandle, LongOutputIsWrittenInBufferSizedPieces) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device;
  attachDevice(handle, device, HandleState::writing);
  writeText(handle, std::string(300, 'x'));
  endWrite(handle);
  EXPECT_EQ(device.written, std::string(300, 'x'));
  // The count depends on the buffer size: a buffer of 150 or more would need just two pieces for
  // 300 characters.
  EXPECT_EQ(device.writes.size(), 3u);
}

TEST(TextHandle, AFailedWriteLeavesItsCodeAndTheRestOfTheStatementInsideTheBuffer) {
  IoResult io;
  TextHandle handle(io);
  MemoryDevice device;
  device.writeFailure = 160;
  attachDevice(handle, device, HandleState::writing);
  writeText(handle, std::string(400, 'x'));  // fills the buffer three times over
  // Text that arrives after the failed write must not run past the end of the buffer.
  EXPECT_LE(handle.count, handle.buffer.size());
  endWrite(handle);
  EXPECT_EQ(io.code, 160);
  EXPECT_EQ(device.writes.size(), 1u);  // nothing is written once a write has failed
  // The unsent text is dropped despite the failure, so it can't turn up in a later statement's
  // output.
  EXPECT_EQ(handle.count, 0u);
}

TEST(TextHandle, NothingHappensWhileTheIoResultIsSet) {
  IoResult io{106};
  TextHandle handle(io);
  MemoryDevice device("abc");
  attachDevice(handle, device, HandleState::writing);
  writeText(handle, "lost");
  endWrite(handle);
  EXPECT_TRUE(device.written.empty());
  EXPECT_EQ(io.code, 106);
}

TEST(CheckIoResult, StopsWithTheCodeAtTheCallingLine) {
  IoResult io{106};
  // The 2 is the distance from here to the checkIoResult call; adding or removing lines between
  // them breaks the offset check.
  const auto line = __LINE__ + 2;
  try {
    checkIoResult(io);
    FAIL() << "checkIoResult returned";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 106);
    ASSERT_TRUE(stop.runtimeErrorAt);
    EXPECT_EQ(stop.runtimeErrorAt->offset, line);
    // The 21 characters end just before the address, which varies with the segment and line.
    EXPECT_EQ(stopMessage(stop).substr(0, 21), "Runtime error 106 at ");
  }
}

TEST(CheckIoResult, DistinctStatementsHaveDistinctLocations) {
  const auto first = codeLocationOf(std::source_location::current());
  const auto second = codeLocationOf(std::source_location::current());
  EXPECT_EQ(first.segment, second.segment);
  // The offset is the line, so the two calls have to stay on separate lines.
  EXPECT_NE(first.offset, second.offset);
  // The code is padded to three decimal digits, the segment and offset to four hex digits: 2
  // becomes 002 and 0x2F becomes 002F.
  EXPECT_EQ(runtimeErrorMessage(2, {0x3A7C, 0x2F}), "Runtime error 002 at 3A7C:002F.\r\n");
}

using TextFile = InScratchDirectory;

TEST_F(TextFile, OpensReadsAndCloses) {
  writeFile("Coef.txt", "1 2 3");
  IoResult io;
  TextHandle handle(io);
  bindTextFile(handle, "Coef.txt");
  openTextForReading(handle);
  ASSERT_EQ(io.code, 0);
  EXPECT_EQ(readAll(handle), "1 2 3");
  closeTextFile(handle);
  EXPECT_EQ(io.code, 0);
  EXPECT_EQ(handle.state, HandleState::closed);
}

TEST_F(TextFile, FindsTheFileWhateverTheCaseOfItsName) {
  writeFile("COEF.TXT", "upper");
  IoResult io;
  TextHandle handle(io);
  bindTextFile(handle, "Coef.txt");
  openTextForReading(handle);
  ASSERT_EQ(io.code, 0);
  EXPECT_EQ(readAll(handle), "upper");
}

TEST_F(TextFile, OpenFailuresGiveTheSystemsCodes) {
  std::filesystem::create_directory("Coef.txt");
  writeFile("plain", "x");
  const struct {
    const char* name;
    std::uint16_t code;
  } cases[] = {{"missing.txt", 2}, {"nodir/Coef.txt", 3}, {"Coef.txt", 5}, {"plain/Coef.txt", 3}};
  for (const auto& c : cases) {
    // A fresh result for each case, so that no code carries over from the one before.
    IoResult io;
    TextHandle handle(io);
    bindTextFile(handle, c.name);
    openTextForReading(handle);
    EXPECT_EQ(io.code, c.code) << c.name;
    EXPECT_EQ(handle.state, HandleState::closed) << c.name;
  }
}

TEST_F(TextFile, TwoNamesDifferingOnlyInCaseAreNotGuessedBetween) {
  // This needs a file system that tells case apart; elsewhere both names would be one file.
  writeFile("COEF.TXT", "a");
  writeFile("coef.txt", "b");
  IoResult io;
  TextHandle handle(io);
  bindTextFile(handle, "Coef.txt");
  openTextForReading(handle);
  EXPECT_EQ(io.code, 2);
}

}  // namespace
