/*
 * Draws the driving landscape. A 32 x 512 grid over x in [-2, 2] and y in [0, 16] is scaled by
 * 120. It is raised into hills beside a road near x = 0.23 and scrolled by ls.drive / 120.
 * Sunlight is scaled by ls.morning. The headlight pool is added, centred at world (10, 40 +
 * speeding) and scaled by a flickering fade. It draws only after the car has loaded, with the
 * car's camera.
 */
#include "effects/car/landscape.h"
#include "effects/effects.h"

#include "effects/car/car_shared.h"
#include "runtime/config.h"
#include "script/sync.h"

EFFECT_OBJECT(eff_landscape_c, eff_landscape);

static const char* const vertex_source = R"(
attribute vec2 pos;
uniform mat4 mat;
uniform float drive;
uniform float speeding;
uniform float morning;
varying vec2 v_uv;
varying vec2 v_uv_ls;
varying vec4 v_col;

void main() {
  vec2 q = pos + vec2(0.0, drive / 120.0);
  float road = clamp(abs(q.x - 0.23) * 0.3, 0.1, 0.3) - 0.1;
  float hill = 2.0 * sin(5.0 * q.y) + sin(2.0 * q.y) + 1.0;
  float height = road * hill;
  vec3 n = normalize(vec3(-(cos(5.0 * q.y) + cos(2.0 * q.y)) * 0.5 * road * 5.0, 0.0, 1.0 - road * 5.0));
  v_col = vec4(1.0) * (0.1 + clamp(dot(n, normalize(vec3(-0.5, 0.5, 0.5))), 0.0, 1.0) * 0.9 * morning);
  gl_Position = mat * vec4(120.0 * pos.x, 120.0 * height, 120.0 * pos.y, 1.0);
  v_uv = vec2(q.y, q.x) * vec2(0.5, -0.5) + vec2(0.5);
  v_uv_ls = (vec2(120.0 * pos.x, 120.0 * pos.y) - vec2(10.0, 40.0 + speeding)) * (1.5 / 120.0) +
            vec2(0.5, 0.18);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex_ls;
uniform float fade;
varying vec2 v_uv;
varying vec2 v_uv_ls;
varying vec4 v_col;

void main() {
  gl_FragColor = texture2D(tex, v_uv) * v_col + (texture2D(tex_ls, v_uv_ls) - vec4(0.25)) * fade * 2.0;
}
)";

void eff_landscape_c::initgl() {
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_ground.load("layerit/ground.jpg", TEX_REPEAT);
    grid.build(glm::ivec2(32, 512), glm::vec2(-2.0f, 0.0f), glm::vec2(2.0f, 16.0f));
  }
  // Cleared on each load, so a missing car is reported once per load.
  reported = false;
}

void eff_landscape_c::draw() {
  static sync_c s_drive("ls.drive"), s_speeding("auto.speeding"), s_morning("ls.morning");
  // Static, so the level persists across frames and changes only on frames where ticks passed.
  static float lightflicker = 1.0f;
  if (hidden()) return;
  if (!car_ground_ready("landscape", reported)) return;
  shader.use();
  shader.texture("tex", 0, tex_ground);
  shader.texture("tex_ls", 1, auto_lightshadow);
  // Identity, as the ground's model matrix the car adopts when cammode exceeds 1.5.
  auto_modelmtx = glm::mat4(1.0f);
  glUniform1f(shader.uniform("drive"), s_drive.v());
  glUniform1f(shader.uniform("speeding"), s_speeding.v());
  const glm::mat4 mat = auto_projmtx * auto_viewmtx;
  glUniformMatrix4fv(shader.uniform("mat"), 1, GL_FALSE, &mat[0][0]);
  glUniform1f(shader.uniform("morning"), s_morning.v());
  // Hidden is passed as false because a hidden landscape has already returned above.
  lightflicker = light_flicker(lightflicker, config::frameskip, false);
  glUniform1f(shader.uniform("fade"), lightflicker);
  layer_draw(shader, grid);
}
