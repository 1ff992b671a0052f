#include "effects/sprites/skyscroll.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <cmath>

EFFECT_OBJECT(eff_skyscroll_c, eff_skyscroll);

void eff_skyscroll_c::initgl() {
  if (!built) // the picture of the first load is kept
    bigsky = ass_c::load("layerit/bigsky.jpg", 2);
}

void eff_skyscroll_c::draw() {
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  static sync_c s_skypos("skyscroll.pos");
  const float p = s_skypos.v();
  // Offset in [0, 2): two copies, each two units long, always cover the frame.
  const float s = static_cast<float>(2.0 * (p - std::floor(static_cast<double>(p))));
  const glm::mat2 mtx = sprite_extents(1.8f, 1.0f);
  assManager.queue(bigsky, glm::vec3(s, 0.0f, 0.999f), mtx, glm::vec4(1.0f));
  assManager.queue(bigsky, glm::vec3(s - 2.0f, 0.0f, 0.999f), mtx, glm::vec4(1.0f));
}
