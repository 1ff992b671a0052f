#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// A ring of twelve stars that channels turn, size and slide, and a seamless
// column of credit sheets scrolling past with a title beside it.
class eff_eu_c : public eff_base_c {
public:
  gfx2d_s* eustar = nullptr;
  gfx2d_s* credits = nullptr;
  gfx2d_s* creditse = nullptr;
  gfx2d_s* credits2 = nullptr;
  gfx2d_s* credits3 = nullptr;
  gfx2d_s* credits_top = nullptr;

  eff_eu_c() : eff_base_c("eu") {}
  void initgl() override;
  void draw() override;
};

// The column's scroll position: values below -10 wrap into [-10, -8) in steps
// of 2, so the last sheets stay in view; minus infinity gives -10.
float eu_credit_scroll(float cs);
