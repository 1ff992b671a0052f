/*
 * Draws the garage floor. An 8 x 8 grid over [-1, 1]² is scaled to 100 world units at height -2.
 * Its concrete scrolls by auto.drive / 120, and the car's light pool is added on top. It draws
 * only after the car has loaded, using the car's published projection and view.
 */
#include "effects/car/garage.h"
#include "effects/effects.h"

#include "effects/car/car_shared.h"
#include "script/sync.h"

#include <algorithm>

EFFECT_OBJECT(eff_garage_c, eff_garage);

static const char* const vertex_source = R"(
attribute vec2 pos;
uniform mat4 mat;
uniform float drive;
varying vec2 v_uv;
varying vec2 v_uv_l;
varying vec4 v_col;

void main() {
  vec4 np = vec4(100.0 * pos.x, -2.0, 100.0 * pos.y, 1.0);
  gl_Position = mat * np;
  v_uv = pos + vec2(0.0, drive / 120.0);
  v_uv_l = pos * 1.2 + vec2(0.5, 0.18);
  float c = clamp(1.4 - length(pos), 0.0, 1.0);
  v_col = vec4(c, c, c, c);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float fade;
varying vec2 v_uv;
varying vec2 v_uv_l;
varying vec4 v_col;

void main() {
  gl_FragColor = texture2D(tex2, v_uv) * v_col +
                 clamp(texture2D(tex, v_uv_l) - vec4(0.25), -1.0, fade) * 2.0;
}
)";

void eff_garage_c::initgl() {
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_concrete.load("layerit/auto/concrete.jpg", TEX_REPEAT);
    grid.build(glm::ivec2(8, 8), glm::vec2(-1.0f), glm::vec2(1.0f));
  }
  // Cleared on each load, so a missing car is reported once per load.
  reported = false;
}

void eff_garage_c::draw() {
  static sync_c s_drive("auto.drive"), s_light("auto.light");
  if (hidden()) return;
  if (!car_ground_ready("garage", reported)) return;
  shader.use();
  shader.texture("tex", 0, auto_lightshadow);
  shader.texture("tex2", 1, tex_concrete);
  // The ground's model matrix is identity; this is the matrix the car adopts when cammode exceeds
  // 1.5.
  auto_modelmtx = glm::mat4(1.0f);
  glUniform1f(shader.uniform("drive"), s_drive.v());
  // The pool's upper limit; below -1 the clamp would have no meaning.
  glUniform1f(shader.uniform("fade"), std::max(s_light.v(), -1.0f));
  const glm::mat4 mat = auto_projmtx * auto_viewmtx;
  glUniformMatrix4fv(shader.uniform("mat"), 1, GL_FALSE, &mat[0][0]);
  layer_draw(shader, grid);
}
