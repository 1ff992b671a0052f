/*
 * Draws the car scene's particles as 6000 GL points read straight from a pool in client memory.
 * Each frame first empties the pool and the queue if the show's time went back. It then moves
 * queued particles from dirt_spawnbuffer into dead slots. The vertex shader moves each particle
 * from its start state by its age and sends dead slots outside the view.
 */
#include "effects/car/dirt.h"
#include "effects/effects.h"

#include "effects/car/car_shared.h"

#include <cstddef>

EFFECT_OBJECT(eff_dirt_c, eff_dirt);

// These offsets must match the attribute pointers set in draw.
static_assert(offsetof(dirtvertex_s, pos) == 0, "particle layout");
static_assert(offsetof(dirtvertex_s, vel) == 12, "particle layout");
static_assert(offsetof(dirtvertex_s, col) == 24, "particle layout");
static_assert(offsetof(dirtvertex_s, life) == 28, "particle layout");

// Position is start + velocity · age, plus a wobble that ramps in over the first 0.1 of age.
// Points shrink from about 15 to 3 pixels as life runs out.
static const char* const vertex_source = R"(
attribute vec3 in_pos;
attribute vec3 in_vel;
attribute vec3 in_col;
attribute vec4 in_life;
uniform mat4 projectionMatrix;
uniform float time;
varying vec3 v_col;

void main() {
  float age = time - in_life.x;
  vec3 p = in_pos + in_vel * age;
  p += sin(p.yzx * in_life.w + vec3(age)) * in_life.z * min(age * 10.0, 1.0);
  gl_Position = projectionMatrix * vec4(p, 1.0);
  float s = 1.0 - age / max(in_life.y, 1e-6);
  gl_PointSize = clamp(5.0 * s - (1.0 + gl_Position.z) * 0.015, 1.0, 10.0) * 3.0;
  // Dead, never born, or born after now (the show's time went back): outside
  // the view.
  if (age > in_life.y || in_life.y <= 0.0 || age < 0.0) {
    gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    gl_PointSize = 1.0;
  }
  v_col = in_col / 256.0;
}
)";

static const char* const fragment_source = R"(
varying vec3 v_col;
void main() {
  gl_FragColor = vec4(v_col, 0.0);
}
)";

void eff_dirt_c::initgl() {
  if (!built) shader.init(vertex_source, fragment_source);
  // Every load starts with an empty pool (every slot dead and hidden) and
  // drops what the car queued while the dirt was not loaded.
  dirt_pool_clear(pool);
  dirt_ring_clear(dirt_spawnbuffer);
  rewind.start();
}

bool eff_dirt_c::real_spawn(int k) {
  // An index outside the pool reads as an empty queue and moves nothing.
  if (k < 0 || k >= DIRT_POOL_SIZE) return true;
  return dirt_ring_pop(dirt_spawnbuffer, pool.particles[k], local_time);
}

void eff_dirt_c::spawn() { dirt_spawn(pool, dirt_spawnbuffer, local_time); }

void eff_dirt_c::draw() {
  // The show started over (its time went back): what the pool and the queue
  // hold was thrown in the earlier run and must not show again.
  if (rewind.rewound()) {
    dirt_pool_clear(pool);
    dirt_ring_clear(dirt_spawnbuffer);
  }
  if (hidden()) return;
  spawn();
  shader.use();
  const char* stride_base = (const char*)pool.particles;
  const int stride = sizeof(dirtvertex_s);
  shader.array("in_pos", 3, GL_FLOAT, stride, stride_base + offsetof(dirtvertex_s, pos));
  shader.array("in_vel", 3, GL_FLOAT, stride, stride_base + offsetof(dirtvertex_s, vel));
  shader.array("in_col", 3, GL_UNSIGNED_BYTE, stride, stride_base + offsetof(dirtvertex_s, col));
  shader.array("in_life", 4, GL_FLOAT, stride, stride_base + offsetof(dirtvertex_s, life));
  glUniform1f(shader.uniform("time"), local_time);
  const glm::mat4 m = auto_projmtx * auto_viewmtx;
  glUniformMatrix4fv(shader.uniform("projectionMatrix"), 1, GL_FALSE, &m[0][0]);
  // This second pass refills up to another 200 dead slots, so up to 400 particles can enter the
  // pool per frame.
  spawn();
  // Every slot is drawn; the shader places dead ones outside the view.
  glDrawArrays(GL_POINTS, 0, DIRT_POOL_SIZE);
  shader.array("in_pos", 0, GL_FLOAT, 0, nullptr);
  shader.array("in_vel", 0, GL_FLOAT, 0, nullptr);
  shader.array("in_col", 0, GL_FLOAT, 0, nullptr);
  shader.array("in_life", 0, GL_FLOAT, 0, nullptr);
}
