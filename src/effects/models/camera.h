// Camera matrices that never turn non-finite.
#pragma once

#include <glm/glm.hpp>

// Sets `view` to lookAt(eye, target, up) and returns true, unless the inputs
// give no camera: a non-finite value, the eye on the target, or an up vector
// parallel to the view direction. Then `view` keeps what it held and the
// result is false.
bool look_at_checked(glm::mat4& view, const glm::vec3& eye, const glm::vec3& target,
                     const glm::vec3& up);
