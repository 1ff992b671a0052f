// The settings and show-wide globals of config.h (those of host.h are defined
// in toolkit/host.cpp).
#include "runtime/config.h"

namespace config {
const float fps = 25.0f;
glm::ivec2 res(854, 480);
qortime_c time;
SDL_Surface* desktop_img = nullptr;
const char* song_file = "666.ogg";
bool no_music = false;
const float latency = 0.0f;
bool windowed = false;
int real_framecounter = 0;
} // namespace config

float g_framecounter = 0.0f;
unsigned euflagbloodtex = 0;
