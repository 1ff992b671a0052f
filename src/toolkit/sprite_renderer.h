// Depth-sorted batch of at most 64 sprites.
#pragma once

#include "toolkit/polymesh.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"
#include <glm/glm.hpp>

struct gfx2d_s {
  texture_c* tex = nullptr;
  polymesh_c mesh;
};

struct sprite_s {
  gfx2d_s* gfx;
  glm::mat2 mtx;
  glm::vec3 origin;
  glm::vec4 color;
  sprite_s() : gfx(nullptr), mtx(1.0f), origin(0.0f), color(0.0f) {}
};

constexpr int SPRITE_BATCH_SIZE = 64;

class sprite_renderer_c {
public:
  shader_c shader{};
  int count = 0;
  sprite_s sprites[SPRITE_BATCH_SIZE];

  void initgl();
  void setup(int);
  void add(sprite_s& sprite);
  void render_opaque();
  void render_transparent();
};
