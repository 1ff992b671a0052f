/*
 * Queues the lizard at a fixed place and a smaller halo that wobbles about (-0.45, 0) with local
 * time. The pictures load only on the first initgl.
 */
#include "effects/sprites/lisko.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "toolkit/ass.h"

#include <cmath>

EFFECT_OBJECT(eff_lisko_c, eff_lisko);

void eff_lisko_c::initgl() {
  if (built) // the pictures of the first load are kept
    return;
  lisko = ass_c::load("layerit/lisko/lisko.png", 16);
  sadekeha = ass_c::load("layerit/lisko/sadekeha.png", 2);
}

void eff_lisko_c::draw() {
  // While hidden, start_time keeps following the show time.
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  const float L = local_time;
  assManager.queue(lisko, glm::vec3(0.29f, 0.0f, 0.11f), sprite_extents(1.0f, 0.71f),
                   glm::vec4(1.0f));
  // Sines with frequencies 6 and 4, divided by 60, keep the wobble within 1/60 on each axis.
  assManager.queue(sadekeha,
                   glm::vec3(std::sin(6.0f * L) / 60.0f - 0.45f, std::sin(4.0f * L) / 60.0f, 0.5f),
                   sprite_extents(0.42f, 0.15f), glm::vec4(1.0f));
}
