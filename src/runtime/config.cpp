// The settings and show-wide globals of config.h and host.h.
#include "runtime/config.h"

#include "runtime/clock.h"

namespace config {
const float fps = 25.0f;
glm::ivec2 res(854, 480);
qortime_c time;
SDL_Surface* desktop_img = nullptr;
const char* song_file = "666.ogg";
bool no_music = false;
const float latency = 0.0f;
bool windowed = false;
int frameskip = 0;
int real_framecounter = 0;
bool use_hax = false;
} // namespace config

float g_timeval = 0.0f;
float g_framecounter = 0.0f;
