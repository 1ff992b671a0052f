/*
 * Queues three sprites each frame: a full-extent back light and television, and a flower chart
 * turned by the show time. The pictures load only on the first initgl.
 */
#include "effects/sprites/telecast.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "toolkit/ass.h"

#include <cmath>

EFFECT_OBJECT(eff_telecast_c, eff_telecast);

void eff_telecast_c::initgl() {
  if (built) // the pictures of the first load are kept
    return;
  kukkagrammi = ass_c::load("layerit/telecast/kukkagrammi.png", 16);
  televisio = ass_c::load("layerit/telecast/televisio.png", 16);
  takavalo = ass_c::load("layerit/telecast/takavalo.png", 2);
}

void eff_telecast_c::draw() {
  if (hidden()) return;
  // The time is read once, so the sine and cosine pairs below share one instant.
  const float g = g_timeval;
  const glm::mat2 full = sprite_extents(1.0f, 1.0f);
  // The back light, chart and set each get a different depth: 0.87, 0.85 and 0.8.
  assManager.queue(takavalo, glm::vec3(0.0f, 0.0f, 0.87f), full, glm::vec4(1.0f));
  assManager.queue(televisio, glm::vec3(0.0f, 0.0f, 0.8f), full, glm::vec4(1.0f));
  // Mirrored against the usual form, and turning once per 2 pi seconds.
  const glm::mat2 mirrored(0.0f, 0.5f, 0.3f, 0.0f);
  const glm::mat2 turn(std::cos(g), std::sin(g), -std::sin(g), std::cos(g));
  // Both matrices are rebuilt from g on every draw, so the angle carries no error from earlier
  // frames.
  assManager.queue(kukkagrammi, glm::vec3(0.6f, 0.1f, 0.85f), mirrored * turn, glm::vec4(1.0f));
}
