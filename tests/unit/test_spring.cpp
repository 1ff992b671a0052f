// Damped springs.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "runtime/config.h"
#include "toolkit/spring.h"

namespace {

// Sets config::frameskip for one test and puts the old value back.
class frameskip_guard {
public:
  // Saves the current frameskip before overwriting it, so the destructor can restore it even when
  // a failed ASSERT leaves the test early.
  explicit frameskip_guard(int ticks) : saved(config::frameskip) { config::frameskip = ticks; }
  ~frameskip_guard() { config::frameskip = saved; }

private:
  int saved;
};

// The expected numbers follow velocity = damping * velocity + stiffness * (target - value), then
// value += velocity: step one gives 0.9 * 0 + 0.01 * 0.5 = 0.005, and step two gives 0.9 * 0.005 +
// 0.01 * 0.495 = 0.00945, so value reaches 0.01445.
TEST(Spring, TwoStepsTowardsTarget) {
  spring_c<float> s;
  s.init(0.0f, 0.5f, 0.01f, 0.9f, 0.0f);

  s.iterate(1);
  EXPECT_NEAR(s.velocity, 0.005f, 1e-7f);
  EXPECT_NEAR(s.value, 0.005f, 1e-7f);

  s.iterate(1);
  EXPECT_NEAR(s.velocity, 0.00945f, 1e-7f);
  EXPECT_NEAR(s.value, 0.01445f, 1e-7f);

  EXPECT_FLOAT_EQ(s.target, 0.5f);
  EXPECT_FLOAT_EQ(s.stiffness, 0.01f);
  EXPECT_FLOAT_EQ(s.damping, 0.9f);
}

// iterate() with no count steps as many ticks as config::frameskip holds, so each case matches the
// explicit one-tick steps of the test above, and zero ticks leave the value at 0.
TEST(Spring, StepsFollowFrameskip) {
  struct step_case {
    int ticks;
    float value; // after iterate() from value 0, target 0.5, k 0.01, d 0.9
  };
  const step_case cases[] = {
      {0, 0.0f},
      {1, 0.005f},
      {2, 0.01445f},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.ticks);
    // Declared inside the loop, so each case restores frameskip before the next case sets its own.
    frameskip_guard guard(c.ticks);
    spring_c<float> s;
    s.init(0.0f, 0.5f, 0.01f, 0.9f, 0.0f);
    s.iterate();
    EXPECT_NEAR(s.value, c.value, 1e-7f);
  }
}

TEST(Spring, NoTickLeavesMovingSpringAlone) {
  frameskip_guard guard(0);
  spring_c<float> s;
  s.init(1.0f, -2.0f, 0.3f, 0.8f, 0.25f);
  s.iterate();
  // A negative count, like zero ticks, must change nothing, not even the velocity of 0.25 the
  // spring already carries.
  s.iterate(-3);
  EXPECT_EQ(s.value, 1.0f);
  EXPECT_EQ(s.velocity, 0.25f);
  EXPECT_EQ(s.target, -2.0f);
}

TEST(Spring, RestStaysAtRest) {
  // The three-argument form makes the target equal to the value and the velocity zero, so a
  // hundred ticks find no pull and move nothing.
  spring_c<float> f(3.5f, 0.2f, 0.85f);
  f.iterate(100);
  EXPECT_EQ(f.value, 3.5f);
  EXPECT_EQ(f.velocity, 0.0f);
  EXPECT_EQ(f.target, 3.5f);

  spring_c<glm::vec3> v(glm::vec3(-1.0f, 2.0f, 7.25f), glm::vec3(0.1f), glm::vec3(0.9f));
  v.iterate(100);
  EXPECT_EQ(v.value, glm::vec3(-1.0f, 2.0f, 7.25f));
  EXPECT_EQ(v.velocity, glm::vec3(0.0f));

  // Restarting with the short init drops the old motion.
  spring_c<float> g;
  g.init(0.0f, 5.0f, 0.1f, 0.9f, 1.0f);
  g.iterate(3);
  g.init(2.0f, 0.1f, 0.9f);
  g.iterate(10);
  EXPECT_EQ(g.value, 2.0f);
  EXPECT_EQ(g.velocity, 0.0f);
}

TEST(Spring, DefaultIsAllZero) {
  spring_c<glm::vec2> s;
  EXPECT_EQ(s.value, glm::vec2(0.0f));
  EXPECT_EQ(s.target, glm::vec2(0.0f));
  EXPECT_EQ(s.stiffness, glm::vec2(0.0f));
  EXPECT_EQ(s.damping, glm::vec2(0.0f));
  EXPECT_EQ(s.velocity, glm::vec2(0.0f));
}

TEST(Spring, InitStampsShowTime) {
  // g_timeval is shared by every test, so it is saved here and put back at the end.
  const float saved = g_timeval;
  g_timeval = 12.5f;
  spring_c<float> s(1.0f, 0.1f, 0.9f);
  EXPECT_EQ(s.start_time, 12.5f);
  g_timeval = 3.0f;
  s.init(0.0f, 1.0f, 0.1f, 0.9f, 0.0f);
  EXPECT_EQ(s.start_time, 3.0f);
  g_timeval = saved;
}

// Each component of a vector spring moves exactly like a float spring with
// that component's numbers.
TEST(Spring, VectorsStepComponentwise) {
  const float value[3] = {0.0f, 4.0f, -1.0f};
  const float target[3] = {0.5f, -2.0f, 3.0f};
  const float stiffness[3] = {0.01f, 0.2f, 0.05f};
  const float damping[3] = {0.9f, 0.5f, 0.99f};
  const float velocity[3] = {0.0f, 0.3f, -0.1f};

  spring_c<float> f[3];
  for (int i = 0; i < 3; ++i) f[i].init(value[i], target[i], stiffness[i], damping[i], velocity[i]);

  spring_c<glm::vec3> v3;
  v3.init(glm::vec3(value[0], value[1], value[2]), glm::vec3(target[0], target[1], target[2]),
          glm::vec3(stiffness[0], stiffness[1], stiffness[2]),
          glm::vec3(damping[0], damping[1], damping[2]),
          glm::vec3(velocity[0], velocity[1], velocity[2]));

  spring_c<glm::vec2> v2;
  v2.init(glm::vec2(value[0], value[1]), glm::vec2(target[0], target[1]),
          glm::vec2(stiffness[0], stiffness[1]), glm::vec2(damping[0], damping[1]),
          glm::vec2(velocity[0], velocity[1]));

  // Exact equality, not NEAR: each vector component must go through the very same float operations
  // as its scalar spring, step after step for seven steps.
  for (int step = 0; step < 7; ++step) {
    for (spring_c<float>& s : f) s.iterate(1);
    v3.iterate(1);
    v2.iterate(1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(v3.value[i], f[i].value) << "step " << step << " component " << i;
      EXPECT_EQ(v3.velocity[i], f[i].velocity) << "step " << step << " component " << i;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(v2.value[i], f[i].value) << "step " << step << " component " << i;
      EXPECT_EQ(v2.velocity[i], f[i].velocity) << "step " << step << " component " << i;
    }
  }

  // A copy carries the whole state and steps on its own.
  spring_c<glm::vec2> copy;
  // Assignment carries value, velocity, the constants and start_time, so one step of each spring
  // must give identical results.
  copy = v2;
  copy.iterate(1);
  v2.iterate(1);
  EXPECT_EQ(copy.value, v2.value);
  EXPECT_EQ(copy.velocity, v2.velocity);
  EXPECT_EQ(copy.start_time, v2.start_time);
}

} // namespace
