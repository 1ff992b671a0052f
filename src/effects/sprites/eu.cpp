#include "effects/sprites/eu.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <cmath>

EFFECT_OBJECT(eff_eu_c, eff_eu);

void eff_eu_c::initgl() {
  if (built) // the pictures of the first load are kept
    return;
  eustar = ass_c::load("layerit/eustar.png", 8);
  credits = ass_c::load("layerit/credits.jpg", 2);
  creditse = ass_c::load("layerit/creditse.jpg", 2);
  credits2 = ass_c::load("layerit/credits2.jpg", 2);
  credits3 = ass_c::load("layerit/credits3.jpg", 2);
  credits_top = ass_c::load("layerit/credits-top.jpg", 2);
}

float eu_credit_scroll(float cs) {
  if (!(cs < -10.0f)) // also NaN and +infinity: as they are
    return cs;
  if (!std::isfinite(cs)) return -10.0f;
  // The first cs + 2k (k = 1, 2, ...) that is at least -10, in closed form:
  // adding 2 step by step never ends once cs + 2 rounds back to cs.
  const double r = std::fmod(static_cast<double>(cs) + 10.0, 2.0); // in (-2, 0]
  return r == 0.0 ? -10.0f : static_cast<float>(-8.0 + r);
}

void eff_eu_c::draw() {
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  static sync_c s_rotate("eu.rotate");
  static sync_c s_zoom("eu.zoom");
  static sync_c s_starpos("eu.pos");
  const float rot = s_rotate.v();
  const float zoom = s_zoom.v();
  const float pos = s_starpos.v();

  // 0.55 (about 480/854) on x keeps the ring and each star round on the
  // presented picture.
  const glm::mat2 star = sprite_extents(1.0f, 0.55f) * 0.2f * zoom;
  const double sixth_pi = 0.52359877559829887308;
  for (int i = 0; i < 12; i++) {
    const float a = static_cast<float>(static_cast<double>(rot) + i * sixth_pi);
    assManager.queue(eustar, glm::vec3(pos + 0.55f * zoom * std::cos(a), zoom * std::sin(a), -0.7f),
                     star, glm::vec4(1.0f));
  }

  static sync_c s_credpos("eu.credpos");
  static sync_c s_credscroll("eu.credscroll");
  const float cp = s_credpos.v();
  if (!(cp > -1.4f)) return;
  const float title_x = static_cast<float>(-0.72 - static_cast<double>(cp));
  assManager.queue(credits_top, glm::vec3(title_x, 0.0f, -0.5f), sprite_extents(1.0f, 0.21f),
                   glm::vec4(1.0f));

  const float cs = eu_credit_scroll(s_credscroll.v());
  const float sheet_x = static_cast<float>(static_cast<double>(cp) + 0.75);
  gfx2d_s* const sheets[6] = {credits2, creditse, credits, creditse, credits3, creditse};
  const glm::mat2 sheet = sprite_extents(1.0f, 0.18f);
  for (int k = 0; k < 6; k++)
    assManager.queue(sheets[k], glm::vec3(sheet_x, cs + 2.0f * k, -0.5f), sheet, glm::vec4(1.0f));
}
