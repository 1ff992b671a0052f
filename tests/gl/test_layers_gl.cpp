// The full-screen layers in a real GL context: their shaders build and draw,
// images come out upright on the turned screen, the drive value and channels
// steer them, and the stencil reader paints only inside the mask.
#include "gl_fixture.h"
#include "runtime/timeline.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/fbo.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

namespace {

using gltest::pixel_at_is;
using glm::u8vec4;

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);

// Fixture colours.
const u8vec4 red(255, 0, 0, 255), yellow(255, 255, 0, 255), blue(0, 0, 255, 255),
    white(255, 255, 255, 255), magenta(255, 0, 255, 255), noise_colour(200, 100, 50, 255),
    grunge_colour(20, 200, 220, 255);

// A picture with four coloured quarters: red upper left, yellow upper right,
// blue lower left, white lower right (rows from the top).
u8vec4 quarters(int x, int y, int w, int h) {
  bool right = x >= w / 2, low = y >= h / 2;
  return low ? (right ? white : blue) : (right ? yellow : red);
}

void save_jpg(SDL_Surface* s, const std::string& path) {
  EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 100), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

template <typename Fill> void jpg(const std::string& path, int w, int h, Fill fill) {
  save_jpg(gltest::make_rgba_surface(w, h, fill), path);
}

// The channels the layers read: values change at times 10 and 20.
const char* const script =
    "0  penta.twist    set 0\n"
    "0  penta.rotate   set 0\n"
    "0  penta.fade1    set 0\n"
    "10 penta.fade1    set 1\n"
    "0  penta.fade2    set 0\n"
    "0  penta.fade3    set 0\n"
    "0  penta.bgchange set 0\n"
    "20 penta.bgchange set 1\n"
    "0  satanics.load  set 0\n"
    "10 satanics.load  set 0.5\n";

std::string data_dir() { return gltest::temp_dir() + "/layers"; }

void make_data() {
  static bool made = false;
  if (made)
    return;
  made = true;
  std::string dir = data_dir();
  std::string mk = "mkdir -p '" + dir + "/layerit'";
  ASSERT_EQ(system(mk.c_str()), 0);
  std::string l = dir + "/layerit/";
  auto solid = [](u8vec4 c) { return [c](int, int) { return c; }; };
  jpg(l + "kallo_still.jpg", 48, 86, [](int x, int y) { return quarters(x, y, 48, 86); });
  jpg(l + "kallo_bg.jpg", 48, 86, solid(magenta));
  jpg(l + "brusselpaper.jpg", 48, 86, [](int x, int y) { return quarters(x, y, 48, 86); });
  jpg(l + "noiseblur.jpg", 32, 32, solid(noise_colour));
  jpg(l + "grungetausta.jpg", 32, 32, solid(grunge_colour));
  jpg(l + "pentagram.jpg", 32, 32, solid(red));
  // Direction field: no bands in the upper half (blue 0), full bands below.
  jpg(l + "sellpointscreen.jpg", 48, 86,
      [](int, int y) { return u8vec4(128, 128, y < 43 ? 0 : 255, 255); });
  SDL_Surface* bar = gltest::make_rgba_surface(64, 8, [](int, int) { return red; });
  gltest::save_png(bar, "layers/layerit/satanics.png");
  SDL_FreeSurface(bar);
  FILE* f = fopen((dir + "/showrun.script").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs(script, f);
  fclose(f);
  // The launch screenshot, as start-up makes it: 24 bits.
  SDL_Surface* shot = gltest::make_rgba_surface(854 / 8, 480 / 8, [](int x, int y) {
    return quarters(x, y, 854 / 8, 480 / 8);
  });
  config::desktop_img = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(shot);
}

class LayerGL : public gltest::GLTest {
protected:
  static fbo_c* target;
  char saved_cwd[PATH_MAX] = {};

  void SetUp() override {
    gltest::GLTest::SetUp();
    ASSERT_NE(getcwd(saved_cwd, sizeof saved_cwd), nullptr);
    make_data();
    ASSERT_EQ(chdir(data_dir().c_str()), 0);
    testing::internal::CaptureStdout();
    load_script_file("showrun.script");
    if (!target)
      target = new fbo_c(W, H, FBO_DEPTH | FBO_STENCIL);
    testing::internal::GetCapturedStdout();
    at_time(0.0f);
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(chdir(saved_cwd), 0);
  }

  static void at_time(float t) {
    g_timeval = t;
    sync_poll(t);
  }

  // Builds an effect once for the whole run (the images of this run's data).
  static void load(eff_base_c* effect) {
    static std::set<eff_base_c*> loaded;
    if (loaded.insert(effect).second) {
      testing::internal::CaptureStdout();
      effect->initgl_o();
      std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.find("couldn't load"), std::string::npos) << out;
    }
  }

  // The frame start of the timeline: depth test LESS, no stencil test, all cleared.
  static void frame_start() {
    target->bind();
    reset_frame_state();
    glClearColor(clear_colour.r / 255.0f, clear_colour.g / 255.0f, clear_colour.b / 255.0f, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  static void render(eff_base_c* effect, float value) {
    load(effect);
    effect->virgin = true;
    effect->value = value;
    effect->render();
  }

  // Pixel coordinates of a design-frame point (-1..1 both ways).
  static int px(float x) { return std::min(W - 1, int((x + 1.0f) * 0.5f * W)); }
  static int py(float y) { return std::min(H - 1, int((y + 1.0f) * 0.5f * H)); }
  static u8vec4 at(float x, float y) { return gltest::read_pixel(px(x), py(y)); }
  static testing::AssertionResult design_at_is(float x, float y, u8vec4 want, int tol = 6) {
    return pixel_at_is(px(x), py(y), want, tol);
  }
  static int changed_pixels() {
    int n = 0;
    for (u8vec4 p : gltest::read_pixels(0, 0, W, H))
      n += p != clear_colour;
    return n;
  }

  // No vertex attribute array is left enabled.
  static testing::AssertionResult arrays_disabled() {
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    for (int i = 0; i < count; i++) {
      GLint on = 0;
      glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
      if (on)
        return testing::AssertionFailure() << "attribute array " << i << " left enabled";
    }
    return testing::AssertionSuccess();
  }

  // Marks the stencil with 1 inside the pixel rectangle, as a mask writer would.
  static void stencil_rect(int x, int y, int w, int h) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glDisable(GL_SCISSOR_TEST);
  }
};

fbo_c* LayerGL::target = nullptr;

struct layer_case_s {
  const char* name;
  eff_base_c** effect;
  float value;
};

const layer_case_s all_layers[] = {
    {"extendfade", &eff_extendfade, 1.0f},   {"firstscreen", &eff_firstscreen, 1.0f},
    {"satanics", &eff_satanics, 1.0f},       {"voteqor", &eff_voteqor, 1.0f},
    {"brussels", &eff_brussels, 1.0f},       {"sellpointscreen", &eff_sellpointscreen, 1.0f},
};

TEST_F(LayerGL, EveryLayerBuildsDrawsAndDisablesItsArrays) {
  for (const layer_case_s& c : all_layers) {
    SCOPED_TRACE(c.name);
    frame_start();
    stencil_rect(0, 0, W, H); // the stencil reader's mask: everywhere
    render(*c.effect, c.value);
    EXPECT_GT(changed_pixels(), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(arrays_disabled());
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  }
}

TEST_F(LayerGL, ZeroOrNegativeDriveDrawsNothingAndTouchesNoState) {
  for (const layer_case_s& c : all_layers) {
    for (float value : {0.0f, -0.0f, -1.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(value));
      load(*c.effect);
      frame_start();
      stencil_rect(0, 0, W, H);
      glUseProgram(0);
      glActiveTexture(GL_TEXTURE5);
      render(*c.effect, value);
      EXPECT_EQ(changed_pixels(), 0);
      GLint program = -1, unit = 0;
      glGetIntegerv(GL_CURRENT_PROGRAM, &program);
      glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
      EXPECT_EQ(program, 0);
      EXPECT_EQ(unit, GL_TEXTURE5);
    }
  }
}

// On the phone the frame's left edge is the screen's top and its bottom edge
// the screen's left: a picture upright on the phone has its upper left
// quarter (red) at the frame's lower left.
TEST_F(LayerGL, VoteqorShowsTheStillUpTo1_5AndTheBackgroundAbove) {
  frame_start();
  render(eff_voteqor, 1.5f);
  EXPECT_TRUE(design_at_is(-0.5f, -0.5f, red));
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, yellow));
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, blue));
  EXPECT_TRUE(design_at_is(0.5f, 0.5f, white));

  frame_start();
  render(eff_voteqor, 1.6f);
  EXPECT_TRUE(design_at_is(0.0f, 0.0f, magenta));
  EXPECT_TRUE(design_at_is(-0.9f, 0.9f, magenta));
}

TEST_F(LayerGL, BrusselsPaintsOnlyInsideTheStencilMaskAndUpright) {
  // No mask writer in the frame: nothing.
  frame_start();
  render(eff_brussels, 1.0f);
  EXPECT_EQ(changed_pixels(), 0);

  // A rectangle of 1s: changed pixels exactly there.
  const int rx = 40, ry = 30, rw = 90, rh = 50;
  frame_start();
  stencil_rect(rx, ry, rw, rh);
  render(eff_brussels, 1.0f);
  std::vector<u8vec4> pixels = gltest::read_pixels(0, 0, W, H);
  int inside_changed = 0, outside_changed = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      bool inside = x >= rx && x < rx + rw && y >= ry && y < ry + rh;
      bool changed = pixels[(size_t)y * W + x] != clear_colour;
      (inside ? inside_changed : outside_changed) += changed;
    }
  EXPECT_EQ(inside_changed, rw * rh);
  EXPECT_EQ(outside_changed, 0);

  // In front of what earlier rows drew, and upright on the phone.
  frame_start();
  stencil_rect(0, 0, W, H);
  render(eff_voteqor, 1.6f); // magenta at depth 0.99
  render(eff_brussels, 1.0f);
  EXPECT_TRUE(design_at_is(-0.5f, -0.5f, red));
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, yellow));
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, blue));
  EXPECT_TRUE(design_at_is(0.5f, 0.5f, white));
}

TEST_F(LayerGL, SellpointscreenIsWhiteWhereTheFieldHasNoBands) {
  frame_start();
  render(eff_sellpointscreen, 1.0f);
  // The picture's upper half (the screen's top, the frame's left) has blue 0.
  EXPECT_TRUE(design_at_is(-0.5f, 0.0f, white, 2));
  // Below, the band darkens all four channels alike: with the direction
  // (0.0039, 0.0039), ang = 3/4 pi + 1 at local time 0.
  float k = 1.0f - (0.5f + 0.5f * std::sin(0.75f * 3.14159265f + 1.0f + 1.0f));
  u8vec4 band = at(0.5f, 0.0f);
  EXPECT_NEAR(band.r, k * 255.0f, 8.0f);
  EXPECT_EQ(band.r, band.g);
  EXPECT_EQ(band.g, band.b);
}

TEST_F(LayerGL, SatanicsFillsItsStripUpToTheLoad) {
  const float strip_x = 0.85f;
  struct {
    float time, y;
    u8vec4 want;
  } cases[] = {
      // in time order: the channels are evaluated forwards
      {5.0f, -0.5f, u8vec4(0, 0, 0, 0)},   // load 0: only the very end shows
      {15.0f, -0.5f, white},                // load 0.5: u = 0.25 shows the red in full
      {15.0f, 0.5f, u8vec4(0, 0, 0, 0)},    // u = 0.75: nothing left (black)
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.time);
    at_time(c.time);
    frame_start();
    render(eff_satanics, 1.0f);
    EXPECT_TRUE(design_at_is(strip_x, c.y, c.want));
    EXPECT_TRUE(design_at_is(0.0f, c.y, clear_colour, 0)); // outside the strip
    EXPECT_TRUE(design_at_is(0.97f, c.y, clear_colour, 0));
    if (c.time < 10.0f) {
      // With load 0 the strip's very end fades out linearly within a tenth.
      int row = 3;
      float u = (row + 0.5f) / H;
      int want = int(std::lround(255.0f * (1.0f - 10.0f * u)));
      EXPECT_NEAR(gltest::read_pixel(px(strip_x), row).r, want, 4);
    }
  }
}

TEST_F(LayerGL, FirstscreenWipesInAndMixesItsChannels) {
  // Drive value 0.5: the first five and a half rows of cells, from y = -1.
  frame_start();
  render(eff_firstscreen, 0.5f);
  EXPECT_TRUE(design_at_is(0.0f, -0.8f, noise_colour));
  EXPECT_TRUE(design_at_is(0.0f, 0.5f, clear_colour, 0));
  int changed = changed_pixels();
  EXPECT_GT(changed, W * H * 40 / 100);
  EXPECT_LT(changed, W * H * 55 / 100);

  // A NaN drive value passes the drive test but wipes in nothing.
  frame_start();
  render(eff_firstscreen, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(changed_pixels(), 0);

  struct {
    float time;
    u8vec4 want;
  } cases[] = {
      {5.0f, noise_colour},              // no fades: the noise alone
      {15.0f, u8vec4(200, 0, 0, 0)},     // fade1: the red pentagram spares only red
      {25.0f, u8vec4(20, 0, 0, 0)},      // and the grunge instead of the noise
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.time);
    at_time(c.time);
    frame_start();
    render(eff_firstscreen, 2.0f);
    EXPECT_TRUE(design_at_is(0.3f, 0.6f, c.want));
    EXPECT_TRUE(design_at_is(-0.9f, 0.9f, c.want));
  }
}

TEST_F(LayerGL, ExtendfadeShowsTheScreenshotThenDissolvesIntoNoise) {
  // The screenshot lies as in the design frame (not turned); below fade 1 the
  // warm tint is held at 0 instead of going black.
  for (float fade : {0.5f, 1.0f}) {
    SCOPED_TRACE(fade);
    frame_start();
    render(eff_extendfade, fade);
    EXPECT_TRUE(design_at_is(-0.5f, 0.5f, red));
    EXPECT_TRUE(design_at_is(0.5f, 0.5f, yellow));
    EXPECT_TRUE(design_at_is(-0.5f, -0.5f, blue));
    EXPECT_TRUE(design_at_is(0.5f, -0.5f, white));
  }
  // Fades 2 and 3: still undistorted, and a faint warm tint that grows with
  // the fade: the blue quarter gains some red, less green, and stays blue.
  int last_red = 0;
  for (float fade : {2.0f, 3.0f}) {
    SCOPED_TRACE(fade);
    frame_start();
    render(eff_extendfade, fade);
    const u8vec4 p = at(-0.5f, -0.5f);
    EXPECT_GE(p.b, 250);
    EXPECT_GT(p.r, last_red);
    EXPECT_LE(p.r, 30);
    EXPECT_LE(p.g, p.r);
    last_red = p.r;
    EXPECT_TRUE(design_at_is(-0.5f, 0.5f, red, 30)); // the other quarters stay in place
    EXPECT_TRUE(design_at_is(0.5f, -0.5f, white));
  }
  EXPECT_GE(last_red, 5);
  // Far along, only the noise is left.
  frame_start();
  render(eff_extendfade, 20.0f);
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, noise_colour));
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, noise_colour));
}

} // namespace
