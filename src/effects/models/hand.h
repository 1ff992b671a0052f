#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/texture.h"

struct gfx2d_s;

// The hand's fragment shader (with the model scenes' plain vertex shader);
// the globe draws with the pair too.
extern const char* const hand_fragment_source;

// The pose shown for a value of "hand.gesture": 1 above 0.5, else 0.
int hand_pose(float gesture);

// scale 0.7 * Rz(90) * Rx(-5) * Ry(50 t + 180), t in seconds.
glm::mat4 hand_model_matrix(float t);

class eff_hand_c : public eff_base_c, public modelscene_c {
public:
  gfx2d_s* text0 = nullptr;
  gfx2d_s* text1 = nullptr;
  texture_c tex_diffuse{};
  texture_c tex_normal0{};
  texture_c tex_normal1{};

  eff_hand_c() : eff_base_c("hand"), modelscene_c(modelscene_pos_uv) {}
  void initgl() override;
  void draw() override;
  void kill() override;

protected:
  void computeMatrices(unsigned int i, float t) override;
};
