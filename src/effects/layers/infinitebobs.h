#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

class fbo_c;

// A ring of small framebuffers: each new frame draws 60 red-lifted bobs on a
// tumbling path into the next buffer of the ring, over what that buffer held
// one lap before, and the newest buffer is shown over the whole frame.
class eff_infinitebobs_c : public eff_base_c {
public:
  static constexpr int ring_size = 150;
  static constexpr int bob_count = 60;

  texture_c tex_bob{};
  shader_c shader_bob{};
  texture_c frametex{};
  shader_c shader_screen{};
  fbo_c* fbos[ring_size] = {};

  // Ring position last drawn by new_frame and the path's four angles
  // (degrees), which step on once per lap.
  int framenum = 0;
  float angles[4] = {};
  // Ring position shown by draw, and the show time of the last new frame.
  int shown = 0;
  float ol_timeval = 0.0f;

  eff_infinitebobs_c() : eff_base_c("infinitebobs") {}
  void initgl() override;
  void draw() override;
  // Draws the next ring buffer and returns its position. The caller's
  // framebuffer, viewport and depth test are as they were afterwards.
  int new_frame();
};
