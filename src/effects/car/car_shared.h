// What the effects of the car scene share: the camera and position the car
// publishes and the grounds, the dirt, the pyramid and the sky read; the
// ground's model matrix, the headlight pool texture and the terrain heights;
// and the queue on which the car's particles go to the dirt. The car and the
// dirt both read this header and neither includes the other.
#pragma once

#include "effects/car/carpath.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

// The car scene's globals: the camera and position the car publishes, the
// ground's model matrix, the headlight pool texture and the terrain heights.
extern glm::mat4 auto_projmtx;
extern glm::mat4 auto_viewmtx;
extern glm::mat4 auto_modelmtx;
extern glm::vec3 auto_pos;
extern float auto_angle;
extern texture_c auto_lightshadow;
extern unsigned char auto_heightmap[64 * 64];

// The car has loaded: its camera and light pool are there for the grounds.
extern bool auto_loaded;

// A ground effect drawn while the car has never loaded has no camera nor
// light pool: it draws nothing and says so once per load (reported tracks
// that). Once the car has loaded the grounds draw, also when its light pool
// image could not be read (they are then darkened where the pool would be).
bool car_ground_ready(const char* effect, bool& reported);

// Queues one particle for the dirt effect.
void lp_spawn(dirtvertex_s& particle);
// The queue between the car and the dirt effect.
extern dirt_ring_s dirt_spawnbuffer;
