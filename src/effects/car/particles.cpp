#include "effects/car/particles.h"

#include "effects/effects.h"
#include "effects/models/modelscene.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/resman.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

EFFECT_OBJECT(eff_particles_c, eff_particles);

// All motion is worked out here from the show time: a drift along x that
// wraps within [-2, 2), a wobble, and a twist of the y-z plane in the band
// 0.15 < x < 0.4. Points farther than the clip depth 1.6 are thrown off
// screen; nearer points are bigger and brighter.
static const char* const vertex_source = R"(
attribute vec3 in_pos;
uniform mat4 projectionMatrix;
uniform float time;
uniform float fade;
uniform float rotpower;
uniform vec4 particlecol;
varying vec4 v_col;

void main() {
  vec3 p = in_pos;
  p.x += 0.01 * sin(2.32 * time + 4.3 * in_pos.y);
  p.x += 0.1 * time;
  p.x = 4.0 * mod(p.x, 1.0) - 2.0;
  p.y += 0.04 * cos(3.33 * time + 4.2 * in_pos.x);
  p.z += 0.04 * sin(1.43 * time + 4.1 * in_pos.y);

  float r = 4.0 * clamp(p.x - 0.1, 0.0, 0.3) * clamp(5.0 * (p.x - 0.15), 0.0, 1.0) * rotpower;
  float c = cos(r);
  float s = sin(r);
  p.yz = vec2(p.y * c + p.z * s, -p.y * s + p.z * c);

  gl_Position = projectionMatrix * vec4(p, 1.0);
  if (gl_Position.z > 1.6)
    gl_Position.x = -1000000.0;
  gl_PointSize = 4.0 * clamp(10.0 - 4.0 * (1.0 + gl_Position.z), 1.0, 10.0);
  float zlit = clamp(0.5 * (2.0 - gl_Position.z), 0.0, 1.0);
  v_col = mix(particlecol * fade, vec4(0.6), 0.2 * p.x + 0.4) * zlit;
}
)";

int particles_count(float v) {
  if (!std::isfinite(v) || v <= 0.0f) return 0;
  // Limited while still a float, so no value overflows the conversion.
  return (int)(PARTICLES_COUNT * std::min(v, 1.0f));
}

glm::vec4 particles_colour(float c) {
  return glm::vec4(1.0f, 0.3f, 0.0f, 0.0f) * (1.0f - c) + glm::vec4(0.5f, 0.5f, 0.5f, 0.0f) * c;
}

glm::mat4 particles_projection() {
  return glm::perspective(glm::radians(90.0f), 1.7791667f, 0.1f, 10.0f) *
         glm::translate(glm::mat4(1.0f), glm::vec3(0.14f, 0.0f, -1.7f));
}

void eff_particles_c::initgl() {
  // The buffer and shader are made by the first load; every load draws new
  // points (the random sequence goes on) into that same buffer.
  if (!built) {
    glGenBuffers(1, &vbo);
    gl_objects_made.buffers++;
  }
  for (glm::vec3& p : points)
    p = glm::linearRand(glm::vec3(-1.0f), glm::vec3(1.0f)) * glm::vec3(1.0f, 2.0f, 2.0f);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof points, points, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (!built) shader.init(vertex_source, point_colour_fragment_source);
}

void eff_particles_c::draw() {
  static sync_c s_rotpower("particles.rp");
  static sync_c s_pcolmix("particles.cmix");
  if (hidden()) return;

  shader.use();
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  shader.array("in_pos", 3, GL_FLOAT, 12, nullptr);

  const glm::mat4 projection = particles_projection();
  const glm::vec4 colour = particles_colour(s_pcolmix.v());
  glUniform1f(shader.uniform("time"), g_timeval);
  glUniform1f(shader.uniform("fade"), value);
  glUniform1f(shader.uniform("rotpower"), s_rotpower.v());
  glUniform4f(shader.uniform("particlecol"), colour.r, colour.g, colour.b, colour.a);
  glUniformMatrix4fv(shader.uniform("projectionMatrix"), 1, GL_FALSE, glm::value_ptr(projection));

  const int n = particles_count(value);
  if (n > 0) glDrawArrays(GL_POINTS, 0, n);

  shader.array("in_pos", 0, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}
