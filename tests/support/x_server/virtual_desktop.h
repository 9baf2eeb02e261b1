// A test on a desktop of its own: a virtual X server started for the test,
// where Xvfb is installed (the test is skipped elsewhere: look at
// IsSkipped() after starting one outside SetUp).
//
//   class WindowTest : public VirtualDesktop {
//     void SetUp() override { startDesktop(1024, 768, DesktopUse::inThisProcess); }
//   };
//
// Programs started by the test are told the display themselves; windows
// opened in the test's own process find it through DISPLAY, set for the
// test's length when asked for.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/x_server/virtual_x_server.h"

enum class DesktopUse { byChildren, inThisProcess };

class VirtualDesktop : public testing::Test {
 protected:
  void startDesktop(int width, int height, DesktopUse use = DesktopUse::byChildren) {
    if (!VirtualXServer::installed()) {
      GTEST_SKIP() << "Xvfb is not installed";
    }
    server_.emplace(width, height);
    if (use == DesktopUse::inThisProcess) {
      display_.emplace(server_->display().c_str());
    }
  }

  std::optional<VirtualXServer> server_;
  std::optional<DisplayVariable> display_;
};
