// Writing whole sequences to the terminal, retrying short writes.
#pragma once

#include <string_view>

// False if the terminal would not take all of it (it hung up, the output
// was closed).
bool writeToTerminal(int fd, std::string_view bytes);
