#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/spring.h"
#include "toolkit/texture.h"

// The globe's stage machine: it only moves forward, driven by the angle of
// "maapallo.angle" (degrees).
struct globe_state_s {
  int stage = 0; // 0..4
  int shape = 0; // globe drawn in stages 0 to 3
  float tilt_target = 0.0f;
};

// One draw of a frame: a whole shape turned by -v degrees, or (reveal) the
// leading v/360 of the shape's triangles turned by 180 - v degrees.
struct globe_draw_s {
  int shape;
  float v;
  bool reveal;
};

struct globe_frame_s {
  bool globe_texture; // tex_globe, else tex_globe2 (chosen before the stage moves)
  int count;          // draws in order
  globe_draw_s draws[4];
};

// Steps the machine by one frame at `angle` and lists what the frame draws.
// A non-finite angle counts as 0.
globe_frame_s globe_step(globe_state_s& state, float angle);

// scale 0.1 * Rz(90) * Rz(tilt - 180) * Ry(angle), degrees.
glm::mat4 globe_model_matrix(float tilt, float angle);

class eff_maapallo_c : public eff_base_c, public modelscene_c {
public:
  texture_c tex_globe2{};
  texture_c tex_globe{};
  texture_c tex_normal0{};
  texture_c tex_normal1{};
  float angle = 0.0f;
  globe_state_s state;
  spring_c<float> tilt;

  eff_maapallo_c() : eff_base_c("maapallo"), modelscene_c(modelscene_pos_uv) {}
  void initgl() override;
  void draw() override;
  // Draws the first v/360 of shape i's triangles, turned by 180 - v degrees.
  void makeTextAppear(unsigned int i, float v);

protected:
  void computeMatrices(unsigned int i, float v) override;

private:
  rewind_watch_c rewind;
  void restart();
};
