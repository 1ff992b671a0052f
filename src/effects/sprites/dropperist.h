#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/spring.h"
#include "toolkit/sprite_renderer.h"
#include "toolkit/texture.h"

// Three sprites over the grunge background and a blended quad in which a red
// fill rises behind a wavy edge once a start channel fires; the fill level
// and its wave come from a damped spring.
class eff_dropperist_c : public eff_base_c {
public:
  gfx2d_s* drop_bg = nullptr;
  gfx2d_s* banner = nullptr;
  gfx2d_s* unholy = nullptr;
  shader_c shader{};
  texture_c tex_mask{};
  texture_c tex_fg{};
  spring_c<float> level; // value: the fill level; velocity: the wave's frequency
  rewind_watch_c rewind;

  eff_dropperist_c() : eff_base_c("dropperist") {}
  void initgl() override;
  void draw() override;
  // The sprites of a frame, in queue order (draw queues them, then draws the quad).
  void queue_sprites();
  // The fill quad, blended over what the frame holds at depth -0.2.
  void draw_fill();
};
