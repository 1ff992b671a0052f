// Camera matrices that never turn non-finite.
//
// Use: build a view with look_at_checked from an eye, a target and an up
// vector, typically read from channels or a recorded path that may hold any
// value, and keep the view of the last good frame in the matrix you pass. No
// GL is touched, nothing is kept between calls and nothing is logged: a view
// that cannot be built is reported only by the result, and the matrix is left
// as it was.
#pragma once

#include <glm/glm.hpp>

// Sets `view` to lookAt(eye, target, up) and returns true, unless the inputs
// give no camera: a non-finite value, the eye on the target, or an up vector
// parallel to the view direction. Then `view` keeps what it held and the
// result is false.
bool look_at_checked(glm::mat4& view, const glm::vec3& eye, const glm::vec3& target,
                     const glm::vec3& up);
