/*
 * Queues the two shared sprites, logo and symbol, driven by the "qorlogo.time" channel, and loads
 * nothing itself.
 */
#include "effects/sprites/qorlogo.h"
#include "effects/effects.h"

#include "script/sync.h"
#include "toolkit/ass.h"

#include <algorithm>
#include <cmath>

EFFECT_OBJECT(eff_qorlogo_c, eff_qorlogo);

void eff_qorlogo_c::initgl() {}

void eff_qorlogo_c::draw() {
  if (hidden()) return;
  static sync_c sd("qorlogo.time");
  const float t = sd.v();

  // The radius 1 - t reaches 0 at t = 1 and stays there; t = 0.5 puts the logo 0.5 out at angle 2
  // radians.
  const float r = std::max(1.0f - t, 0.0f);
  assManager.queue(assManager.logo,
                   glm::vec3(r * std::sin(4.0f * t), r * std::cos(4.0f * t), -0.9f),
                   sprite_extents(1.0f, 0.25f), glm::vec4(1.0f));
  // The symbol slides left by 0.1 per unit of t and stops 0.3 left, at t = 3.
  assManager.queue(assManager.ulk, glm::vec3(0.7f - std::min(0.1f * t, 0.3f), 0.0f, -0.8f),
                   sprite_extents(1.0f, 0.11f), glm::vec4(1.0f));
}
