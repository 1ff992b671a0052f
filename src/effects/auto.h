#pragma once

#include "effect.h"
#include "texture.h"

#include <glm/glm.hpp>

class eff_auto_c : public eff_base_c {
public:
  eff_auto_c() : eff_base_c("auto") {}
};

// The car scene's globals: the camera and position the car publishes, the
// ground's model matrix, the headlight pool texture and the terrain heights.
extern glm::mat4 auto_projmtx;
extern glm::mat4 auto_viewmtx;
extern glm::mat4 auto_modelmtx;
extern glm::vec3 auto_pos;
extern float auto_angle;
extern texture_c auto_lightshadow;
extern unsigned char auto_heightmap[64 * 64];
