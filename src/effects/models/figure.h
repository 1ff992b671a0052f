// The figure scene: a floor, a case on a stand whose lid opens on a hinge,
// fifteen flying stars and a mannequin, all shapes of one model, textured
// and lit through a normal map. "figure.state" chooses what stands on the
// floor; "figure.lento" carries the camera, the mannequin and the stars
// up the picture.
#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

// The picture "figure.state" chooses: the value truncated toward zero, 0, 1
// or 2; any other value, NaN among them, gives -1 (the floor alone).
int figure_state(float value);

// Stars that fly from the case.
constexpr int figure_flyer_count = 15;

// Model matrix of a shape at the scene's fixed placement, moved by -v along
// the world x axis (up the picture).
glm::mat4 figure_placed_matrix(float v);
// Model matrix of the lid, opened by a degrees about its hinge.
glm::mat4 figure_lid_matrix(float a);
// Position and model matrix of star k (0 to 14) with speed s, for flight
// offset L and local time t: on its slot of the grid in the case when
// formation is true, else on its orbit around the mannequin.
glm::vec3 figure_flyer_position(int k, float s, float L, float t, bool formation);
glm::mat4 figure_flyer_matrix(int k, float s, float L, float t, bool formation);

class eff_figure_c : public eff_base_c, public modelscene_c {
public:
  static const int shape_count = 7;

  float speeds[figure_flyer_count] = {}; // of each star, in [1, 3)
  texture_c tex_diffuse{};
  texture_c tex_floor{};
  texture_c tex_normal{};

  eff_figure_c() : eff_base_c("figure"), modelscene_c(modelscene_pos_uv) {}

  void initgl() override;
  void draw() override;
  void kill() override;

  // Shape i at the fixed placement, moved by -v along x.
  void drawPlacedObject(unsigned i, float v);
  // Shape i as the lid, opened by a degrees.
  void salkunKansi(unsigned i, float a);
  // Shape i fifteen times as the stars, for flight offset L and local time t.
  void viidakonTahtoset(unsigned i, float L, float t);

private:
  void setProjection();
};
