/*
 * Draws a background, a turning ray image and two logos on a 32x32 mesh grid. The vertex shader
 * sums six waves that move with the local time, shifts the sum by the mode value and clamps it to
 * [-1, 1]. The fragment shader chooses between the logos by that value with a very steep ramp. It
 * multiplies the background by the ray image's red channel and lays the chosen logo over it by the
 * logo's alpha.
 */
#include "effects/layers/liskoback.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "script/sync.h"

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_liskoback_c, eff_liskoback);

// `v_mix` below 0 shows the first logo, above 0 the second; `logomode`
// shifts the sum of six moving waves between the two.
static const char* const vertex_source = R"(
attribute vec2 pos;
attribute vec2 uv;
uniform float time;
uniform float logomode;
varying vec2 v_uv;
varying vec2 v_uv_ray;
varying float v_mix;

void main() {
  gl_Position = vec4(pos, 0.99, 1.0);
  v_uv = uv.yx * vec2(1.0, -1.0) + vec2(0.0, 1.0);
  float aff = logomode
            + sin(24.623 * uv.x + 1.86123 * time) + sin(18.6235 * uv.y + 1.951234 * time)
            + cos(26.125 * uv.x + 1.91253 * time) + cos(15.7233 * uv.y + 1.85123 * time)
            + sin(27.666 * uv.x + 1.31253 * time) + cos(19.4912 * uv.y + 1.32124 * time);
  float ang = -0.35 * time;
  vec2 r = (pos.yx + vec2(0.0, 0.2)) * vec2(0.2, 0.4);
  v_uv_ray = vec2(r.x * cos(ang) - r.y * sin(ang), r.x * sin(ang) + r.y * cos(ang)) + vec2(0.5);
  v_mix = clamp(aff, -1.0, 1.0);
}
)";

// mixer is 0 below v_mix -0.005 and 1 above 0.005, so the two logos change over within a narrow
// band around zero.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex_log1;
uniform sampler2D tex_log2;
uniform sampler2D tex_ray;
varying vec2 v_uv;
varying vec2 v_uv_ray;
varying float v_mix;

void main() {
  vec4 tausta = texture2D(tex, v_uv);
  vec4 logo1 = texture2D(tex_log1, v_uv);
  vec4 logo2 = texture2D(tex_log2, v_uv);
  float mixer = clamp(100.0 * v_mix + 0.5, 0.0, 1.0);
  vec4 logo = mix(logo1, logo2, mixer);
  float beamLevel = texture2D(tex_ray, v_uv_ray).r;
  gl_FragColor = mix(tausta * beamLevel, logo, logo.a);
}
)";

void eff_liskoback_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_tausta.load("layerit/lisko/tausta.jpg", TEX_REPEAT);
  tex_log1.load("layerit/maapallo/onenation.png", 0);
  tex_log2.load("layerit/maapallo/oneruler.png", 0);
  tex_ray.load("layerit/whirlpic.jpg", 0);
  // A fixed 32 by 32 grid is used instead of layer_grid_size, so its cells are not square in the
  // 854x480 frame.
  build_frame_mesh(grid_mesh, glm::ivec2(32, 32));
}

void eff_liskoback_c::draw() {
  static sync_c s_mode("maapallo.mode");

  if (hidden()) return;
  // The depth test is switched off before drawing and is not switched back on by this layer.
  glDisable(GL_DEPTH_TEST);
  shader.use();
  shader.texture("tex", 0, tex_tausta);
  shader.texture("tex_log1", 1, tex_log1);
  shader.texture("tex_log2", 2, tex_log2);
  shader.texture("tex_ray", 3, tex_ray);
  // Mode 0.5 gives 0, mode 0 gives -5 and mode 1 gives +5. The six waves add to at most 6 in size,
  // so at mode 0 the second logo shows only where the waves sum to more than 5.
  glUniform1f(shader.uniform("logomode"), (s_mode.v() - 0.5f) * 10.0f);
  glUniform1f(shader.uniform("time"), local_time);
  layer_draw(shader, grid_mesh);
}
