#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

// A body over a background crossed by pulsing rays; five light balls wander
// over the picture and where they gather the body darkens and an X-ray image
// shows through. The body's brightness flickers at random.
class eff_relic_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_tausta{};
  texture_c tex_body{};
  texture_c tex_rontgen{};
  texture_c tex_ray{};

  eff_relic_c() : eff_base_c("relic") {}
  void initgl() override;
  void draw() override;
};

// The flicker: a roll r, the low 16 bits of a random number, above 10000
// resets the factor to 1, one below 2000 sets it to 1 + 0.05 * (a second,
// whole random number mod 10), others keep it. `roll` gives random numbers
// as rand() does (called once, or twice for a new level).
float relic_flicker(float current, int (*roll)());

// The five light balls at local time t: x and y in the stretched texture
// space of the layer, z the ball's radius.
void relic_lights(float t, glm::vec3 lights[5]);
