// The blood drop simulation: tick gating, spawning along the drag, caps, and
// finite numbers on degenerate drags and landings (no GL).
#include "effects/blood.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(glm::mat2 m) {
  return std::isfinite(m[0][0]) && std::isfinite(m[0][1]) && std::isfinite(m[1][0]) &&
         std::isfinite(m[1][1]);
}

class BloodSim : public testing::Test {
protected:
  blood_sim_c* sim = nullptr;
  sprite_renderer_c* batch = nullptr;
  gfx2d_s* splat = nullptr; // four hand-made images
  int tick = 0;

  void SetUp() override {
    srand(12345);
    testing::internal::CaptureStdout();
    sim = new blood_sim_c;
    batch = new sprite_renderer_c;
    splat = new gfx2d_s[4];
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    delete sim;
    delete batch;
    delete[] splat;
  }

  // One step on the next tick; out receives what it printed.
  bool step(bool spray, glm::vec2 mpos, std::string* out = nullptr) {
    testing::internal::CaptureStdout();
    bool r = sim->update(++tick, spray, mpos, *batch, splat);
    std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return r;
  }

  splatter_s& drop(int k, glm::vec3 pos, glm::vec3 vel, float size) {
    splatter_s& s = sim->splatters[k];
    s.pos = pos;
    s.vel = vel;
    s.size = size;
    s.active = true;
    return s;
  }

  // The splat left at origin, or null (landed children splat nearby too).
  const sprite_s* splat_at(glm::vec3 origin) {
    for (int i = 0; i < batch->count; i++)
      if (glm::length(batch->sprites[i].origin - origin) < 1e-5f) return &batch->sprites[i];
    return nullptr;
  }

  // Steps until the drop in slot k has moved (it rests one step in ten).
  void step_until_moved(int k) {
    const glm::vec3 before = sim->splatters[k].pos;
    for (int i = 0; i < 50 && sim->splatters[k].pos == before && sim->splatters[k].active; i++)
      step(false, glm::vec2(0.0f));
  }
};

TEST_F(BloodSim, StepsAtMostOncePerTick) {
  drop(0, glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f), 0.3f); // high in the air
  testing::internal::CaptureStdout();
  EXPECT_FALSE(sim->update(7, false, glm::vec2(0.0f), *batch, splat)); // nothing landed
  const splatter_s after_first = sim->splatters[0];
  for (int i = 0; i < 5; i++)
    EXPECT_FALSE(sim->update(7, true, glm::vec2(0.3f, 0.1f), *batch, splat));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(sim->splatters[0].pos, after_first.pos);
  EXPECT_EQ(sim->splatters[0].vel, after_first.vel);
  EXPECT_EQ(sim->active_count(), 1); // the repeated calls spawned nothing
  EXPECT_FALSE(sim->mouse_last_active);
  EXPECT_EQ(sim->lastframe, 7);
}

TEST_F(BloodSim, SpraysFiveDropsEvenlyAlongTheDragFromTheSecondActiveStep) {
  std::string out;
  step(false, glm::vec2(0.0f), &out);
  EXPECT_EQ(out, "");
  step(true, glm::vec2(0.0f), &out); // first active step: only records the position
  EXPECT_EQ(out, "");
  EXPECT_EQ(sim->active_count(), 0);

  step(true, glm::vec2(0.5f, 1.0f), &out);
  EXPECT_EQ(out, "spawned 5 splatters\n");
  // Drop s starts at s/5 of the way; "blood.x" feeds the drop's y and
  // "blood.y" its x. One step moves it by at most about 0.02 sideways.
  for (int s = 0; s < 5; s++) {
    const splatter_s& d = sim->splatters[s];
    EXPECT_TRUE(d.active);
    EXPECT_NEAR(d.pos.x, 0.2f * s, 0.02f) << "drop " << s;
    EXPECT_NEAR(d.pos.y, 0.1f * s, 0.02f) << "drop " << s;
    EXPECT_GE(d.size, 0.1f * 0.93f * 0.4f);
    EXPECT_LE(d.size, 0.4f);
  }
  EXPECT_EQ(sim->mpos_o, glm::vec2(0.5f, 1.0f));
}

// Cleared (as at a load or a restart of the show) the simulation is as fresh
// as a new one: the drops in the air are gone, the tick it stepped last is
// forgotten, and a spray under way starts over, so its first active step
// only records where it is.
TEST_F(BloodSim, ClearedItIsAFreshSimulation) {
  step(true, glm::vec2(0.0f));
  step(true, glm::vec2(0.2f, 0.1f));
  drop(60, glm::vec3(0.0f, 0.0f, 50.0f), glm::vec3(0.0f), 0.3f); // high in the air
  ASSERT_GT(sim->active_count(), 5);
  ASSERT_TRUE(sim->mouse_last_active);

  sim->clear();
  EXPECT_EQ(sim->active_count(), 0);
  EXPECT_EQ(sim->lastframe, -1);
  EXPECT_FALSE(sim->mouse_last_active);
  EXPECT_EQ(sim->mpos_o, glm::vec2(0.0f));
  for (const splatter_s& d : sim->splatters) {
    EXPECT_EQ(d.pos, glm::vec3(0.0f));
    EXPECT_EQ(d.vel, glm::vec3(0.0f));
  }

  // The tick stepped last before the clear steps again: here it only records.
  std::string out;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(sim->update(tick, true, glm::vec2(0.4f, 0.3f), *batch, splat));
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  EXPECT_EQ(sim->lastframe, tick);
  EXPECT_EQ(sim->active_count(), 0);
  EXPECT_EQ(sim->mpos_o, glm::vec2(0.4f, 0.3f));
  // The next one sprays from there.
  step(true, glm::vec2(0.9f, 0.3f), &out);
  EXPECT_EQ(out, "spawned 5 splatters\n");
  EXPECT_NEAR(sim->splatters[0].pos.y, 0.4f, 0.02f);
}

TEST_F(BloodSim, AFullPoolSpawnsNothing) {
  for (int k = 0; k < BLOOD_POOL_SIZE; k++)
    drop(k, glm::vec3(0.0f, 0.0f, 50.0f), glm::vec3(0.0f), 0.3f);
  std::string out;
  step(true, glm::vec2(0.0f));
  step(true, glm::vec2(0.2f, 0.0f), &out);
  EXPECT_EQ(out, "spawned 0 splatters\n");

  sim->splatters[40].active = false;
  sim->splatters[90].active = false;
  step(true, glm::vec2(0.4f, 0.0f), &out);
  EXPECT_EQ(out, "spawned 2 splatters\n");
  EXPECT_TRUE(sim->splatters[40].active);
  EXPECT_TRUE(sim->splatters[90].active);
}

TEST_F(BloodSim, AddsAtMostTenSplatsPerStep) {
  // Thirty drops about to land.
  for (int k = 0; k < 30; k++)
    drop(k, glm::vec3(0.01f * k, 0.0f, 0.01f), glm::vec3(0.01f, 0.0f, -0.1f), 0.3f);
  EXPECT_TRUE(step(false, glm::vec2(0.0f)));
  EXPECT_EQ(batch->count, 10);
  // The drops after the tenth splat were not stepped.
  EXPECT_EQ(sim->splatters[29].pos, glm::vec3(0.29f, 0.0f, 0.01f));
  EXPECT_EQ(sim->splatters[29].vel, glm::vec3(0.01f, 0.0f, -0.1f));
}

TEST_F(BloodSim, ALandingBouncesAndLeavesATurnedSplat) {
  drop(0, glm::vec3(0.2f, 0.3f, 0.05f), glm::vec3(0.03f, 0.04f, -0.2f), 0.3f);
  step_until_moved(0);
  const splatter_s& d = sim->splatters[0];
  EXPECT_TRUE(d.active);
  EXPECT_NEAR(d.vel.x, 0.015f, 1e-6f);
  EXPECT_NEAR(d.vel.y, 0.02f, 1e-6f);
  EXPECT_NEAR(d.vel.z, 0.115f, 1e-6f); // bounced up
  EXPECT_NEAR(d.pos.z, -0.18f, 1e-6f);

  const sprite_s* found = splat_at(glm::vec3(0.23f, 0.7f * 0.34f, -0.18f));
  ASSERT_NE(found, nullptr);
  const sprite_s& s = *found;
  EXPECT_TRUE(s.gfx >= splat && s.gfx < splat + 4);
  EXPECT_EQ(s.color, glm::vec4(1.0f));
  EXPECT_NEAR(s.origin.x, 0.23f, 1e-6f);
  EXPECT_NEAR(s.origin.y, 0.7f * 0.34f, 1e-6f);
  EXPECT_NEAR(s.origin.z, -0.18f, 1e-6f);
  // Size 0.3 · 0.93, stretched 1.7 along y, turned to the heading (0.6, 0.8).
  const float size = 0.3f * 0.93f;
  const glm::mat2 want =
      glm::mat2(size, 0.0f, 0.0f, 1.7f * size) * glm::mat2(0.6f, -0.8f, 0.8f, 0.6f);
  for (int c = 0; c < 2; c++)
    for (int r = 0; r < 2; r++)
      EXPECT_NEAR(s.mtx[c][r], want[c][r], 1e-5f) << "column " << c << " row " << r;
}

// A landing drop that splits gives its child the first free slot, 0.9 of
// its own shrunken size, its place, and 0.4 of its bounced velocity plus a
// kick of length 0.08 flattened to 0.3 in z. Slot 2, free and before the
// parent, is not stepped again in the same pass, so the child shows as made.
TEST_F(BloodSim, ASplitGivesItsChildTheFirstFreeSlotASmallerSizeAndAFlatKick) {
  bool split = false;
  for (int attempt = 0; attempt < 20 && !split; attempt++) {
    sim->clear();
    for (int k : {0, 1, 3, 4, 6})
      drop(k, glm::vec3(0.0f, 0.0f, 50.0f), glm::vec3(0.0f), 0.3f); // high in the air
    drop(5, glm::vec3(0.2f, 0.3f, 0.05f), glm::vec3(0.03f, 0.04f, -0.2f), 0.3f);
    step_until_moved(5);
    split = sim->splatters[2].active;
  }
  ASSERT_TRUE(split) << "no split in 20 landings";
  const splatter_s& parent = sim->splatters[5];
  const splatter_s& child = sim->splatters[2];
  EXPECT_FALSE(sim->splatters[7].active); // one child only
  EXPECT_NEAR(parent.size, 0.3f * 0.93f * 0.4f, 1e-6f);
  EXPECT_NEAR(child.size, 0.9f * parent.size, 1e-6f);
  EXPECT_EQ(child.pos, parent.pos);
  // The parent's velocity after the bounce: (0.015, 0.02, 0.115).
  EXPECT_NEAR(parent.vel.x, 0.015f, 1e-6f);
  const glm::vec3 kick = child.vel / glm::vec3(1.0f, 1.0f, 0.3f) - parent.vel * 0.4f;
  EXPECT_NEAR(glm::length(kick), 0.08f, 1e-5f);
}

TEST_F(BloodSim, TooSmallADropIsFreedAtItsLanding) {
  drop(0, glm::vec3(0.0f, 0.0f, 0.01f), glm::vec3(0.02f, 0.0f, -0.1f), 0.005f);
  for (int i = 0; i < 50 && sim->splatters[0].active; i++)
    EXPECT_FALSE(step(false, glm::vec2(0.0f)));
  EXPECT_FALSE(sim->splatters[0].active);
  EXPECT_EQ(batch->count, 0);
}

// Degenerate directions: a spray that stands still, and a drop that lands
// straight down, never produce NaN.
TEST_F(BloodSim, StandingSprayAndVerticalLandingStayFinite) {
  drop(0, glm::vec3(0.1f, 0.1f, 0.01f), glm::vec3(0.0f, 0.0f, -0.1f), 0.3f);
  int spawns = 0, splats = 0;
  for (int i = 0; i < 40; i++) {
    std::string out;
    step(true, glm::vec2(0.25f, -0.5f), &out);
    spawns += out.find("spawned 5 splatters") != std::string::npos ? 1 : 0;
    for (int j = 0; j < batch->count; j++) {
      EXPECT_TRUE(finite(batch->sprites[j].mtx)) << "step " << i << " sprite " << j;
      EXPECT_TRUE(finite(batch->sprites[j].origin)) << "step " << i << " sprite " << j;
    }
    splats += batch->count;
    batch->setup(0); // as the effect's draw empties it
    for (int k = 0; k < BLOOD_POOL_SIZE; k++) {
      const splatter_s& d = sim->splatters[k];
      ASSERT_TRUE(finite(d.pos) && finite(d.vel) && std::isfinite(d.size))
          << "step " << i << " drop " << k;
    }
  }
  EXPECT_GT(spawns, 0);
  EXPECT_GT(splats, 0);
}

TEST_F(BloodSim, StraightDownLandingLiesUnturned) {
  drop(0, glm::vec3(0.0f, 0.0f, 0.01f), glm::vec3(0.0f, 0.0f, -0.2f), 0.3f);
  step_until_moved(0);
  const sprite_s* found = splat_at(glm::vec3(0.0f, 0.0f, -0.22f));
  ASSERT_NE(found, nullptr);
  const float size = 0.3f * 0.93f;
  const glm::mat2 m = found->mtx;
  EXPECT_NEAR(m[0][0], size, 1e-6f);
  EXPECT_NEAR(m[0][1], 0.0f, 1e-6f);
  EXPECT_NEAR(m[1][0], 0.0f, 1e-6f);
  EXPECT_NEAR(m[1][1], 1.7f * size, 1e-6f);
}

} // namespace
