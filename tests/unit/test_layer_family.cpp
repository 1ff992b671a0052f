// The layer family's pure parts: the mask writers' shape tables, the fixed
// table's bounds and the X-ray layer's flicker and lights (no GL).
#include "effects/layers/ash.h"
#include "effects/layers/layer.h"
#include "effects/layers/pentast.h"
#include "effects/layers/relic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every index of the table names a vertex in it.
testing::AssertionResult indices_in_range(const mask_table_s& t) {
  for (int i = 0; i < t.idxcount; i++)
    if (t.indices[i] >= t.vertcount)
      return testing::AssertionFailure()
             << "index " << i << " is " << t.indices[i] << ", only " << t.vertcount << " vertices";
  return testing::AssertionSuccess();
}

TEST(MaskWriters, AshMakes512ShardsOfFourOrFiveCornersOverTheFrame) {
  auto ash = std::make_unique<eff_ash_c>();
  testing::internal::CaptureStdout();
  ash->makeverts();
  std::vector<std::string> log = lines_of(testing::internal::GetCapturedStdout());
  const mask_table_s& t = ash->table;

  ASSERT_EQ(log.size(), 512u);
  EXPECT_LE(t.vertcount, 2560);
  EXPECT_LE(t.idxcount, 4608);
  EXPECT_TRUE(indices_in_range(t));

  // Walk the shards: a shard is a run of corners sharing one centre.
  int b = 0, idx = 0, corners_4 = 0, corners_5 = 0;
  for (int shard = 0; shard < 512; shard++) {
    SCOPED_TRACE(shard);
    ASSERT_LT(b, t.vertcount);
    glm::vec2 centre(t.verts[b]);
    int n = 0;
    while (b + n < t.vertcount && glm::vec2(t.verts[b + n]) == centre) n++;
    ASSERT_TRUE(n == 4 || n == 5) << n << " corners";
    (n == 4 ? corners_4 : corners_5)++;
    // The shard sits at its grid cell (32 columns, 16 rows), jittered.
    glm::vec2 cell(shard / 16 * 2.0f / 31.0f - 1.0f, shard % 16 * 2.0f / 15.0f - 1.0f);
    EXPECT_LE(std::fabs(centre.x - cell.x), 0.1f + 1e-6f);
    EXPECT_LE(std::fabs(centre.y - cell.y), 0.1f + 1e-6f);
    for (int j = 0; j < n; j++) {
      glm::vec4 v = t.verts[b + j];
      EXPECT_NEAR(v.z, j * 6.2831853f / n, 1e-5f); // corners go once round
      EXPECT_GE(v.w, 0.1f);
      EXPECT_LE(v.w, 0.3f);
    }
    EXPECT_EQ(log[shard], "cv " + std::to_string(b + n) + " idxcount " + std::to_string(idx));
    // The fan covers the polygon: n - 2 triangles, all corners used.
    std::vector<int> want =
        n == 4 ? std::vector<int>{b, b + 1, b + 2, b + 2, b + 3, b}
               : std::vector<int>{b, b + 1, b + 2, b + 2, b + 3, b + 4, b + 4, b, b + 2};
    ASSERT_LE(idx + (int)want.size(), t.idxcount);
    for (size_t k = 0; k < want.size(); k++)
      EXPECT_EQ(t.indices[idx + k], want[k]) << "index " << k;
    b += n;
    idx += (int)want.size();
  }
  EXPECT_EQ(b, t.vertcount);
  EXPECT_EQ(idx, t.idxcount);
  // Both kinds turn up among 512 coin flips.
  EXPECT_GT(corners_4, 100);
  EXPECT_GT(corners_5, 100);

  // A second build starts again from an empty table.
  testing::internal::CaptureStdout();
  ash->makeverts();
  testing::internal::GetCapturedStdout();
  EXPECT_LE(ash->table.vertcount, 2560);
  EXPECT_EQ(ash->table.idxcount, 3 * (ash->table.vertcount - 2 * 512));
}

TEST(MaskWriters, PentastMakes64StarsOnASpiral) {
  auto pentast = std::make_unique<eff_pentast_c>();
  testing::internal::CaptureStdout();
  pentast->makeverts();
  std::vector<std::string> log = lines_of(testing::internal::GetCapturedStdout());
  const mask_table_s& t = pentast->table;

  EXPECT_EQ(t.vertcount, 384);
  EXPECT_EQ(t.idxcount, 960);
  EXPECT_TRUE(indices_in_range(t));
  ASSERT_EQ(log.size(), 64u);
  EXPECT_EQ(log[0], "cv 6 idxcount 0");
  EXPECT_EQ(log[1], "cv 12 idxcount 15");
  EXPECT_EQ(log[63], "cv 384 idxcount 945");

  for (int star = 0; star < 64; star++) {
    SCOPED_TRACE(star);
    const int b = 6 * star;
    glm::vec4 centre = t.verts[b + 5];
    // On the spiral: radius growing from 0.2 to 1.2, angle `star` radians.
    EXPECT_NEAR(glm::length(glm::vec2(centre)), star / 63.0f + 0.2f, 1e-5f);
    EXPECT_NEAR(std::atan2(centre.y, centre.x), std::remainder((double)star, 2 * M_PI), 1e-4);
    EXPECT_EQ(centre.z, 0.0f);
    EXPECT_EQ(centre.w, 0.0f);
    for (int j = 0; j < 5; j++) {
      glm::vec4 p = t.verts[b + j];
      EXPECT_EQ(glm::vec2(p), glm::vec2(centre));
      EXPECT_NEAR(p.z - t.verts[b].z, j * 6.2831853f / 5.0f, 1e-5f); // five even points
      EXPECT_EQ(p.w, t.verts[b].w);
      // Strokes: each point to the one two further on, through the centre.
      const unsigned short* tri = t.indices + 15 * star + 3 * j;
      EXPECT_EQ(tri[0], b + j);
      EXPECT_EQ(tri[1], b + (j + 2) % 5);
      EXPECT_EQ(tri[2], b + 5);
    }
    EXPECT_GE(t.verts[b].z, 0.0f);
    EXPECT_LE(t.verts[b].z, 6.0f);
    EXPECT_GE(t.verts[b].w, 0.4f);
    EXPECT_LE(t.verts[b].w, 1.0f);
  }
}

TEST(MaskTable, RefusesOverflowAndIndicesOutsideTheTable) {
  auto t = std::make_unique<mask_table_s>();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(t->add_triangle(0, 1, 2)); // no vertices yet
  for (int i = 0; i < mask_table_s::max_verts; i++) ASSERT_TRUE(t->add_vertex(glm::vec4(i)));
  EXPECT_FALSE(t->add_vertex(glm::vec4(-1.0f)));
  EXPECT_EQ(t->vertcount, mask_table_s::max_verts);
  EXPECT_FALSE(t->add_triangle(0, 1, mask_table_s::max_verts));
  EXPECT_FALSE(t->add_triangle(-1, 1, 2));
  for (int i = 0; i < mask_table_s::max_indices / 3; i++) ASSERT_TRUE(t->add_triangle(0, 1, 2));
  EXPECT_FALSE(t->add_triangle(0, 1, 2));
  EXPECT_EQ(t->idxcount, mask_table_s::max_indices / 3 * 3);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(indices_in_range(*t));
}

// Scripted rolls for the flicker.
std::vector<int> rolls;
size_t next_roll = 0;
int scripted_roll() { return next_roll < rolls.size() ? rolls[next_roll++] : 5000; }

TEST(RelicFlicker, HighRollsResetLowRollsPickALevelOthersKeep) {
  struct {
    float current;
    std::vector<int> rolls;
    float want;
    size_t used;
  } cases[] = {
      {1.25f, {10001}, 1.0f, 1}, // above 10000: back to 1
      {1.25f, {65535}, 1.0f, 1},
      {1.25f, {10000}, 1.25f, 1}, // 2000..10000: kept
      {1.25f, {2000}, 1.25f, 1},
      {1.0f, {1999, 7}, 1.35f, 2}, // below 2000: a second roll picks the level
      {1.0f, {0, 19}, 1.45f, 2},
      {1.4f, {5, 30}, 1.0f, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.rolls[0]);
    rolls = c.rolls;
    next_roll = 0;
    EXPECT_NEAR(relic_flicker(c.current, scripted_roll), c.want, 1e-6f);
    EXPECT_EQ(next_roll, c.used);
  }
}

// rand() gives up to 31 bits: the first roll counts by its low 16 bits, the
// second by its whole value. Each case comes out otherwise when either roll
// is read the other way.
TEST(RelicFlicker, FirstRollIsItsLow16BitsTheSecondTheWholeNumber) {
  struct {
    std::vector<int> rolls;
    float want;
    size_t used;
  } cases[] = {
      {{0x10000 + 1500, 7}, 1.35f, 2},           // low bits 1500: a new level, not a reset
      {{0x20000 + 5000}, 1.25f, 1},              // low bits 5000: kept, not a reset
      {{1500, 0x10000 + 3}, 1.45f, 2},           // 65539 mod 10 is 9 (its low bits give 3)
      {{0x7fff0000 + 100, 0x7fff0000}, 1.1f, 2}, // 2147418112 mod 10 is 2 (low bits give 0)
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.rolls[0]);
    rolls = c.rolls;
    next_roll = 0;
    EXPECT_NEAR(relic_flicker(1.25f, scripted_roll), c.want, 1e-6f);
    EXPECT_EQ(next_roll, c.used);
  }
}

TEST(RelicLights, FiveBallsGoRoundOncePerTwoPiSeconds) {
  glm::vec3 now[5], later[5], half[5];
  relic_lights(3.0f, now);
  relic_lights(3.0f + 6.2831853f, later);
  relic_lights(3.0f + 3.14159265f, half);
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    glm::vec2 p(now[i]);
    // Inside the ellipse's box in the stretched texture space.
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 0.8f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 1.0f);
    EXPECT_NEAR(now[i].z, 0.06f, 1e-7f);
    EXPECT_NEAR(glm::distance(p, glm::vec2(later[i])), 0.0f, 1e-3f);
    // Half a turn later the ball is on the far side of the centre.
    EXPECT_NEAR(glm::distance((p + glm::vec2(half[i])) * 0.5f, glm::vec2(0.4f, 0.5f)), 0.0f, 1e-3f);
  }
  // The balls do not move as one.
  EXPECT_GT(glm::distance(glm::vec2(now[0]), glm::vec2(now[1])), 0.05f);
}

} // namespace
