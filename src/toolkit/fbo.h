// Render targets: a GL framebuffer with one RGBA colour texture and, by its
// flags, a depth or a packed depth-stencil renderbuffer.
//
//   target = new fbo_c(854, 480, FBO_DEPTH | FBO_STENCIL); // in start-up or initgl
//   target->bind();   // draw into it; the viewport is its size
//   target->unbind(); // back to the presentation framebuffer
//   glBindTexture(GL_TEXTURE_2D, target->tex); // sample what was drawn
//
// The constructor prints "making fbo" and then "fbo ok!", or "fbo unsup!" or
// "fbo problem!" for a framebuffer that is not complete, which is only
// reported: drawing into it gives what GL gives. It leaves framebuffer 0
// bound (not g_default_fbo), the viewport as it was, and the colour texture
// bound to GL_TEXTURE_2D on the active unit, so that the caller can change its
// parameters at once (it filters linearly and repeats). Its content is
// undefined until drawn or cleared. Nothing deletes the GL objects. Main
// thread, with the GL context current.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

// What a framebuffer holds beside its colour texture, combined with |.
enum fbo_flags_e : unsigned {
  FBO_PLAIN = 0,   // an 8-bit RGBA colour texture only: depth and stencil tests do nothing
  FBO_FLOAT = 1,   // the colour texture is GL_RGBA32F instead of 8-bit RGBA
  FBO_DEPTH = 2,   // a 16-bit depth renderbuffer
  FBO_STENCIL = 4, // with FBO_DEPTH: one packed 24-bit depth, 8-bit stencil renderbuffer
                   // on both attachments instead; alone it adds nothing
};
constexpr fbo_flags_e operator|(fbo_flags_e a, fbo_flags_e b) {
  return fbo_flags_e(unsigned(a) | unsigned(b));
}

// Marks the constructor that wraps a framebuffer made elsewhere.
struct fbo_wrap_t {
  explicit fbo_wrap_t() = default;
};
inline constexpr fbo_wrap_t fbo_wrap{};

class fbo_c {
public:
  glm::ivec2 size;     // of the texture and renderbuffer
  glm::ivec2 viewport; // what bind gives the viewport; size as made
  GLuint fbo = 0;      // framebuffer name
  GLuint tex = 0;      // colour texture name: sample it to read the picture
  GLuint depth = 0;    // renderbuffer name, 0 without one

  fbo_c(int width, int height, fbo_flags_e flags);
  // Takes the framebuffer name made elsewhere: bind binds it with a viewport
  // of width x height. No GL call; tex and depth stay 0. The show makes none.
  fbo_c(int width, int height, unsigned framebuffer, fbo_wrap_t);
  // Binds the framebuffer and sets the viewport to (0, 0, viewport).
  void bind();
  // Binds g_default_fbo (and its viewport), whichever object it is called on;
  // before start-up has set one, prints "no default fbo to return to" only.
  void unbind();
  // Sets the viewport that bind gives; the texture and renderbuffer keep their size.
  void resize(int width, int height);
};

extern fbo_c* g_default_fbo; // the presentation framebuffer, where unbind returns
