// Grid meshes and the opaque/transparent scan of images.
#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

class polymesh_c {
public:
  glm::vec2* verts;
  glm::vec2* m_uv;
  unsigned short* indices;
  unsigned short* opaque_indices = nullptr;
  int opaque_count = 0;
  unsigned short* trans_indices = nullptr;
  int trans_count = 0;
  int total_count;
  int vertex_count = 0; // of verts and m_uv

  polymesh_c();
  // The arrays belong to the mesh: a copy gets its own, and they go with it.
  polymesh_c(const polymesh_c& other);
  polymesh_c& operator=(polymesh_c other);
  ~polymesh_c();
  void quad_tesselation(glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1, glm::ivec2 n);
  void search_transparent(SDL_Surface* image);
  int check_scanline(SDL_Surface* image, int y, int x0, int x1);
  void fill_scanline(SDL_Surface* image, int y, int x0, int x1);
};

int draw_tesselation(glm::vec2** verts_out, unsigned short** indices_out, glm::vec2 p0,
                     glm::vec2 p1, glm::ivec2 n);
