// The car scene in a real GL context: the car draws where its mode puts it
// and publishes its camera, the three grounds show their pictures through
// that camera, a ground without the car draws nothing, and the dirt shows
// queued particles only while they live.
#include "gl_fixture.h"
#include "timeline.h"

#include "carpath.h"
#include "config.h"
#include "effects.h"
#include "effects/auto.h"
#include "effects/dirt.h"
#include "fbo.h"
#include "sync.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

using glm::u8vec4;

const int W = 256, H = 144;
const u8vec4 clear_colour(64, 64, 64, 255);

// Channels: in place at 0, on the path from 10, on the road from 30.
const char* const script =
    "0  auto.move      set 0\n"
    "10 auto.move      set 2\n"
    "30 auto.move      set 1\n"
    "0  auto.cammode   set 1\n"
    "10 auto.cammode   set 0\n"
    "30 auto.cammode   set 1\n"
    "0  auto.camx      set 0\n"
    "30 auto.camx      set -16\n"
    "0  auto.camy      set 30\n"
    "30 auto.camy      set 10\n"
    "0  auto.camz      set 40\n"
    "30 auto.camz      set 0\n"
    "0  auto.camtx     set 0\n"
    "30 auto.camtx     set 10\n"
    "0  auto.camty     set 2\n"
    "0  auto.camtz     set 0\n"
    "30 auto.camtz     set 60\n"
    "0  auto.camposmix set 0\n"
    "10 auto.camposmix set 1\n"
    "30 auto.camposmix set 0\n"
    "0  auto.run       set 100.5\n"
    "0  auto.light     set 1\n"
    "0  ls.morning     set 1\n";

std::string data_dir() { return gltest::temp_dir() + "/car"; }

void save_jpg(const std::string& path, int w, int h, u8vec4 colour) {
  SDL_Surface* s = gltest::make_rgba_surface(w, h, [colour](int, int) { return colour; });
  EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 100), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void write_text(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// An axis-aligned box as one OBJ group, faces counter-clockwise from outside.
std::string box(const char* name, glm::vec3 lo, glm::vec3 hi, int& base) {
  std::string s = std::string("g ") + name + "\n";
  char line[128];
  for (int i = 0; i < 8; i++) {
    snprintf(line, sizeof line, "v %g %g %g\n", (i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
             (i & 4) ? hi.z : lo.z);
    s += line;
  }
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    snprintf(line, sizeof line, "f %d/1 %d/2 %d/3 %d/4\n", base + f[0] + 1, base + f[1] + 1, base + f[2] + 1,
             base + f[3] + 1);
    s += line;
  }
  base += 8;
  return s;
}

void make_data() {
  static bool made = false;
  if (made)
    return;
  made = true;
  const std::string dir = data_dir();
  ASSERT_EQ(system(("mkdir -p '" + dir + "/layerit/auto' '" + dir + "/layerit/risti'").c_str()), 0);
  const std::string l = dir + "/layerit/";
  save_jpg(l + "auto/diffuse.jpg", 16, 16, u8vec4(220, 0, 0, 255));
  save_jpg(l + "auto/normal.jpg", 16, 16, u8vec4(128, 128, 255, 255));
  save_jpg(l + "auto/specular.jpg", 16, 16, u8vec4(0, 0, 0, 255));
  save_jpg(l + "auto/lightshadow.jpg", 16, 16, u8vec4(64, 64, 64, 255));
  save_jpg(l + "risti/sky.jpg", 16, 16, u8vec4(0, 0, 255, 255));
  save_jpg(l + "auto/concrete.jpg", 16, 16, u8vec4(128, 128, 128, 255));
  save_jpg(l + "ground.jpg", 16, 16, u8vec4(0, 200, 0, 255));
  save_jpg(l + "satanland.jpg", 16, 16, u8vec4(0, 0, 0, 255));
  save_jpg(l + "satanlandtex.jpg", 16, 16, u8vec4(255, 255, 255, 255));
  save_jpg(l + "gridtex.jpg", 16, 16, u8vec4(255, 255, 255, 255));
  int base = 0;
  std::string obj = "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
  obj += box("body", glm::vec3(-6, -1, -11), glm::vec3(6, 5, 9.5f), base);
  obj += box("tire", glm::vec3(-0.8f, -2, -2), glm::vec3(0.8f, 2, 2), base);
  write_text(l + "auto/demoniauto.obj", obj);
  // A straight path along +z from z = -400, two units a record, on flat ground.
  std::string path;
  for (int i = 0; i < 371; i++) {
    const float fields[5] = {0.0f, -400.0f + 2.0f * i, 90.0f, 2.0f * i, 0.0f};
    for (float v : fields) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int b = 0; b < 4; b++)
        path.push_back(char((bits >> (8 * b)) & 0xff));
    }
  }
  write_text(dir + "/car.data", path);
  write_text(dir + "/showrun.script", script);
}

class CarGL : public gltest::GLTest {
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
    config::frameskip = 1;
    g_timeval = 0.0f;
    at_time(0.0f);
    load(eff_auto);
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(chdir(saved_cwd), 0);
  }

  // The channels pass one keyframe a poll, as they do frame by frame in the show.
  static void at_time(float t) {
    for (float step = g_timeval + 0.5f; step < t; step += 0.5f)
      sync_poll(step);
    g_timeval = t;
    sync_poll(t);
  }

  static void load(eff_base_c* effect) {
    static std::set<eff_base_c*> loaded;
    if (loaded.insert(effect).second) {
      testing::internal::CaptureStdout();
      effect->initgl_o();
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.find("couldn't"), std::string::npos) << out;
    }
  }

  static void frame_start() {
    target->bind();
    reset_frame_state();
    glClearColor(clear_colour.r / 255.0f, clear_colour.g / 255.0f, clear_colour.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  static void render(eff_base_c* effect, float value) {
    load(effect);
    effect->value = value;
    effect->render();
  }

  static u8vec4 centre() { return gltest::read_pixel(W / 2, H / 2); }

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
};

fbo_c* CarGL::target = nullptr;

TEST_F(CarGL, TheCarStandsRedAtTheOriginAndPublishesItsCamera) {
  frame_start();
  render(eff_auto, 1.0f);
  const u8vec4 c = centre();
  EXPECT_GT(c.r, 70) << "the red body, lit at least half";
  EXPECT_LT(c.g, 30);
  EXPECT_LT(c.b, 30) << "no sky reflection with a black specular map";
  EXPECT_TRUE(gltest::pixel_at_is(0, 0, clear_colour)) << "a corner stays clear";
  EXPECT_EQ(auto_pos, glm::vec3(0.0f));
  EXPECT_EQ(auto_projmtx, car_projection());
  // The published view looks from the eye channels at the target.
  const glm::vec4 target_in_view = auto_viewmtx * glm::vec4(0, 2, 0, 1);
  EXPECT_NEAR(target_in_view.x, 0.0f, 0.5f);
  EXPECT_NEAR(target_in_view.y, 0.0f, 0.5f);
  EXPECT_LT(target_in_view.z, -40.0f);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  // Nothing at a drive value of 0.
  frame_start();
  render(eff_auto, 0.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour));
}

TEST_F(CarGL, OnThePathTheCarIsChasedFromAbove) {
  at_time(10.0f);
  frame_start();
  render(eff_auto, 1.0f);
  // Record 100.5 of the straight path: z = -400 + 201, heading +z.
  EXPECT_NEAR(glm::distance(auto_pos, glm::vec3(0.0f, 2.0f, -199.0f)), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(auto_angle, 0.0f);
  const u8vec4 c = centre();
  EXPECT_GT(c.r, 70) << "the roof, seen from above";
  EXPECT_LT(c.g, 30);
}

TEST_F(CarGL, GroundsDrawNothingWithoutTheCarsLight) {
  for (eff_base_c* ground : {eff_garage, eff_landscape, eff_landscape2})
    load(ground);
  const GLuint light = auto_lightshadow.id;
  auto_lightshadow.id = 0; // as before the car ever loaded
  for (eff_base_c* ground : {eff_garage, eff_landscape, eff_landscape2}) {
    frame_start();
    testing::internal::CaptureStdout();
    render(ground, 1.0f);
    render(ground, 1.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << ground->name();
    size_t first = out.find("the car is not loaded");
    EXPECT_NE(first, std::string::npos) << ground->name();
    EXPECT_EQ(out.find("the car is not loaded", first + 1), std::string::npos) << "said once";
  }
  auto_lightshadow.id = light;
}

TEST_F(CarGL, TheGarageFloorIsConcreteUnderTheCamera) {
  frame_start();
  render(eff_auto, 1.0f); // publishes the camera
  frame_start();
  render(eff_garage, 1.0f);
  // Behind the target lies the floor: concrete grey, the pool neutral there.
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, u8vec4(128, 128, 128, 255), 12));
  EXPECT_EQ(auto_modelmtx, glm::mat4(1.0f));
  EXPECT_TRUE(arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(CarGL, TheRoadShowsItsGroundAhead) {
  at_time(30.0f);
  frame_start();
  render(eff_auto, 1.0f);
  frame_start();
  render(eff_landscape, 1.0f);
  const u8vec4 c = centre();
  EXPECT_GT(c.g, 60) << "the green ground, lit";
  EXPECT_LT(c.r, 30);
  EXPECT_TRUE(arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(CarGL, TheTerrainIsSeenFromAboveWithItsFrontFacesCulled) {
  at_time(10.0f);
  frame_start();
  render(eff_auto, 1.0f);
  frame_start();
  render(eff_landscape2, 1.0f);
  // White colour and grid, flat ground: lit 0.4 + 0.5 * (light . up) = 0.69.
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, u8vec4(176, 176, 176, 255), 12));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(arrays_disabled());
  // Above 1.5 it draws nothing.
  frame_start();
  render(eff_landscape2, 1.6f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour));
}

TEST_F(CarGL, DirtShowsQueuedParticlesOnlyWhileTheyLive) {
  load(eff_dirt);
  auto_projmtx = glm::mat4(1.0f);
  auto_viewmtx = glm::mat4(1.0f);
  at_time(50.0f);
  eff_dirt->virgin = true;
  dirtvertex_s left; // whatever the car queued in other tests
  while (!dirt_ring_pop(dirt_spawnbuffer, left, 0.0f)) {
  }
  // A fresh pool shows nothing, not even the zeroed particles at the origin.
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour));
  dirtvertex_s d;
  d.pos = glm::vec3(0.0f, 0.0f, 0.5f);
  d.col[0] = 250;
  d.life = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
  lp_spawn(d);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, u8vec4(249, 0, 0, 0), 3));
  EXPECT_TRUE(arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  at_time(51.5f);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << "dead after its lifetime";
}

} // namespace
