// The car scene in a real GL context: the car draws where its mode puts it
// and publishes its camera, the three grounds show their pictures through
// that camera, a ground without the car draws nothing, and the dirt shows
// queued particles only while they live. A load after a kill starts the
// scene afresh with the objects it has; so does the show's time going back.
#include "gl_frame_fixture.h"

#include "effects/car/auto.h"
#include "effects/car/car_shared.h"
#include "effects/car/carpath.h"
#include "effects/car/dirt.h"
#include "effects/car/landscape2.h"
#include "effects/effects.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using glm::u8vec4;
using gltest::arrays_disabled;

const int W = 256, H = 144;
const u8vec4 clear_colour(64, 64, 64, 255);

// Channels: in place at 0, on the path from 10, on the road from 30.
const char* const script = "0  auto.move      set 0\n"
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
                           "40 auto.move      set 2\n"
                           "40 auto.cammode   set 0\n"
                           "40 auto.camposmix set 1\n"
                           "40 auto.run       set 369\n"
                           "40 auto.flyt      set 2\n"
                           "0  auto.light     set 1\n"
                           "0  ls.morning     set 1\n";

std::string data_dir() { return gltest::temp_dir() + "/car"; }

void save_jpg(const std::string& path, int w, int h, u8vec4 colour) {
  gltest::write_jpg(path, w, h, gltest::solid(colour));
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
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    snprintf(line, sizeof line, "f %d/1 %d/2 %d/3 %d/4\n", base + f[0] + 1, base + f[1] + 1,
             base + f[2] + 1, base + f[3] + 1);
    s += line;
  }
  base += 8;
  return s;
}

void make_data() {
  const std::string dir = data_dir();
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/auto"));
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/risti"));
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
  gltest::write_text(l + "auto/demoniauto.obj", obj);
  // A straight path along +z from z = -400, two units a record, on flat ground.
  std::string path;
  for (int i = 0; i < 371; i++) {
    const float fields[5] = {0.0f, -400.0f + 2.0f * i, 90.0f, 2.0f * i, 0.0f};
    for (float v : fields) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int b = 0; b < 4; b++) path.push_back(char((bits >> (8 * b)) & 0xff));
    }
  }
  gltest::write_text(dir + "/car.data", path);
  testfiles::write_show_script(dir, script);
}

class CarGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour> {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir(), make_data);
    config::frameskip = 1;
    g_timeval = 0.0f;
    at_time(0.0f);
    load(eff_auto);
  }

  // The channels pass one keyframe a poll, as they do frame by frame in the show.
  static void at_time(float t) {
    for (float step = g_timeval + 0.5f; step < t; step += 0.5f) sync_poll(step);
    g_timeval = t;
    sync_poll(t);
  }

  // The show's time goes back to t, as at a restart of the show.
  static void rewind_to(float t) {
    gltest::stdout_of([] { sync_reset(); });
    g_timeval = t;
    sync_poll(t);
  }

  static void load(eff_base_c* effect) { load_once(effect, "couldn't"); }

  static void render(eff_base_c* effect, float value) {
    load(effect);
    effect->value = value;
    effect->render();
  }

  static u8vec4 centre() { return gltest::read_pixel(W / 2, H / 2); }

  // The dirt, loaded, under an identity camera, with nothing the car queued
  // in other tests left in its spawn ring.
  static eff_dirt_c* dirt_on_its_own() {
    load(eff_dirt);
    auto_projmtx = glm::mat4(1.0f);
    auto_viewmtx = glm::mat4(1.0f);
    dirtvertex_s left;
    while (!dirt_ring_pop(dirt_spawnbuffer, left, 0.0f)) {
    }
    return static_cast<eff_dirt_c*>(eff_dirt);
  }
};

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

TEST_F(CarGL, GroundsDrawNothingBeforeTheCarHasLoaded) {
  for (eff_base_c* ground : {eff_garage, eff_landscape, eff_landscape2}) load(ground);
  auto_loaded = false; // as before the car ever loaded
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
  auto_loaded = true;
}

TEST_F(CarGL, GroundsDrawDarkenedWhenTheCarHasNoLightPoolImage) {
  const struct {
    eff_base_c* ground;
    float time; // the car's mode and camera for that ground
  } cases[] = {{eff_garage, 0.0f}, {eff_landscape, 30.0f}, {eff_landscape2, 10.0f}};
  const GLuint light = auto_lightshadow.id;
  for (const auto& c : cases) {
    load(c.ground);
    at_time(c.time);
    frame_start();
    render(eff_auto, 1.0f);
    u8vec4 lit[2];
    for (int unread = 0; unread < 2; unread++) {
      // The car loaded, but its light pool image could not be read.
      auto_lightshadow.id = unread ? 0 : light;
      frame_start();
      glClearColor(0, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      testing::internal::CaptureStdout();
      render(c.ground, 1.0f);
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.find("not loaded"), std::string::npos) << c.ground->name() << out;
      lit[unread] = centre();
    }
    auto_lightshadow.id = light;
    const int brightest = std::max({lit[0].r, lit[0].g, lit[0].b});
    const int darkened = std::max({lit[1].r, lit[1].g, lit[1].b});
    EXPECT_GT(brightest, 100) << c.ground->name();
    // Without the image the pool samples black: 0.5 * fade less everywhere.
    EXPECT_LE(darkened, brightest - 90) << c.ground->name();
    EXPECT_LT(lit[1].b, 200) << c.ground->name() << ": the ground is drawn";
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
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
  dirt_on_its_own();
  at_time(50.0f);
  eff_dirt->virgin = true;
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

TEST_F(CarGL, AfterTheShowTimeWentBackTheCarStartsAfresh) {
  eff_auto_c* car = static_cast<eff_auto_c*>(eff_auto);
  // On the road the car is drawn at its speeding place...
  at_time(30.0f);
  frame_start();
  render(eff_auto, 1.0f);
  EXPECT_NE(car->model, glm::mat4(1.0f));
  // ...and after a restart it stands in the garage again, at the origin.
  rewind_to(0.0f);
  frame_start();
  render(eff_auto, 1.0f);
  EXPECT_EQ(car->model, glm::mat4(1.0f));
  EXPECT_GT(centre().r, 70) << "the red body over the garage's pool";

  // Two seconds into the flight the nose is up 18 degrees...
  at_time(40.0f);
  render(eff_auto, 1.0f);
  EXPECT_FLOAT_EQ(car->pitch, -18.0f);
  // ...and after a restart the car drives its path level again.
  rewind_to(10.0f);
  frame_start();
  render(eff_auto, 1.0f);
  EXPECT_EQ(car->pitch, 0.0f);
  const glm::vec3 nose(car->model * glm::vec4(0, 0, 1, 0));
  EXPECT_NEAR(glm::distance(nose, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  EXPECT_GT(centre().r, 70) << "the roof, seen from above";
  // Time going on does not restart it.
  at_time(40.0f);
  render(eff_auto, 1.0f);
  at_time(40.3f);
  render(eff_auto, 1.0f);
  EXPECT_FLOAT_EQ(car->pitch, -18.0f);
}

TEST_F(CarGL, DirtNeverDrawsAParticleBornAfterNow) {
  eff_dirt_c* dirt = dirt_on_its_own();
  const struct {
    float born; // seconds of the dirt's time; the frame is drawn at 0
    bool drawn;
  } cases[] = {{-0.1f, true}, {0.0f, true}, {0.05f, false}, {3.0f, false}};
  glEnable(GL_VERTEX_PROGRAM_POINT_SIZE); // as the show has it
  for (const auto& c : cases) {
    dirt_pool_clear(dirt->pool);
    dirtvertex_s& d = dirt->pool.particles[123];
    d.pos = glm::vec3(0.0f, 0.0f, 0.5f);
    d.vel = glm::vec3(0.3f, 0.0f, 0.0f); // drawn at a negative age, it would stay near
    d.col[0] = 250;
    d.life = glm::vec4(c.born, 1.0f, 0.0f, 0.0f);
    at_time(60.0f);
    eff_dirt->virgin = true; // the dirt's time is 0 in this frame
    frame_start();
    render(eff_dirt, 1.0f);
    ASSERT_EQ(eff_dirt->local_time, 0.0f);
    const bool red = gltest::pixel_near(centre(), u8vec4(249, 0, 0, 0), 3);
    EXPECT_EQ(red, c.drawn) << "born at " << c.born;
    if (!c.drawn) {
      EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << "born at " << c.born;
    }
  }
  glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
  dirt_pool_clear(dirt->pool);
}

TEST_F(CarGL, AfterTheShowTimeWentBackOldDirtNeverComesBackButNewDirtShows) {
  eff_dirt_c* dirt = dirt_on_its_own();
  dirt_pool_clear(dirt->pool);
  at_time(70.0f);
  eff_dirt->virgin = true;
  frame_start();
  render(eff_dirt, 1.0f); // the dirt's time starts at 70
  dirtvertex_s d;
  d.pos = glm::vec3(0.0f, 0.0f, 0.5f);
  d.col[0] = 250;
  d.life = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
  lp_spawn(d);
  at_time(70.5f);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_near(centre(), u8vec4(249, 0, 0, 0), 3)) << "born at 0.5, shown";
  at_time(72.0f);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << "dead at 2";
  // Back to 70.8: the particle born at 0.5 of the dirt's time is gone for good.
  rewind_to(70.8f);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << "the old particle came back";
  // A particle thrown now shows.
  d.col[0] = 0;
  d.col[1] = 250;
  lp_spawn(d);
  frame_start();
  render(eff_dirt, 1.0f);
  EXPECT_TRUE(gltest::pixel_near(centre(), u8vec4(0, 249, 0, 0), 3)) << "new dirt enters the pool";
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// What the car queued for the dirt before a load of the dirt, or before the
// show time went back, never enters the pool; what it queues after does.
TEST_F(CarGL, ALoadOrARewindOfTheDirtDropsWhatTheCarHadQueued) {
  eff_dirt_c* dirt = dirt_on_its_own();
  dirt_pool_clear(dirt->pool);
  dirtvertex_s d;
  d.pos = glm::vec3(0.0f, 0.0f, 0.5f);
  d.life = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
  for (const bool load : {true, false}) {
    SCOPED_TRACE(load ? "a load" : "a rewind");
    at_time(80.0f);
    eff_dirt->virgin = true;
    frame_start();
    render(eff_dirt, 1.0f);
    at_time(81.0f);
    render(eff_dirt, 0.0f); // loaded, not drawn
    d.col[0] = 250;
    d.col[1] = 0;
    lp_spawn(d); // queued while the dirt is not drawn
    if (load) {
      dirt->built = true; // its program is kept
      EXPECT_EQ(gltest::load_quietly(eff_dirt), "initgl of dirt\n");
      EXPECT_TRUE(dirt_ring_empty(dirt_spawnbuffer));
    } else {
      rewind_to(80.2f); // the dirt notices it as it draws
    }
    frame_start();
    render(eff_dirt, 1.0f);
    EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, clear_colour)) << "the queued particle shows";
    d.col[0] = 0;
    d.col[1] = 250;
    lp_spawn(d);
    frame_start();
    render(eff_dirt, 1.0f);
    EXPECT_TRUE(gltest::pixel_near(centre(), u8vec4(0, 249, 0, 0), 3)) << "new dirt enters";
    dirt_pool_clear(dirt->pool);
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The car keeps the last good camera for frames whose camera channels give no
// view; a load or a restart of the show forgets it, so such a frame then
// shows the identity view, as on the car's first load, not the earlier run's.
TEST_F(CarGL, ALoadOrARestartForgetsTheLastGoodCamera) {
  eff_auto_c* car = static_cast<eff_auto_c*>(eff_auto);
  // On the path the car stands still (auto.run is held); an eye on the car
  // itself looks nowhere.
  const auto look_nowhere = [] {
    gltest::set_channel("auto.camposmix", 0.0f);
    gltest::set_channel("auto.camx", auto_pos.x);
    gltest::set_channel("auto.camy", auto_pos.y);
    gltest::set_channel("auto.camz", auto_pos.z);
  };
  const struct {
    const char* name;
    float seen_at, after;
    bool load;
  } cases[] = {{"a load", 12.0f, 12.0f, true}, {"a restart", 20.0f, 10.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    at_time(c.seen_at);
    frame_start();
    render(eff_auto, 1.0f);
    const glm::mat4 good = car->view;
    ASSERT_NE(good, glm::mat4(1.0f));
    look_nowhere();
    render(eff_auto, 1.0f);
    EXPECT_EQ(car->view, good) << "the last good camera is kept";
    if (c.load) {
      car->built = true; // its objects are kept
      gltest::load_quietly(eff_auto);
    } else {
      rewind_to(c.after);
      at_time(c.after + 1.0f); // the channels at their keyframes of 10 s
      look_nowhere();
    }
    render(eff_auto, 1.0f);
    EXPECT_EQ(car->view, glm::mat4(1.0f));
    EXPECT_EQ(auto_viewmtx, glm::mat4(1.0f)) << "published";
  }
}

// Loads the car-scene effects (returns what they printed).
std::string load_all(std::initializer_list<eff_base_c*> effects) {
  std::string out;
  for (eff_base_c* e : effects) out += gltest::load_quietly(e);
  return out;
}

TEST_F(CarGL, ALoadAfterAKillStartsTheSceneAfreshWithWhatItHas) {
  eff_auto_c* car = static_cast<eff_auto_c*>(eff_auto);
  eff_dirt_c* dirt = static_cast<eff_dirt_c*>(eff_dirt);
  const auto scene = {eff_auto, eff_garage, eff_landscape, eff_landscape2, eff_dirt};
  load_all(scene);
  // Drive: the car throws dust into the dirt's pool, then flies.
  auto_projmtx = glm::mat4(1.0f);
  at_time(10.0f);
  for (int i = 0; i < 3; i++) {
    frame_start();
    render(eff_auto, 1.0f);
    render(eff_dirt, 1.0f);
  }
  int alive = 0;
  for (const dirtvertex_s& d : dirt->pool.particles) alive += !dirt_dead(d, dirt->local_time);
  EXPECT_GT(alive, 30);
  at_time(40.0f);
  render(eff_auto, 1.0f);
  EXPECT_NE(car->pitch, 0.0f);
  for (eff_base_c* e : scene) e->kill();

  const gl_objects_made_s made = gl_objects_made;
  const size_t resources = resource_list.size();
  const GLuint light = auto_lightshadow.id;
  const std::string out = load_all(scene);

  // Nothing made or read again but the car's path.
  EXPECT_EQ(gl_objects_made.textures, made.textures);
  EXPECT_EQ(gl_objects_made.programs, made.programs);
  EXPECT_EQ(gl_objects_made.buffers, made.buffers);
  EXPECT_EQ(auto_lightshadow.id, light);
  EXPECT_EQ(out.find("Loading "), std::string::npos) << out;
  EXPECT_EQ(out.find("00 00 00"), std::string::npos) << "no second heightmap dump";
  ASSERT_EQ(resource_list.size(), resources + 1);
  EXPECT_EQ(resource_list.back(), "data 'car.data'");
  EXPECT_NE(out.find("car path 'car.data': 371 records"), std::string::npos) << out;
  EXPECT_EQ(car->frames.size(), 371u);
  // The car starts afresh.
  EXPECT_EQ(car->pitch, 0.0f);
  EXPECT_EQ(car->model, glm::mat4(1.0f));
  EXPECT_EQ(car->motor, 0.0f);
  EXPECT_EQ(car->drive, 0.0f);
  EXPECT_EQ(car->emitter.oldframe, -1);
  EXPECT_EQ(car->emitter.c_oldpos, glm::vec3(0.0f));
  EXPECT_EQ(car->emitter.speed, 0.0f);
  // The dirt's pool is empty, whatever time it is.
  for (const dirtvertex_s& d : dirt->pool.particles) {
    ASSERT_EQ(d.life.y, 0.0f);
    ASSERT_TRUE(dirt_dead(d, dirt->local_time));
  }
  // And the scene draws again.
  at_time(40.5f);
  frame_start();
  render(eff_auto, 1.0f);
  EXPECT_GT(centre().r, 70);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A terrain raised by a grey height image, in a folder of its own: its colour
// image is red left of world x = 100 and blue right of it.
TEST_F(CarGL, TheTerrainRisesWithItsHeightImage) {
  const std::string dir = gltest::temp_dir() + "/car-heights";
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit"));
  save_jpg(dir + "/layerit/satanland.jpg", 64, 64, u8vec4(128, 128, 128, 255));
  save_jpg(dir + "/layerit/gridtex.jpg", 16, 16, u8vec4(255, 255, 255, 255));
  const int boundary = 256 * (100 + 512) / 1024; // image column of x = 100
  ASSERT_TRUE(gltest::write_jpg(dir + "/layerit/satanlandtex.jpg", 256, 64, [boundary](int x, int) {
    return x < boundary ? u8vec4(255, 0, 0, 255) : u8vec4(0, 0, 255, 255);
  }));

  eff_landscape2_c* land = static_cast<eff_landscape2_c*>(eff_landscape2);
  const texture_c kept[3] = {land->tex_land, land->tex_height, land->tex_grid};
  ASSERT_EQ(chdir(dir.c_str()), 0);
  land->built = false;
  gltest::load_quietly(land);
  ASSERT_EQ(chdir(data_dir().c_str()), 0);
  for (unsigned char h : auto_heightmap) ASSERT_NEAR(h, 128, 2);

  // Straight down from 400 above the origin.
  const float height = 300.0f * 128.0f / 255.0f;
  auto_projmtx = glm::perspective(glm::radians(60.0f), float(W) / H, 1.0f, 2000.0f);
  auto_viewmtx = glm::lookAt(glm::vec3(0, 400, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  auto_pos = glm::vec3(0.0f);
  auto_angle = 0.0f;
  frame_start();
  render(eff_landscape2, 1.0f);
  auto pixel_of = [](glm::vec3 w) {
    const glm::vec4 c = auto_projmtx * auto_viewmtx * glm::vec4(w, 1.0f);
    return glm::ivec2(int((c.x / c.w * 0.5f + 0.5f) * W), int((c.y / c.w * 0.5f + 0.5f) * H));
  };
  // Where the raised ground is red, flat ground would be blue (it lies at
  // x = 75 * 400 / (400 - 150.6) = 120 there).
  const struct {
    float x;
    bool red;
  } cases[] = {{75.0f, true}, {125.0f, false}, {-50.0f, true}};
  for (const auto& c : cases) {
    const glm::ivec2 p = pixel_of(glm::vec3(c.x, height, 0.0f));
    ASSERT_TRUE(p.x >= 0 && p.x < W && p.y >= 0 && p.y < H) << c.x;
    const u8vec4 got = gltest::read_pixel(p.x, p.y);
    if (c.red) {
      EXPECT_TRUE(got.r > 120 && got.b < 40) << c.x << ": " << int(got.r) << " " << int(got.b);
    } else {
      EXPECT_TRUE(got.b > 120 && got.r < 40) << c.x << ": " << int(got.r) << " " << int(got.b);
    }
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  land->tex_land.kill();
  land->tex_height.kill();
  land->tex_grid.kill();
  land->tex_land = kept[0];
  land->tex_height = kept[1];
  land->tex_grid = kept[2];
}

} // namespace
