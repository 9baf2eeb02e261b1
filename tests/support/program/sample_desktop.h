// A test on a desktop of 1024x768 (an X server of the harness's own) with a
// scratch directory holding the sample coefficient file; skipped where Xvfb
// is not installed.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_x_server.h"

class SampleDesktop : public testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualXServer::installed()) {
      GTEST_SKIP() << "Xvfb is not installed";
    }
    server_.emplace(1024, 768);
    writeSampleCoefficientFile(directory_.path());
  }

  std::optional<VirtualXServer> server_;
  ScratchDirectory directory_;
};
