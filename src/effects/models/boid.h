// One agent of the flock that the flocking scene draws as daggers.
//
// Every step an agent steers by cohesion, separation and alignment plus a
// pull toward its goal point, limits its speed per component, moves, and
// publishes its position and velocity at once into arrays shared by the
// whole flock, so agents stepped later in a frame already see the new
// values of the earlier ones. From its velocity it derives a heading (yaw,
// pitch) that it eases toward: yaw half the way along the shorter arc, pitch
// a tenth of the way.
//
// The flock never turns non-finite: a neighbour on the very same spot gives
// no separation (its direction is undefined), the damping factor stays
// finite, the speed limit keeps the sign of an overflowed component, and a
// velocity that gives no heading keeps the previous one.
#pragma once

#include <glm/glm.hpp>

class Boid {
public:
  static const int flock_size = 50; // slots of the shared arrays

  int id; // slot in the shared arrays, 0 to 49
  glm::vec3 position;
  glm::vec3 target;       // goal point, set by the scene every frame
  glm::vec2 targetAngles; // heading (yaw, pitch) in radians of the last step
  glm::vec2 angles;       // eased heading (yaw, pitch) in radians
  glm::vec3 velocity;
  float maxSpeed; // limit of each velocity component

  // Shared by the flock: each agent's position and velocity by slot, and
  // the mean position, which the scene writes before stepping the agents.
  static glm::vec3 posArray[flock_size];
  static glm::vec3 accArray[flock_size];
  static glm::vec3 posAverage;

  explicit Boid(int id);

  // New random position on the sphere of radius 40, a horizontal velocity
  // tangent to it and a new speed limit; the heading is kept.
  void randomize();

  // Distance from position to slot j of posArray.
  float getDistance(int j) const;

  glm::vec3 rule1();       // cohesion
  glm::vec3 rule2();       // separation; damps velocity by close neighbours
  glm::vec3 rule3() const; // alignment

  // One step of the agent; the argument does not enter the step.
  void update(float time);

  // Steps of update, in its order: the speed limit, and the heading taken
  // from velocity and eased toward.
  void clampSpeed();
  void updateHeading();

  // Zeroes the shared arrays and the mean, as they are at program start: a
  // fresh flock.
  static void resetShared();
};
