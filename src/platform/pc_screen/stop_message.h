// The message of a stop (the run-time error message, or why the run was cut
// short) shown where the old PC showed it: on the screen, at the cursor, in
// light grey, in whichever mode the display is in. The message is UTF-8, as
// standard error gets it (a token quoted from Cyrillic input, for one), and
// is shown in CP866. A bare line feed in it ends the line as CR LF does.
#pragma once

#include <string_view>

#include "platform/video_adapter.h"

void showStopMessage(VideoAdapter& video, std::string_view message);
