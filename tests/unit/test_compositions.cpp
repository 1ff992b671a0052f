// The sprite compositions with a picture or layer of their own, seen through
// the frame's sprite queue (no GL): greetings ring, star ring and credits,
// titles and star, numbered pairs, the rising fill's sprites, the end wall's
// pictures, the knife video's masks and its frame atlas.
#include "common/script_fixture.h"
#include "effects/effects.h"
#include "effects/models/skull.h"
#include "effects/sprites/atlas_frames.h"
#include "effects/sprites/dropperist.h"
#include "effects/sprites/eu.h"
#include "effects/sprites/greets.h"
#include "effects/sprites/oneruler.h"
#include "effects/sprites/puukotus.h"
#include "effects/sprites/sexgods.h"
#include "effects/sprites/theend.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

const float nan_value = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// Every load of this file's script lists the channels in the same order, so
// the effects' cached handles keep pointing at the right slots; the sprite
// tests' channels come first, in their slots.
const char* const channel_names[] = {
    "qorlogo.time",   "portrait.move", "skyscroll.pos", "eu.rotate",
    "eu.zoom",        "eu.pos",        "eu.credpos",    "eu.credscroll",
    "oneruler.move",  "sexgod.num",    "sexgod.scale",  "puukotus.frame",
    "puukotus.state", "puukotus.pos",  "theend.zoom",   "drop.begin",
};

void load_channels() {
  std::string rows;
  for (const char* name : channel_names) rows += std::string("0 ") + name + " set 0\n";
  // The star's channel: longer than a channel name may be.
  rows += "0 oneruler.hexagram set 1\n";
  testfiles::load_rows(rows);
}

void set_channel(const char* name, float v) {
  for (int i = 0; i < keyframe_cache_count; i++)
    if (strcmp(keyframe_caches[i].name, name) == 0) {
      keyframe_caches[i].value = v;
      return;
    }
  ADD_FAILURE() << "no channel " << name;
}

testing::AssertionResult near(glm::vec4 got, glm::vec4 want, float tol = 1e-5f) {
  for (int i = 0; i < 4; i++)
    if (!(std::fabs(got[i] - want[i]) <= tol * std::max(1.0f, std::fabs(want[i]))))
      return testing::AssertionFailure()
             << "(" << got.x << ", " << got.y << ", " << got.z << ", " << got.w << ") is not ("
             << want.x << ", " << want.y << ", " << want.z << ", " << want.w << ")";
  return testing::AssertionSuccess();
}

glm::vec4 v4(glm::mat2 m) { return glm::vec4(m[0][0], m[0][1], m[1][0], m[1][1]); }
glm::vec4 v4(glm::vec3 v) { return glm::vec4(v, 0.0f); }
// The family's matrix for extents (a, b): columns (0, a) and (-b, 0).
glm::vec4 extents(float a, float b) { return glm::vec4(0.0f, a, -b, 0.0f); }
const glm::vec4 white(1.0f);

struct expected_sprite_s {
  gfx2d_s* gfx;
  glm::vec3 origin;
  glm::vec4 mtx;
  glm::vec4 color;
};

// Hand-made sprite images: no GL is needed to queue them.
gfx2d_s* images(int count) {
  static gfx2d_s* made = [] {
    testing::internal::CaptureStdout();
    gfx2d_s* g = new gfx2d_s[32];
    testing::internal::GetCapturedStdout();
    return g;
  }();
  EXPECT_LE(count, 32);
  return made;
}
gfx2d_s* image(int i) { return &images(32)[i]; }

eff_greets_c* greets() { return static_cast<eff_greets_c*>(eff_greets); }
eff_eu_c* eu() { return static_cast<eff_eu_c*>(eff_eu); }
eff_oneruler_c* oneruler() { return static_cast<eff_oneruler_c*>(eff_oneruler); }
eff_sexgods_c* sexgods() { return static_cast<eff_sexgods_c*>(eff_sexgods); }
eff_puukotus_c* puukotus() { return static_cast<eff_puukotus_c*>(eff_puukotus); }
eff_theend_c* theend() { return static_cast<eff_theend_c*>(eff_theend); }
eff_dropperist_c* dropperist() { return static_cast<eff_dropperist_c*>(eff_dropperist); }

class Compositions : public testing::Test {
protected:
  void SetUp() override {
    load_channels();
    for (int i = 0; i < 9; i++) greets()->sprites[i] = image(i);
    eu()->eustar = image(9);
    eu()->credits = image(10);
    eu()->creditse = image(11);
    eu()->credits2 = image(12);
    eu()->credits3 = image(13);
    eu()->credits_top = image(14);
    oneruler()->one_nation = image(15);
    oneruler()->one_ruler = image(16);
    oneruler()->bloodystar = image(17);
    // Slots 0, 4 and 5 stay empty, as after a load.
    for (int slot : {1, 2, 3, 6, 7, 8}) sexgods()->gods[slot] = image(17 + slot);
    puukotus()->mask = image(26);
    puukotus()->mask2 = image(27);
    puukotus()->puukkokasi = image(28);
    theend()->figuretaulu = image(29);
    theend()->figuretauluv = image(30);
    assManager.flush();
  }
  void TearDown() override {
    assManager.flush();
    assManager.grunge = nullptr;
    skull_explosion_time = 0.0f;
  }

  static void expect_queue(const std::vector<expected_sprite_s>& want, float tol = 1e-5f) {
    ASSERT_EQ(assManager.queued.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
      const sprite_s& got = assManager.queued[k];
      SCOPED_TRACE("sprite " + std::to_string(k));
      EXPECT_EQ(got.gfx, want[k].gfx);
      EXPECT_TRUE(near(v4(got.origin), v4(want[k].origin), tol));
      EXPECT_TRUE(near(v4(got.mtx), want[k].mtx, tol));
      EXPECT_TRUE(near(got.color, want[k].color, tol));
    }
  }
  static void draw(eff_base_c* effect, float value) {
    assManager.flush();
    effect->value = value;
    effect->draw();
  }
};

// ---------------------------------------------------------------- gate and hold

TEST_F(Compositions, ZeroOrLessDrawsNothingAndOnlyTheHoldersMoveTheirStartTime) {
  struct {
    const char* name;
    eff_base_c* effect;
    bool holds;
  } members[] = {
      {"greets", eff_greets, false},
      {"eu", eff_eu, true},
      {"oneruler", eff_oneruler, true},
      {"sexgods", eff_sexgods, false},
  };
  set_channel("sexgod.num", 1.0f);
  set_channel("eu.credpos", 0.0f);
  g_timeval = 42.5f;
  for (auto& m : members) {
    for (float value : {0.0f, -1.0f}) {
      SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(value));
      m.effect->start_time = 3.0f;
      draw(m.effect, value);
      EXPECT_TRUE(assManager.queued.empty());
      EXPECT_EQ(m.effect->start_time, m.holds ? 42.5f : 3.0f);
    }
    SCOPED_TRACE(std::string(m.name) + " at NaN");
    draw(m.effect, nan_value);
    EXPECT_FALSE(assManager.queued.empty());
  }
}

// ---------------------------------------------------------------- greetings

TEST_F(Compositions, GreetingsRideTheExplosionOnTheirRing) {
  for (int i = 0; i < 8; i++)
    greets()->ring[i] = glm::vec3(0.1f * i - 0.3f, 0.5f - 0.05f * i, 0.02f * i);
  const glm::vec4 tint(0.7f, 1.0f, 1.0f, 1.0f);
  for (float e : {0.0f, 0.4f, 1.1f}) {
    SCOPED_TRACE("explosion time " + std::to_string(e));
    skull_explosion_time = e;
    draw(eff_greets, 1.0f);
    std::vector<expected_sprite_s> want;
    for (int i = 0; i < 8; i++) {
      // The ring scaled by the explosion; depths from 0.95 nearer by 0.01 each.
      glm::vec3 at(greets()->ring[i].x * e, greets()->ring[i].y * e, 0.95f - 0.01f * i);
      want.push_back({image(i + 1), at, extents(0.5f, 0.09f), tint});
    }
    expect_queue(want);
  }
  // The star is loaded but never queued.
  for (const sprite_s& s : assManager.queued) EXPECT_NE(s.gfx, image(0));
}

// ---------------------------------------------------------------- star ring and credits

TEST_F(Compositions, StarsLieOnARoundRingTurnedByTheChannel) {
  set_channel("eu.rotate", 0.3f);
  set_channel("eu.zoom", 0.6f);
  set_channel("eu.pos", 0.1f);
  set_channel("eu.credpos", -2.0f);
  draw(eff_eu, 1.0f);
  ASSERT_EQ(assManager.queued.size(), 12u);
  const float pi = 3.14159265f;
  for (int i = 0; i < 12; i++) {
    SCOPED_TRACE(i);
    const sprite_s& s = assManager.queued[i];
    EXPECT_EQ(s.gfx, image(9));
    // Round on the presented picture: x counts 0.55 of y.
    const float u = (s.origin.x - 0.1f) / 0.55f, v = s.origin.y;
    EXPECT_NEAR(std::hypot(u, v), 0.6f, 1e-5f);
    float angle = std::atan2(v, u) - (0.3f + i * pi / 6.0f);
    angle = std::remainder(angle, 2.0f * pi);
    EXPECT_NEAR(angle, 0.0f, 1e-5f);
    EXPECT_EQ(s.origin.z, -0.7f);
    EXPECT_TRUE(near(v4(s.mtx), extents(0.12f, 0.066f)));
    EXPECT_TRUE(near(s.color, white));
  }

  // Zoom 0: every star at the ring's centre with no size; negative mirrors.
  set_channel("eu.zoom", 0.0f);
  draw(eff_eu, 1.0f);
  for (const sprite_s& s : assManager.queued) {
    EXPECT_TRUE(near(v4(s.origin), glm::vec4(0.1f, 0.0f, -0.7f, 0.0f)));
    EXPECT_TRUE(near(v4(s.mtx), glm::vec4(0.0f)));
  }
}

TEST_F(Compositions, CreditsShowAboveTheThresholdInTheirColumnOrder) {
  set_channel("eu.zoom", 0.5f);
  set_channel("eu.credscroll", 0.0f);
  struct {
    float cp;
    size_t sprites;
  } cases[] = {{-2.0f, 12}, {-1.4f, 12}, {nan_value, 12}, {-1.39f, 19}, {0.0f, 19}, {0.3f, 19}};
  for (auto c : cases) {
    SCOPED_TRACE(c.cp);
    set_channel("eu.credpos", c.cp);
    draw(eff_eu, 1.0f);
    EXPECT_EQ(assManager.queued.size(), c.sprites);
  }

  // Title at the top, the sheets near the bottom, side by side along y.
  set_channel("eu.credpos", 0.1f);
  set_channel("eu.credscroll", -3.0f);
  draw(eff_eu, 1.0f);
  std::vector<sprite_s> credits(assManager.queued.begin() + 12, assManager.queued.end());
  ASSERT_EQ(credits.size(), 7u);
  EXPECT_EQ(credits[0].gfx, image(14));
  EXPECT_TRUE(near(v4(credits[0].origin), glm::vec4(-0.82f, 0.0f, -0.5f, 0.0f)));
  EXPECT_TRUE(near(v4(credits[0].mtx), extents(1.0f, 0.21f)));
  gfx2d_s* const order[6] = {image(12), image(11), image(10), image(11), image(13), image(11)};
  for (int k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(credits[1 + k].gfx, order[k]);
    EXPECT_TRUE(near(v4(credits[1 + k].origin), glm::vec4(0.85f, -3.0f + 2.0f * k, -0.5f, 0.0f)));
    EXPECT_TRUE(near(v4(credits[1 + k].mtx), extents(1.0f, 0.18f)));
  }
}

TEST_F(Compositions, CreditScrollWrapsBelowMinusTenAndAlwaysEnds) {
  set_channel("eu.credpos", 0.0f);
  struct {
    float cs, want; // want NaN: anything in [-10, -8)
  } cases[] = {
      {5.0f, 5.0f},         {-10.0f, -10.0f},   {-10.5f, -8.5f},
      {-12.0f, -10.0f},     {-31.0f, -9.0f},    {-1e7f - 0.5f, nan_value},
      {-3.4e7f, nan_value}, {-1e9f, nan_value}, {-3e38f, nan_value},
      {-inf, -10.0f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.cs);
    set_channel("eu.credscroll", c.cs);
    draw(eff_eu, 1.0f);
    ASSERT_EQ(assManager.queued.size(), 19u);
    const float first = assManager.queued[13].origin.y;
    if (std::isnan(c.want)) {
      EXPECT_GE(first, -10.0f);
      EXPECT_LT(first, -8.0f);
    } else {
      EXPECT_FLOAT_EQ(first, c.want);
    }
    // Whatever the wrap, the column stays gapless: two units per sheet.
    for (int k = 1; k < 6; k++)
      EXPECT_FLOAT_EQ(assManager.queued[13 + k].origin.y - first, 2.0f * k);
  }
}

// ---------------------------------------------------------------- titles and star

TEST_F(Compositions, TitlesPartAlongXWithOneRulerInFront) {
  set_channel("oneruler.move", 0.8f);
  draw(eff_oneruler, 1.0f);
  ASSERT_EQ(assManager.queued.size(), 3u);
  expect_queue({{image(15), {-0.8f, 0.0f, -0.91f}, extents(1.0f, 0.3f), white},
                {image(16), {0.8f, 0.0f, -0.96f}, extents(1.0f, 0.3f), white},
                {image(17), {0.0f, 0.0f, -0.9f}, glm::vec4(0.0f), glm::vec4(1, 1, 1, 0)}});
}

TEST_F(Compositions, TheStarsChannelNameIsTooLongSoTheStarStaysHidden) {
  // The script's row for it was dropped on loading.
  sync_c handle("oneruler.hexagram");
  EXPECT_FALSE(handle.resolve());
  draw(eff_oneruler, 1.0f);
  ASSERT_EQ(assManager.queued.size(), 3u);
  EXPECT_EQ(assManager.queued[2].color.a, 0.0f); // dropped by the renderer
}

TEST_F(Compositions, StarGrowsTurnsAndFadesInWithItsDrive) {
  struct {
    float d;
    glm::vec4 mtx; // columns
    float alpha;
  } cases[] = {
      {0.0f, glm::vec4(0.0f), 0.0f},
      // a quarter turn at quarter size
      {0.25f, glm::vec4(-0.14f, 0.0f, 0.0f, -0.25f), 0.25f},
      // half a turn at half size: upside down
      {0.5f, glm::vec4(0.0f, -0.5f, 0.28f, 0.0f), 0.5f},
      // two turns at twice the size, opaque
      {2.0f, glm::vec4(0.0f, 2.0f, -1.12f, 0.0f), 1.0f},
      // negative: never drawn
      {-0.5f, glm::vec4(0.0f, 0.5f, -0.28f, 0.0f), -0.5f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.d);
    assManager.flush();
    oneruler()->compose(0.0f, c.d);
    ASSERT_EQ(assManager.queued.size(), 3u);
    const sprite_s& star = assManager.queued[2];
    EXPECT_EQ(star.gfx, image(17));
    EXPECT_TRUE(near(v4(star.origin), glm::vec4(0.0f, 0.0f, -0.9f, 0.0f)));
    for (int i = 0; i < 4; i++)
      EXPECT_NEAR(v4(star.mtx)[i], c.mtx[i], 5e-5f); // "almost exactly" whole turns
    EXPECT_EQ(star.color, glm::vec4(1.0f, 1.0f, 1.0f, c.alpha));
  }
}

// ---------------------------------------------------------------- numbered pairs

TEST_F(Compositions, PairNumberPicksCharacterAndWordOnlyInsideTheTable) {
  set_channel("sexgod.scale", 0.4f);
  struct {
    float num;
    int character, word; // slots, -1 none
  } cases[] = {
      {1.0f, 1, 6},    {2.7f, 2, 7},        {3.99f, 3, 8},   {0.0f, 0, -1},   {4.5f, 4, -1},
      {7.0f, 7, -1},   {8.99f, 8, -1},      {-0.5f, -1, -1}, {-3.0f, -1, -1}, {9.0f, -1, -1},
      {1e10f, -1, -1}, {nan_value, -1, -1}, {inf, -1, -1},   {-inf, -1, -1},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.num);
    set_channel("sexgod.num", c.num);
    draw(eff_sexgods, 1.0f);
    std::vector<expected_sprite_s> want;
    if (c.character >= 0)
      want.push_back(
          {sexgods()->gods[c.character], {0.0f, 0.0f, -0.5f}, extents(1.1f, 1.1f), white});
    if (c.word >= 0)
      want.push_back({sexgods()->gods[c.word], {0.0f, 0.0f, -0.6f}, extents(0.4f, 0.2248f), white});
    expect_queue(want);
  }
}

TEST_F(Compositions, PairScaleGrowsTheCharacterAndSizesTheWord) {
  set_channel("sexgod.num", 2.0f);
  struct {
    float sc;
    glm::vec4 character, word;
  } cases[] = {
      {0.0f, extents(1.0f, 1.0f), extents(0.0f, 0.0f)},
      {1.0f, extents(1.25f, 1.25f), extents(1.0f, 0.562f)},
      {-4.0f, extents(0.0f, 0.0f), extents(-4.0f, -2.248f)},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.sc);
    set_channel("sexgod.scale", c.sc);
    draw(eff_sexgods, 1.0f);
    expect_queue({{image(19), {0.0f, 0.0f, -0.5f}, c.character, white},
                  {image(24), {0.0f, 0.0f, -0.6f}, c.word, white}});
  }
}

// ---------------------------------------------------------------- knife video

TEST_F(Compositions, KnifeStateZeroShowsMaskAndHandOtherwiseTheVideoMask) {
  struct {
    float state, pos;
    bool video;
    glm::vec3 hand;
  } cases[] = {
      {0.0f, 0.0f, false, {0.0f, 0.2f, -0.5f}},
      {-0.0f, 1.0f, false, {1.0f, -0.3f, -0.5f}},
      {0.0f, -1.0f, false, {-1.0f, 0.7f, -0.5f}},
      {1.0f, 0.0f, true, {}},
      {0.5f, 0.0f, true, {}},
      {nan_value, 0.0f, true, {}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.pos));
    assManager.flush();
    EXPECT_EQ(puukotus()->queue_sprites(c.state, c.pos), c.video);
    if (c.video)
      expect_queue({{image(27), {0.0f, 0.0f, -0.6f}, extents(1.0f, 1.0f), white}});
    else
      expect_queue({{image(26), {0.0f, 0.0f, -0.6f}, extents(1.0f, 1.0f), white},
                    {image(28), c.hand, extents(1.0f, 0.75f), white}});
  }
}

TEST_F(Compositions, AtlasFramesMapToTheirCells) {
  struct {
    int frame, cell;
  } cases[] = {{0, 7},  {1, 8},  {8, 15}, {9, 16},  {56, 63}, {57, 0},
               {63, 6}, {64, 7}, {-1, 6}, {-8, 63}, {130, 9}, {-65, 6}};
  for (auto c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(atlas::cell_of_frame(c.frame), c.cell);
  }
  // The generator paints frame k into the cell the effect shows for it.
  std::set<int> frames;
  for (int cell = 0; cell < atlas::cells; cell++) {
    const int frame = atlas::frame_of_cell(cell);
    EXPECT_EQ(atlas::cell_of_frame(frame), cell);
    frames.insert(frame);
  }
  EXPECT_EQ(frames.size(), 64u);
  EXPECT_EQ(*frames.begin(), 0);
  EXPECT_EQ(*frames.rbegin(), 63);
  // Frame 0 is the top row's last cell, frame 1 starts the second row.
  EXPECT_EQ(atlas::cell_row(atlas::cell_of_frame(0)), 0);
  EXPECT_EQ(atlas::cell_column(atlas::cell_of_frame(0)), 7);
  EXPECT_EQ(atlas::cell_row(atlas::cell_of_frame(1)), 1);
  EXPECT_EQ(atlas::cell_column(atlas::cell_of_frame(1)), 0);
}

TEST_F(Compositions, AtlasFrameNumberTruncatesSafely) {
  struct {
    float value, frame;
  } cases[] = {
      {2.9f, 2.0f},           {-0.9f, 0.0f},       {-1.0f, -1.0f}, {63.99f, 63.0f},
      {nan_value, 0.0f},      {inf, 0.0f},         {-inf, 0.0f},   {1e30f, 16777216.0f},
      {-1e30f, -16777216.0f}, {3e9f, 16777216.0f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(atlas::frame_number(c.value), c.frame);
  }
  EXPECT_EQ(atlas::cell_of_frame(int(atlas::frame_number(2.9f))), 9);
  EXPECT_EQ(atlas::cell_of_frame(int(atlas::frame_number(-0.9f))), 7);
}

TEST_F(Compositions, VideoJitterGrowsWithTheFrameSquaredAndStaysInTheMargins) {
  // The largest draw at frame 63 moves the window less than a cell's margin.
  EXPECT_NEAR(puukotus_jitter(0.0001f, 63.0f), 0.0001 * 63.0 * 63.0 / 75.0, 1e-9);
  EXPECT_LT(std::fabs(puukotus_jitter(-0.0001f, 63.0f)), 0.0125f);
  EXPECT_EQ(puukotus_jitter(0.0001f, 0.0f), 0.0f);
  // No integer overflow for large frames: finite and of the right sign.
  const float big = puukotus_jitter(0.0001f, 16777216.0f);
  EXPECT_TRUE(std::isfinite(big));
  EXPECT_GT(big, 0.0f);
  EXPECT_GT(puukotus_jitter(0.0001f, -50000.0f), 0.0f);
}

// ---------------------------------------------------------------- end wall's pictures

TEST_F(Compositions, PicturesHangFromTheirPointAndZoomWithTheWall) {
  const glm::vec3 centre(0.7f, 0.0f, 0.0f);
  // At local time pi/2 the swing is at rest: no turn, hanging point (-0.55, 1.33).
  theend()->local_time = 1.5707964f;
  assManager.flush();
  theend()->drawtaulu(centre, glm::vec3(1.0f, 1.0f, 1.0f));
  expect_queue({{image(29), {-0.55f, 1.33f, 0.98f}, extents(1.6f, 0.7f), white},
                {image(30), {-0.55f, 1.34f, 0.99f}, extents(1.7f, 0.8f), white}},
               1e-5f);

  // At local time 0 the swing is at 0.2: turned by 0.02 radians.
  theend()->local_time = 0.0f;
  assManager.flush();
  theend()->drawtaulu(centre, glm::vec3(1.0f, 1.0f, 1.0f));
  ASSERT_EQ(assManager.queued.size(), 2u);
  const sprite_s base_front = assManager.queued[0], base_back = assManager.queued[1];
  EXPECT_TRUE(
      near(v4(base_front.origin), glm::vec4(0.45f * std::cos(0.2f) - 1.0f,
                                            1.33f * (0.45f * std::sin(0.2f) + 1.0f), 0.98f, 0.0f)));
  // The picture's extents applied after a turn of 0.02 radians in its own plane.
  const glm::mat2 turn = glm::inverse(sprite_extents(1.6f, 0.7f)) * base_front.mtx;
  EXPECT_TRUE(near(v4(turn),
                   glm::vec4(std::cos(0.02f), std::sin(0.02f), -std::sin(0.02f), std::cos(0.02f))));

  // Zoom 2 and 0 about the wall's centre: origins move from it by the factor,
  // sizes scale with it, depths stay.
  for (float zoom : {2.0f, 0.0f}) {
    SCOPED_TRACE(zoom);
    assManager.flush();
    theend()->drawtaulu(centre, glm::vec3(zoom, zoom, 1.0f));
    ASSERT_EQ(assManager.queued.size(), 2u);
    const sprite_s* base[2] = {&base_front, &base_back};
    for (int k = 0; k < 2; k++) {
      const sprite_s& s = assManager.queued[k];
      glm::vec3 want = (base[k]->origin - centre) * zoom + centre;
      want.z = base[k]->origin.z;
      EXPECT_TRUE(near(v4(s.origin), v4(want)));
      EXPECT_TRUE(near(v4(s.mtx), v4(base[k]->mtx) * zoom));
    }
  }
}

// ---------------------------------------------------------------- rising fill's sprites

TEST_F(Compositions, RisingFillQueuesBackgroundPanelBannerAndAShakingWord) {
  dropperist()->drop_bg = image(0);
  dropperist()->banner = image(1);
  dropperist()->unholy = image(2);
  assManager.grunge = image(3);
  std::set<int> shakes_x, shakes_y;
  for (int frame = 0; frame < 64; frame++) {
    assManager.flush();
    dropperist()->queue_sprites();
    ASSERT_EQ(assManager.queued.size(), 4u);
    const sprite_s& word = assManager.queued[3];
    EXPECT_EQ(word.gfx, image(2));
    EXPECT_TRUE(near(v4(word.mtx), glm::vec4(0.0f, 0.679f, -0.248f, -0.05f)));
    EXPECT_EQ(word.origin.z, 0.0f);
    shakes_x.insert(int(std::lround((word.origin.x - 0.4f) * 1000.0f)));
    shakes_y.insert(int(std::lround(word.origin.y * 1000.0f)));
  }
  // Up to a hundredth, in the steps rand() & 10 gives.
  EXPECT_EQ(shakes_x, (std::set<int>{0, 2, 8, 10}));
  EXPECT_EQ(shakes_y, (std::set<int>{0, 2, 8, 10}));
  assManager.queued.pop_back();
  expect_queue({{image(3), {0.0f, 0.0f, 0.99f}, extents(1.0f, 1.0f), white},
                {image(0), {-0.4f, 0.0f, 0.1f}, glm::vec4(0.0f, 0.593f, -0.508f, -0.05f), white},
                {image(1), {0.8f, 0.0f, 0.1f}, glm::vec4(0.0f, 1.0f, -0.128f, -0.1f), white}});
}

TEST_F(Compositions, RisingFillsFirstRollShakesTheWordAlongYAndTheSecondAlongX) {
  dropperist()->unholy = image(2);
  // A seed whose first two rolls differ, so the two axes can be told apart.
  unsigned seed = 1;
  int first = 0, second = 0;
  for (;; seed++) {
    srand(seed);
    first = rand() & 10;
    second = rand() & 10;
    if (first != second) break;
  }
  srand(seed);
  assManager.flush();
  dropperist()->queue_sprites();
  ASSERT_EQ(assManager.queued.size(), 4u);
  const sprite_s& word = assManager.queued[3];
  EXPECT_FLOAT_EQ(word.origin.y, first / 1000.0f);
  EXPECT_FLOAT_EQ(word.origin.x, 0.4f + second / 1000.0f);
}

} // namespace
