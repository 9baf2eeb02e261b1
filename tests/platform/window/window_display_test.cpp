/*
 * Opens real SDL windows on a virtual X server and compares what the server shows with the
 * framebuffer and palette handed to the window. Each picture is read back over a separate X
 * connection, so the check does not rely on what SDL or the window believes was drawn. A test
 * starts the desktop first, asks whether a window is available, enters with a screen and a
 * palette, presents, and then captures. The scale rule and the case without a display need no
 * server.
 */
#include "platform/window/window_display.h"

#include <gtest/gtest.h>
// Xlib's headers come after the test framework's, whose names they would
// otherwise take as macros (None, Bool).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <memory>
#include <optional>

#include "support/pictures/rgb_picture.h"
#include "support/x_server/virtual_desktop.h"
#include "support/x_server/x_connection.h"

namespace {

// Colours far apart in every channel, so a blended or shifted pixel shows.
constexpr std::array<PaletteColour, 16> testPalette{{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85},
    {255, 255, 255}}};

// Every colour, and neighbouring pixels that always differ (the checker
// bit), so blurring, an offset of one pixel or a wrong scale all show.
std::uint8_t patternAt(int x, int y) { return static_cast<std::uint8_t>(((x / 7) * 2 + (y / 5) * 6 + ((x ^ y) & 1)) % 16); }

Framebuffer patternScreen() {
  Framebuffer screen;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      screen.set(x, y, patternAt(x, y));
    }
  }
  return screen;
}

// What the X server shows in the window, read through a connection of the
// test's own.
RgbPicture shownIn(const std::string& display, const WindowDisplay& window) {
  // SDL requires the version to be filled in before SDL_GetWindowWMInfo, which uses it to tell the
  // layout of the structure the caller was built with.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_GetWindowWMInfo(SDL_GetWindowFromID(window.windowId()), &info);
  XConnection connection(display);
  return connection.capture(info.info.x11.window).value_or(RgbPicture{});
}

// The number of window pixels that are not the palette colour of the
// screen pixel they enlarge.
int mismatchedPixels(const RgbPicture& shot, const Framebuffer& screen, int scale) {
  // Each window pixel is traced back by whole division: at scale 2, columns 0 and 1 both belong to
  // screen column 0. The picture must not be larger than the scaled screen, or the lookup would
  // leave the framebuffer. A picture without pixels counts no mismatches, so the tests of a fixed
  // scale assert its size first.
  int mismatches = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!(shot.at(x, y) == testPalette[screen.at(x / scale, y / scale)])) {
        ++mismatches;
      }
    }
  }
  return mismatches;
}

using WindowOnVirtualServer = VirtualDesktop;

}  // namespace

TEST(WindowScaleFactor, IsTheLargestWholeFactorThatFitsAndAtLeastOne) {
  struct Case {
    int width, height, factor;
  };
  // The smaller of the two whole quotients decides: 1920x1080 holds the 640x480 screen three times
  // across but twice down, so the factor is 2. One pixel short in either direction, as in 1279x960
  // or 1280x959, drops it from 2 to 1. For 600x400 the quotients are 0, which is raised to 1.
  for (const Case c : {Case{640, 480, 1}, Case{1279, 960, 1}, Case{1280, 959, 1}, Case{1280, 960, 2},
                       Case{1920, 1080, 2}, Case{2560, 1440, 3}, Case{3840, 2160, 4}, Case{600, 400, 1}}) {
    EXPECT_EQ(wholeScaleFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
  }
}

TEST(WindowDisplayWithoutServer, IsNotAvailableWithoutADisplayToConnectTo) {
  // Must come before the window, so that it already holds when available() looks for a display.
  const DisplayVariable noDisplay(nullptr);
  WindowDisplay window;
  EXPECT_FALSE(window.available());
  EXPECT_FALSE(window.isOpen());
}

TEST_F(WindowOnVirtualServer, IsNotAvailableWhenTheDesktopIsSmallerThanTheScreen) {
  // The scale factor is 1 even for this size, so it cannot tell that the screen does not fit;
  // available() has to refuse it.
  startDesktop(600, 400, DesktopUse::inThisProcess);
  WindowDisplay window;
  EXPECT_FALSE(window.available());
}

TEST_F(WindowOnVirtualServer, ShowsEveryPixelInItsPaletteColourAtScaleOne) {
  startDesktop(1024, 768, DesktopUse::inThisProcess);
  WindowDisplay window;
  ASSERT_TRUE(window.available());
  const Framebuffer screen = patternScreen();
  ASSERT_TRUE(window.enter(screen, testPalette));
  EXPECT_EQ(window.scale(), 1);
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(window.windowId())), "mesh3");
  window.present();
  const RgbPicture shot = shownIn(server_->display(), window);
  ASSERT_EQ(shot.width, screenWidth);
  ASSERT_EQ(shot.height, screenHeight);
  EXPECT_EQ(mismatchedPixels(shot, screen, 1), 0);
}

TEST_F(WindowOnVirtualServer, EnlargesEachPixelToASharpSquareWhenTheDesktopHasRoom) {
  // 1600 / 640 and 1200 / 480 both give 2 in whole numbers, so the window should measure 1280x960
  // and leave part of the desktop free.
  startDesktop(1600, 1200, DesktopUse::inThisProcess);
  WindowDisplay window;
  ASSERT_TRUE(window.available());
  const Framebuffer screen = patternScreen();
  ASSERT_TRUE(window.enter(screen, testPalette));
  ASSERT_EQ(window.scale(), 2);
  window.present();
  const RgbPicture shot = shownIn(server_->display(), window);
  ASSERT_EQ(shot.width, 2 * screenWidth);
  ASSERT_EQ(shot.height, 2 * screenHeight);
  EXPECT_EQ(mismatchedPixels(shot, screen, 2), 0);
}

TEST_F(WindowOnVirtualServer, ShowsAChangedFrameOnlyOnceToldAndAgainAfterLeavingAndEntering) {
  startDesktop(1024, 768, DesktopUse::inThisProcess);
  WindowDisplay window;
  ASSERT_TRUE(window.available());
  // The window goes on reading this framebuffer after enter(): the pattern written into it later
  // appears without being handed over again. It therefore has to outlive its use by the window.
  auto screen = std::make_unique<Framebuffer>();
  ASSERT_TRUE(window.enter(*screen, testPalette));
  *screen = patternScreen();
  // Without frameChanged() this call leaves the old picture standing, so the window must still
  // differ from the new pattern.
  window.presentIfChanged();
  EXPECT_GT(mismatchedPixels(shownIn(server_->display(), window), *screen, 1), 0)
      << "an unannounced change was shown";
  window.frameChanged();
  window.presentIfChanged();
  EXPECT_EQ(mismatchedPixels(shownIn(server_->display(), window), *screen, 1), 0);

  window.leave();
  EXPECT_FALSE(window.isOpen());
  ASSERT_TRUE(window.available()) << "display lost: " << window.displayLost() << ", SDL: " << SDL_GetError();
  ASSERT_TRUE(window.enter(*screen, testPalette));
  // Unlike presentIfChanged(), present() needs no frameChanged() before it; the new window gets
  // the full picture from this call alone.
  window.present();
  EXPECT_EQ(mismatchedPixels(shownIn(server_->display(), window), *screen, 1), 0);
}
