#pragma once

#include "runtime/effect.h"
#include "toolkit/polymesh.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// Terrain raised from a height image, with a grid drawn over its colour and
// the car's light pool turned with the car.
class eff_landscape2_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_land{};
  texture_c tex_height{};
  texture_c tex_grid{};
  polymesh_c mesh;

  eff_landscape2_c() : eff_base_c("landscape2") {}
  void initgl() override;
  void draw() override;

private:
  bool reported = false; // drawn without the car, said once
};
