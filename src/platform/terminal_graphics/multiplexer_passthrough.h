// tmux hands a sequence on to the terminal it runs in, unchanged, when it
// comes wrapped as ESC P tmux ; <the sequence, every ESC doubled> ESC \ (and
// tmux's allow-passthrough option is on).
#pragma once

#include <string>
#include <string_view>

std::string tmuxPassthrough(std::string_view sequence);
