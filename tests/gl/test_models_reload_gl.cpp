// Loading a model scene again after it was driven and killed: each load
// starts the scene's state over (the globe's stages, the stars' speeds, the
// flock and its camera), a scene whose kill released its objects builds
// them again and draws as at its first load, and the cross's cloud, empty
// while the cross had no shapes, is sampled at the load after the cross's.
#include "gl_fixture.h"

#include "effects/effects.h"
#include "effects/models/boids.h"
#include "effects/models/figure.h"
#include "effects/models/maapallo.h"
#include "effects/models/particles2.h"
#include "effects/models/risti.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using glm::u8vec4;

const int W = 214, H = 120; // the design frame's shape, small

// Channel values of a frame. The script always names the same channels in
// the same order, so handles resolved earlier still name the same channel.
struct channels_s {
  float angle = 0.0f;     // maapallo.angle
  float det = 1.0f;       // particles2.det
  float figure_state = 0; // figure.state
};

void set_channels(const channels_s& c) {
  std::ostringstream rows;
  rows << "0 skull.time set 0.3\n0 skull.slow set 0\n0 hand.gesture set 0\n"
       << "0 maapallo.angle set " << c.angle << "\n0 maapallo.time set 0\n"
       << "0 risti.mode set 0\n0 particles2.det set " << c.det << "\n0 particles2.rp set 0\n"
       << "0 figure.camposx set 0.4\n0 figure.camposy set 0\n"
       << "0 figure.camposz set -7\n0 figure.camtarx set 1.2\n"
       << "0 figure.camtary set 0\n0 figure.camtarz set -9.5\n"
       << "0 figure.light set 1\n0 figure.lento set 0\n0 figure.avaus set 0\n"
       << "0 figure.state set " << c.figure_state << "\n";
  gltest::load_channels(rows.str());
}

using picture_s = std::vector<u8vec4>;

int lit_pixels(const picture_s& p) {
  int n = 0;
  for (u8vec4 c : p) n += c.r + c.g + c.b > 30;
  return n;
}

int differing_pixels(const picture_s& a, const picture_s& b) {
  int n = 0;
  for (size_t k = 0; k < a.size(); k++)
    for (int i = 0; i < 3; i++)
      if (std::abs(int(a[k][i]) - int(b[k][i])) > 2) {
        n++;
        break;
      }
  return n;
}

class ModelReloadGL;

// One scene's round: load it, draw its first frame, drive it on, kill it,
// load it again and check what the second load starts from.
struct reload_case_s {
  const char* name;
  eff_base_c* (*effect)();
  void (*before)(ModelReloadGL&);  // ahead of the first load (may be null)
  void (*drive)(ModelReloadGL&);   // after the first frame
  void (*between)(ModelReloadGL&); // after the kill, ahead of the second load (may be null)
  void (*check)(ModelReloadGL&);   // after the second load
  bool same_first_frame;           // the second load's first frame is the first load's
};

void PrintTo(const reload_case_s& c, std::ostream* os) { *os << c.name; }

class ModelReloadGL : public gltest::FolderTest, public testing::WithParamInterface<reload_case_s> {
public:
  fbo_c* target = nullptr;
  std::string log;
  picture_s first; // the first frame after the first load

  void SetUp() override {
    FolderTest::SetUp();
    // The tests run in <build>/tests; the generated data is <build>/data.
    enter("../data");
    target = gltest::make_target(W, H, FBO_DEPTH);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    config::frameskip = 1;
    g_timeval = 300.0f;
    set_channels(channels_s());
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gltest::delete_target(target);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    assManager.flush();
    FolderTest::TearDown();
  }

  void load(eff_base_c* effect) { log = gltest::load_quietly(effect); }
  void kill(eff_base_c* effect) {
    gltest::stdout_of([&] { effect->kill(); });
  }

  // One frame at drive value 1 and local time t, the show time a frame on.
  picture_s frame(eff_base_c* effect, float t = 0.0f, bool clear = true) {
    gltest::start_model_frame(target, clear);
    g_timeval += 0.04f;
    gltest::draw_at(effect, 1.0f, t);
    assManager.flush();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    return gltest::read_pixels(0, 0, W, H);
  }
};

eff_maapallo_c* globe() { return static_cast<eff_maapallo_c*>(eff_maapallo); }
eff_particles2_c* cloud() { return static_cast<eff_particles2_c*>(eff_particles2); }
eff_boids_c* flock() { return static_cast<eff_boids_c*>(eff_boids); }
eff_figure_c* figure() { return static_cast<eff_figure_c*>(eff_figure); }

float first_speeds[figure_flyer_count];

const reload_case_s reload_cases[] = {
    // The globe driven to its last stage and swung upright starts over at
    // stage 0, on the coarse globe, level.
    {"GlobeStartsOverOnTheCoarseGlobe", [] { return eff_maapallo; }, nullptr,
     [](ModelReloadGL& f) {
       channels_s c;
       c.angle = 1500.0f;
       set_channels(c);
       for (int k = 0; k < 10; k++) f.frame(eff_maapallo);
       ASSERT_EQ(globe()->state.stage, 4);
       ASSERT_GT(globe()->tilt.value, 0.0f);
     },
     [](ModelReloadGL&) { set_channels(channels_s()); },
     [](ModelReloadGL& f) {
       EXPECT_EQ(globe()->angle, 0.0f);
       EXPECT_EQ(globe()->state.stage, 0);
       EXPECT_EQ(globe()->state.tilt_target, 0.0f);
       EXPECT_EQ(globe()->tilt.value, 0.0f);
       EXPECT_EQ(globe()->tilt.velocity, 0.0f);
       f.frame(eff_maapallo);
       EXPECT_EQ(globe()->state.stage, 0);
       EXPECT_EQ(globe()->state.shape, 1) << "the coarse globe";
     },
     true},

    // The stars fly at new speeds; the released textures and buffers are
    // made again and the scene draws as before.
    {"FigureStarsGetNewSpeeds", [] { return eff_figure; }, nullptr,
     [](ModelReloadGL& f) {
       for (int k = 0; k < figure_flyer_count; k++) first_speeds[k] = figure()->speeds[k];
       channels_s c;
       c.figure_state = 2;
       set_channels(c);
       for (int k = 0; k < 5; k++) f.frame(eff_figure, 0.2f * k);
     },
     [](ModelReloadGL&) { set_channels(channels_s()); },
     [](ModelReloadGL&) {
       int same = 0;
       for (int k = 0; k < figure_flyer_count; k++) {
         same += figure()->speeds[k] == first_speeds[k];
         EXPECT_GE(figure()->speeds[k], 1.0f);
         EXPECT_LT(figure()->speeds[k], 3.0f);
       }
       EXPECT_EQ(same, 0);
     },
     true},

    // A fresh flock of fifty with its camera at rest, following agent 0.
    {"FlockStartsFreshWithItsCameraAtRest", [] { return eff_boids; },
     [](ModelReloadGL&) {
       testing::internal::CaptureStdout();
       assManager.renderer.initgl(); // the scene draws the sprite queue itself
       testing::internal::GetCapturedStdout();
     },
     [](ModelReloadGL& f) {
       for (int k = 0; k < 20; k++) f.frame(eff_boids, 0.04f * k);
       float moved = 0.0f;
       for (const spring_c<float>& s : flock()->springs) moved += std::abs(s.value);
       ASSERT_GT(moved, 0.0f);
       ASSERT_NE(flock()->boids[0]->angles, glm::vec2(0.0f));
     },
     nullptr,
     [](ModelReloadGL&) {
       ASSERT_EQ(flock()->boids.size(), 50u);
       for (int i = 0; i < 50; i++) {
         const Boid& b = *flock()->boids[i];
         EXPECT_EQ(b.id, i);
         EXPECT_EQ(b.angles, glm::vec2(0.0f)) << "agent " << i << " is not a fresh one";
         EXPECT_NEAR(glm::length(b.position), 40.0f, 1e-3f);
       }
       for (const spring_c<float>& s : flock()->springs) {
         EXPECT_EQ(s.value, 0.0f);
         EXPECT_EQ(s.velocity, 0.0f);
         EXPECT_EQ(s.target, 0.5f);
       }
       EXPECT_EQ(flock()->follow, 0);
     },
     false},

    // The cross had no shapes at the cloud's first load: nothing to sample,
    // nothing drawn. Once the cross has loaded, the cloud's next load
    // samples it and the points show.
    {"EmptyCloudIsSampledAfterTheCrossLoads", [] { return eff_particles2; },
     [](ModelReloadGL&) {
       ristishapes.clear(); // as at start-up, before the cross's load
       cloud()->points.clear();
     },
     [](ModelReloadGL& f) {
       EXPECT_NE(f.log.find("vbo creation with 0 points\n"), std::string::npos) << f.log;
       EXPECT_EQ(cloud()->count, 0);
       EXPECT_EQ(lit_pixels(f.frame(eff_particles2)), 0);
     },
     [](ModelReloadGL& f) {
       f.load(eff_risti);
       ASSERT_EQ(ristishapes.size(), 4u);
       f.frame(eff_risti); // the cross's transform for the cloud
     },
     [](ModelReloadGL& f) {
       EXPECT_NE(f.log.find("vbo creation with 40002 points\n"), std::string::npos) << f.log;
       EXPECT_EQ(cloud()->count, 40002);
       EXPECT_GT(lit_pixels(f.frame(eff_particles2)), W * H / 50) << "the cloud shows";
     },
     false},

    // Scenes with nothing to reset: the kill's released objects come back.
    {"SkullDrawsAsAtItsFirstLoad", [] { return eff_skull; }, nullptr,
     [](ModelReloadGL& f) {
       for (int k = 0; k < 5; k++) f.frame(eff_skull);
     },
     nullptr, [](ModelReloadGL&) {}, true},
    {"HandDrawsAsAtItsFirstLoad", [] { return eff_hand; }, nullptr,
     [](ModelReloadGL& f) {
       for (int k = 0; k < 5; k++) f.frame(eff_hand, 0.5f * k);
     },
     nullptr, [](ModelReloadGL&) {}, true},
    {"CrossDrawsAsAtItsFirstLoad", [] { return eff_risti; }, nullptr,
     [](ModelReloadGL& f) {
       for (int k = 0; k < 5; k++) f.frame(eff_risti, 0.5f * k);
     },
     nullptr, [](ModelReloadGL&) {}, true},
};

TEST_P(ModelReloadGL, KilledAndLoadedAgainStartsOver) {
  const reload_case_s& c = GetParam();
  eff_base_c* effect = c.effect();
  if (c.before) c.before(*this);
  load(effect);
  first = frame(effect);
  if (c.same_first_frame) {
    ASSERT_GT(lit_pixels(first), W * H / 50) << "the scene shows";
  }
  c.drive(*this);
  if (HasFatalFailure()) return;
  kill(effect);
  if (c.between) c.between(*this);
  if (HasFatalFailure()) return;
  load(effect);
  c.check(*this);
  if (c.same_first_frame) {
    const picture_s again = frame(effect);
    EXPECT_EQ(differing_pixels(first, again), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ModelReloadGL, testing::ValuesIn(reload_cases),
                         [](const testing::TestParamInfo<reload_case_s>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
