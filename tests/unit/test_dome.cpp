// The pyramid's eyes and cameras, the sky dome's matrix and tint, and the
// point cloud's count, colour and projection, without GL.
#include "effects/car/car_shared.h"
#include "effects/car/particles.h"
#include "effects/car/pyramid.h"
#include "effects/car/sky.h"
#include "runtime/config.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const float nan_f = std::numeric_limits<float>::quiet_NaN();
const float inf_f = std::numeric_limits<float>::infinity();

struct eyes_s {
  spring_c<float> blinks[PYRAMID_SIDES];
  spring_c<glm::vec2> eyes[PYRAMID_SIDES];
  eyes_s() {
    for (int i = 0; i < PYRAMID_SIDES; i++) {
      blinks[i].init(0.0f, 0.0f, 0.1f, 0.0f, 0.0f);
      eyes[i].init(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.01f), glm::vec2(0.95f),
                   glm::vec2(0.0f));
    }
  }
};

::testing::AssertionResult vec_near(glm::vec3 got, glm::vec3 want, float tol = 1e-5f) {
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(tol))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

TEST(PyramidFacing, ZeroWhenTheSideIsTurnedToTheCamera) {
  struct facing_case_s {
    int side;
    float rot, want;
  } cases[] = {
      {0, 0.0f, 0.0f},    {1, 90.0f, 0.0f},   {2, 180.0f, 0.0f},  {3, 270.0f, 0.0f},
      {0, 360.0f, 0.0f},  {1, -270.0f, 0.0f}, {0, 90.0f, -0.25f}, {1, 0.0f, 0.25f},
      {0, 9.0f, -0.025f}, {2, 0.0f, -0.5f},
  };
  for (const facing_case_s& c : cases)
    EXPECT_NEAR(pyramid_facing(c.side, c.rot), c.want, 1e-6f)
        << "side " << c.side << " rot " << c.rot;
}

// The gaze: a side facing the camera looks up by 0.05 v (and sideways by
// its turn) below drive value 3; every other side, and every side from
// drive value 3 up, looks straight ahead.
TEST(PyramidEyes, GazeTargetsFollowTheTurnOnlyForTheFacingSide) {
  struct gaze_case_s {
    float rot, v;
    int facing; // the side that takes up the gaze, or -1
    glm::vec2 target;
  } cases[] = {
      {0.0f, 2.0f, 0, glm::vec2(0.0f, 0.1f)},      {90.0f, 2.0f, 1, glm::vec2(0.0f, 0.1f)},
      {180.0f, 1.0f, 2, glm::vec2(0.0f, 0.05f)},   {-90.0f, 2.0f, 3, glm::vec2(0.0f, 0.1f)},
      {9.0f, 2.0f, 0, glm::vec2(-0.025f, 0.075f)}, {0.0f, 3.0f, -1, glm::vec2(0.0f)},
      {0.0f, 1000.0f, -1, glm::vec2(0.0f)},        {45.0f, 2.0f, -1, glm::vec2(0.0f)},
  };
  for (const gaze_case_s& c : cases) {
    SCOPED_TRACE(testing::Message() << "rot " << c.rot << " v " << c.v);
    eyes_s e;
    for (glm::vec2 stale : {glm::vec2(0.07f), glm::vec2(-0.3f, 0.2f)}) {
      for (spring_c<glm::vec2>& eye : e.eyes) eye.target = stale;
      pyramid_eye_step(e.blinks, e.eyes, c.rot, c.v, 1);
      for (int i = 0; i < PYRAMID_SIDES; i++) {
        glm::vec2 want = i == c.facing ? c.target : glm::vec2(0.0f);
        EXPECT_NEAR(e.eyes[i].target.x, want.x, 1e-6f) << "side " << i;
        EXPECT_NEAR(e.eyes[i].target.y, want.y, 1e-6f) << "side " << i;
      }
    }
  }
}

// Blinks throw the lid shut now and then and it eases back open; the lid
// never passes 1 and the drawn closure stays within [0, 1].
TEST(PyramidEyes, LidsStayWithinTheirRange) {
  srand(12345);
  eyes_s e;
  int blinks_seen = 0;
  float previous[PYRAMID_SIDES] = {};
  for (int frame = 0; frame < 3000; frame++) {
    pyramid_eye_step(e.blinks, e.eyes, 0.37f * frame, 2.0f, 1 + frame % 3);
    for (int i = 0; i < PYRAMID_SIDES; i++) {
      const float lid = e.blinks[i].value;
      ASSERT_LE(lid, 1.0f) << "frame " << frame;
      if (lid > previous[i] + 0.5f) {
        blinks_seen++;
        EXPECT_GE(e.blinks[i].target, 0.0f);
        EXPECT_LE(e.blinks[i].target, 0.2f);
      }
      previous[i] = lid;
      const float drawn = pyramid_blink(lid, i, 0.013f * frame);
      ASSERT_GE(drawn, 0.0f);
      ASSERT_LE(drawn, 1.0f);
    }
  }
  EXPECT_GT(blinks_seen, 100); // about 7 % of the side-frames
  // A lid far outside its range is still drawn within it.
  for (float lid : {-5.0f, 7.0f})
    for (float t : {0.0f, 1.7f, 123.4f}) {
      EXPECT_GE(pyramid_blink(lid, 1, t), 0.0f);
      EXPECT_LE(pyramid_blink(lid, 1, t), 1.0f);
    }
}

// A frame that advanced no tick changes nothing and draws no random number.
TEST(PyramidEyes, FramesWithoutTicksLeaveEverythingAsItWas) {
  eyes_s e;
  for (int i = 0; i < PYRAMID_SIDES; i++) {
    e.blinks[i].value = 0.5f;
    e.blinks[i].velocity = 0.1f;
    e.eyes[i].value = glm::vec2(0.03f, -0.02f);
    e.eyes[i].velocity = glm::vec2(0.01f);
  }
  const eyes_s before = e;
  for (int frameskip : {0, -1}) {
    srand(99);
    pyramid_eye_step(e.blinks, e.eyes, 0.0f, 2.0f, frameskip);
    const int next = rand();
    srand(99);
    EXPECT_EQ(next, rand()) << "random numbers were drawn";
    for (int i = 0; i < PYRAMID_SIDES; i++) {
      EXPECT_EQ(e.blinks[i].value, before.blinks[i].value);
      EXPECT_EQ(e.blinks[i].velocity, before.blinks[i].velocity);
      EXPECT_EQ(e.eyes[i].value, before.eyes[i].value);
      EXPECT_EQ(e.eyes[i].target, before.eyes[i].target);
    }
  }
}

// Several ticks in one frame step the springs that many times but draw the
// random numbers once.
TEST(PyramidEyes, RandomDrawsHappenOncePerFrameWhateverTheTicks) {
  int draws[2];
  int k = 0;
  for (int frameskip : {1, 5}) {
    eyes_s e;
    srand(7);
    pyramid_eye_step(e.blinks, e.eyes, 45.0f, 2.0f, frameskip);
    const int after = rand();
    srand(7);
    draws[k] = 0;
    while (rand() != after && draws[k] < 1000) draws[k]++;
    k++;
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST(PyramidCamera, OwnCameraBelowTheCarValue) {
  glm::mat4 proj, view, model;
  pyramid_camera(999.4f, 0.4f, proj, view, model);
  // The pyramid's foot sits 4 ahead, shifted by 1.4 - pyramid.y across.
  glm::vec4 foot = view * model * glm::vec4(0, 0, 0, 1);
  EXPECT_TRUE(vec_near(glm::vec3(foot), glm::vec3(1.0f, -0.8f, -4.0f)));
  // Its apex points along the design frame's -x, a little up and away
  // (80 and 20 degrees, not radians).
  glm::vec3 up = glm::normalize(glm::vec3(model * glm::vec4(0, 1, 0, 0)));
  EXPECT_TRUE(vec_near(up, glm::vec3(-0.9254f, 0.1632f, -0.3420f), 1e-3f));
  // 60 degrees of view: a point 30 degrees off the axis lands on the edge.
  glm::vec4 edge = proj * glm::vec4(0, std::tan(glm::radians(30.0f)), -1, 1);
  EXPECT_NEAR(edge.y / edge.w, 1.0f, 1e-5f);
}

TEST(PyramidCamera, CarCameraFromTheCarValueUp) {
  const glm::mat4 saved_proj = auto_projmtx, saved_view = auto_viewmtx;
  auto_projmtx = glm::perspective(glm::radians(50.0f), 1.5f, 1.0f, 500.0f);
  auto_viewmtx = glm::translate(glm::mat4(1.0f), glm::vec3(3, -2, -40));
  for (float v : {999.5f, 1000.0f, 1e30f, inf_f, nan_f}) {
    glm::mat4 proj, view, model;
    pyramid_camera(v, 0.4f, proj, view, model);
    EXPECT_EQ(proj, auto_projmtx) << v;
    EXPECT_EQ(view, auto_viewmtx) << v;
    // Raised by 4 and doubled.
    EXPECT_TRUE(vec_near(glm::vec3(model * glm::vec4(1, 1, 1, 1)), glm::vec3(2, 6, 2))) << v;
  }
  auto_projmtx = saved_proj;
  auto_viewmtx = saved_view;
}

// Side i is turned by 90 (i + 1) - rot degrees: the modelled face, which
// looks along -x, looks at the camera (+z) when rot is 90 i.
TEST(PyramidSides, EachSideFacesTheCameraAtItsQuarterTurn) {
  for (float turns : {0.0f, 1.0f, -2.0f})
    for (int i = 0; i < PYRAMID_SIDES; i++) {
      glm::mat4 sides[PYRAMID_SIDES];
      pyramid_side_matrices(glm::mat4(1.0f), 90.0f * i + 360.0f * turns, sides);
      for (int k = 0; k < PYRAMID_SIDES; k++) {
        glm::vec3 facing = glm::vec3(sides[k] * glm::vec4(-1, 0, 0, 0));
        glm::vec3 want = k == i ? glm::vec3(0, 0, 1) : glm::vec3(facing.x, 0, facing.z);
        EXPECT_TRUE(vec_near(facing, want, 1e-4f)) << "rot side " << i << ", side " << k;
        if (k != i) {
          EXPECT_LT(facing.z, 0.5f);
        }
      }
    }
  // The sides stand on the model matrix they are given.
  glm::mat4 sides[PYRAMID_SIDES];
  pyramid_side_matrices(glm::translate(glm::mat4(1.0f), glm::vec3(0, 4, 0)), 30.0f, sides);
  for (const glm::mat4& m : sides)
    EXPECT_TRUE(vec_near(glm::vec3(m * glm::vec4(0, 1, 0, 1)), glm::vec3(0, 5, 0)));
}

// Only the camera's turn reaches the dome, and sky.rot turns it further
// about the vertical, in degrees.
TEST(SkyDome, ModelMatrixIsTheCameraTurnAndTheSkyTurn) {
  const glm::mat4 turn =
      glm::rotate(glm::mat4(1.0f), glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0.5f)));
  const glm::mat4 view = glm::translate(turn, glm::vec3(120, -7, 44));
  const glm::mat4 m = sky_model_matrix(view, 0.0f);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) EXPECT_NEAR(m[c][r], turn[c][r], 1e-6f) << c << "," << r;

  // A quarter turn by sky.rot brings +x round to -z before the camera turn.
  const glm::mat4 q = sky_model_matrix(glm::mat4(1.0f), 90.0f);
  EXPECT_TRUE(vec_near(glm::vec3(q * glm::vec4(1, 0, 0, 1)), glm::vec3(0, 0, -1)));
  EXPECT_TRUE(vec_near(glm::vec3(q * glm::vec4(0, 1, 0, 1)), glm::vec3(0, 1, 0)));

  // Moving the camera without turning it leaves the dome where it was.
  const glm::mat4 here = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(5, 1, -3), glm::vec3(0, 1, 0));
  const glm::mat4 there =
      glm::lookAt(glm::vec3(400, 90, -250), glm::vec3(405, 89, -253), glm::vec3(0, 1, 0));
  const glm::mat4 a = sky_model_matrix(here, 12.0f), b = sky_model_matrix(there, 12.0f);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f);
}

TEST(SkyDome, TintFollowsTheMorning) {
  EXPECT_TRUE(vec_near(sky_colour(0.0f), glm::vec3(0.0f, 0.0f, 0.5f)));
  EXPECT_TRUE(vec_near(sky_colour(0.5f), glm::vec3(0.0625f, 0.0625f, 0.75f)));
  EXPECT_TRUE(vec_near(sky_colour(1.0f), glm::vec3(1.0f)));
}

TEST(PointCloud, CountFromTheDriveValue) {
  struct count_case_s {
    float v;
    int want;
  } cases[] = {
      {0.5f, 8192},         {1.0f, 16384},        {7.0f, 16384}, {1e30f, 16384},
      {1.0f / 20000.0f, 0}, {1.0f / 16384.0f, 1}, {0.0f, 0},     {-1.0f, 0},
      {nan_f, 0},           {inf_f, 0},           {-inf_f, 0},
  };
  for (const count_case_s& c : cases) EXPECT_EQ(particles_count(c.v), c.want) << c.v;
}

TEST(PointCloud, ColourRunsFromOrangeToGrey) {
  EXPECT_EQ(particles_colour(0.0f), glm::vec4(1.0f, 0.3f, 0.0f, 0.0f));
  EXPECT_EQ(particles_colour(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
}

// 90 degrees of view (not radians), the stream 1.7 ahead and 0.14 aside.
TEST(PointCloud, ProjectionLooksAtTheStream) {
  const glm::mat4 p = particles_projection();
  glm::vec4 centre = p * glm::vec4(-0.14f, 0.0f, 0.7f, 1.0f); // 1 ahead of the eye
  EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-6f);
  EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-6f);
  EXPECT_NEAR(centre.w, 1.0f, 1e-6f);
  glm::vec4 edge = p * glm::vec4(-0.14f, 1.0f, 0.7f, 1.0f); // 45 degrees up
  EXPECT_NEAR(edge.y / edge.w, 1.0f, 1e-5f);
}

} // namespace
