// The flocking scene's rules: when the camera re-aims, where the goals and
// the daggers go, and that a dagger points along its agent's velocity.
#include "effects/models/boids.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BoidsScene, CameraReaimsAfterFiveSecondsOrWhenTimeGoesBack) {
  struct case_s {
    float now, last;
    bool due;
  } cases[] = {
      {5.5f, 0.0f, true},   // the first draw after 5 s of show time
      {4.0f, 0.0f, false},  // the first draw before
      {5.0f, 0.0f, false},  // exactly 5 s is not more than 5
      {12.0f, 6.5f, true},  // 5.5 s after the last
      {10.0f, 6.5f, false}, // 3.5 s after the last
      {1.0f, 196.0f, true}, // the show restarted
  };
  for (const case_s& c : cases)
    EXPECT_EQ(boids_retarget_due(c.now, c.last), c.due) << c.now << " " << c.last;
}

TEST(BoidsScene, GoalsTurnOnRingsAboutTheXAxis) {
  for (int j : {0, 9, 10, 37, 49}) {
    for (float t : {0.0f, 1.3f, 4.0f}) {
      const glm::vec3 g = boids_goal(j, t);
      EXPECT_EQ(g.x, 0.0f);
      EXPECT_NEAR(std::hypot(g.y, g.z), float(j % 10) + 40.0f, 1e-3f) << j;
    }
    // two radians a second
    const glm::vec3 a = boids_goal(j, 0.0f), b = boids_goal(j, 3.1415927f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
}

TEST(BoidsScene, FlockSpaceMapsIntoTheSceneAroundTheHand) {
  const glm::vec3 p = boids_scene_position({40.0f, 40.0f, -40.0f});
  EXPECT_NEAR(p.x, 4.14f, 1e-5f);
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);
  EXPECT_NEAR(p.z, -11.0f, 1e-5f);
  const glm::vec3 hand = glm::vec3(boids_hand_matrix(2.0f) * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(hand, glm::vec3(0, 0, -10)), 0.0f, 1e-5f);
}

TEST(BoidsScene, HandTurnsFiftyDegreesASecondAboutY) {
  const glm::vec3 x = glm::vec3(boids_hand_matrix(1.8f) * glm::vec4(1, 0, 0, 0)); // 90 degrees
  EXPECT_NEAR(x.x, 0.0f, 1e-5f);
  EXPECT_NEAR(x.z, -1.0f, 1e-5f);
}

// The dagger's tip is model -y; at an agent's settled heading it points
// along the agent's velocity.
TEST(BoidsScene, DaggerPointsAlongItsVelocity) {
  const glm::vec3 velocities[] = {
      {1, -2, 0.5f}, {-3, 1, 2}, {0.2f, 0.5f, -4}, {2, -1, -1}, {-1, -1, 3}};
  for (const glm::vec3& v : velocities) {
    Boid b(0);
    b.angles = glm::vec2(0.0f);
    b.velocity = v;
    for (int i = 0; i < 300; i++) b.updateHeading(); // settle the easing
    const glm::mat4 m = boids_dagger_matrix(glm::vec3(0.0f), b.angles);
    const glm::vec3 tip = glm::normalize(glm::vec3(m * glm::vec4(0, -1, 0, 0)));
    const glm::vec3 want = glm::normalize(v);
    EXPECT_NEAR(glm::dot(tip, want), 1.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
  }
  // scaled by 0.4 and placed at the mapped position
  const glm::mat4 m = boids_dagger_matrix(glm::vec3(10, 20, 40), glm::vec2(0.3f, 1.1f));
  EXPECT_NEAR(glm::length(glm::vec3(m * glm::vec4(0, 1, 0, 0))), 0.4f, 1e-5f);
  const glm::vec3 at = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(at, boids_scene_position(glm::vec3(10, 20, 40))), 0.0f, 1e-5f);
}

} // namespace
