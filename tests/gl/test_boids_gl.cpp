// The flocking scene in a real GL context: its shaders build, it draws the
// daggers and the hand over the grunge wall, empties the sprite queue in
// its draw, keeps fifty fresh agents across reloads, re-aims its camera
// after a restart and starts it from rest, and draws what a short model
// leaves.
#include "gl_frame_fixture.h"

#include "effects/models/boids.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using glm::u8vec4;

const int W = 256, H = 144;
const u8vec4 clear_colour(64, 64, 64, 255);
const u8vec4 dagger_colour(255, 0, 0, 255), hand_colour(0, 255, 0, 255);
const u8vec4 grunge_colour(0, 0, 255, 255), stray_colour(255, 255, 255, 255);

// A cube of half-size h about the origin, every corner at texture
// coordinate (u, 0.5).
std::string cube_model(float h, float u) {
  std::string s;
  char line[128];
  for (int i = 0; i < 8; i++) {
    snprintf(line, sizeof line, "v %g %g %g\n", (i & 1) ? h : -h, (i & 2) ? h : -h,
             (i & 4) ? h : -h);
    s += line;
  }
  snprintf(line, sizeof line, "vt %g 0.5\n", u);
  s += line;
  const int faces[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7},
                           {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    snprintf(line, sizeof line, "f %d/1 %d/1 %d/1 %d/1\n", f[0] + 1, f[1] + 1, f[2] + 1, f[3] + 1);
    s += line;
  }
  return s;
}

void write_jpg(const std::string& path, u8vec4 (*fill)(int, int)) {
  gltest::write_jpg(path, 32, 16, fill);
}

// A data folder: the dagger texture red on its left half and green on its
// right; a dagger cube on the left, a hand cube on the right (either left
// out when asked), the grunge wall blue and a white picture for a stray sprite.
std::string make_data(const char* name, bool dagger, bool hand) {
  const std::string dir = gltest::temp_dir() + "/" + name;
  EXPECT_TRUE(gltest::make_folder(dir + "/layerit/boids"));
  EXPECT_TRUE(gltest::make_folder(dir + "/layerit/hand"));
  write_jpg(dir + "/layerit/boids/tikari.jpg",
            [](int x, int) { return x < 16 ? dagger_colour : hand_colour; });
  write_jpg(dir + "/layerit/hand/normal_0.jpg",
            [](int, int) { return u8vec4(128, 128, 255, 255); });
  write_jpg(dir + "/layerit/hand/normal_1.jpg",
            [](int, int) { return u8vec4(128, 128, 255, 255); });
  write_jpg(dir + "/layerit/grungetausta.jpg", [](int, int) { return grunge_colour; });
  write_jpg(dir + "/layerit/stray.jpg", [](int, int) { return stray_colour; });
  gltest::write_text(dir + "/layerit/boids/tikari.obj",
                     dagger ? "g dagger\n" + cube_model(0.5f, 0.25f) : "# empty\n");
  if (hand)
    gltest::write_text(dir + "/layerit/hand/hand.obj", "g hand\n" + cube_model(1.5f, 0.75f));
  return dir;
}

class BoidsGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour> {
protected:
  eff_boids_c boids;
  gfx2d_s* stray = nullptr; // a sprite an earlier effect queues
  std::string output;

  void TearDown() override {
    assManager.flush();
    ass_c::release(stray);
    ass_c::release(assManager.grunge);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    FrameTest::TearDown();
  }

  void load(const char* name, bool dagger = true, bool hand = true) {
    ASSERT_NO_FATAL_FAILURE(enter(make_data(name, dagger, hand)));
    output = gltest::stdout_of([&] {
      assManager.renderer.initgl();
      assManager.grunge = ass_c::load("layerit/grungetausta.jpg", 4);
      stray = ass_c::load("layerit/stray.jpg", 2);
      boids.initgl_o();
    });
    EXPECT_EQ(output.find("couldn't load"), std::string::npos) << output;
  }

  // One frame as the timeline runs it: the queue emptied, a stray sprite of
  // an earlier effect queued in front of everything, the scene, then the
  // end-of-frame sprite pass.
  void frame(float show_time, float value = 1.0f) {
    frame_start();
    assManager.flush();
    assManager.queue(stray, glm::vec3(0, 0, 0.0f), sprite_extents(1, 1), glm::vec4(1));
    g_timeval = show_time;
    config::frameskip = 1;
    boids.virgin = true;
    boids.value = value;
    boids.render();
    assManager.draw();
  }

  static bool near(u8vec4 a, u8vec4 b, int tol = 16) { return gltest::colour_near(a, b, tol); }
  struct counts_s {
    int dagger = 0, hand = 0, grunge = 0, stray = 0, other = 0;
  };
  static counts_s count() {
    counts_s c;
    for (u8vec4 p : gltest::read_pixels(0, 0, W, H)) {
      if (near(p, dagger_colour))
        c.dagger++;
      else if (near(p, hand_colour))
        c.hand++;
      else if (near(p, grunge_colour))
        c.grunge++;
      else if (near(p, stray_colour))
        c.stray++;
      else
        c.other++;
    }
    return c;
  }
};

TEST_F(BoidsGL, DaggersAndHandOverTheGrungeWallAndEarlierSpritesDropped) {
  load("boids_full");
  for (int f = 0; f < 30; f++) frame(100.0f + f * 0.04f); // let the camera settle
  const counts_s c = count();
  EXPECT_GT(c.dagger, 0);
  EXPECT_GT(c.hand, 0);
  EXPECT_GT(c.grunge, W * H / 4); // the wall fills the rest
  EXPECT_EQ(c.stray, 0);          // queued before the scene: discarded
  EXPECT_LT(c.other, W * H / 50); // only the edges of the cubes blend
}

TEST_F(BoidsGL, DrawLeavesDepthAndCullingOnAndNoArrayEnabled) {
  load("boids_state");
  frame(50.0f);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(gltest::arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(BoidsGL, DriveValueZeroNeitherDrawsNorSteps) {
  g_timeval = 60.0f; // loaded at the time it is drawn: no restart of the show between
  load("boids_zero");
  const glm::vec3 before = boids.boids[3]->position;
  frame(60.0f, 0.0f);
  EXPECT_EQ(boids.boids[3]->position, before);
  const counts_s c = count();
  EXPECT_EQ(c.dagger + c.hand + c.grunge, 0);
  EXPECT_GT(c.stray, 0); // nothing was flushed either
}

// A second load of the flown flock: fifty fresh agents, not fifty more.
TEST_F(BoidsGL, ReloadKeepsFiftyAgents) {
  load("boids_reload");
  for (int f = 0; f < 10; f++) frame(200.0f + f * 0.04f);
  ASSERT_NE(boids.boids[0]->angles, glm::vec2(0.0f));
  gltest::load_quietly(&boids);
  ASSERT_EQ(boids.boids.size(), 50u);
  for (int i = 0; i < 50; i++) {
    EXPECT_EQ(boids.boids[i]->id, i);
    EXPECT_EQ(boids.boids[i]->angles, glm::vec2(0.0f)) << "agent " << i << " has flown already";
  }
}

// When the show starts over while the scene stays loaded, the flock and its
// camera start over too: a frame later each spring has taken one step from
// rest toward its new target.
TEST_F(BoidsGL, ShowRestartStartsTheCameraFromRest) {
  load("boids_rewind");
  for (int f = 0; f < 40; f++) frame(300.0f + f * 0.04f);
  frame(1.0f); // the show restarted
  for (int k = 0; k < 6; k++) {
    const spring_c<float>& s = boids.springs[k];
    EXPECT_FLOAT_EQ(s.value, 0.1f * s.target) << "spring " << k;
  }
}

// A load, and a restart of the show while the scene is loaded, empty the
// flock's shared positions and velocities: the first step of the new flock
// does not read the earlier one. The restart is noticed also in a frame that
// draws nothing.
TEST_F(BoidsGL, ALoadOrARestartEmptiesTheFlocksSharedState) {
  load("boids_shared");
  const auto flown = [&] {
    for (int f = 0; f < 10; f++) frame(400.0f + f * 0.04f);
    ASSERT_NE(Boid::posArray[7], glm::vec3(0.0f));
    ASSERT_NE(Boid::accArray[7], glm::vec3(0.0f));
    ASSERT_NE(Boid::posAverage, glm::vec3(0.0f));
  };
  const auto expect_empty = [](const char* after) {
    for (int j = 0; j < Boid::flock_size; j++) {
      EXPECT_EQ(Boid::posArray[j], glm::vec3(0.0f)) << "slot " << j << " after " << after;
      EXPECT_EQ(Boid::accArray[j], glm::vec3(0.0f)) << "slot " << j << " after " << after;
    }
    EXPECT_EQ(Boid::posAverage, glm::vec3(0.0f)) << after;
  };
  ASSERT_NO_FATAL_FAILURE(flown());
  gltest::load_quietly(&boids);
  expect_empty("a load");

  ASSERT_NO_FATAL_FAILURE(flown());
  frame(2.0f, 0.0f); // the show restarted; the scene is not drawn yet
  expect_empty("a restart");
  for (Boid* boid : boids.boids) EXPECT_EQ(boid->angles, glm::vec2(0.0f)) << "a fresh flock";
}

TEST_F(BoidsGL, CameraReaimsAfterTheShowRestarts) {
  load("boids_restart");
  frame(300.0f); // far past the last re-aim: re-aims now
  for (spring_c<float>& s : boids.springs) s.target = 0.5f;
  frame(301.0f); // a second later: keeps its aim
  EXPECT_EQ(boids.springs[0].target, 0.5f);
  frame(1.0f); // the show restarted
  EXPECT_NE(boids.springs[0].target, 0.5f);
  EXPECT_EQ(boids.springs[0].target, std::round(boids.springs[0].target));
}

TEST_F(BoidsGL, MissingDaggerLeavesItsSlotEmptyAndStillDrawsTheHand) {
  load("boids_nodagger", false, true);
  EXPECT_NE(output.find("no daggers are drawn"), std::string::npos) << output;
  testing::internal::CaptureStdout();
  for (int f = 0; f < 30; f++) frame(400.0f + f * 0.04f);
  testing::internal::GetCapturedStdout();
  const counts_s c = count();
  EXPECT_EQ(c.dagger, 0);
  EXPECT_GT(c.hand, 0);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(BoidsGL, MissingHandStillDrawsTheDaggers) {
  load("boids_nohand", true, false);
  EXPECT_NE(output.find("no hand is drawn"), std::string::npos) << output;
  testing::internal::CaptureStdout();
  for (int f = 0; f < 30; f++) frame(500.0f + f * 0.04f);
  testing::internal::GetCapturedStdout();
  const counts_s c = count();
  EXPECT_GT(c.dagger, 0);
  EXPECT_EQ(c.hand, 0);
}

} // namespace
