// GLSL programs built behind the fixed prelude.
#pragma once

#include <GL/glew.h>

class texture_c;

extern const char* const shader_prelude;
// Fragment shader that shows the sampler `tex` at the varying `v_uv` as it is.
extern const char* const plain_texture_fragment;

class shader_c {
public:
  GLuint program;

  void init(const char* vertex_source, const char* fragment_source);
  GLint attrib(const char* name);
  GLint uniform(const char* name);
  void use();
  void array(const char* name, int size, GLenum type, int stride, const void* pointer);
  void texture(const char* name, int unit, texture_c& texture);
  void dump(const char* name);
};
