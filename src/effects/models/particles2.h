#pragma once

#include "runtime/effect.h"
#include "toolkit/objloader.h"
#include "toolkit/shader.h"

#include <glm/glm.hpp>

#include <vector>

// Scatters points over the cross's shapes 2, 1 and 3 in turn (one point from
// a random triangle of each), while the cloud holds 39,999 points or fewer:
// 40,002 points from empty. Shapes that are missing, have no triangle or
// name vertices they do not have are left out; with none left nothing is
// added. Each point is x, y, z and a random w in [0, 100]. Uses rand().
void sample_cloud(const std::vector<tinyobj::shape_t>& shapes, std::vector<glm::vec4>& points);

// Points drawn for "particles2.det": det * count, det clamped to [0, 1]
// first (NaN draws none).
int particles2_draw_count(float det, int count);

class eff_particles2_c : public eff_base_c {
public:
  shader_c shader{};
  std::vector<glm::vec4> points;
  int count = 0;
  GLuint vbo = 0;

  eff_particles2_c() : eff_base_c("particles2") {}
  void initgl() override;
  void draw() override;
  void makepoints();
};
