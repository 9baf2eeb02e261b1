/*
 * Runs the graphics library against a headless display and a console that records what is written,
 * with driver files placed in scratch directories. The tests follow its life cycle: opening finds
 * and checks a driver file and sets the mode, drawing works only while that mode is on, and
 * closing returns to text. An open answers with the driver number, 9 here, or with a failure code.
 * A mode that could not be set still answers 9 and shows only in lastResult and isOpen.
 */
#include "screen/graphics_library.h"

#include <gtest/gtest.h>
#include <functional>

#include "driver_directory.h"
#include "runtime/program_stop.h"
#include "screen/driver_file.h"
#include "screen/graphics_result.h"
#include "support/child_run.h"
#include "support/graphics_rig.h"
#include "support/pixels.h"
#include "support/program_stop_of.h"
#include "support/test_driver.h"

namespace {

// Compared with the console's entire output, so a second message or a missing line end fails the
// test as well.
const std::string guardLine = std::string(GraphicsLibrary::notInitializedText) + "\r\n";


struct Operation {
  const char* what;
  void (*call)(GraphicsLibrary&);
};

void PrintTo(const Operation& o, std::ostream* os) { *os << o.what; }

// Both guard tests run over this list, so a new drawing operation is covered by them once it has
// an entry here.
const Operation drawingOperations[] = {
    {"selectFill", [](GraphicsLibrary& g) { g.selectFill(1, 15); }},
    {"selectColour", [](GraphicsLibrary& g) { g.selectColour(1); }},
    {"fillBar", [](GraphicsLibrary& g) { g.fillBar(0, 0, 640, 480); }},
    {"drawLine", [](GraphicsLibrary& g) { g.drawLine(80, 80, 410, 80); }},
    {"drawPieSlice", [](GraphicsLibrary& g) { g.drawPieSlice(190, 262, 0, 360, 12); }},
    {"drawEllipticArc", [](GraphicsLibrary& g) { g.drawEllipticArc(133, 190, 270, 180, 20, 40); }},
    {"drawText", [](GraphicsLibrary& g) { g.drawText(480, 100, "J1 = "); }},
};

class GuardTest : public testing::TestWithParam<Operation> {};

// An empty runtimeErrorAt tells this stop, an ordinary exit with code 1, from a runtime error.
TEST_P(GuardTest, DrawingWhileNotOpenWritesTheMessageAndStopsWithExitCode1) {
  GraphicsRig rig;
  const ProgramStop stop = stopOf([&] { GetParam().call(rig.graphics); });
  EXPECT_EQ(stop.exitCode, 1);
  EXPECT_FALSE(stop.runtimeErrorAt);
  EXPECT_EQ(rig.consoleDevice.written, guardLine);
}

// The guard has to follow the current state, not whether the library was ever opened.
TEST_P(GuardTest, DrawingAfterTheCloseStopsToo) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  // If this open failed, the test would merely repeat the one before it, so it has to succeed
  // before the close means anything.
  ASSERT_EQ(rig.open(dir.string()), 9);
  rig.graphics.close();
  EXPECT_EQ(stopOf([&] { GetParam().call(rig.graphics); }).exitCode, 1);
  EXPECT_EQ(rig.consoleDevice.written, guardLine);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, GuardTest, testing::ValuesIn(drawingOperations));

TEST(GraphicsGuard, OpenButBackInTextModeHasItsOwnMessage) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  ASSERT_EQ(rig.open(dir.string()), 9);
  // Switches the video back to text without telling the library, which still counts itself as
  // open. That is the only difference from the cases above, and it selects the other message.
  rig.video.leaveGraphics();
  EXPECT_EQ(stopOf([&] { rig.graphics.drawLine(0, 0, 1, 1); }).exitCode, 1);
  EXPECT_EQ(rig.consoleDevice.written, "BGI Error:  Not in graphics mode\r\n");
}

TEST(GraphicsOpen, WithoutAGraphicsDisplayFindsNothing) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  // A valid driver file is in place, so the absent display is the only reason left for the
  // failure.
  GraphicsRig rig(HeadlessGraphicsDisplay::Options{.available = false});
  EXPECT_EQ(rig.open(dir.string()), graphicsResult::notDetected);
  EXPECT_FALSE(rig.graphics.isOpen());
  EXPECT_EQ(rig.display.timesEntered(), 0);
}

TEST(GraphicsOpen, SetsTheModeAndTheDefaults) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  EXPECT_EQ(rig.open(dir.string()), 9);
  EXPECT_EQ(rig.modeNumber, 2);
  EXPECT_EQ(rig.graphics.lastResult(), graphicsResult::ok);
  EXPECT_TRUE(rig.graphics.isOpen());
  ASSERT_TRUE(rig.display.inGraphicsMode());
  // Compares addresses: the display has to show the very framebuffer the library draws into, not a
  // copy of it.
  EXPECT_EQ(rig.display.screen(), &rig.video.framebuffer());
  EXPECT_EQ(rig.display.palette()[12].red, 0xFF);
  EXPECT_EQ(rig.display.palette()[12].green, 0x55);
  EXPECT_EQ(rig.consoleDevice.written, "");

  // Drawing colour and fill are both the highest colour, 15.
  rig.graphics.fillBar(10, 10, 19, 19);
  rig.graphics.drawLine(30, 10, 39, 10);
  EXPECT_EQ(countOf(rig.screen(), 15), 100u + 10u);
  EXPECT_EQ(extentOf(rig.screen(), 15), (Rect{10, 10, 39, 19}));
  // One frame for each of the two drawing calls; a further frame from opening would make it three.
  EXPECT_EQ(rig.display.frameCount(), 2);
}

TEST(GraphicsOpen, TheAspectValueSetsThePieSliceHeight) {
  DriverContents wide = testDriverContents();
  wide.aspect = 5000;  // pixels twice as high as wide
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", encodeDriver(wide));
  GraphicsRig rig;
  ASSERT_EQ(rig.open(dir.string()), 9);
  // The radius is odd on purpose: half of 21 is 10.5, and the expected rows 90 to 110 show that it
  // is cut to 10. Rounding up to 11 would give rows 89 to 111.
  rig.graphics.drawPieSlice(100, 100, 0, 360, 21);
  EXPECT_EQ(extentOf(rig.screen(), 15), (Rect{79, 90, 121, 110}));  // Y radius 21 * 5000 / 10000 = 10
}

TEST(GraphicsLibrary, FillPatternZeroFillsWithTheBackgroundColour) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  ASSERT_EQ(rig.open(dir.string()), 9);
  // Covers the whole screen with colour 15 first, so that the only pixels of colour 0 counted
  // later are those the pattern painted.
  rig.graphics.fillBar(0, 0, 639, 479);
  // Colour 4 is passed but must have no effect with pattern 0. Pattern 1 below uses the same
  // colour and does show it.
  rig.graphics.selectFill(0, 4);
  rig.graphics.fillBar(0, 0, 9, 9);
  EXPECT_EQ(countOf(rig.screen(), 0), 100u);
  rig.graphics.selectFill(1, 4);
  rig.graphics.fillBar(0, 0, 9, 9);
  EXPECT_EQ(countOf(rig.screen(), 4), 100u);
}

// The return value looks like success here, so a caller has to consult lastResult or isOpen before
// drawing.
TEST(GraphicsOpen, AModeTheDisplayRefusesLeavesTheDetectedDriverNumber) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig(HeadlessGraphicsDisplay::Options{.acceptsMode = false});
  EXPECT_EQ(rig.open(dir.string()), 9);
  EXPECT_EQ(rig.graphics.lastResult(), graphicsResult::modeNotSet);
  EXPECT_FALSE(rig.graphics.isOpen());
}

TEST(GraphicsOpen, ADriverWithoutTheScreenModeCannotSetIt) {
  DriverContents other = testDriverContents();
  // Number and colour count suit the wanted mode and only the height differs, 350 rows instead of
  // 480, so matching the mode number alone would not be enough. The refusal comes before the
  // display is entered.
  other.modes = {{2, 640, 350, 16}};
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", encodeDriver(other));
  GraphicsRig rig;
  EXPECT_EQ(rig.open(dir.string()), 9);
  EXPECT_EQ(rig.graphics.lastResult(), graphicsResult::modeNotSet);
  EXPECT_EQ(rig.display.timesEntered(), 0);
}

// The scratch directories get their paths only when the test runs, so passedAs holds a keyword
// that the test turns into a path.
struct LookupCase {
  const char* what;
  bool inDirectory;         // a driver in the driver directory
  bool inCurrent;           // a driver in the current directory
  const char* passedAs;     // "dir", "dir/", "" or "missing"
  std::int16_t result;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

class DriverLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(DriverLookupTest, LooksInTheDirectoryThenTheCurrentOne) {
  const LookupCase& c = GetParam();
  ScratchDirectory driverDir;
  ScratchDirectory currentDir;
  if (c.inDirectory) {
    driverDir.write("EGAVGA.BGI", testDriverImage());
  }
  if (c.inCurrent) {
    currentDir.write("EGAVGA.BGI", testDriverImage());
  }
  // The last branch names a directory that is never created, which gives the lookup a path that
  // does not exist.
  const std::string passed = std::string(c.passedAs) == "dir"    ? driverDir.string()
                             : std::string(c.passedAs) == "dir/" ? driverDir.string() + "/"
                             : std::string(c.passedAs) == ""     ? std::string()
                                                                 : driverDir.string() + "/missing";
  // Has to happen before the open, which looks in the current directory of that moment.
  CurrentDirectoryChange change(currentDir.path());
  GraphicsRig rig;
  EXPECT_EQ(rig.open(passed), c.result);
  EXPECT_EQ(rig.graphics.isOpen(), c.result == 9);
  // A failed lookup is reported by the result alone; nothing may appear on the console.
  EXPECT_EQ(rig.consoleDevice.written, "");
}

// A missing file and a missing directory both lead on to the current directory. An empty path
// means the current directory from the start, so in the last case the driver in the other
// directory must stay unfound.
INSTANTIATE_TEST_SUITE_P(
    Places, DriverLookupTest,
    testing::Values(LookupCase{"in the directory", true, false, "dir", 9},
                    LookupCase{"in the directory given with a trailing slash", true, false, "dir/", 9},
                    LookupCase{"only in the current directory", false, true, "dir", 9},
                    LookupCase{"the directory does not exist", false, true, "missing", 9},
                    LookupCase{"in neither place", false, false, "dir", graphicsResult::driverFileNotFound},
                    LookupCase{"empty directory: the current one", false, true, "", 9},
                    LookupCase{"empty directory: the current one only", true, false, "",
                               graphicsResult::driverFileNotFound}));

struct BadFileCase {
  const char* what;
  std::vector<std::uint8_t> (*contents)();
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.what; }

// Whatever the decoder finds wrong (driver_format_test names every defect),
// the open refuses with -4: one defect stands for them all here, beside the
// empty file and the library's own check of the driver number.
class InvalidDriverTest : public testing::TestWithParam<BadFileCase> {};

// The display must not have been entered at all: the file is judged before the mode is touched.
TEST_P(InvalidDriverTest, IsRefusedWithMinus4) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", GetParam().contents());
  GraphicsRig rig;
  EXPECT_EQ(rig.open(dir.string()), graphicsResult::invalidDriver);
  EXPECT_FALSE(rig.graphics.isOpen());
  EXPECT_EQ(rig.display.timesEntered(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InvalidDriverTest,
    testing::Values(BadFileCase{"empty", [] { return std::vector<std::uint8_t>{}; }},
                    BadFileCase{"bad checksum",
                                [] {
                                  auto image = testDriverImage();
                                  // Flips one bit and leaves the stored checksum as it was.
                                  image[100] ^= 0x01;
                                  return image;
                                }},
                    BadFileCase{"another driver number",
                                [] {
                                  DriverContents contents = testDriverContents();
                                  // The image is encoded with this number, so its checksum matches
                                  // and the decoder has nothing to object to. Only the library's
                                  // comparison with the number it detected can refuse it.
                                  contents.driverNumber = 7;
                                  return encodeDriver(contents);
                                }}));

// The current directory is a fallback for a driver that is not found. A file that is found but
// invalid ends the search, so the valid driver beside it must not hide the damage.
TEST(DriverLookup, ABadDriverInTheDirectoryIsNotReplacedByAGoodOneInTheCurrentDirectory) {
  ScratchDirectory driverDir;
  ScratchDirectory currentDir;
  driverDir.write("EGAVGA.BGI", {'n', 'o'});
  currentDir.write("EGAVGA.BGI", testDriverImage());
  CurrentDirectoryChange change(currentDir.path());
  GraphicsRig rig;
  EXPECT_EQ(rig.open(driverDir.string()), graphicsResult::invalidDriver);
}

// Installed drivers are read-only files. Root may write any file, so the open
// runs in a child process that has given up root where it had it.
TEST(DriverLookup, AReadOnlyDriverOpens) {
  ScratchDirectory dir;
  const auto file = dir.write("EGAVGA.BGI", testDriverImage());
  // The child may run as another user, so others need read and search permission on the directory
  // to reach the file at all.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
  // Nobody gets write permission, not even the owner, so an open that asked for write access would
  // fail in the child.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const ChildRun run = runInChild(
      [&dir] {
        GraphicsRig rig;
        const int result = rig.open(dir.string());
        // The result travels back as exit code and text, because an expectation that failed inside
        // the child would not be counted in this process.
        return ChildRun{rig.graphics.isOpen() ? 0 : 1, std::to_string(result)};
      },
      ChildUser::unprivilegedInsteadOfRoot);
  // Checked first, because without the change of user the other two values say nothing about a
  // read-only file.
  ASSERT_NE(run.exitCode, couldNotDropRoot);
  EXPECT_EQ(run.exitCode, 0) << "not open";
  EXPECT_EQ(run.text, "9");
}

TEST(GraphicsClose, ReturnsToAnEmptyTextScreen) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  // Puts text on the screen before graphics starts, so that the empty screen after the close
  // proves it was cleared and not merely never written.
  for (const char c : std::string("30J1 - 10J2 =  5;")) {
    rig.text.writeByte(static_cast<std::uint8_t>(c), 0x0A);
  }
  ASSERT_EQ(rig.open(dir.string()), 9);
  EXPECT_EQ(rig.graphics.close(), graphicsResult::ok);
  EXPECT_FALSE(rig.graphics.isOpen());
  EXPECT_FALSE(rig.display.inGraphicsMode());
  EXPECT_FALSE(rig.video.inGraphicsMode());
  EXPECT_EQ(rig.text.screenText(), "");
  // Closing again only returns a code, unlike drawing while not open, which stops the program.
  EXPECT_EQ(rig.graphics.close(), graphicsResult::notOpen);
}

// The second open comes without a close in between. It has to enter the mode again and put the
// drawing colour back from 4 to 15.
TEST(GraphicsOpen, OpeningTwiceStartsAfresh) {
  ScratchDirectory dir;
  dir.write("EGAVGA.BGI", testDriverImage());
  GraphicsRig rig;
  ASSERT_EQ(rig.open(dir.string()), 9);
  rig.graphics.selectColour(4);
  ASSERT_EQ(rig.open(dir.string()), 9);
  // Start and end are the same point, so exactly one pixel is drawn.
  rig.graphics.drawLine(0, 0, 0, 0);
  EXPECT_EQ(rig.screen().at(0, 0), 15);
  EXPECT_EQ(rig.display.timesEntered(), 2);
}

// Reads the file in builtDriverDirectory instead of writing an image from the test support, so
// that file itself has to pass the checks of an open.
TEST(GraphicsOpen, TheBuildsDriverFileOpens) {
  GraphicsRig rig;
  EXPECT_EQ(rig.open(builtDriverDirectory), 9);
  EXPECT_EQ(rig.modeNumber, 2);
  EXPECT_EQ(rig.display.palette()[1].blue, 0xAA);
  EXPECT_EQ(rig.display.palette()[15].green, 0xFF);
}

// The maximum length includes the slash that may be added at the end.
struct DirectoryCase {
  const char* given;
  std::size_t maxLength;
  const char* stored;
};

void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << '"' << c.given << "\" max " << c.maxLength; }

class StoredDirectoryTest : public testing::TestWithParam<DirectoryCase> {};

// The path is cut to the limit, and a slash follows only if none is there and room is left: with a
// limit of 5, abcd becomes abcd/ but abcde stays as it is. An empty path stays empty, since a lone
// slash would name the root directory instead of the current one.
TEST_P(StoredDirectoryTest, GetsOneSlashAtTheEndWithinTheLengthLimit) {
  EXPECT_EQ(storedDriverDirectory(GetParam().given, GetParam().maxLength), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Directories, StoredDirectoryTest,
                         testing::Values(DirectoryCase{"", 80, ""}, DirectoryCase{"/usr/share/mesh3", 80, "/usr/share/mesh3/"},
                                         DirectoryCase{"/usr/share/mesh3/", 80, "/usr/share/mesh3/"},
                                         DirectoryCase{"/", 80, "/"}, DirectoryCase{"abcdefg", 5, "abcde"},
                                         DirectoryCase{"abcd", 5, "abcd/"}, DirectoryCase{"abcde", 5, "abcde"}));

}  // namespace
