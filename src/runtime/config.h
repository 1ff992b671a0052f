// Compiled-in settings and show-wide globals, defined in config.cpp. The few
// that the toolkit and the script read (frameskip, use_hax, g_timeval) are
// declared in toolkit/host.h, which this header includes.
#pragma once

#include "toolkit/host.h"

#include <SDL.h>
#include <glm/glm.hpp>

class qortime_c;

namespace config {
extern const float fps;          // 25 Hz tick
extern glm::ivec2 res;           // design frame, (854, 480)
extern qortime_c time;           // stopwatch restarted by reset()
extern SDL_Surface* desktop_img; // the launch splash surface
extern const char* song_file;    // "666.ogg"
extern bool no_music;            // --nomusic
extern const float latency;      // added to the show time
extern bool windowed;            // --windowed
extern int real_framecounter;    // ticks since the program started
} // namespace config

extern float g_framecounter; // config::real_framecounter as float
