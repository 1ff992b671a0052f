// The hand, globe, cross and cross particles without GL: selectors, the
// globe's stage machine, the scenes' matrices and the point sampler.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "effects/models/hand.h"
#include "effects/models/maapallo.h"
#include "effects/models/particles2.h"
#include "effects/models/risti.h"
#include "effects/models/skull.h"

namespace {

const float nan_value = std::numeric_limits<float>::quiet_NaN();

// ------------------------------------------------------------- selectors

TEST(ModelSelectors, GestureAndModeSwitchAboveOneHalf) {
  struct case_s {
    float value;
    int pose;
  } cases[] = {{0.0f, 0}, {0.5f, 0}, {0.51f, 1}, {1.0f, 1}, {-3.0f, 0}, {nan_value, 0}};
  for (const case_s& c : cases) {
    EXPECT_EQ(hand_pose(c.value), c.pose) << c.value;
    risti_mode_s mode = risti_mode(c.value);
    EXPECT_EQ(mode.hell, c.pose == 1) << c.value;
    EXPECT_EQ(mode.cross_shape, c.pose == 1 ? 0 : 2) << c.value;
  }
}

// ------------------------------------------------------------- matrices

glm::vec3 apply(const glm::mat4& m, glm::vec3 p, float w = 0.0f) {
  return glm::vec3(m * glm::vec4(p, w));
}

void expect_near(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The presented picture's up is the design frame's -x: every model's up
// axis ends up there (angles in degrees, not radians).
TEST(ModelMatrices, ModelsStandUprightInThePresentedPicture) {
  // skull: its top (+z) goes up, its face (-y) towards the camera and the
  // picture's right (design +y)
  glm::mat4 skull = skull_model_matrix(-90.0f, -80.0f, 40.0f);
  glm::vec3 top = apply(skull, glm::vec3(0, 0, 1)) / 0.04f;
  EXPECT_LT(top.x, -0.95f);
  glm::vec3 face = apply(skull, glm::vec3(0, -1, 0)) / 0.04f;
  EXPECT_GT(face.z, 0.5f);
  EXPECT_GT(face.y, 0.5f);

  // hand: fingers (+y) up; at time 0 turned half round, 3.6 s later back
  glm::mat4 hand0 = hand_model_matrix(0.0f);
  expect_near(apply(hand0, glm::vec3(0, 1, 0)) / 0.7f,
              glm::vec3(-std::cos(glm::radians(5.0f)), 0.0f, -std::sin(glm::radians(5.0f))),
              "hand up");
  glm::vec3 palm0 = apply(hand0, glm::vec3(0, 0, 1));
  glm::vec3 palm_later = apply(hand_model_matrix(3.6f), glm::vec3(0, 0, 1));
  expect_near(palm_later, -palm0, "half a turn in 3.6 s");
  EXPECT_LT(palm0.z, -0.6f) << "the palm faces away at first";

  // globe: upside down at tilt 0, upright once the tilt reaches 175
  EXPECT_GT(apply(globe_model_matrix(0.0f, 0.0f), glm::vec3(0, 1, 0)).x / 0.1f, 0.99f);
  EXPECT_LT(apply(globe_model_matrix(175.0f, 0.0f), glm::vec3(0, 1, 0)).x / 0.1f, -0.99f);
  // the turn is about the globe's own poles
  expect_near(apply(globe_model_matrix(30.0f, 123.0f), glm::vec3(0, 1, 0)),
              apply(globe_model_matrix(30.0f, 0.0f), glm::vec3(0, 1, 0)), "poles stay");
}

glm::vec2 ndc(const glm::mat4& m, glm::vec3 p) {
  glm::vec4 c = m * glm::vec4(p, 1.0f);
  return glm::vec2(c) / c.w;
}

TEST(ModelMatrices, CrossFillsThePictureUprightAndTurns) {
  glm::mat4 m0 = risti_matrix(0.0f);
  glm::vec2 top = ndc(m0, glm::vec3(0, 7, 0)), foot = ndc(m0, glm::vec3(0, -7, 0));
  EXPECT_LT(top.x, -0.6f);
  EXPECT_GT(top.x, -1.0f);
  EXPECT_GT(foot.x, 0.6f);
  EXPECT_LT(foot.x, 1.0f);
  EXPECT_NEAR(top.y, 0.0f, 0.05f);
  // 50 degrees a second: a full turn in 7.2 s, half a turn mirrors the arms
  glm::mat4 full = risti_matrix(7.2f);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) EXPECT_NEAR(full[c][r], m0[c][r], 1e-3f);
  glm::vec2 arm0 = ndc(m0, glm::vec3(2, 0, 0)),
            arm_half = ndc(risti_matrix(3.6f), glm::vec3(2, 0, 0));
  EXPECT_NEAR(arm0.y, -arm_half.y, 1e-3f);
  EXPECT_GT(std::fabs(arm0.y), 0.2f);
}

// ------------------------------------------------------------- globe stages

struct stage_case_s {
  const char* name;
  std::vector<float> angles; // one frame each
  int stage, shape;          // after the last frame
  float tilt_target;
  bool globe_texture;              // of the last frame
  std::vector<globe_draw_s> draws; // of the last frame
};

const stage_case_s stage_cases[] = {
    {"StartsOnTheCoarseGlobe", {0.0f}, 0, 1, 0.0f, false, {{1, 0.0f, false}}},
    {"TiltPast270", {271.0f}, 0, 1, 175.0f, false, {{1, -271.0f, false}}},
    {"Exactly360StaysPut", {360.0f}, 0, 1, 175.0f, false, {{1, -360.0f, false}}},
    {"Past360", {361.0f}, 1, 0, 175.0f, false, {{0, -361.0f, false}}},
    {"Exactly540StaysPut", {361.0f, 540.0f}, 1, 0, 175.0f, false, {{0, -540.0f, false}}},
    {"Exactly720StaysPut", {541.0f, 720.0f}, 2, 2, 175.0f, false, {{2, -720.0f, false}}},
    // four transitions in one frame; the reveal of the letters starts at once
    {"JumpTo800", {0.0f, 800.0f}, 3, 2, 175.0f, false, {{2, -800.0f, false}, {3, 40.0f, true}}},
    {"MapChangesTheFrameAfter",
     {800.0f, 900.0f},
     3,
     2,
     175.0f,
     true,
     {{2, -900.0f, false}, {3, 90.0f, true}}},
    {"Exactly1440StaysInTheReveal",
     {800.0f, 1440.0f},
     3,
     2,
     175.0f,
     true,
     {{2, -1440.0f, false}, {3, 0.0f, true}}},
    // passing 1440 draws the letters and the globe twice in that frame
    {"Past1440",
     {800.0f, 1441.0f},
     4,
     2,
     175.0f,
     true,
     {{2, -1441.0f, false}, {3, 0.5f, true}, {3, 900.5f, false}, {2, -1441.0f, false}}},
    {"JumpFrom700To1500",
     {700.0f, 1500.0f},
     4,
     2,
     175.0f,
     false,
     {{2, -1500.0f, false}, {3, 30.0f, true}, {3, 930.0f, false}, {2, -1500.0f, false}}},
    {"NeverGoesBack",
     {800.0f, 100.0f},
     3,
     2,
     175.0f,
     true,
     {{2, -100.0f, false}, {3, 50.0f, true}}},
    {"NaNCountsAsZero",
     {800.0f, nan_value},
     3,
     2,
     175.0f,
     true,
     {{2, 0.0f, false}, {3, 0.0f, true}}},
};

void PrintTo(const stage_case_s& c, std::ostream* os) { *os << c.name; }

class GlobeStages : public testing::TestWithParam<stage_case_s> {};

TEST_P(GlobeStages, StepsForwardAndListsTheDraws) {
  const stage_case_s& c = GetParam();
  globe_state_s state;
  globe_frame_s frame{};
  for (float a : c.angles) frame = globe_step(state, a);
  EXPECT_EQ(state.stage, c.stage);
  EXPECT_EQ(state.shape, c.shape);
  EXPECT_FLOAT_EQ(state.tilt_target, c.tilt_target);
  EXPECT_EQ(frame.globe_texture, c.globe_texture);
  ASSERT_EQ(frame.count, (int)c.draws.size());
  for (int k = 0; k < frame.count; k++) {
    EXPECT_EQ(frame.draws[k].shape, c.draws[k].shape) << "draw " << k;
    EXPECT_FLOAT_EQ(frame.draws[k].v, c.draws[k].v) << "draw " << k;
    EXPECT_EQ(frame.draws[k].reveal, c.draws[k].reveal) << "draw " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, GlobeStages, testing::ValuesIn(stage_cases),
                         [](const testing::TestParamInfo<stage_case_s>& info) {
                           return std::string(info.param.name);
                         });

// ------------------------------------------------------------- cross points

tinyobj::shape_t triangle_shape(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  tinyobj::shape_t s;
  for (glm::vec3 p : {a, b, c}) s.mesh.positions.insert(s.mesh.positions.end(), {p.x, p.y, p.z});
  s.mesh.indices = {0, 1, 2};
  return s;
}

// Four shapes, each a triangle in its own place along x.
std::vector<tinyobj::shape_t> four_triangles() {
  std::vector<tinyobj::shape_t> shapes;
  for (int s = 0; s < 4; s++) {
    float x = 10.0f * s;
    shapes.push_back(
        triangle_shape(glm::vec3(x, 0, 0), glm::vec3(x + 1, 0, 0), glm::vec3(x, 2, 1)));
  }
  return shapes;
}

// Which of the four_triangles() a point lies on (their boxes, +-0.1).
int shape_of(const glm::vec4& p) {
  for (int s = 0; s < 4; s++) {
    float x = 10.0f * s;
    if (p.x >= x - 0.1f && p.x <= x + 1.1f && p.y >= -0.1f && p.y <= 2.1f && p.z >= -0.1f &&
        p.z <= 1.1f)
      return s;
  }
  return -1;
}

struct cloud_case_s {
  const char* name;
  std::vector<int> emptied; // shapes whose triangles are removed
  size_t shape_count;       // shapes kept of the four
  bool bad_index;           // shape 1 names a vertex it lacks
  std::vector<int> order;   // shapes sampled in turn
  size_t points;
};

const cloud_case_s cloud_cases[] = {
    {"ThreeShapesInTurn", {}, 4, false, {2, 1, 3}, 40002},
    {"ShapeWithoutTrianglesLeftOut", {1}, 4, false, {2, 3}, 40000},
    {"ShapeNamingMissingVerticesLeftOut", {}, 4, true, {2, 3}, 40000},
    {"ShortModel", {}, 3, false, {2, 1}, 40000},
    {"OnlyShapeOne", {}, 2, false, {1}, 40000},
    {"NothingToSample", {}, 0, false, {}, 0},
    {"NoUsableShape", {1, 2, 3}, 4, false, {}, 0},
};

void PrintTo(const cloud_case_s& c, std::ostream* os) { *os << c.name; }

class CrossCloud : public testing::TestWithParam<cloud_case_s> {};

TEST_P(CrossCloud, SamplesTheShapesInTurn) {
  const cloud_case_s& c = GetParam();
  std::vector<tinyobj::shape_t> shapes = four_triangles();
  shapes.resize(c.shape_count);
  for (int s : c.emptied) shapes[s].mesh.indices.clear();
  if (c.bad_index) shapes[1].mesh.indices = {0, 1, 7};
  std::vector<glm::vec4> points;
  testing::internal::CaptureStdout();
  sample_cloud(shapes, points);
  std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(points.size(), c.points);
  if (c.order.size() < 3) {
    EXPECT_NE(said, "") << "a left-out shape is reported";
  }
  for (size_t k = 0; k < points.size(); k++) {
    ASSERT_EQ(shape_of(points[k]), c.order[k % c.order.size()]) << "point " << k;
    ASSERT_GE(points[k].w, 0.0f);
    ASSERT_LE(points[k].w, 100.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrossCloud, testing::ValuesIn(cloud_cases),
                         [](const testing::TestParamInfo<cloud_case_s>& info) {
                           return std::string(info.param.name);
                         });

// A second load finds the cloud full and adds nothing.
TEST(CrossCloudReload, FullCloudGetsNoMore) {
  std::vector<tinyobj::shape_t> shapes = four_triangles();
  std::vector<glm::vec4> points;
  sample_cloud(shapes, points);
  std::vector<glm::vec4> before = points;
  sample_cloud(shapes, points);
  EXPECT_EQ(points, before);
}

TEST(CrossCloudDraw, DetailChoosesHowManyPoints) {
  const int count = 40002;
  struct case_s {
    float det;
    int drawn;
  } cases[] = {
      {0.0f, 0},
      {1.0f / 40002.0f - 1e-6f, 0},
      {0.5f, 20001},
      {1.0f, 40002},
      {5.0f, 40002},
      {-1.0f, 0},
      {nan_value, 0},
      {1e12f, 40002},
      {std::numeric_limits<float>::infinity(), 40002},
  };
  for (const case_s& c : cases) EXPECT_EQ(particles2_draw_count(c.det, count), c.drawn) << c.det;
  EXPECT_EQ(particles2_draw_count(1.0f, 0), 0);
}

} // namespace
