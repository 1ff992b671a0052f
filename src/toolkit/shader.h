// GLSL programs, built from a vertex and a fragment source held as text.
//
//   initgl: shader.init(vertex_source, fragment_source);
//   draw:   shader.use();
//           shader.array("pos", 2, GL_FLOAT, 0, verts); // points and enables
//           shader.texture("tex", 0, image);            // unit 0, sampler "tex"
//           glUniform1f(shader.uniform("t"), t);
//           glDrawElements(...);
//           shader.array("pos", 0, 0, 0, nullptr);      // disables
//
// Every source is compiled behind shader_prelude: GLSL 1.20, with the
// precision words lowp, mediump and highp defined away. Locations are looked
// up by name at every call and never kept; a name the program does not use
// gives -1, which is passed on unchecked (GL ignores a uniform at -1; an
// attribute at -1 raises a GL error and changes nothing). texture and the
// uniform setters act on the program in use, so use comes first. Programs are
// never deleted. Main thread, with the GL context current.
#pragma once

#include <GL/glew.h>

class texture_c;

extern const char* const shader_prelude;
// Fragment shader that shows the sampler `tex` at the varying `v_uv` as it is.
extern const char* const plain_texture_fragment;

class shader_c {
public:
  GLuint program; // the linked program; 0 in a zeroed record until init

  // Compiles the vertex stage, then the fragment stage, printing
  // "<type>: <log>" after each (35633 vertex, 35632 fragment; an empty log
  // leaves "35633: "), and links them. A stage that does not compile, or a
  // link that fails ("lingking is failure: <log>"), ends the show in order
  // through qorassert; no shader or program name from GL aborts with an
  // assertion message on standard error. Binds nothing. A second init makes
  // a second program and leaves the first.
  void init(const char* vertex_source, const char* fragment_source);
  GLint attrib(const char* name);  // attribute location, -1 when unused
  GLint uniform(const char* name); // uniform location, -1 when unused
  void use();                      // glUseProgram(program)
  // size 1 or more: points the named attribute at client memory, or at an
  // offset into the array buffer the caller bound, not normalised, and
  // enables it. size 0 or less: disables it (the rest is ignored). An array
  // stays enabled until disabled, across draws and effects.
  void array(const char* name, int size, GLenum type, int stride, const void* pointer);
  // Makes texture unit `unit` active, binds the texture there (texture_c::bind)
  // and sets the named sampler to the unit. The unit stays active.
  void texture(const char* name, int unit, texture_c& texture);
  void dump(const char* name); // does nothing
};
