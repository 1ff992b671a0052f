/*
 * Queues one full-extent portrait whose x position comes from the "portrait.move" channel each
 * frame. The picture loads only on the first initgl.
 */
#include "effects/sprites/portrait.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

EFFECT_OBJECT(eff_portrait_c, eff_portrait);

void eff_portrait_c::initgl() {
  if (!built) // the picture of the first load is kept
    portrait = ass_c::load("layerit/portrait/portrait.png", 16);
}

void eff_portrait_c::draw() {
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  // As a static, the channel object is built on the first draw only.
  static sync_c s_kmover("portrait.move");
  const float m = s_kmover.v();
  assManager.queue(portrait, glm::vec3(m, 0.0f, 0.5f), sprite_extents(1.0f, 1.0f), glm::vec4(1.0f));
}
