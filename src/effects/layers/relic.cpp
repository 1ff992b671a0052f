/*
 * Draws the relic layer. initgl builds the shader, the textures and a frame grid once. Each draw
 * rolls the flicker factor, places five light balls from local time and passes them, with the
 * "relic.zoom" track, to the shader. The vertex stage sums the balls' energy per vertex, and the
 * fragment stage turns it into darkening and the X-ray image.
 */
#include "effects/layers/relic.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "script/sync.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdlib>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_relic_c, eff_relic);

// Each ball adds its z divided by its distance (at least 0.001) from the vertex's texture point,
// with x squeezed by 0.6. One ball 0.06 away gives energy 1, which the fragment stage raises to
// the 16th power.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform vec3 loco[5];
uniform float zoom;
varying vec2 v_uv;
varying float v_en;

void main() {
  gl_Position = vec4(pos * zoom, 0.0, 1.0);
  v_uv = pos.yx * vec2(0.5, -0.5) + 0.5;
  vec2 p = v_uv * vec2(0.6, 1.0);
  v_en = 0.0;
  for (int k = 0; k < 5; k++)
    v_en += loco[k].z / max(0.001, length(loco[k].xy - p));
}
)";

// Rays turn about the texture point (0.5, 0.7); the body (the alpha of
// `relic`) flickers by `random`, and near the lights it darkens to a fifth
// while the X-ray image is added.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D relic;
uniform sampler2D rontgen;
uniform float time;
uniform float random;
varying vec2 v_uv;
varying float v_en;

void main() {
  float en = min(pow(v_en, 16.0), 1.0);
  vec4 body = texture2D(relic, v_uv);
  float jala = 1.0 - body.a;
  float a = clamp(sin(2.0 * time + 6.0 * atan(v_uv.y - 0.7, (v_uv.x - 0.5) / 2.0)), -0.7, 0.7);
  float beamLevel = 0.4 + 4.0 * a * a;
  vec4 colour = texture2D(tex, v_uv) * beamLevel;
  colour.rgb *= jala;
  colour += random * body;
  colour.rgb *= 1.0 - 0.8 * en * (1.0 - jala);
  colour.rgb += texture2D(rontgen, v_uv).rgb * en;
  gl_FragColor = colour;
}
)";

float relic_flicker(float current, int (*roll)()) {
  int r = roll() & 0xffff;
  if (r > 10000) return 1.0f;
  if (r < 2000) return 1.0f + 0.05f * (float)(roll() % 10);
  return current;
}

// x spans 0.4 ± 0.4 and y 0.5 ± 0.5. The large phase steps per index spread the five balls apart,
// though they all move at one speed.
void relic_lights(float t, glm::vec3 lights[5]) {
  for (int i = 0; i < 5; i++)
    lights[i] = glm::vec3(0.4f * std::cos(t + 217.53114f * i) + 0.4f,
                          0.5f * std::sin(t + 514.3955f * i) + 0.5f, 0.06f);
}

void eff_relic_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_tausta.load("layerit/relic/tausta.jpg", TEX_REPEAT);
  tex_body.load("layerit/relic/relic.png", TEX_REPEAT);
  tex_rontgen.load("layerit/relic/rontgen.jpg", TEX_REPEAT);
  tex_ray.load("layerit/whirlpic3.jpg", 0);
  build_frame_mesh(grid_mesh, layer_grid_size(16));
}

void eff_relic_c::draw() {
  static float random = 1.0f;
  static sync_c s_zoom("relic.zoom");

  if (hidden()) return;
  // The factor is rolled once per drawn frame, so the flicker rate follows the frame rate. The
  // static keeps the level between frames.
  random = relic_flicker(random, std::rand);
  glm::vec3 loco[5];
  relic_lights(local_time, loco);

  shader.use();
  shader.texture("tex", 0, tex_tausta);
  shader.texture("relic", 1, tex_body);
  shader.texture("rontgen", 2, tex_rontgen);
  shader.texture("tex_ray", 3, tex_ray);
  glUniform3fv(shader.uniform("loco"), 5, glm::value_ptr(loco[0]));
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("random"), random);
  // A track value of 0 draws the grid at unit scale, filling the frame.
  glUniform1f(shader.uniform("zoom"), s_zoom.v() + 1.0f);
  layer_draw(shader, grid_mesh);
}
