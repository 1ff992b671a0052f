#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/sprite_renderer.h"
#include "toolkit/texture.h"

// A short video played from a frame atlas behind a mask, or a knife hand
// moving in front of another mask.
class eff_puukotus_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_vorta{}; // the frame atlas, 8 x 8 cells
  gfx2d_s* mask = nullptr;
  gfx2d_s* mask2 = nullptr;
  gfx2d_s* puukkokasi = nullptr;

  eff_puukotus_c() : eff_base_c("puukotus") {}
  void initgl() override;
  void draw() override;
  void kill() override;
  // Queues the state's sprites (state exactly 0: the mask and the hand at
  // pos; otherwise the video's mask) and tells whether the video is shown.
  bool queue_sprites(float state, float pos);
};

// The horizontal jitter of the video window for frame f: r * f^2 / 75, r the
// random draw in [-0.0001, 0.0001].
float puukotus_jitter(float r, float frame);
