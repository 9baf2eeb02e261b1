/*
 * Works out the next step from the facts known so far and looks nothing up itself. When a needed
 * fact is still empty the step names the lookup; the caller fills it in and asks again until a use
 * step comes back. The same facts later choose the wording of the reason why nothing was shown.
 */
#include "app/display_choice/display_decision.h"

namespace {

// `otherwise` is returned only when the window is known to be unreachable; an empty fact asks for
// the lookup first.
DisplayStep windowIfReachable(const DisplayFacts& facts, DisplayStep otherwise) {
  if (!facts.windowReachable) {
    return DisplayStep::lookForWindow;
  }
  return *facts.windowReachable ? DisplayStep::useWindow : otherwise;
}

DisplayStep terminalIfItShowsImages(const DisplayFacts& facts, DisplayStep otherwise) {
  if (!facts.terminalShowsImages) {
    return DisplayStep::askTerminal;
  }
  return *facts.terminalShowsImages ? DisplayStep::useTerminal : otherwise;
}

DisplayStep automaticStep(const DisplayFacts& facts) {
  if (!facts.remoteSession) {
    const DisplayStep local = windowIfReachable(facts, DisplayStep::useNone);
    // Anything but useNone ends the decision here, including lookForWindow, so the terminal is not
    // asked before the window's answer is in.
    if (local != DisplayStep::useNone) {
      return local;
    }
  }
  const DisplayStep terminal = terminalIfItShowsImages(facts, DisplayStep::useNone);
  if (terminal != DisplayStep::useNone) {
    return terminal;
  }
  // For a remote session this is the first look at the window, after the terminal has said no. For
  // a local one the fact is already false, so the result is useNone without a second lookup.
  return windowIfReachable(facts, DisplayStep::useNone);
}

}  // namespace

DisplayStep nextDisplayStep(const DisplayFacts& facts) {
  switch (facts.requested) {
    case ScreenChoice::automatic: return automaticStep(facts);
    case ScreenChoice::window: return windowIfReachable(facts, DisplayStep::useNone);
    case ScreenChoice::terminal: return terminalIfItShowsImages(facts, DisplayStep::useNone);
    case ScreenChoice::none: return DisplayStep::useNone;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return DisplayStep::useNone;
}

std::string noDisplayReason(const DisplayFacts& facts, const std::string& windowTrouble) {
  const std::string noWindow = windowTrouble.empty() ? "no X11/Wayland display" : windowTrouble;
  switch (facts.requested) {
    case ScreenChoice::window:
      return noWindow + "; run it on a desktop, or use mesh3-record";
    case ScreenChoice::terminal:
      return "the terminal shows no images; run it in a terminal with sixel or kitty graphics, or use mesh3-record";
    case ScreenChoice::none:
      return "none was asked for (--screen=none or MESH3_SCREEN=none)";
    case ScreenChoice::automatic:
      break;
  }
  // The terminal is not asked where the window was taken (and then failed).
  const bool terminalAsked = facts.terminalShowsImages.has_value();
  // A local run with neither display and no windowTrouble reads "no X11/Wayland display and the
  // terminal shows no images; run it in a terminal ...".
  return noWindow + (terminalAsked ? " and the terminal shows no images" : "") +
         "; run it in a terminal with sixel or kitty graphics, or use mesh3-record";
}
