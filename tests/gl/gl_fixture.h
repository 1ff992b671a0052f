// Helpers for tests that need a real GL context. gl_main.cpp opens a hidden
// 2.1 window (depth 24, stencil 8, double buffered) with a current context
// and initialised GLEW before any test runs.
#pragma once

#include "common/script_fixture.h"
#include "effects/effects.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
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

// The depth values of a w x h block of the bound read framebuffer, as
// read_pixels lays them out.
inline std::vector<float> read_depths(int x, int y, int w, int h) {
  std::vector<float> depths((size_t)w * h);
  glReadPixels(x, y, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
  return depths;
}

inline float read_depth(int x, int y) { return read_depths(x, y, 1, 1)[0]; }

// The stencil values of a w x h block of the bound read framebuffer.
inline std::vector<unsigned char> read_stencils(int x, int y, int w, int h) {
  std::vector<unsigned char> stencils((size_t)w * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencils.data());
  return stencils;
}

// How many pixels of the w x h block at the origin of the bound read
// framebuffer are other than `clear` (the colour the frame started from).
inline int changed_pixels(int w, int h, glm::u8vec4 clear) {
  int n = 0;
  for (glm::u8vec4 p : read_pixels(0, 0, w, h)) n += p != clear;
  return n;
}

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

// Whether two colours are alike, red, green and blue each within tolerance
// (alpha is not compared).
inline bool colour_near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
  for (int i = 0; i < 3; i++)
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  return true;
}

// The pixel at (x, y) of the bound read framebuffer is near want.
inline testing::AssertionResult pixel_at_is(int x, int y, glm::u8vec4 want, int tolerance = 2) {
  testing::AssertionResult r = pixel_near(read_pixel(x, y), want, tolerance);
  if (!r) r << " at (" << x << ", " << y << ")";
  return r;
}

// A directory for this test run's files, removed when the run ends.
inline const std::string& temp_dir() { return testfiles::temp_folder(); }

// No vertex attribute array is left enabled.
inline testing::AssertionResult arrays_disabled() {
  GLint count = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
  for (int i = 0; i < count; i++) {
    GLint on = 0;
    glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
    if (on) return testing::AssertionFailure() << "attribute array " << i << " left enabled";
  }
  return testing::AssertionSuccess();
}

// No array or element buffer is left bound.
inline testing::AssertionResult buffers_unbound() {
  GLint array = -1, element = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element);
  if (array || element)
    return testing::AssertionFailure() << "buffers left bound: " << array << ", " << element;
  return testing::AssertionSuccess();
}

// Both: no attribute array enabled and no buffer bound.
inline testing::AssertionResult nothing_left_bound() {
  testing::AssertionResult arrays = arrays_disabled();
  return arrays ? buffers_unbound() : arrays;
}

// Runs f with standard output captured and returns what it printed. Not for
// use inside another capture (there is one at a time).
template <typename F> std::string stdout_of(F&& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

// Loads an effect (initgl_o) and returns its log.
inline std::string load_quietly(eff_base_c* effect) {
  return stdout_of([&] { effect->initgl_o(); });
}

// As load_quietly, and the log must not hold `missing` (a file the load
// could not read).
inline std::string load_effect(eff_base_c* effect, const char* missing = "couldn't load") {
  const std::string out = load_quietly(effect);
  EXPECT_EQ(out.find(missing), std::string::npos) << out;
  return out;
}

// The first frame of an effect at the current show time (local time 0) at
// drive value `value`.
inline void render_first_frame(eff_base_c* effect, float value) {
  effect->virgin = true;
  effect->value = value;
  effect->render();
}

// One draw of an effect at drive value `value` and local time t, without the
// render's time keeping; returns what it printed.
inline std::string draw_at(eff_base_c* effect, float value, float t) {
  effect->value = value;
  effect->local_time = t;
  return stdout_of([&] { effect->draw(); });
}

// A framebuffer to draw into (FBO_ flags), made quietly.
inline fbo_c* make_target(int w, int h, fbo_flags_e flags) {
  fbo_c* target = nullptr;
  stdout_of([&] { target = new fbo_c(w, h, flags); });
  return target;
}

// Releases a framebuffer made on the heap (as make_target makes it), its GL
// objects with it.
inline void delete_target(fbo_c* target) {
  glDeleteFramebuffers(1, &target->fbo);
  glDeleteTextures(1, &target->tex);
  glDeleteRenderbuffers(1, &target->depth);
  delete target;
}

// The frame start of the timeline on a target: its depth test LESS, no
// stencil test, colour cleared to `clear`, depth to 1 and stencil to
// `stencil`.
inline void start_frame(fbo_c* target, glm::u8vec4 clear, int stencil = 0) {
  target->bind();
  reset_frame_state();
  glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
  glClearStencil(stencil);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glClearStencil(0);
}

// The state a model scene draws from: the target bound, depth test on and
// culling off; cleared to transparent black first when `clear`.
inline void start_model_frame(fbo_c* target, bool clear = true) {
  target->bind();
  if (clear) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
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

// Fills for make_rgba_surface and the picture writers: one colour all over;
// four quarters, upper left, upper right, lower left and lower right.
inline auto solid(glm::u8vec4 colour) {
  return [colour](int, int) { return colour; };
}
inline auto quarters(int w, int h, glm::u8vec4 upper_left, glm::u8vec4 upper_right,
                     glm::u8vec4 lower_left, glm::u8vec4 lower_right) {
  return [=](int x, int y) {
    const bool right = x >= w / 2, low = y >= h / 2;
    return low ? (right ? lower_right : lower_left) : (right ? upper_right : upper_left);
  };
}

// Writes a w x h picture whose pixel (x, y), row 0 at the top, is fill(x, y):
// a JPEG of the best quality, or a PNG (the loader reads a file by its
// content, so a PNG may stand under a ".jpg" name). A failure is reported
// here; returns whether the file was written.
template <typename Fill> bool write_jpg(const std::string& path, int w, int h, Fill fill) {
  SDL_Surface* s = make_rgba_surface(w, h, fill);
  const bool written = IMG_SaveJPG(s, path.c_str(), 100) == 0;
  EXPECT_TRUE(written) << path << ": " << IMG_GetError();
  SDL_FreeSurface(s);
  return written;
}
template <typename Fill> bool write_png(const std::string& path, int w, int h, Fill fill) {
  SDL_Surface* s = make_rgba_surface(w, h, fill);
  const bool written = IMG_SavePNG(s, path.c_str()) == 0;
  EXPECT_TRUE(written) << path << ": " << IMG_GetError();
  SDL_FreeSurface(s);
  return written;
}

// Writes a text file; reports a failure and returns whether it was written.
inline bool write_text(const std::string& path, const std::string& text) {
  return testfiles::write_file(path, text);
}

// Makes a folder and whatever folders above it are missing; reports a
// failure and returns whether the folder is there.
inline bool make_folder(const std::string& path) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      ADD_FAILURE() << "couldn't make " << folder << ": " << strerror(errno);
      return false;
    }
    if (end == std::string::npos) return true;
  }
}

// A script that sets each of these channels to 0 at time 0.
template <typename Names> std::string channels_at_zero(const Names& names) {
  std::string script;
  for (const char* name : names) script += std::string("0 ") + name + " set 0\n";
  return script;
}
inline std::string channels_at_zero(std::initializer_list<const char*> names) {
  return channels_at_zero<std::initializer_list<const char*>>(names);
}

// Loads these script rows quietly and evaluates the channels at time 0.
inline void load_channels(const std::string& rows) {
  testfiles::load_rows(rows);
  stdout_of([] { sync_poll(0.0f); });
}

// Sets a loaded channel's value directly, as if its keyframes gave it.
inline void set_channel(const char* name, float value) {
  for (int i = 0; i < keyframe_cache_count; i++)
    if (strcmp(keyframe_caches[i].name, name) == 0) {
      keyframe_caches[i].value = value;
      return;
    }
  ADD_FAILURE() << "no channel " << name;
}

// Every effect object counts as not yet built, so a test's load builds what
// it loads even when an earlier test of the same process built that effect.
inline void forget_built_effects() {
  for (eff_base_c* effect : {eff_suomi,
                             eff_voteqor,
                             eff_garage,
                             eff_visage,
                             eff_relic,
                             eff_landscape2,
                             eff_overlay,
                             eff_extendfade,
                             eff_qorlogo,
                             eff_guns,
                             eff_eu,
                             eff_heavenback,
                             eff_landscape,
                             eff_skull,
                             eff_hand,
                             eff_oneruler,
                             eff_dirt,
                             eff_mouth,
                             eff_auto,
                             eff_maapallo,
                             eff_risti,
                             eff_portrait,
                             eff_figure,
                             eff_sexgods,
                             eff_rotatescreen,
                             eff_satanics,
                             eff_particles,
                             eff_screenshot,
                             eff_brussels,
                             eff_blood,
                             eff_liskoback,
                             eff_particles2,
                             eff_telecast,
                             eff_euflag,
                             eff_pyramid,
                             eff_dropperist,
                             eff_lisko,
                             eff_puukotus,
                             eff_greets,
                             eff_firstscreen,
                             eff_skyscroll,
                             eff_pentast,
                             eff_sellpointscreen,
                             eff_theend,
                             eff_shaderrotate,
                             eff_boids,
                             eff_infinitebobs,
                             eff_ash,
                             eff_sky})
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

// A fixture whose tests run in a folder of their choosing (the effects open
// their files by paths relative to it); the working folder is back where it
// was after each test.
class FolderTest : public GLTest {
protected:
  char saved_cwd[PATH_MAX] = {};

  void SetUp() override {
    GLTest::SetUp();
    ASSERT_NE(getcwd(saved_cwd, sizeof saved_cwd), nullptr);
  }
  void TearDown() override { EXPECT_EQ(chdir(saved_cwd), 0); }

  static void enter(const std::string& dir) { ASSERT_EQ(chdir(dir.c_str()), 0) << dir; }

  // Makes the folder `name` of this run's temp_dir(), with these folders
  // inside, and enters it.
  static void enter_new(const std::string& name, std::initializer_list<const char*> inside) {
    const std::string dir = temp_dir() + "/" + name;
    for (const char* folder : inside) ASSERT_TRUE(make_folder(dir + "/" + folder));
    enter(dir);
  }
};

} // namespace gltest
