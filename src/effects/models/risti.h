#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/texture.h"

#include <vector>

// The cross model's shapes, filled by the cross's load and kept after its
// kill; the cross particles sample them.
extern std::vector<tinyobj::shape_t>& ristishapes;
// projection * view * model of the cross's latest draw (identity before it).
extern glm::mat4 risti_mtx;

// What "risti.mode" selects: the hell image and the inverted cross (shape 0)
// above 0.5, else the sky image and the upright cross (shape 2).
struct risti_mode_s {
  bool hell;
  int cross_shape;
};
risti_mode_s risti_mode(float mode);

// perspective(90, 854/480) * translate(0, 0, -2.4) * scale 0.5 * Rz(90) *
// Rx(-5) * Ry(50 t), degrees, t in seconds.
glm::mat4 risti_matrix(float t);

class eff_risti_c : public eff_base_c, public modelscene_c {
public:
  texture_c tex_sky{};
  texture_c tex_hell{};
  texture_c tex_normal0{};
  texture_c tex_normal1{};

  eff_risti_c()
      : eff_base_c("risti"), modelscene_c(modelscene_pos_normal, 0, "# of ristishapes : ") {}
  void initgl() override;
  void draw() override;
  void uploadMatrices() override;

protected:
  void computeMatrices(unsigned int i, float t) override;
};
