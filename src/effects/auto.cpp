/*
 * Defines the car scene's globals, with identity matrices and zero position, and publishes the
 * auto effect as eff_auto.
 */
#include "effects/auto.h"
#include "effects.h"

glm::mat4 auto_projmtx(1.0f);
glm::mat4 auto_viewmtx(1.0f);
glm::mat4 auto_modelmtx(1.0f);
glm::vec3 auto_pos(0.0f);
float auto_angle = 0.0f;
texture_c auto_lightshadow;
unsigned char auto_heightmap[64 * 64];

static eff_auto_c auto_object;
eff_base_c* eff_auto = &auto_object;
