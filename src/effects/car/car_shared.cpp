/*
 * Defines the car scene's shared globals and the particle queue. car_ground_ready lets a ground
 * effect draw only once the car has loaded, and prints its message once per load. lp_spawn is the
 * sink that pushes the car's particles onto the queue the dirt effect drains.
 */
#include "effects/car/car_shared.h"

#include <cstdio>

glm::mat4 auto_projmtx(1.0f);
glm::mat4 auto_viewmtx(1.0f);
glm::mat4 auto_modelmtx(1.0f);
glm::vec3 auto_pos(0.0f);
float auto_angle = 0.0f;
texture_c auto_lightshadow;
unsigned char auto_heightmap[64 * 64];
bool auto_loaded = false;

dirt_ring_s dirt_spawnbuffer;

bool car_ground_ready(const char* effect, bool& reported) {
  if (auto_loaded) return true;
  if (!reported)
    printf("%s: the car is not loaded, so there is no light pool; drawing nothing\n", effect);
  reported = true;
  return false;
}

static void spawnbuffer_push(const dirtvertex_s& particle) {
  dirt_ring_push(dirt_spawnbuffer, particle);
}

void lp_spawn(dirtvertex_s& particle) { spawnbuffer_push(particle); }
