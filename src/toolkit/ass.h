// The frame's 2D sprite queue.
#pragma once

#include "toolkit/sprite_renderer.h"
#include <vector>

class ass_c {
public:
  std::vector<sprite_s> queued;
  sprite_renderer_c renderer;
  gfx2d_s* grunge = nullptr;
  gfx2d_s* logo = nullptr;
  gfx2d_s* ulk = nullptr;

  ass_c();
  void init();
  void init2();
  static gfx2d_s* load(const char* file, int n);
  static void kill(gfx2d_s* gfx);
  // Frees the whole sprite image (texture, grid, record) and clears the pointer.
  static void release(gfx2d_s*& gfx);
  void queue(gfx2d_s* gfx, glm::vec3 origin, glm::mat2 mtx, glm::vec4 color);
  void flush();
  void draw();
};

extern ass_c assManager;

// A sprite matrix for the turned presentation: the columns (0, a) and (-b, 0)
// show the sprite upright with half-size a along the presented picture's
// width and b along its height, as fractions of the picture's half-size.
inline glm::mat2 sprite_extents(float a, float b) { return glm::mat2(0.0f, a, -b, 0.0f); }
