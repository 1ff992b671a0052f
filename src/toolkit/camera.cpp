/*
 * Builds a lookAt view only after rejecting non-finite input, a near-zero view direction or up
 * vector, and an up nearly parallel to the view. The resulting matrix is checked again before it
 * replaces the caller's.
 */
#include "toolkit/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

static bool finite3(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool look_at_checked(glm::mat4& view, const glm::vec3& eye, const glm::vec3& target,
                     const glm::vec3& up) {
  if (!finite3(eye) || !finite3(target) || !finite3(up)) return false;
  const glm::vec3 dir = target - eye;
  const float dir_len = glm::length(dir);
  const float up_len = glm::length(up);
  // The !(x > eps) form also rejects NaN. dir_len can overflow to infinity even with finite
  // points, for example an eye and target 3e38 apart on one axis.
  if (!(dir_len > 1e-6f) || !(up_len > 1e-6f) || !std::isfinite(dir_len)) return false;
  // Sine of the angle between the view direction and up: near 0 they are parallel.
  const float side = glm::length(glm::cross(dir / dir_len, up / up_len));
  if (!(side > 1e-5f)) return false;
  const glm::mat4 m = glm::lookAt(eye, target, up);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  view = m;
  return true;
}
