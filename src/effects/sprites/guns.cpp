#include "effects/sprites/guns.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "toolkit/ass.h"

#include <cmath>

EFFECT_OBJECT(eff_guns_c, eff_guns);

void eff_guns_c::initgl() {
  if (!built) // the picture of the first load is kept
    guns = ass_c::load("layerit/guns.png", 16);
}

void eff_guns_c::draw() {
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  const float g = g_timeval;
  // A strip eight times as long as the picture is wide.
  const glm::mat2 strip = sprite_extents(8.0f, 0.2f);
  for (int k = 0; k < 6; k++) {
    const float x = -0.8f + 0.3f * k;
    float y = 0.0f;
    y += 2.0f * std::sin(2.4f * x + 0.4f * g);
    y += 2.0f * std::sin(5.4f * x + 0.6f * g);
    y += 2.0f * std::sin(1.4f * x + 0.3f * g);
    assManager.queue(guns, glm::vec3(x, y, -0.999f), strip, glm::vec4(1.0f, 1.0f, 1.0f, value));
  }
}
