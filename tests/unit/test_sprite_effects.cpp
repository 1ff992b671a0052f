// The sprite compositions, seen through the frame's sprite queue (no GL).
#include "common/script_fixture.h"
#include "effects/effects.h"
#include "effects/sprites/guns.h"
#include "effects/sprites/lisko.h"
#include "effects/sprites/portrait.h"
#include "effects/sprites/qorlogo.h"
#include "effects/sprites/skyscroll.h"
#include "effects/sprites/telecast.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The channels the compositions read, always in these slots of the table, so
// the effects' cached handles stay valid whatever other tests load.
const char* const channel_names[] = {"qorlogo.time", "portrait.move", "skyscroll.pos"};

void load_channels() {
  std::string rows;
  for (const char* name : channel_names) rows += std::string("0 ") + name + " set 0\n";
  testfiles::load_rows(rows);
}

void set_channel(int slot, float v) { keyframe_caches[slot].value = v; }

testing::AssertionResult near(glm::vec4 got, glm::vec4 want, float tol = 1e-5f) {
  for (int i = 0; i < 4; i++)
    if (!(std::fabs(got[i] - want[i]) <= tol))
      return testing::AssertionFailure()
             << "(" << got.x << ", " << got.y << ", " << got.z << ", " << got.w << ") is not ("
             << want.x << ", " << want.y << ", " << want.z << ", " << want.w << ")";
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

// The logo spirals in: from the unit circle at "qorlogo.time" 0 it winds
// round the centre, ever closer, and rests there from time 1 on; the symbol
// slides left from 0.7 and stops at 0.4.
TEST_F(SpriteEffects, LogoSpiralsInAndSymbolSlides) {
  float last_distance = 2.0f, last_symbol_x = 1.0f, turned = 0.0f, last_angle = 0.0f;
  for (int k = 0; k <= 40; k++) {
    const float t = 0.1f * k;
    SCOPED_TRACE("qorlogo.time " + std::to_string(t));
    set_channel(0, t);
    assManager.flush();
    eff_qorlogo->value = 1.0f;
    eff_qorlogo->draw();
    ASSERT_EQ(assManager.queued.size(), 2u);
    const sprite_s& logo = assManager.queued[0];
    const sprite_s& symbol = assManager.queued[1];
    EXPECT_EQ(logo.gfx, &images()->logo);
    EXPECT_EQ(symbol.gfx, &images()->ulk);
    EXPECT_TRUE(near(as_vec4(logo.mtx), extents(1.0f, 0.25f)));
    EXPECT_TRUE(near(as_vec4(symbol.mtx), extents(1.0f, 0.11f)));

    const float distance = glm::length(glm::vec2(logo.origin));
    if (k == 0) {
      EXPECT_NEAR(distance, 1.0f, 1e-5f);
    }
    if (t >= 1.0f) {
      EXPECT_NEAR(distance, 0.0f, 1e-5f);
    }
    EXPECT_LE(distance, last_distance + 1e-6f); // never backs out
    if (distance > 1e-3f) {
      const float angle = std::atan2(logo.origin.x, logo.origin.y);
      if (k > 0) turned += std::fabs(std::remainder(angle - last_angle, 2.0f * float(M_PI)));
      last_angle = angle;
    }
    last_distance = distance;

    EXPECT_EQ(symbol.origin.y, 0.0f);
    EXPECT_GE(symbol.origin.x, 0.4f - 1e-6f);
    EXPECT_LE(symbol.origin.x, 0.7f + 1e-6f);
    EXPECT_LE(symbol.origin.x, last_symbol_x);
    last_symbol_x = symbol.origin.x;
  }
  EXPECT_GT(turned, float(M_PI) / 2.0f) << "the logo comes in straight, not winding";
  EXPECT_NEAR(last_symbol_x, 0.4f, 1e-5f);
}

// Six gun strips stand evenly across the picture and sway up and down with
// the show time, smoothly and within bounds; the drive value fades them.
TEST_F(SpriteEffects, GunsWaveByShowTimeAndFadeByDriveValue) {
  auto queue_at = [](float g, float local) {
    assManager.flush();
    g_timeval = g;
    eff_guns->value = 0.5f;
    eff_guns->local_time = local;
    eff_guns->draw();
    return assManager.queued;
  };
  const std::vector<sprite_s> now = queue_at(7.25f, 0.0f);
  ASSERT_EQ(now.size(), 6u);
  for (size_t k = 0; k < now.size(); k++) {
    SCOPED_TRACE("gun " + std::to_string(k));
    EXPECT_EQ(now[k].gfx, &images()->guns);
    EXPECT_TRUE(near(as_vec4(now[k].mtx), extents(8.0f, 0.2f)));
    EXPECT_TRUE(near(now[k].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)));
    if (k > 0) {
      EXPECT_NEAR(now[k].origin.x - now[k - 1].origin.x, 0.3f, 1e-5f); // even spacing
    }
  }
  EXPECT_NEAR(now.front().origin.x + now.back().origin.x, -0.1f, 1e-5f); // -0.8 .. 0.7

  // Over a stretch of show time: the strips stay in place across, within
  // six units up or down, move by a small step per small step of time, and
  // do not all move alike; the local time changes nothing.
  float travel = 0.0f;
  std::vector<sprite_s> before = now;
  for (int step = 1; step <= 200; step++) {
    const float g = 7.25f + 0.05f * step;
    const std::vector<sprite_s> q = queue_at(g, 3.0f * step);
    ASSERT_EQ(q.size(), 6u);
    for (size_t k = 0; k < q.size(); k++) {
      EXPECT_EQ(q[k].origin.x, now[k].origin.x);
      EXPECT_LE(std::fabs(q[k].origin.y), 6.0f);
      EXPECT_LE(std::fabs(q[k].origin.y - before[k].origin.y), 0.05f * 2.6f + 1e-4f) << g;
      travel += std::fabs(q[k].origin.y - before[k].origin.y);
    }
    before = q;
  }
  EXPECT_GT(travel, 10.0f) << "the guns hardly move";
  EXPECT_NE(before[0].origin.y - now[0].origin.y, before[5].origin.y - now[5].origin.y);
  const std::vector<sprite_s> same = queue_at(7.25f, 99.0f);
  for (size_t k = 0; k < same.size(); k++) EXPECT_EQ(same[k].origin.y, now[k].origin.y);
}

TEST_F(SpriteEffects, PortraitIsPushedByItsChannel) {
  set_channel(1, -0.35f);
  eff_portrait->value = 1.0f;
  eff_portrait->draw();
  expect_queue({{&images()->portrait, {-0.35f, 0.0f, 0.5f}, extents(1.0f, 1.0f), white}});
}

// The lizard stands still; its halo wobbles a hair's breadth around its rest
// place to the left of it, by the effect's local time, not the show time.
TEST_F(SpriteEffects, LizardHaloWobblesByLocalTime) {
  auto queue_at = [](float g, float local) {
    assManager.flush();
    g_timeval = g;
    eff_lisko->value = 1.0f;
    eff_lisko->local_time = local;
    eff_lisko->draw();
    return assManager.queued;
  };
  const glm::vec2 rest(-0.45f, 0.0f);
  glm::vec2 low(1.0f), high(-1.0f);
  for (int k = 0; k < 400; k++) {
    const float local = 0.01f * k;
    const std::vector<sprite_s> q = queue_at(100.0f, local);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].gfx, &images()->lisko);
    EXPECT_TRUE(near(as_vec4(q[0].origin), glm::vec4(0.29f, 0.0f, 0.11f, 0.0f)));
    EXPECT_TRUE(near(as_vec4(q[0].mtx), extents(1.0f, 0.71f)));
    EXPECT_EQ(q[1].gfx, &images()->sadekeha);
    EXPECT_TRUE(near(as_vec4(q[1].mtx), extents(0.42f, 0.15f)));
    EXPECT_EQ(q[1].origin.z, 0.5f);
    const glm::vec2 offset = glm::vec2(q[1].origin) - rest;
    EXPECT_LE(std::fabs(offset.x), 1.0f / 60.0f + 1e-6f) << local;
    EXPECT_LE(std::fabs(offset.y), 1.0f / 60.0f + 1e-6f) << local;
    low = glm::min(low, offset);
    high = glm::max(high, offset);
  }
  // It does wobble, both ways, over nearly its whole reach.
  EXPECT_GT(high.x - low.x, 1.5f / 60.0f);
  EXPECT_GT(high.y - low.y, 1.5f / 60.0f);
  // The show time alone moves nothing.
  const std::vector<sprite_s> a = queue_at(100.0f, 0.25f), b = queue_at(3.0f, 0.25f);
  EXPECT_EQ(a[1].origin, b[1].origin);
  EXPECT_NE(queue_at(100.0f, 0.5f)[1].origin, a[1].origin);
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

// The start-up pictures the logo effect queues are drawn at the shape their
// extents give on the presented picture (480 x 854), so their lettering is
// neither squashed nor stretched: the generated files have that shape.
TEST_F(SpriteEffects, LogoPicturesHaveTheShapeTheirExtentsShow) {
  set_channel(0, 0.0f);
  eff_qorlogo->value = 1.0f;
  eff_qorlogo->draw();
  ASSERT_EQ(assManager.queued.size(), 2u);
  struct {
    const char* file;
    const sprite_s& sprite;
  } cases[] = {{"../data/layerit/qor.png", assManager.queued[0]},
               {"../data/layerit/ulk.png", assManager.queued[1]}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Columns (0, a) and (-b, 0): a half-width a and half-height b of the picture.
    const float a = c.sprite.mtx[0][1], b = -c.sprite.mtx[1][0];
    const float shown = (480.0f * a) / (854.0f * b);
    SDL_Surface* image = IMG_Load(c.file);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    const int w = image->w, h = image->h;
    SDL_FreeSurface(image);
    EXPECT_NEAR(float(w) / float(h) / shown, 1.0f, 0.025f)
        << w << " x " << h << " shown at " << shown;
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

INSTANTIATE_TEST_SUITE_P(All, SpriteEffectGate,
                         testing::Values(gate_case_s{"qorlogo", &eff_qorlogo, false},
                                         gate_case_s{"guns", &eff_guns, true},
                                         gate_case_s{"portrait", &eff_portrait, true},
                                         gate_case_s{"lisko", &eff_lisko, true},
                                         gate_case_s{"skyscroll", &eff_skyscroll, true},
                                         gate_case_s{"telecast", &eff_telecast, false}),
                         [](const testing::TestParamInfo<gate_case_s>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
