// The three stage effects of the runtime, which frame every picture of the
// show: the launch splash, the overlay composite of the main framebuffer and
// the presentation turned into the phone frame. Defined in screenshot.cpp,
// overlay.cpp and rotatescreen.cpp.
#pragma once

#include "runtime/effect.h"

extern eff_base_c* eff_overlay;
extern eff_base_c* eff_rotatescreen;
extern eff_base_c* eff_screenshot;
