/*
 * Checks look_at_checked, which writes a view matrix into its first argument only when eye, target
 * and up give a usable view, and returns whether it did. A good input must put the target 5 units
 * down the view's -z. Each degenerate case must return false and leave the matrix untouched: eye
 * on target, up along the line of sight, zero up, NaN or infinity, and ±3e38 whose difference
 * overflows float.
 */
#include "toolkit/camera.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace {

const float nan_f = std::numeric_limits<float>::quiet_NaN();
const float inf_f = std::numeric_limits<float>::infinity();

TEST(LookAtChecked, GoodInputsGiveTheUsualView) {
  glm::mat4 view(1.0f);
  ASSERT_TRUE(look_at_checked(view, glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0)));
  // The target lies straight ahead, 5 units down the view's -z.
  const glm::vec4 t = view * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(t.x, 0.0f, 1e-6f);
  EXPECT_NEAR(t.y, 0.0f, 1e-6f);
  EXPECT_NEAR(t.z, -5.0f, 1e-6f);
}

struct degenerate_case {
  const char* what;
  glm::vec3 eye, target, up;
};

TEST(LookAtChecked, DegenerateInputsKeepThePreviousView) {
  const degenerate_case cases[] = {
      {"eye on target", glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)},
      {"up along the view", glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 1, 0)},
      {"zero up", glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0)},
      {"NaN eye", glm::vec3(nan_f, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0)},
      {"infinite target", glm::vec3(0, 0, 5), glm::vec3(inf_f, 0, 0), glm::vec3(0, 1, 0)},
      {"huge distance", glm::vec3(-3e38f, 0, 0), glm::vec3(3e38f, 0, 0), glm::vec3(0, 1, 0)},
  };
  // A translation rather than identity, so an overwrite with identity or any fresh matrix fails
  // the equality check.
  const glm::mat4 before = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
  for (const auto& c : cases) {
    glm::mat4 view = before;
    EXPECT_FALSE(look_at_checked(view, c.eye, c.target, c.up)) << c.what;
    EXPECT_EQ(view, before) << c.what;
  }
}

} // namespace
