// The exploding skull: a baked explosion in ten segments, one vertex buffer
// each, all drawn with the triangles of the skull model's first shape; the
// vertex shader moves each vertex from the segment's start pose to its end
// pose.
#include "effects/models/skull.h"

#include "effects/effects.h"
#include "script/sync.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

float skull_explosion_time = 0.0f;

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_skull_c, eff_skull);

static skull_slow_latch_s slow_motion;

static const char* const vertex_source = R"(
attribute vec3 startPos;
attribute vec3 endPos;
attribute vec2 texCoord;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
uniform mat4 modelMatrix;
uniform float time;
varying vec2 ex_Color;

void main() {
  ex_Color = texCoord;
  vec4 p = modelMatrix * vec4(mix(startPos, endPos, mod(time, 1.0)), 1.0);
  gl_Position = projectionMatrix * viewMatrix * p;
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform float sideId;
uniform float onkoMuna;
uniform float time;
varying vec2 ex_Color;

void main() {
  gl_FragColor = texture2D(tex, ex_Color);
}
)";

skull_timing_s skull_timing(float t, float slow, skull_slow_latch_s& latch) {
  if (!std::isfinite(t)) t = 0.0f;
  if (slow != 0.0f) {
    if (!latch.set) {
      latch.set = true;
      latch.pivot = t;
    }
    t = (t - latch.pivot) / 4.0f + latch.pivot;
  }
  skull_timing_s out;
  out.t = t;
  out.shader_time = 4.0f * t;
  out.explosion_time = 0.5f * t;
  float whole = std::floor(out.shader_time);
  // Ten segments are uploaded, nine are played; before the start the intact
  // skull's segment stands in.
  out.segment = (std::isfinite(whole) && whole >= 0.0f) ? (int)std::fmod(whole, 9.0f) : 0;
  return out;
}

glm::mat4 skull_model_matrix(float rx, float ry, float rz) {
  glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(0.04f));
  m = glm::rotate(m, glm::radians(rx), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(ry), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(rz), glm::vec3(0, 0, 1));
  return m;
}

void eff_skull_c::initgl() {
  if (!built) {
    // The program outlives a kill; the textures and buffers do not.
    if (!shader.program) shader.init(vertex_source, fragment_source);
    tex_diffuse.load("layerit/skull/texture.jpg", TEX_REPEAT);
    tex_normal.load("layerit/skull/normal.jpg", TEX_REPEAT);
    tex_normal1.load("layerit/hand/normal_1.jpg", TEX_REPEAT);
    if (!vbo[0]) GenBuffers(11);
    TestLoadObj("layerit/skull/auki.obj", nullptr);
    if (shapes.empty()) {
      printf("skull: no model, the skull is not drawn\n");
      DeleteBuffers(); // nothing for them to hold
    } else {
      std::vector<float> chunk(skull_table_chunk);
      for (int i = 0; i < skull_segments; i++) {
        printf("Loading skull number %i\n", i);
        chunk.assign(obj + i * skull_table_chunk, obj + (i + 1) * skull_table_chunk);
        CreateVBO(chunk, i);
      }
    }
  }
  const float rest[6] = {0.0f, 0.0f, -2.4f, -90.0f, -80.0f, 40.0f};
  for (int i = 0; i < 6; i++) springs[i].init(rest[i], 0.5f, 0.1f);
}

void eff_skull_c::computeMatrices(unsigned int, float) {
  proj = glm::perspective(glm::radians(55.0f), 1.7791667f, 0.1f, 100.0f);
  view = glm::translate(glm::mat4(1.0f),
                        glm::vec3(springs[0].value, springs[1].value, springs[2].value));
  model = skull_model_matrix(springs[3].value, springs[4].value, springs[5].value);
}

void eff_skull_c::draw() {
  static sync_c s_time("skull.time");
  static sync_c s_slow("skull.slow");
  if (hidden()) return;

  skull_timing_s timing = skull_timing(s_time.v(), s_slow.v(), slow_motion);
  skull_explosion_time = timing.explosion_time;

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  shader.use();
  shader.texture("tex", 0, tex_diffuse);
  shader.texture("normal", 1, tex_normal);
  glUniform1f(shader.uniform("time"), timing.shader_time);
  drawObject((unsigned)timing.segment, timing.t);
  for (spring_c<float>& s : springs) s.iterate();
  glDisable(GL_CULL_FACE);
}

void eff_skull_c::kill() {
  tex_diffuse.kill();
  tex_normal.kill();
  tex_normal1.kill();
  DeleteBuffers();
  built = false; // released: the next load builds again
}
