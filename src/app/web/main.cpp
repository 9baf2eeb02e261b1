// mesh3 on a web page: the program compiled to WebAssembly, the whole PC on
// the page's canvas and its keys from the page (web/page.js). The page makes
// a fresh instance of the program for every run, with Coef.txt, if it has
// one, already in the in-memory file system's current directory, "/". The
// page hears of each stage of the run (for its status line), of the
// currents once they are known, and of the end with its plain-words line.
#include <emscripten.h>

#include "dialogue/run_program_to_exit.h"
#include "platform/pc.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/stop_message.h"
#include "platform/video_adapter.h"
#include "platform/web/browser/page_display.h"
#include "platform/web/browser/page_keyboard.h"
#include "platform/web/screen_transcript.h"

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

// A stage of the run, with the text written on the screen since it was
// last shown or told, so that the page knows what each stage wrote (the
// echo is what was written between echoingSystem and waitingToSolve).
EM_JS(void, tellStageToPage, (const char* stage, const char* currents, const char* written),
      { Module.mesh3Stage(UTF8ToString(stage), UTF8ToString(currents), UTF8ToString(written)); });

// The end of the run, told to the page. A main that has waited for keys
// returns into the page's event handling, not into emscripten's start-up,
// whose exit callbacks therefore never hear of it.
EM_JS(void, reportEndToPage, (int exitCode, const char* explanation),
      { Module.mesh3Ended(exitCode, UTF8ToString(explanation)); });

const char* stageName(RunStage stage) {
  switch (stage) {
    case RunStage::askingForMode:
      return "askingForMode";
    case RunStage::enteringCoefficients:
      return "enteringCoefficients";
    case RunStage::readingCoefficientFile:
      return "readingCoefficientFile";
    case RunStage::echoingSystem:
      return "echoingSystem";
    case RunStage::waitingToSolve:
      return "waitingToSolve";
    case RunStage::showingResults:
      return "showingResults";
  }
  return "";
}

}  // namespace

int main() {
  fetchSiteFile("EGAVGA.BGI", driverDirectory);
  PcScreen screen;
  ScreenTranscript transcript(screen);
  PageDisplay display(screen, transcript);
  PageKeyboard keyboard(display);
  VideoAdapter video(transcript, screen);
  Pc pc{video, keyboard};
  ProgramSettings settings{driverDirectory};
  settings.stageBegins = [&transcript](RunStage stage, const std::string& currents) {
    tellStageToPage(stageName(stage), currents.c_str(), transcript.take().c_str());
  };
  const RunOutcome outcome = runProgramToExit(pc, settings);
  showStopMessage(video, outcome.message);
  display.show();
  reportEndToPage(outcome.exitCode, outcome.explanation.c_str());
  return outcome.exitCode;
}
