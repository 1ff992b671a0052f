// The flock's agents: speed limit, heading easing, neighbour radius,
// alignment, cohesion, the order of one step's rules, randomizing, and a
// whole flock that never turns non-finite.
#include "effects/models/boid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const float pi = 3.1415927f;
const float inf = std::numeric_limits<float>::infinity();

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class FlockTest : public testing::Test {
protected:
  void SetUp() override { Boid::resetShared(); }
  void TearDown() override { Boid::resetShared(); }

  // Every slot but `except` far away from the origin and from each other.
  static void scatterSlots(int except) {
    for (int j = 0; j < Boid::flock_size; j++)
      if (j != except) Boid::posArray[j] = glm::vec3(1000.0f + 100.0f * j, 0.0f, 0.0f);
  }
};

TEST_F(FlockTest, SpeedLimitKeepsTheSignAndCapsEachComponent) {
  struct case_s {
    float in, out;
  } cases[] = {{45.0f, 35.0f}, {-45.0f, -35.0f}, {35.0f, 35.0f}, {-35.0f, -35.0f},
               {10.0f, 10.0f}, {inf, 35.0f},     {-inf, -35.0f}, {0.0f, 0.0f}};
  Boid b(0);
  b.maxSpeed = 35.0f;
  for (const case_s& c : cases) {
    b.velocity = glm::vec3(c.in, -c.in, 0.5f * c.in);
    b.clampSpeed();
    EXPECT_EQ(b.velocity.x, c.out) << "in " << c.in;
    EXPECT_EQ(b.velocity.y, -c.out) << "in " << -c.in;
    EXPECT_LE(std::fabs(b.velocity.z), 35.0f) << "in " << 0.5f * c.in;
  }
}

TEST_F(FlockTest, YawEasesHalfWayAlongTheShorterArcAcrossPi) {
  Boid b(0);
  b.angles = glm::vec2(3.0f, 0.0f);
  // vy > 0 gives atan(vz / vy) - pi; this velocity aims at yaw -3.0.
  b.velocity = glm::vec3(0.0f, 1.0f, std::tan(pi - 3.0f));
  b.updateHeading();
  EXPECT_NEAR(b.targetAngles.x, -3.0f, 1e-5f);
  // -3.0 lies 0.283 past +pi from 3.0: half of that, not half of -6.
  EXPECT_NEAR(b.angles.x, 3.0f + 0.5f * (2.0f * pi - 6.0f), 1e-5f);
}

TEST_F(FlockTest, HeadingOfSimpleVelocities) {
  struct case_s {
    glm::vec3 v;
    float yaw, pitch;
  } cases[] = {
      {{0.0f, -1.0f, 0.0f}, 0.0f, pi / 2},    // along -y: no yaw
      {{0.0f, 1.0f, 0.0f}, -pi, pi / 2},      // along +y: shifted down by pi
      {{0.0f, 0.0f, 1.0f}, pi / 2, pi / 2},   // vy = 0: a quarter turn
      {{2.0f, 0.0f, -2.0f}, -pi / 2, pi / 4}, // pitch from the x axis
  };
  for (const case_s& c : cases) {
    Boid b(0);
    b.angles = glm::vec2(0.0f);
    b.velocity = c.v;
    b.updateHeading();
    EXPECT_NEAR(b.targetAngles.x, c.yaw, 1e-5f) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_NEAR(b.targetAngles.y, c.pitch, 1e-5f) << c.v.x << " " << c.v.y << " " << c.v.z;
    // pitch moves a tenth of the way
    EXPECT_NEAR(b.angles.y, c.pitch / 10.0f, 1e-5f);
  }
}

TEST_F(FlockTest, VelocityWithoutHeadingKeepsTheLastOne) {
  Boid b(0);
  b.targetAngles = glm::vec2(1.0f, 0.5f);
  b.angles = glm::vec2(1.0f, 0.5f);
  b.velocity = glm::vec3(0.0f);
  b.updateHeading();
  EXPECT_FLOAT_EQ(b.angles.x, 1.0f);
  EXPECT_FLOAT_EQ(b.angles.y, 0.5f);
  b.velocity = glm::vec3(3.0f, 0.0f, 0.0f); // no yaw, pitch 0
  b.updateHeading();
  EXPECT_FLOAT_EQ(b.targetAngles.x, 1.0f);
  EXPECT_FLOAT_EQ(b.targetAngles.y, 0.0f);
  EXPECT_TRUE(finite(b.angles));
}

TEST_F(FlockTest, OnlyNeighboursNearerThanTenPushAndSlow) {
  struct case_s {
    float distance;
    bool counted;
  } cases[] = {{10.0f, false}, {12.0f, false}, {9.99f, true},
               {5.0f, true},   {0.5f, true},   {0.0f, false}};
  for (const case_s& c : cases) {
    Boid::resetShared();
    scatterSlots(0);
    Boid b(0);
    b.position = glm::vec3(0.0f);
    b.velocity = glm::vec3(0.0f, 2.0f, 0.0f);
    Boid::posArray[1] = glm::vec3(c.distance, 0.0f, 0.0f);
    const glm::vec3 sep = b.rule2();
    if (c.counted) {
      EXPECT_LT(sep.x, 0.0f) << "pushed away from the neighbour at " << c.distance;
      EXPECT_NE(b.velocity.y, 2.0f) << "damped by the neighbour at " << c.distance;
    } else {
      EXPECT_EQ(sep, glm::vec3(0.0f)) << c.distance;
      EXPECT_EQ(b.velocity, glm::vec3(0.0f, 2.0f, 0.0f)) << c.distance;
    }
    EXPECT_TRUE(finite(sep) && finite(b.velocity)) << c.distance;
  }
}

TEST_F(FlockTest, CloserNeighboursSlowMore) {
  float previous = 2.0f;
  for (float d : {8.0f, 2.0f, 0.5f}) {
    Boid::resetShared();
    scatterSlots(0);
    Boid b(0);
    b.position = glm::vec3(0.0f);
    b.velocity = glm::vec3(0.0f, 2.0f, 0.0f);
    Boid::posArray[1] = glm::vec3(0.0f, 0.0f, d);
    b.rule2();
    EXPECT_LT(b.velocity.y, previous) << d;
    previous = b.velocity.y;
  }
}

TEST_F(FlockTest, AlignmentPullsTowardTheOthersMeanVelocityIgnoringItsOwnSlot) {
  Boid b(7);
  for (int j = 0; j < Boid::flock_size; j++) Boid::accArray[j] = glm::vec3(4.0f, -2.0f, 1.0f);
  Boid::accArray[7] = glm::vec3(1e6f); // its own slot does not count
  b.velocity = glm::vec3(0.0f);
  const glm::vec3 pull = b.rule3();
  EXPECT_NEAR(pull.x, 0.04f, 1e-6f);
  EXPECT_NEAR(pull.y, -0.02f, 1e-6f);
  EXPECT_NEAR(pull.z, 0.01f, 1e-6f);
  b.velocity = glm::vec3(4.0f, -2.0f, 1.0f); // already aligned
  EXPECT_NEAR(glm::length(b.rule3()), 0.0f, 1e-6f);
}

// Cohesion adds the agent's position to the flock's mean in each component
// that differs from it (an equal component stays the mean's alone), takes
// a 49th of that, and pulls a 20000th of the way toward it.
TEST_F(FlockTest, CohesionPullsTowardAFortyNinthOfMeanPlusPosition) {
  struct case_s {
    glm::vec3 position, mean, pull;
  } cases[] = {
      // 10 + 39 = 49 -> 1; 20 equal -> 20/49; 30 - 30 = 0 -> 0
      {{10, 20, 30},
       {39, 20, -30},
       {(1.0f - 10.0f) / 20000.0f, (20.0f / 49.0f - 20.0f) / 20000.0f, -30.0f / 20000.0f}},
      // every component equal: the mean alone, a 49th of it
      {{49, -98, 0}, {49, -98, 0}, {(1.0f - 49.0f) / 20000.0f, (-2.0f + 98.0f) / 20000.0f, 0.0f}},
  };
  for (const case_s& c : cases) {
    Boid b(0);
    b.position = c.position;
    Boid::posAverage = c.mean;
    const glm::vec3 pull = b.rule1();
    for (int k = 0; k < 3; k++) EXPECT_NEAR(pull[k], c.pull[k], 1e-8f) << "component " << k;
  }
}

// One step in its order: alignment from the velocity as it came in, then
// separation (damping it by f = 1 - 1 / (100 * 1) = 0.99 for one neighbour
// at distance 1), then cohesion; the sum with the seek is added, the
// velocity damped by f once more, and the agent moves by it.
TEST_F(FlockTest, StepAlignsBeforeDampingAndDampsTwice) {
  scatterSlots(0);
  Boid b(0);
  b.maxSpeed = 100.0f;
  b.position = glm::vec3(0.0f);
  b.velocity = glm::vec3(10.0f, 20.0f, 0.0f);
  b.target = glm::vec3(200.0f, 0.0f, 0.0f);         // seek (1, 0, 0)
  Boid::posArray[1] = glm::vec3(0.6f, 0.8f, 0.0f);  // separation (-0.006, -0.008, 0)
  Boid::accArray[1] = glm::vec3(49.0f, 0.0f, 0.0f); // alignment ((1, 0, 0) - v) / 100
  Boid::posAverage = glm::vec3(49.0f, 0.0f, 98.0f); // cohesion (1, 0, 2) / 20000
  b.update(0.0f);
  // ((10, 20, 0) * 0.99 + (0.00005 - 0.006 - 0.09 + 1, -0.008 - 0.2, 0.0001)) * 0.99
  const glm::vec3 want(10.6960095f, 19.39608f, 0.000099f);
  for (int k = 0; k < 3; k++) {
    EXPECT_NEAR(b.velocity[k], want[k], 2e-5f) << "component " << k;
    EXPECT_NEAR(b.position[k], want[k], 2e-5f) << "component " << k;
  }
}

TEST_F(FlockTest, RandomizePlacesOnTheSphereAndKeepsTheHeading) {
  Boid b(3);
  for (int round = 0; round < 20; round++) {
    b.angles = glm::vec2(0.25f, 1.5f);
    b.randomize();
    EXPECT_NEAR(glm::length(b.position), 40.0f, 1e-3f);
    EXPECT_EQ(b.velocity.y, 0.0f);
    EXPECT_NEAR(glm::dot(b.velocity, b.position), 0.0f, 1e-3f); // tangent
    EXPECT_LE(glm::length(b.velocity), 1.0f + 1e-5f);
    EXPECT_GE(b.maxSpeed, 30.0f);
    EXPECT_LT(b.maxSpeed, 40.0f);
    EXPECT_EQ(b.angles, glm::vec2(0.25f, 1.5f));
  }
}

TEST_F(FlockTest, StepPublishesAtOnce) {
  Boid a(0), b(1);
  a.target = a.position;
  a.update(0.0f);
  EXPECT_EQ(Boid::posArray[0], a.position);
  EXPECT_EQ(Boid::accArray[0], a.velocity);
  EXPECT_EQ(Boid::posArray[1], glm::vec3(0.0f)); // not stepped yet
}

// Fifty agents on one spot with no velocity: every neighbour at distance 0.
TEST_F(FlockTest, StackedStillFlockStaysFinite) {
  std::vector<std::unique_ptr<Boid>> flock;
  for (int i = 0; i < Boid::flock_size; i++) {
    flock.emplace_back(new Boid(i));
    flock.back()->position = glm::vec3(1.0f, 2.0f, 3.0f);
    flock.back()->velocity = glm::vec3(0.0f);
    Boid::posArray[i] = flock.back()->position;
  }
  Boid::posAverage = glm::vec3(1.0f, 2.0f, 3.0f);
  for (int step = 0; step < 50; step++)
    for (auto& b : flock) {
      b->target = glm::vec3(1.0f, 2.0f, 3.0f);
      b->update(0.0f);
    }
  for (auto& b : flock) {
    EXPECT_TRUE(finite(b->position)) << b->id;
    EXPECT_TRUE(finite(b->velocity)) << b->id;
    EXPECT_TRUE(finite(b->angles)) << b->id;
  }
}

// Neighbours a hair apart make the damping factor enormous; nothing turns NaN.
TEST_F(FlockTest, NeighboursAHairApartStayFinite) {
  Boid b(0);
  scatterSlots(0);
  b.position = glm::vec3(0.0f);
  b.velocity = glm::vec3(0.0f, 1.0f, 0.0f);
  b.target = glm::vec3(0.0f);
  Boid::posArray[1] = glm::vec3(1e-44f, 0.0f, 0.0f);
  b.update(0.0f);
  EXPECT_TRUE(finite(b.velocity));
  EXPECT_TRUE(finite(b.position));
  for (int k = 0; k < 3; k++) EXPECT_LE(std::fabs(b.velocity[k]), b.maxSpeed);
}

// A flock chasing goals on a turning ring, as the scene drives it.
TEST_F(FlockTest, FlockChasingTurningGoalsStaysFiniteAndWithinItsSpeed) {
  std::vector<std::unique_ptr<Boid>> flock;
  for (int i = 0; i < Boid::flock_size; i++) flock.emplace_back(new Boid(i));
  for (int frame = 0; frame < 600; frame++) {
    const float t = frame / 60.0f;
    glm::vec3 sum(0.0f);
    for (size_t j = 0; j < flock.size(); j++) {
      sum += flock[j]->position;
      const float r = float(j % 10) + 40.0f;
      flock[j]->target = glm::vec3(0.0f, r * std::cos(2.0f * t + j), r * std::sin(2.0f * t + j));
    }
    Boid::posAverage = sum / float(flock.size());
    if (frame == 300)
      for (auto& b : flock) b->randomize();
    for (auto& b : flock) b->update(t);
  }
  for (auto& b : flock) {
    ASSERT_TRUE(finite(b->position) && finite(b->velocity) && finite(b->angles)) << b->id;
    for (int k = 0; k < 3; k++) EXPECT_LE(std::fabs(b->velocity[k]), b->maxSpeed) << b->id;
    EXPECT_LT(glm::length(b->position), 1000.0f) << b->id; // still near its goals
  }
}

TEST_F(FlockTest, IdOutsideTheSlotsIsKeptInside) {
  Boid low(-3), high(70);
  EXPECT_EQ(low.id, 0);
  EXPECT_EQ(high.id, Boid::flock_size - 1);
}

} // namespace
