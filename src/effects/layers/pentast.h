#pragma once

#include "effects/layers/layer.h"
#include "runtime/effect.h"
#include "toolkit/shader.h"

// Stencil mask writer: 64 five-point stars on a spiral that turns and spreads
// out as "pentast.z" rises. It draws nothing visible; the stencil readers
// drawn after it paint inside the stars.
class eff_pentast_c : public eff_base_c {
public:
  shader_c shader{};
  mask_table_s table;

  eff_pentast_c() : eff_base_c("pentast") {}
  void initgl() override;
  void draw() override;
  // Rebuilds the star table from scratch.
  void makeverts();
};
