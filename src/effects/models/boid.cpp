/*
 * Steps one flock agent. update folds alignment, separation, cohesion and a goal pull into
 * velocity, limits it, moves, writes the result to the agent's slot in the shared arrays and then
 * eases the heading. The static arrays defined here are how agents read each other, and rule1
 * reads posAverage, which the scene sets beforehand.
 */
#include "effects/models/boid.h"

#include <glm/gtc/random.hpp>

#include <cfloat>
#include <cmath>
#include <cstdio>

glm::vec3 Boid::posArray[Boid::flock_size];
glm::vec3 Boid::accArray[Boid::flock_size];
glm::vec3 Boid::posAverage;

namespace {

const float pi = 3.1415927f;
const float two_pi = pi + pi;

} // namespace

// An id outside the slots would index the shared arrays out of bounds, so it is pulled to the
// nearest end.
Boid::Boid(int id_)
    : id(id_), position(0.0f), target(0.0f), targetAngles(0.0f), angles(0.0f), velocity(0.0f),
      maxSpeed(0.0f) {
  if (id < 0 || id >= flock_size) {
    printf("Boid: id %d is outside 0..%d, slot %d used\n", id, flock_size - 1,
           id < 0 ? 0 : flock_size - 1);
    id = id < 0 ? 0 : flock_size - 1;
  }
  randomize();
}

void Boid::randomize() {
  glm::vec3 d = glm::linearRand(glm::vec3(-1.0f), glm::vec3(1.0f));
  // A draw of exactly zero has no direction; take one.
  d = glm::dot(d, d) > 0.0f ? glm::normalize(d) : glm::vec3(1.0f, 0.0f, 0.0f);
  position = d;
  // Crossing with the y axis gives a horizontal velocity: d = (1,0,0) gives (0,0,1), while a d
  // along y gives zero.
  velocity = glm::cross(d, glm::vec3(0.0f, 1.0f, 0.0f));
  position = 40.0f * d;
  maxSpeed = glm::linearRand(30.0f, 40.0f);
}

float Boid::getDistance(int j) const {
  const glm::vec3 d = position - posArray[j];
  // The squares are summed in double so that large coordinates cannot overflow.
  const double sum = (double)d.x * d.x + (double)d.y * d.y + (double)d.z * d.z;
  return (float)std::sqrt(sum);
}

glm::vec3 Boid::rule1() {
  glm::vec3 c = posAverage;
  // Each component that differs from the mean becomes position plus mean, and the sum is divided
  // by 49. At position 40 and mean 0 the pull is (40/49 - 40)/20000, about -0.002.
  for (int k = 0; k < 3; k++)
    if (position[k] != c[k]) c[k] = position[k] + c[k];
  c = c / 49.0f;
  return (c - position) / 20000.0f;
}

glm::vec3 Boid::rule2() {
  glm::vec3 sep(0.0f);
  int count = 0;
  float distSum = 0.0f;
  for (int j = 0; j < flock_size; j++) {
    if (j == id) continue;
    const float dist = getDistance(j);
    // A neighbour on the very same spot pushes in no direction.
    if (dist < 10.0f && dist > 0.0f) {
      // The push is -(neighbour - position) * dist / 100. A neighbour 5 away along x adds (-0.25,
      // 0, 0), and f becomes 1 - 1/500 = 0.998.
      const float divisor = (1.0f / dist) * 100.0f;
      sep = sep - (posArray[j] - position) / divisor;
      count += 1;
      distSum += dist;
    }
  }
  if (count > 0) {
    float f = 1.0f - (1.0f / (100.0f * distSum)) * (float)count;
    // Neighbours a hair apart would make it infinite, and 0 times that is NaN.
    if (!(f >= -FLT_MAX)) f = -FLT_MAX;
    velocity = f * velocity;
  }
  return sep;
}

glm::vec3 Boid::rule3() const {
  glm::vec3 s(0.0f);
  for (int j = 0; j < flock_size; j++)
    if (j != id) s += accArray[j];
  return (s / 49.0f - velocity) / 100.0f;
}

void Boid::clampSpeed() {
  for (int k = 0; k < 3; k++)
    if (std::fabs(velocity[k]) > maxSpeed) velocity[k] = std::copysign(maxSpeed, velocity[k]);
}

void Boid::updateHeading() {
  const float vx = velocity.x, vy = velocity.y, vz = velocity.z;
  const double len = std::sqrt((double)vx * vx + (double)vy * vy + (double)vz * vz);
  // A velocity along x alone has no yaw, a zero one no pitch: keep the last.
  if (vy != 0.0f || vz != 0.0f) {
    float yaw = std::atan(vz / vy);
    if (vy > 0.0f) yaw -= pi;
    targetAngles.x = yaw;
  }
  if (len > 0.0) targetAngles.y = (float)std::acos(vx / len);

  targetAngles.x = std::fmod(targetAngles.x, two_pi);
  angles.x = std::fmod(angles.x, two_pi);
  float diff = targetAngles.x - angles.x;
  // Wrapping keeps the turn on the shorter arc: a target of 3.0 from -3.0 gives diff 6.0 - 2π ≈
  // -0.28, which crosses the ±π seam.
  if (diff < -pi) diff += two_pi;
  if (diff > pi) diff -= two_pi;
  angles.x += 0.5f * diff;
  angles.y += (targetAngles.y - angles.y) / 10.0f;
}

void Boid::update(float) {
  const glm::vec3 seek = (target - position) / 200.0f;
  // rule3 runs before rule2 damps the velocity, so alignment sees the undamped velocity.
  const glm::vec3 r3 = rule3();
  const glm::vec3 r2 = rule2();
  const glm::vec3 r1 = rule1();
  velocity += ((r1 + r2) + r3) + seek;
  rule2(); // damps once more; its separation is not used
  clampSpeed();
  position += velocity;
  posArray[id] = position;
  accArray[id] = velocity;
  updateHeading();
}

void Boid::resetShared() {
  for (int j = 0; j < flock_size; j++) {
    posArray[j] = glm::vec3(0.0f);
    accArray[j] = glm::vec3(0.0f);
  }
  posAverage = glm::vec3(0.0f);
}
