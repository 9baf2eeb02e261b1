// Writing whole sequences to the terminal (or to whatever the output is),
// retrying short writes and writes cut short by a signal.
//
// A terminal that has stopped reading (scrolling held, a stopped emulator,
// output stopped by flow control) blocks the write. A signal asking the run
// to stop (stop_signals.h: a termination signal, Ctrl-C from outside) cuts
// the wait short, and from then on, to the end of the run, only what the
// output takes at once is written, in small pieces, and the rest is dropped,
// so that the run can end at once with its code: nothing could show the rest
// anyway.
#pragma once

#include <string_view>

// False if the output would not take all of it (it hung up, it was closed,
// or it takes nothing while the run is to stop).
bool writeToTerminal(int fd, std::string_view bytes);
