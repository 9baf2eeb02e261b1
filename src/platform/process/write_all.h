// Writing the whole of a byte sequence to a descriptor, retrying interrupted
// and short writes and waiting for room on one that does not block. Uses only
// async-signal-safe calls (write, poll), so a signal handler may call it.
#pragma once

#include <string_view>

// False if the descriptor would not take all of it (a terminal hung up, a
// pipe or an output closed).
bool writeAll(int fd, std::string_view bytes);
