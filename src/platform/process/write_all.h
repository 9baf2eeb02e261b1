// Writing the whole of a byte sequence to a descriptor, retrying interrupted
// and short writes and waiting for room on one that does not block. Uses only
// async-signal-safe calls (write, poll, lock-free atomic loads), so a signal
// handler may call it.
//
// A terminal that has stopped reading (scrolling held, a stopped emulator,
// output stopped by flow control) blocks the write. A signal asking the run
// to stop (stop_signals.h: a termination signal, Ctrl-C from outside) cuts
// the wait short, and from then on, to the end of the run, only what the
// descriptor takes at once is written, in small pieces, and the rest is
// dropped, so that the run can end at once with its code: nothing could show
// the rest anyway.
#pragma once

#include <string_view>

// False if the descriptor would not take all of it (a terminal hung up, a
// pipe or an output closed, or it takes nothing while the run is to stop).
bool writeAll(int fd, std::string_view bytes);
