// Helpers for tests that need a real GL context. gl_main.cpp opens a hidden
// 2.1 window (depth 24, stencil 8, double buffered) with a current context
// and initialised GLEW before any test runs.
#pragma once

#include "effects/effects.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gltest {

extern SDL_Window* window; // the test window, owned by gl_main.cpp

// Reads a w x h block of RGBA bytes from the bound read framebuffer,
// row by row from the bottom (GL's window coordinates).
inline std::vector<glm::u8vec4> read_pixels(int x, int y, int w, int h) {
  std::vector<glm::u8vec4> pixels((size_t)w * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

inline glm::u8vec4 read_pixel(int x, int y) { return read_pixels(x, y, 1, 1)[0]; }

// Compares a read pixel with an expected colour, each channel within tolerance.
inline testing::AssertionResult pixel_near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 2) {
  for (int i = 0; i < 4; i++) {
    if (std::abs((int)got[i] - (int)want[i]) > tolerance)
      return testing::AssertionFailure()
             << "pixel (" << (int)got.r << ", " << (int)got.g << ", " << (int)got.b << ", "
             << (int)got.a << ") is not (" << (int)want.r << ", " << (int)want.g << ", "
             << (int)want.b << ", " << (int)want.a << ") within " << tolerance;
  }
  return testing::AssertionSuccess();
}

// The pixel at (x, y) of the bound read framebuffer is near want.
inline testing::AssertionResult pixel_at_is(int x, int y, glm::u8vec4 want, int tolerance = 2) {
  testing::AssertionResult r = pixel_near(read_pixel(x, y), want, tolerance);
  if (!r)
    r << " at (" << x << ", " << y << ")";
  return r;
}

// A directory for this test run's files, removed when the run ends.
inline const std::string& temp_dir() {
  static std::string dir = [] {
    char pattern[] = "/tmp/reelcore-gltest-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// A w x h 32-bit RGBA surface (bytes R, G, B, A) whose pixel (x, y), row 0 at
// the top, is fill(x, y).
template <typename Fill> SDL_Surface* make_rgba_surface(int w, int h, Fill fill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      glm::u8vec4 c = fill(x, y);
      Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  return s;
}

// Saves a surface as a PNG under temp_dir() and returns the file's path.
inline std::string save_png(SDL_Surface* surface, const std::string& name) {
  std::string path = temp_dir() + "/" + name;
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  return path;
}

// Every effect object counts as not yet built, so a test's load builds what
// it loads even when an earlier test of the same process built that effect.
inline void forget_built_effects() {
  for (eff_base_c* effect :
       {eff_suomi, eff_voteqor, eff_garage, eff_visage, eff_relic, eff_landscape2,
       eff_overlay, eff_extendfade, eff_qorlogo, eff_guns, eff_eu, eff_heavenback,
       eff_landscape, eff_skull, eff_hand, eff_oneruler, eff_dirt, eff_mouth, eff_auto,
       eff_maapallo, eff_risti, eff_portrait, eff_figure, eff_sexgods, eff_rotatescreen,
       eff_satanics, eff_particles, eff_screenshot, eff_brussels, eff_blood, eff_liskoback,
       eff_particles2, eff_telecast, eff_euflag, eff_pyramid, eff_dropperist, eff_lisko,
       eff_puukotus, eff_greets, eff_firstscreen, eff_skyscroll, eff_pentast,
       eff_sellpointscreen, eff_theend, eff_shaderrotate, eff_boids, eff_infinitebobs,
       eff_ash, eff_sky})
    effect->built = false;
}

// Base fixture: every test starts on the window's framebuffer with no
// program, no blending and no depth or stencil test, pending GL errors
// cleared and no effect built.
class GLTest : public testing::Test {
protected:
  void SetUp() override {
    forget_built_effects();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
};

} // namespace gltest
