#pragma once

#include "effects/layers/layer.h"
#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// Concrete floor under the car standing in place: it scrolls with the car's
// wheel travel and carries the car's light pool.
class eff_garage_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_concrete{};
  vertex_grid_s grid;

  eff_garage_c() : eff_base_c("garage") {}
  void initgl() override;
  void draw() override;

private:
  bool reported = false; // drawn without the car, said once
};
