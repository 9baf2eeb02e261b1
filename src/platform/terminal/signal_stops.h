// The stop signals' flags (stop_signals.h) behind an interface, for code
// that may sit in the window module: the module links copies of its own of
// everything it uses, flags included, so it must ask the program's copy,
// which the program's handlers set, through an object the program made.
#pragma once

#include "platform/keyboard.h"
#include "platform/terminal/stop_signals.h"

class SignalStops {
 public:
  virtual ~SignalStops() = default;
  virtual StopRequest pendingStop() const = 0;
  virtual int terminationExitCode() const = 0;
  virtual void clearBreak() = 0;
};

// The flags of the process that made the object.
class ProcessSignalStops final : public SignalStops {
 public:
  StopRequest pendingStop() const override { return pendingStopFromSignals(); }
  int terminationExitCode() const override { return terminationExitCodeFromSignals(); }
  void clearBreak() override { ::clearBreak(); }
};
