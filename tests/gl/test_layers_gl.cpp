// The full-screen layers in a real GL context: their shaders build and draw,
// images come out upright on the turned screen, the drive value and channels
// steer them, and the stencil reader paints only inside the mask.
#include "gl_frame_fixture.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using glm::u8vec4;
using gltest::arrays_disabled;
using gltest::layer_case_s;
using gltest::pixel_at_is;

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);

// Fixture colours.
const u8vec4 red(255, 0, 0, 255), yellow(255, 255, 0, 255), blue(0, 0, 255, 255),
    white(255, 255, 255, 255), magenta(255, 0, 255, 255), noise_colour(200, 100, 50, 255),
    grunge_colour(20, 200, 220, 255);

// A picture with four coloured quarters: red upper left, yellow upper right,
// blue lower left, white lower right (rows from the top).
auto quarters(int w, int h) { return gltest::quarters(w, h, red, yellow, blue, white); }

// The channels the layers read: values change at times 10 and 20.
const char* const script = "0  penta.twist    set 0\n"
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
  std::string dir = data_dir();
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit"));
  std::string l = dir + "/layerit/";
  using gltest::solid;
  using gltest::write_jpg;
  write_jpg(l + "kallo_still.jpg", 48, 86, quarters(48, 86));
  write_jpg(l + "kallo_bg.jpg", 48, 86, solid(magenta));
  write_jpg(l + "brusselpaper.jpg", 48, 86, quarters(48, 86));
  write_jpg(l + "noiseblur.jpg", 32, 32, solid(noise_colour));
  write_jpg(l + "grungetausta.jpg", 32, 32, solid(grunge_colour));
  write_jpg(l + "pentagram.jpg", 32, 32, solid(red));
  // Direction field: no bands in the upper half (blue 0), full bands below.
  write_jpg(l + "sellpointscreen.jpg", 48, 86,
            [](int, int y) { return u8vec4(128, 128, y < 43 ? 0 : 255, 255); });
  gltest::write_png(l + "satanics.png", 64, 8, solid(red));
  ASSERT_TRUE(testfiles::write_show_script(dir, script));
  // The launch screenshot, as start-up makes it: 24 bits.
  SDL_Surface* shot = gltest::make_rgba_surface(854 / 8, 480 / 8, quarters(854 / 8, 480 / 8));
  config::desktop_img = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(shot);
}

class LayerGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour, 6> {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir(), make_data);
    at_time(0.0f);
  }

  static void at_time(float t) {
    g_timeval = t;
    sync_poll(t);
  }

  // Builds an effect once for the whole run (the images of this run's data).
  static void load(eff_base_c* effect) { load_once(effect); }

  static void render(eff_base_c* effect, float value) {
    load(effect);
    gltest::render_first_frame(effect, value);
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

const layer_case_s all_layers[] = {
    {"extendfade", &eff_extendfade, 1.0f}, {"firstscreen", &eff_firstscreen, 1.0f},
    {"satanics", &eff_satanics, 1.0f},     {"voteqor", &eff_voteqor, 1.0f},
    {"brussels", &eff_brussels, 1.0f},     {"sellpointscreen", &eff_sellpointscreen, 1.0f},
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
      {5.0f, -0.5f, u8vec4(0, 0, 0, 0)}, // load 0: only the very end shows
      {15.0f, -0.5f, white},             // load 0.5: u = 0.25 shows the red in full
      {15.0f, 0.5f, u8vec4(0, 0, 0, 0)}, // u = 0.75: nothing left (black)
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
      {5.0f, noise_colour},          // no fades: the noise alone
      {15.0f, u8vec4(200, 0, 0, 0)}, // fade1: the red pentagram spares only red
      {25.0f, u8vec4(20, 0, 0, 0)},  // and the grunge instead of the noise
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
