// A test on a desktop of 1024x768 (an X server of the harness's own) with a
// scratch directory holding the sample coefficient file; skipped where Xvfb
// is not installed.
#pragma once

#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_desktop.h"

class SampleDesktop : public VirtualDesktop {
 protected:
  void SetUp() override {
    startDesktop(1024, 768);
    writeSampleCoefficientFile(directory_.path());
  }

  ScratchDirectory directory_;
};
