#pragma once

#include "effects/layers/layer.h"
#include "runtime/effect.h"
#include "toolkit/shader.h"

// Stencil mask writer: 512 small polygonal shards over the frame that crumble
// away behind a wavy front moved by "ash.droppos". It draws nothing visible;
// the stencil readers drawn after it paint inside the shards.
class eff_ash_c : public eff_base_c {
public:
  shader_c shader{};
  mask_table_s table;

  eff_ash_c() : eff_base_c("ash") {}
  void initgl() override;
  void draw() override;
  // Rebuilds the shard table from scratch (new random shards every time).
  void makeverts();
};
