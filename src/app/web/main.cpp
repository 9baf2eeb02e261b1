// mesh3 on a web page: the program compiled to WebAssembly, the whole PC on
// the page's canvas and its keys from the page (web/page.js). The page makes
// a fresh instance of the program for every run, with Coef.txt, if it has
// one, already in the in-memory file system's current directory, "/".
#include <emscripten.h>

#include "dialogue/run_program_to_exit.h"
#include "platform/pc.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/stop_message.h"
#include "platform/video_adapter.h"
#include "platform/web/browser/page_display.h"
#include "platform/web/browser/page_keyboard.h"

namespace {

// Where the program looks first for its graphics driver.
constexpr char driverDirectory[] = "/share/mesh3";

// Fetches a file of the site into the in-memory file system, into the
// directory given. A file the site does not have is simply not there.
EM_ASYNC_JS(void, fetchSiteFile, (const char* name, const char* directory), {
  const bytes = await Module.mesh3SiteFile(UTF8ToString(name));
  if (bytes !== null) {
    FS.mkdirTree(UTF8ToString(directory));
    FS.writeFile(UTF8ToString(directory) + "/" + UTF8ToString(name), bytes);
  }
});

// The end of the run, told to the page. A main that has waited for keys
// returns into the page's event handling, not into emscripten's start-up,
// whose exit callbacks therefore never hear of it.
EM_JS(void, reportEndToPage, (int exitCode), { Module.mesh3Ended(exitCode); });

}  // namespace

int main() {
  fetchSiteFile("EGAVGA.BGI", driverDirectory);
  PcScreen screen;
  PageDisplay display(screen);
  PageKeyboard keyboard(display);
  VideoAdapter video(screen, screen);
  Pc pc{video, keyboard};
  const RunOutcome outcome = runProgramToExit(pc, ProgramSettings{driverDirectory});
  showStopMessage(video, outcome.message);
  display.show();
  reportEndToPage(outcome.exitCode);
  return outcome.exitCode;
}
