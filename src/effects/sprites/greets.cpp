#include "effects/sprites/greets.h"
#include "effects/effects.h"

#include "effects/models/skull.h"
#include "toolkit/ass.h"

#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdio>

EFFECT_OBJECT(eff_greets_c, eff_greets);

void eff_greets_c::initgl() {
  if (!built) {
    sprites[0] = ass_c::load("layerit/greets/star.png", 1);
    for (int i = 1; i <= 8; i++) {
      char path[64];
      snprintf(path, sizeof path, "layerit/greets/g%i.png", i);
      sprites[i] = ass_c::load(path, 1);
    }
  }
  // A new jitter on every load. Eight directions 45 degrees apart, starting
  // half a step below the x axis.
  const double quarter_pi = 0.78539816339744830962;
  for (int i = 0; i < 8; i++) {
    const float a = static_cast<float>(static_cast<double>(float(i) - 0.5f) * quarter_pi);
    ring[i] = 0.7f * glm::vec3(std::cos(a), std::sin(a), 0.0f) +
              glm::linearRand(glm::vec3(-0.1f), glm::vec3(0.1f));
  }
}

void eff_greets_c::draw() {
  if (hidden()) return;
  // A banner half the picture wide and about a ninth of it high.
  const glm::mat2 mtx = sprite_extents(0.5f, 0.09f);
  const glm::vec4 colour(0.7f, 1.0f, 1.0f, 1.0f);
  for (int i = 0; i < 8; i++) {
    glm::vec3 origin = ring[i] * skull_explosion_time;
    origin.z = 0.95f - 0.01f * i;
    assManager.queue(sprites[i + 1], origin, mtx, colour);
  }
}
