// The figure scene's choices and placements: which picture a state value
// gives, where the lid, the placed shapes and the stars go.
#include "effects/models/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

glm::vec3 apply(const glm::mat4& m, glm::vec3 p, float w = 1.0f) {
  return glm::vec3(m * glm::vec4(p, w));
}

void expect_near(glm::vec3 got, glm::vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(FigureState, ValueTruncatesTowardZeroAndOutOfRangeShowsTheFloorAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct case_s {
    float value;
    int state;
  } cases[] = {{0.0f, 0},    {0.7f, 0}, {-0.7f, 0}, {1.0f, 1},   {1.5f, 1},   {1.999f, 1},
               {2.0f, 2},    {2.9f, 2}, {3.0f, -1}, {-1.0f, -1}, {-1.5f, -1}, {1e20f, -1},
               {-1e20f, -1}, {nan, -1}, {inf, -1},  {-inf, -1}};
  for (const case_s& c : cases) EXPECT_EQ(figure_state(c.value), c.state) << c.value;
}

TEST(FigurePlacement, ShapesStandUpThePicture) {
  // model y (up) becomes world -x, which the turned picture shows as up
  const glm::mat4 m = figure_placed_matrix(0.0f);
  expect_near(apply(m, {0, 0, 0}), {3.0f, -0.1f, -10.0f});
  expect_near(apply(m, {0, 1, 0}), {2.0f, -0.1f, -10.0f});
  expect_near(apply(m, {1, 0, 0}), {3.0f, 0.9f, -10.0f});
  expect_near(apply(m, {0, 0, 1}), {3.0f, -0.1f, -9.0f});
  // the flight offset moves it up by v
  expect_near(apply(figure_placed_matrix(2.5f), {0, 1, 0}), {-0.5f, -0.1f, -10.0f});
}

TEST(FigurePlacement, LidSwingsOnItsHingeByDegrees) {
  const glm::vec3 hinge(0.8629999f, 0.0f, -9.6853f);
  // closed: the lid's model lies as the placed shapes do, about the hinge
  expect_near(apply(figure_lid_matrix(0.0f), {0, 0, 0.45f}), hinge + glm::vec3(0, 0, 0.45f));
  expect_near(apply(figure_lid_matrix(0.0f), {0, 1, 0}), hinge + glm::vec3(-1, 0, 0));
  // -90 degrees stands its front edge straight up (world -x)
  expect_near(apply(figure_lid_matrix(-90.0f), {0, 0, 0.45f}), hinge + glm::vec3(-0.45f, 0, 0));
  // the hinge line itself does not move
  for (float a : {-110.0f, -30.0f, 45.0f})
    expect_near(apply(figure_lid_matrix(a), {0.4f, 0, 0}), hinge + glm::vec3(0, 0.4f, 0));
}

TEST(FigureFlyers, FormationAtRestSitsOnTheGridLyingTilted) {
  const float row_x[] = {1.0f, 1.05f, 1.1f}, row_z[] = {-9.6f, -9.5f, -9.4f};
  const float column_y[] = {-0.275f, -0.135f, 0.005f, 0.145f, 0.285f};
  for (int k = 0; k < figure_flyer_count; k++) {
    const glm::vec3 want(row_x[k / 5], column_y[k % 5], row_z[k / 5]);
    for (float s : {1.0f, 2.5f}) {
      expect_near(figure_flyer_position(k, s, 0.0f, 7.0f, true), want);
      const glm::mat4 m = figure_flyer_matrix(k, s, 0.0f, 7.0f, true);
      expect_near(apply(m, {0, 0, 0}), want);
      // the star's face (+z) turned up the picture by 70 degrees: pitched,
      // not spun, whatever the time
      const glm::vec3 facing = apply(m, {0, 0, 1}, 0.0f);
      expect_near(facing, {-std::sin(glm::radians(70.0f)), 0.0f, std::cos(glm::radians(70.0f))});
    }
  }
}

TEST(FigureFlyers, FormationRisesByItsSpeedTimesTheOffset) {
  const glm::vec3 home = figure_flyer_position(7, 2.0f, 0.0f, 0.0f, true);
  expect_near(figure_flyer_position(7, 2.0f, 1.5f, 3.0f, true), home - glm::vec3(3.0f, 0, 0));
}

TEST(FigureFlyers, OrbitCirclesTheMannequinOncePerTwoPiSeconds) {
  for (float s : {1.0f, 1.7f, 2.9f}) {
    const float r = 1.0f + s / 5.0f;
    for (float t = 0.0f; t < 7.0f; t += 0.37f) {
      const glm::vec3 p = figure_flyer_position(0, s, 0.0f, t, false);
      EXPECT_NEAR(p.x, 1.3f, 1e-5f);
      EXPECT_LE(std::fabs(p.y), r + 1e-5f);
      EXPECT_LE(std::fabs(p.z + 9.7f), r + 1e-5f);
      expect_near(figure_flyer_position(0, s, 0.0f, t + 6.2831853f, false), p, 1e-3f);
    }
    // the flight offset carries it up, faster for faster stars
    EXPECT_NEAR(figure_flyer_position(3, s, 2.0f, 1.0f, false).x, 1.3f - 1.6f * s, 1e-5f);
  }
}

} // namespace
