// The exploding skull without GL: what a draw shows for a time, the
// slow-motion pivot, and the compiled-in explosion table against the
// generated skull model read through the model loader.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "effects/models/skull.h"
#include "toolkit/objloader.h"

namespace {

const float nan_value = std::numeric_limits<float>::quiet_NaN();
const float inf_value = std::numeric_limits<float>::infinity();

struct timing_case_s {
  const char* name;
  float t;
  int segment;
  float explosion_time;
};

// The pose shown is segment + fraction of 4 t: 0 .. 2.25 plays every pose
// once, then the intact skull comes back; no time leaves segments 0..8.
const timing_case_s timing_cases[] = {
    {"Intact", 0.0f, 0, 0.0f},
    {"SecondSegment", 0.25f, 1, 0.125f},
    {"LastShownSegment", 2.2499f, 8, 1.12495f},
    {"StartsOverAtTheEnd", 2.25f, 0, 1.125f},
    {"WrapsAgain", 2.5f, 1, 1.25f},
    {"JustBeforeTheStart", -0.1f, 0, -0.05f},
    {"LongBeforeTheStart", -1.0f, 0, -0.5f},
    {"NaNShowsTheIntactSkull", nan_value, 0, 0.0f},
    {"InfinityShowsTheIntactSkull", inf_value, 0, 0.0f},
};

class SkullTiming : public testing::TestWithParam<timing_case_s> {};

TEST_P(SkullTiming, SegmentStaysInRange) {
  const timing_case_s& c = GetParam();
  skull_slow_latch_s latch;
  skull_timing_s got = skull_timing(c.t, 0.0f, latch);
  EXPECT_EQ(got.segment, c.segment);
  EXPECT_FLOAT_EQ(got.explosion_time, c.explosion_time);
  EXPECT_FALSE(latch.set);
}

INSTANTIATE_TEST_SUITE_P(Times, SkullTiming, testing::ValuesIn(timing_cases),
                         [](const testing::TestParamInfo<timing_case_s>& info) {
                           return std::string(info.param.name);
                         });

TEST(SkullTimingHuge, HugeTimesStayInRange) {
  skull_slow_latch_s latch;
  for (float t : {1e6f, 3.3e7f, 1e30f, -1e30f, std::numeric_limits<float>::max()}) {
    skull_timing_s got = skull_timing(t, 0.0f, latch);
    EXPECT_GE(got.segment, 0) << t;
    EXPECT_LE(got.segment, 8) << t;
  }
}

// Slow motion pivots on the time of its first draw, for the whole run.
TEST(SkullSlowMotion, QuarterSpeedFromTheFirstPivot) {
  skull_slow_latch_s latch;
  struct step_s {
    float t, slow, shown;
  } steps[] = {
      {0.5f, 0.0f, 0.5f},   {1.0f, 1.0f, 1.0f}, {1.4f, 1.0f, 1.1f},
      {2.0f, 1.0f, 1.25f},  {3.0f, 0.0f, 3.0f}, // off again: the channel as it is
      {5.0f, 1.0f, 2.0f},                       // a later stretch keeps the first pivot
      {2.0f, -1.0f, 1.25f},                     // any non-zero value is on
  };
  for (const step_s& s : steps) {
    skull_timing_s got = skull_timing(s.t, s.slow, latch);
    EXPECT_FLOAT_EQ(got.t, s.shown) << "t " << s.t << " slow " << s.slow;
    EXPECT_FLOAT_EQ(got.explosion_time, 0.5f * s.shown);
    EXPECT_FLOAT_EQ(got.shader_time, 4.0f * s.shown);
  }
  EXPECT_TRUE(latch.set);
  EXPECT_FLOAT_EQ(latch.pivot, 1.0f);
}

// ------------------------------------------------------------- the table

glm::vec3 start_of(int chunk, int v) {
  const float* r = obj + chunk * skull_table_chunk + v * skull_table_record;
  return glm::vec3(r[0], r[1], r[2]);
}
glm::vec3 end_of(int chunk, int v) {
  const float* r = obj + chunk * skull_table_chunk + v * skull_table_record;
  return glm::vec3(r[3], r[4], r[5]);
}

TEST(ExplosionTable, ChunksChainAndTheLastIsZero) {
  static_assert(sizeof(obj) / sizeof(obj[0]) == 381392, "11 chunks of 4334 records of 8 floats");
  for (int c = 0; c + 1 < skull_segments; c++)
    for (int v = 0; v < skull_table_vertices; v++)
      ASSERT_EQ(end_of(c, v), start_of(c + 1, v)) << "chunk " << c << " vertex " << v;
  for (int c = 1; c < skull_segments; c++)
    for (int v = 0; v < skull_table_vertices; v++) {
      const float* a = obj + v * skull_table_record + 6;
      const float* b = obj + c * skull_table_chunk + v * skull_table_record + 6;
      ASSERT_TRUE(a[0] == b[0] && a[1] == b[1])
          << "texture coordinate of vertex " << v << " in chunk " << c;
    }
  const float* last = obj + (skull_table_chunks - 1) * skull_table_chunk;
  for (int k = 0; k < skull_table_chunk; k++) ASSERT_EQ(last[k], 0.0f) << k;
}

// The skull is whole at first, cracks a little in the first segment, and by
// the last pose shown the pieces have left the picture (its half-height is
// about 31 model units at the skull's scale).
TEST(ExplosionTable, CracksThenFliesApart) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  int cracked = 0;
  float crack_most = 0.0f;
  int gone = 0;
  for (int v = 0; v < skull_table_vertices; v++) {
    glm::vec3 p = start_of(0, v);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    float moved = glm::length(end_of(0, v) - p);
    if (moved > 0.0f) cracked++;
    crack_most = std::max(crack_most, moved);
    if (glm::length(start_of(9, v)) > 45.0f) gone++;
  }
  EXPECT_NEAR(lo.x + hi.x, 0.0f, 0.5f) << "centred";
  EXPECT_NEAR(lo.z + hi.z, 0.0f, 0.5f) << "centred";
  for (int a = 0; a < 3; a++) {
    EXPECT_GT(hi[a] - lo[a], 30.0f) << "axis " << a;
    EXPECT_LT(hi[a] - lo[a], 60.0f) << "axis " << a;
  }
  EXPECT_GT(hi.z - lo.z, hi.x - lo.x) << "taller than wide";
  EXPECT_GT(cracked, skull_table_vertices / 10);
  EXPECT_LT(cracked, skull_table_vertices / 3);
  EXPECT_LE(crack_most, 7.0f);
  EXPECT_GT(gone, skull_table_vertices * 9 / 10);
}

// ------------------------------------------------------------- with the model

class SkullModel : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The tests run in <build>/tests; the generated data is <build>/data.
    std::string err = tinyobj::LoadObj(shapes, "../data/layerit/skull/auki.obj", nullptr);
    ASSERT_EQ(err, "");
  }
  static std::vector<tinyobj::shape_t> shapes;
};
std::vector<tinyobj::shape_t> SkullModel::shapes;

TEST_F(SkullModel, FirstShapeIsTheTablesVertices) {
  ASSERT_EQ(shapes.size(), 1u);
  const tinyobj::mesh_t& m = shapes[0].mesh;
  ASSERT_EQ(m.positions.size(), 3u * skull_table_vertices);
  ASSERT_EQ(m.texcoords.size(), 2u * skull_table_vertices);
  std::vector<bool> used(skull_table_vertices, false);
  for (uint16_t i : m.indices) {
    ASSERT_LT(i, skull_table_vertices);
    used[i] = true;
  }
  for (int v = 0; v < skull_table_vertices; v++) {
    ASSERT_TRUE(used[v]) << "vertex " << v;
    glm::vec3 p(m.positions[3 * v], m.positions[3 * v + 1], m.positions[3 * v + 2]);
    ASSERT_EQ(p, start_of(0, v)) << "vertex " << v << " of the intact pose";
    const float* uv = obj + v * skull_table_record + 6;
    ASSERT_EQ(m.texcoords[2 * v], uv[0]) << v;
    ASSERT_EQ(m.texcoords[2 * v + 1], uv[1]) << v;
  }
}

// The pieces are closed shells facing outwards: every edge is crossed once
// each way (vertices compared by position, since pieces have their own),
// and the enclosed volume is positive.
TEST_F(SkullModel, PiecesAreClosedAndFaceOut) {
  ASSERT_FALSE(shapes.empty());
  const tinyobj::mesh_t& m = shapes[0].mesh;
  auto pos = [&](int v) {
    return std::make_tuple(m.positions[3 * v], m.positions[3 * v + 1], m.positions[3 * v + 2]);
  };
  std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
  double volume = 0.0;
  for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
    glm::vec3 p[3];
    for (int c = 0; c < 3; c++) {
      int a = m.indices[k + c], b = m.indices[k + (c + 1) % 3];
      edges[{pos(a), pos(b)}]++;
      p[c] = start_of(0, a);
    }
    volume += glm::dot(p[0], glm::cross(p[1], p[2]));
  }
  int unbalanced = 0;
  for (const auto& e : edges) {
    auto back = edges.find({e.first.second, e.first.first});
    if (back == edges.end() || back->second != e.second) unbalanced++;
  }
  EXPECT_EQ(unbalanced, 0);
  EXPECT_GT(volume, 0.0);
}

} // namespace
