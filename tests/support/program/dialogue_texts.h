// What the end-to-end tests of the coefficient dialogue share: the sample
// mesh system (support/sample_system.h), the two headings of keyboard entry, the line a run ends with when no
// graphics display is available, and writing files into a test's directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/sample_system.h"

namespace e2e {

using ::sampleCoefficientFile;
using ::sampleEcho;
using ::sampleOnOneLine;

// The letter before "[i,j]" is the Cyrillic a (U+0430), not the Latin one.
inline const std::string matrixHeading = "   введите коэф. \u0430[i,j]";
inline const std::string rightSideHeading = "    введите коэф. b[j]";

// Shown below the echo after the Enter when graphics cannot be opened.
inline const std::string graphicsGuardLine = "BGI Error: Graphics not initialized (use InitGraph)";

// Standard error after that line when nothing could show the results
// screen (no display server, no pictures in the terminal): why, then the
// currents as the results screen writes them.
inline std::string noDisplayMessage(const std::string& currents,
                                    const std::string& noWindow = "no X11/Wayland display") {
  return "mesh3: no display for the results screen: " + noWindow +
         " and the terminal shows no images; run it in a terminal with sixel or kitty graphics, or use "
         "mesh3-record\nmesh3: " +
         currents + "\n";
}
// The sample system's currents.
inline const std::string sampleCurrents = "J1 = 0.17  J2 = 0.02  J3 = -0.05";

inline void writeFileIn(const std::filesystem::path& directory, const std::string& name, const std::string& content) {
  std::ofstream file(directory / name, std::ios::binary);
  file << content;
  ASSERT_TRUE(file.good()) << "could not write " << (directory / name);
}

}  // namespace e2e
