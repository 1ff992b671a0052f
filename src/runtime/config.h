// Compiled-in settings and show-wide globals.
#pragma once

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
extern int frameskip;            // 25 Hz ticks elapsed during the last frame
extern int real_framecounter;    // ticks since the program started
extern bool use_hax;             // --usehax
} // namespace config

extern float g_timeval;      // show time in seconds
extern float g_framecounter; // config::real_framecounter as float
