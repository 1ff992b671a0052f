// A textured dome around the car scene's camera, tinted by the time of day.
#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

// The dome's model matrix: the camera's rotation without its translation,
// turned by rot degrees about the vertical axis.
glm::mat4 sky_model_matrix(const glm::mat4& view, float rot);

// The tint at morning m: (m^4, m^4, 0.5 m + 0.5), dark blue at night, white
// in full morning.
glm::vec3 sky_colour(float m);

class eff_sky_c : public eff_base_c, public modelscene_c {
public:
  texture_c tex_dusk{};

  eff_sky_c() : eff_base_c("sky"), modelscene_c(modelscene_pos_uv) {}
  void initgl() override;
  void draw() override;
  void uploadMatrices() override; // projection and model only

protected:
  void computeMatrices(unsigned int i, float t) override;
};
