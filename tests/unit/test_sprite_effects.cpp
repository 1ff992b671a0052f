// The sprite compositions, seen through the frame's sprite queue (no GL).
#include "ass.h"
#include "config.h"
#include "effects.h"
#include "effects/guns.h"
#include "effects/lisko.h"
#include "effects/portrait.h"
#include "effects/qorlogo.h"
#include "effects/skyscroll.h"
#include "effects/telecast.h"
#include "sync.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The channels the compositions read, always in these slots of the table, so
// the effects' cached handles stay valid whatever other tests load.
const char* const channel_names[] = {"qorlogo.time", "portrait.move", "skyscroll.pos"};

void load_channels() {
  const std::string path =
      testing::TempDir() + "reelcore_sprite_effects_" + std::to_string(getpid()) + ".script";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  for (const char* name : channel_names)
    fprintf(f, "0 %s set 0\n", name);
  fclose(f);
  testing::internal::CaptureStdout();
  load_script_file(path.c_str());
  testing::internal::GetCapturedStdout();
  remove(path.c_str());
}

void set_channel(int slot, float v) { keyframe_caches[slot].value = v; }

testing::AssertionResult near(glm::vec4 got, glm::vec4 want, float tol = 1e-5f) {
  for (int i = 0; i < 4; i++)
    if (!(std::fabs(got[i] - want[i]) <= tol))
      return testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ", "
                                         << got.w << ") is not (" << want.x << ", " << want.y
                                         << ", " << want.z << ", " << want.w << ")";
  return testing::AssertionSuccess();
}

glm::vec4 as_vec4(glm::mat2 m) { return glm::vec4(m[0][0], m[0][1], m[1][0], m[1][1]); }
glm::vec4 as_vec4(glm::vec3 v) { return glm::vec4(v, 0.0f); }

// The family's matrix for extents (a, b): columns (0, a) and (-b, 0).
glm::vec4 extents(float a, float b) { return glm::vec4(0.0f, a, -b, 0.0f); }

struct expected_sprite_s {
  gfx2d_s* gfx;
  glm::vec3 origin;
  glm::vec4 mtx; // columns, as from as_vec4
  glm::vec4 color;
};

// Hand-made sprite images: no GL needed to queue them.
struct images_s {
  gfx2d_s logo, ulk, guns, portrait, lisko, sadekeha, bigsky, kukkagrammi, televisio, takavalo;
};

images_s* images() {
  static images_s* made = [] {
    testing::internal::CaptureStdout();
    images_s* i = new images_s;
    testing::internal::GetCapturedStdout();
    return i;
  }();
  return made;
}

class SpriteEffects : public testing::Test {
protected:
  void SetUp() override {
    load_channels();
    images_s* i = images();
    assManager.logo = &i->logo;
    assManager.ulk = &i->ulk;
    static_cast<eff_guns_c*>(eff_guns)->guns = &i->guns;
    static_cast<eff_portrait_c*>(eff_portrait)->portrait = &i->portrait;
    static_cast<eff_lisko_c*>(eff_lisko)->lisko = &i->lisko;
    static_cast<eff_lisko_c*>(eff_lisko)->sadekeha = &i->sadekeha;
    static_cast<eff_skyscroll_c*>(eff_skyscroll)->bigsky = &i->bigsky;
    eff_telecast_c* tc = static_cast<eff_telecast_c*>(eff_telecast);
    tc->kukkagrammi = &i->kukkagrammi;
    tc->televisio = &i->televisio;
    tc->takavalo = &i->takavalo;
    assManager.flush();
  }
  void TearDown() override {
    assManager.flush();
    assManager.logo = nullptr;
    assManager.ulk = nullptr;
  }

  void expect_queue(const std::vector<expected_sprite_s>& want) {
    ASSERT_EQ(assManager.queued.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
      const sprite_s& got = assManager.queued[k];
      SCOPED_TRACE("sprite " + std::to_string(k));
      EXPECT_EQ(got.gfx, want[k].gfx);
      EXPECT_TRUE(near(as_vec4(got.origin), as_vec4(want[k].origin)));
      EXPECT_TRUE(near(as_vec4(got.mtx), want[k].mtx));
      EXPECT_TRUE(near(got.color, want[k].color));
    }
  }
};

const glm::vec4 white(1.0f);

TEST_F(SpriteEffects, LogoSpiralsInAndSymbolSlides) {
  struct {
    float t;
    glm::vec3 logo, ulk;
  } cases[] = {
      {0.0f, {0.0f, 1.0f, -0.9f}, {0.7f, 0.0f, -0.8f}},
      {0.5f, {0.5f * std::sin(2.0f), 0.5f * std::cos(2.0f), -0.9f}, {0.65f, 0.0f, -0.8f}},
      {2.0f, {0.0f, 0.0f, -0.9f}, {0.5f, 0.0f, -0.8f}},
      {5.0f, {0.0f, 0.0f, -0.9f}, {0.4f, 0.0f, -0.8f}},
      // before the start the logo lies outside the unit circle, the symbol beyond 0.7
      {-1.0f, {2.0f * std::sin(-4.0f), 2.0f * std::cos(-4.0f), -0.9f}, {0.8f, 0.0f, -0.8f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("qorlogo.time " + std::to_string(c.t));
    set_channel(0, c.t);
    assManager.flush();
    eff_qorlogo->value = 1.0f;
    eff_qorlogo->draw();
    expect_queue({{&images()->logo, c.logo, extents(1.0f, 0.25f), white},
                  {&images()->ulk, c.ulk, extents(1.0f, 0.11f), white}});
  }
}

TEST_F(SpriteEffects, GunsWaveByShowTimeAndFadeByDriveValue) {
  g_timeval = 7.25f;
  eff_guns->value = 0.5f;
  eff_guns->local_time = 0.0f; // the guns ignore the local time
  eff_guns->draw();
  std::vector<expected_sprite_s> want;
  const double g = 7.25;
  for (int k = 0; k < 6; k++) {
    const double x = -0.8 + 0.3 * k;
    const double y = 2 * std::sin(2.4 * x + 0.4 * g) + 2 * std::sin(5.4 * x + 0.6 * g) +
                     2 * std::sin(1.4 * x + 0.3 * g);
    want.push_back({&images()->guns, glm::vec3(float(x), float(y), -0.999f), extents(8.0f, 0.2f),
                    glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)});
  }
  expect_queue(want);
}

TEST_F(SpriteEffects, PortraitIsPushedByItsChannel) {
  set_channel(1, -0.35f);
  eff_portrait->value = 1.0f;
  eff_portrait->draw();
  expect_queue({{&images()->portrait, {-0.35f, 0.0f, 0.5f}, extents(1.0f, 1.0f), white}});
}

TEST_F(SpriteEffects, LizardHaloWobblesByLocalTime) {
  g_timeval = 100.0f; // the halo follows the local time, not the show time
  eff_lisko->value = 1.0f;
  eff_lisko->local_time = 0.25f;
  eff_lisko->draw();
  expect_queue({{&images()->lisko, {0.29f, 0.0f, 0.11f}, extents(1.0f, 0.71f), white},
                {&images()->sadekeha,
                 {std::sin(1.5f) / 60.0f - 0.45f, std::sin(1.0f) / 60.0f, 0.5f},
                 extents(0.42f, 0.15f),
                 white}});
}

TEST_F(SpriteEffects, SkyScrollWrapsWithoutASeam) {
  struct {
    float p, s;
  } cases[] = {{0.0f, 0.0f}, {0.75f, 1.5f}, {-0.25f, 1.5f}, {3.0f, 0.0f}, {1.1f, 0.2f}};
  for (auto& c : cases) {
    SCOPED_TRACE("skyscroll.pos " + std::to_string(c.p));
    set_channel(2, c.p);
    assManager.flush();
    eff_skyscroll->value = 1.0f;
    eff_skyscroll->draw();
    gfx2d_s* sky = &images()->bigsky;
    expect_queue({{sky, {c.s, 0.0f, 0.999f}, extents(1.8f, 1.0f), white},
                  {sky, {c.s - 2.0f, 0.0f, 0.999f}, extents(1.8f, 1.0f), white}});
  }
}

TEST_F(SpriteEffects, TelecastTurnsTheMirroredChartByShowTime) {
  struct {
    float g;
    glm::vec4 chart; // columns of the chart's matrix
  } cases[] = {
      {0.0f, {0.0f, 0.5f, 0.3f, 0.0f}},
      {float(M_PI / 2), {0.3f, 0.0f, 0.0f, -0.5f}},
      {float(M_PI), {0.0f, -0.5f, -0.3f, 0.0f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("show time " + std::to_string(c.g));
    g_timeval = c.g;
    assManager.flush();
    eff_telecast->value = 1.0f;
    eff_telecast->draw();
    expect_queue({{&images()->takavalo, {0.0f, 0.0f, 0.87f}, extents(1.0f, 1.0f), white},
                  {&images()->televisio, {0.0f, 0.0f, 0.8f}, extents(1.0f, 1.0f), white},
                  {&images()->kukkagrammi, {0.6f, 0.1f, 0.85f}, c.chart, white}});
  }
}

struct gate_case_s {
  const char* name;
  eff_base_c** effect;
  bool holds; // sets its start time on every inactive frame
};

class SpriteEffectGate : public SpriteEffects, public testing::WithParamInterface<gate_case_s> {};

TEST_P(SpriteEffectGate, InactiveQueuesNothingAndHoldingRestartsTheLocalTime) {
  eff_base_c* e = *GetParam().effect;
  const bool holds = GetParam().holds;
  e->virgin = false; // started long ago, at show time 0
  e->start_time = 0.0f;

  for (float inactive : {0.0f, -1.0f}) {
    g_timeval = 10.0f - inactive;
    e->value = inactive;
    e->render();
    EXPECT_TRUE(assManager.queued.empty()) << "drive value " << inactive;
    EXPECT_EQ(e->start_time, holds ? g_timeval : 0.0f);
  }

  // Active: the local time counts from the last inactive frame.
  g_timeval = 12.0f;
  e->value = 1.0f;
  e->render();
  EXPECT_FALSE(assManager.queued.empty());
  EXPECT_EQ(e->local_time, holds ? 1.0f : 12.0f);

  // Re-activated after an inactive frame: a holding effect restarts.
  g_timeval = 15.0f;
  e->value = 0.0f;
  e->render();
  g_timeval = 15.5f;
  e->value = 1.0f;
  e->render();
  EXPECT_EQ(e->local_time, holds ? 0.5f : 15.5f);

  // A NaN drive value draws.
  assManager.flush();
  e->value = NAN;
  e->draw();
  EXPECT_FALSE(assManager.queued.empty());
}

INSTANTIATE_TEST_SUITE_P(
    All, SpriteEffectGate,
    testing::Values(gate_case_s{"qorlogo", &eff_qorlogo, false}, gate_case_s{"guns", &eff_guns, true},
                    gate_case_s{"portrait", &eff_portrait, true},
                    gate_case_s{"lisko", &eff_lisko, true},
                    gate_case_s{"skyscroll", &eff_skyscroll, true},
                    gate_case_s{"telecast", &eff_telecast, false}),
    [](const testing::TestParamInfo<gate_case_s>& info) { return std::string(info.param.name); });

} // namespace
