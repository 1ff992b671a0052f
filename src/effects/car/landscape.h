#pragma once

#include "effects/layers/layer.h"
#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A road through rolling hills that streams past the speeding car.
class eff_landscape_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_ground{};
  vertex_grid_s grid;

  eff_landscape_c() : eff_base_c("landscape") {}
  void initgl() override;
  void draw() override;

private:
  bool reported = false; // drawn without the car, said once
};
