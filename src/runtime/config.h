// Compiled-in settings and show-wide globals, defined in config.cpp: what the
// effects may read of the runtime besides the effect base class. The few that
// the toolkit and the script read too (frameskip, use_hax, g_timeval) are
// declared in toolkit/host.h, which this header includes.
#pragma once

#include "toolkit/host.h"

#include <SDL.h>
#include <glm/glm.hpp>
#include <sys/time.h>

// Stopwatch on the time of day (config::time; clock.cpp).
class qortime_c {
public:
  timeval now{};
  timeval start{};
  float offset = 0.0f;

  qortime_c();
  static void get(timeval& t);
  void reset(float offset);
  static void sub(const timeval& a, const timeval& b, timeval& out);
  static float tof(const timeval& t);
  float current();
};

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
// The blood framebuffer's colour texture, which the timeline publishes every
// frame before the flag's row.
extern unsigned euflagbloodtex;
