// Framebuffer objects with one RGBA colour texture.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

enum : int {
  FBO_FLOAT = 1,
  FBO_DEPTH = 2,
  FBO_STENCIL = 4, // with FBO_DEPTH: packed 24-bit depth, 8-bit stencil
};

class fbo_c {
public:
  glm::ivec2 size;
  glm::ivec2 viewport;
  GLuint fbo = 0;
  GLuint tex = 0;
  GLuint depth = 0;

  fbo_c(int width, int height, int flags);
  fbo_c(int width, int height, unsigned framebuffer, bool);
  void bind();
  void unbind();
  void resize(int width, int height);
};

extern fbo_c* g_default_fbo; // the presentation framebuffer
