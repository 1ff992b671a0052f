// Framebuffer objects with one RGBA colour texture.
#include "toolkit/fbo.h"

#include "toolkit/resman.h"

#include <cstdio>

// Null until start-up sets it; while null, unbind only prints.
fbo_c* g_default_fbo = nullptr;

fbo_c::fbo_c(int width, int height, fbo_flags_e flags) {
  printf("making fbo\n");

  glGenFramebuffers(1, &fbo);
  glGenTextures(1, &tex);
  // Each made object is counted in gl_objects_made; the wrap constructor adds nothing.
  gl_objects_made.framebuffers++;
  gl_objects_made.textures++;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindTexture(GL_TEXTURE_2D, tex);

  bool is_float = (flags & FBO_FLOAT) != 0;
  // With null data, GL allocates storage only. The float format uploads as GL_FLOAT and the 8-bit
  // format as unsigned bytes.
  glTexImage2D(GL_TEXTURE_2D, 0, is_float ? GL_RGBA32F : GL_RGBA, width, height, 0, GL_RGBA,
               is_float ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);

  if (flags & FBO_DEPTH) {
    bool with_stencil = (flags & FBO_STENCIL) != 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // With stencil, one renderbuffer serves both the depth and stencil attachments. FBO_STENCIL
    // without FBO_DEPTH skips this whole block.
    glRenderbufferStorage(GL_RENDERBUFFER,
                          with_stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (with_stencil)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }

  // The status is only printed; the object is kept and used whatever it says.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE)
    printf("fbo ok!\n");
  else if (status == GL_FRAMEBUFFER_UNSUPPORTED)
    printf("fbo unsup!\n");
  else
    printf("fbo problem!\n");

  // The viewport starts equal to size; resize later changes only the viewport.
  size = viewport = glm::ivec2(width, height);

  // The colour texture stays bound so the caller can change its parameters.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

fbo_c::fbo_c(int width, int height, unsigned framebuffer, fbo_wrap_t) {
  size = viewport = glm::ivec2(width, height);
  fbo = framebuffer;
}

void fbo_c::bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // A viewport smaller than size draws into the lower-left part of the texture.
  glViewport(0, 0, viewport.x, viewport.y);
}

void fbo_c::unbind() {
  // Going through bind also restores the presentation viewport; for example, main_fbo's 1708x960
  // viewport gives way to the default target's.
  if (g_default_fbo)
    g_default_fbo->bind();
  else
    printf("no default fbo to return to\n");
}

void fbo_c::resize(int width, int height) { viewport = glm::ivec2(width, height); }
