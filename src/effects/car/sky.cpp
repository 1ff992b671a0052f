/*
 * Draws the textured sky dome through the model-scene helper. initgl makes the shader, texture,
 * model and buffers once. draw sets the tint and calls drawObject. computeMatrices and
 * uploadMatrices override the helper's hooks to use the car scene's projection and a view with
 * translation removed, so the dome stays centred on the camera.
 */
#include "effects/car/sky.h"

#include "effects/car/car_shared.h"
#include "effects/effects.h"
#include "script/sync.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

EFFECT_OBJECT(eff_sky_c, eff_sky);

// The model is scaled up 60 times, so a dome of radius 50 lies beyond
// everything the car scene draws.
static const char* const vertex_source = R"(
attribute vec3 in_pos;
attribute vec2 in_Color;
uniform mat4 projectionMatrix;
uniform mat4 modelMatrix;
varying vec2 v_uv;

void main() {
  v_uv = in_Color;
  gl_Position = projectionMatrix * modelMatrix * vec4(60.0 * in_pos, 1.0);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform vec3 skycol;
varying vec2 v_uv;

void main() {
  gl_FragColor = texture2D(tex, v_uv) * vec4(skycol, 1.0);
}
)";

glm::mat4 sky_model_matrix(const glm::mat4& view, float rot) {
  // Taking the mat3 drops the translation.
  const glm::mat4 m = glm::mat4(glm::mat3(view));
  return glm::rotate(m, glm::radians(rot), glm::vec3(0, 1, 0));
}

// m = 0 gives (0, 0, 0.5); m = 0.5 gives (0.0625, 0.0625, 0.75).
glm::vec3 sky_colour(float m) {
  const float m4 = std::pow(m, 4.0f);
  return glm::vec3(m4, m4, 0.5f * m + 0.5f);
}

void eff_sky_c::initgl() {
  // The dome holds no state of its own: what the first load made serves
  // every later one.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_dusk.load("layerit/sky/dusk.jpg", TEX_REPEAT);
  TestLoadObj("layerit/sky/sky.obj", nullptr);
  GenBuffers(2);
  const tinyobj::mesh_t& dome = shapeMesh(0);
  CreateVBO(zip<float>(dome.positions, dome.texcoords), 0);
}

void eff_sky_c::draw() {
  static sync_c s_morning("ls.morning");
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_dusk);
  const glm::vec3 tint = sky_colour(s_morning.v());
  glUniform3f(shader.uniform("skycol"), tint.r, tint.g, tint.b);
  drawObject(0, local_time);
  glDisable(GL_CULL_FACE);
}

// The mesh index and time are ignored; both matrices come from shared state and sky.rot.
void eff_sky_c::computeMatrices(unsigned int, float) {
  static sync_c s_skyrot("sky.rot");
  proj = auto_projmtx;
  model = sky_model_matrix(auto_viewmtx, s_skyrot.v());
}

void eff_sky_c::uploadMatrices() {
  uploadMatrix("projectionMatrix", proj);
  uploadMatrix("modelMatrix", model);
}
