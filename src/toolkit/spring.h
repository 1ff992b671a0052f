// Damped spring stepped on the 25 Hz tick, so that motion smoothed by it
// does not depend on the frame rate.
//
//   static spring_c<float> zoom(1.0f, 0.01f, 0.9f); // at rest at 1
//   zoom.target = s_zoom.v();                       // each frame
//   zoom.iterate();                                 // one step per tick elapsed
//   use(zoom.value);
//
// value follows target: every step the velocity is damped, pushed towards
// the target by stiffness times the distance, and added to the value. T is
// float, glm::vec2 or glm::vec3; the arithmetic is componentwise, in float.
// All fields are public and may be set between steps. No GL.
#pragma once

#include <glm/glm.hpp>

#include "toolkit/host.h"

template <typename T> class spring_c {
public:
  float start_time; // g_timeval at the last init; kept for reference only
  T target;         // rest position, set by the user each frame
  T stiffness;      // share of the distance to the target added per step
  T damping;        // factor the velocity is multiplied by per step
  T value;          // current position
  T velocity;       // current velocity

  spring_c() { init(T(0.0f), T(0.0f), T(0.0f), T(0.0f), T(0.0f)); } // all zero

  // At rest at value.
  spring_c(T value_, T stiffness_, T damping_) { init(value_, stiffness_, damping_); }

  ~spring_c() {}

  // Sets every field; start_time becomes the show time.
  void init(T value_, T target_, T stiffness_, T damping_, T velocity_) {
    start_time = g_timeval;
    target = target_;
    stiffness = stiffness_;
    damping = damping_;
    value = value_;
    velocity = velocity_;
  }

  // Restart at rest at value.
  void init(T value_, T stiffness_, T damping_) {
    init(value_, value_, stiffness_, damping_, T(0.0f));
  }

  // Advances the given number of steps; none for 0 or less.
  void iterate(int steps) {
    for (int i = 0; i < steps; ++i) {
      velocity = velocity * damping;
      velocity = velocity + (target - value) * stiffness;
      value = value + velocity;
    }
  }

  // One step per 25 Hz tick elapsed during the last frame (config::frameskip).
  void iterate() { iterate(config::frameskip); }
};
