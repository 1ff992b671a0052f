// A stream of random points flowing along x, with a twisted band.
#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

constexpr int PARTICLES_COUNT = 16384;

// Points drawn at drive value v: the first 16384 * v, all of them from 1
// up, none for a non-finite value.
int particles_count(float v);

// Base colour at colour mix c: orange at 0, grey at 1.
glm::vec4 particles_colour(float c);

// The stream's fixed projection, the stream set 1.7 units ahead.
glm::mat4 particles_projection();

class eff_particles_c : public eff_base_c {
public:
  shader_c shader{};
  glm::vec3 points[PARTICLES_COUNT]; // zero until the first load
  GLuint vbo = 0;

  eff_particles_c() : eff_base_c("particles") {}
  void initgl() override;
  void draw() override;
};
