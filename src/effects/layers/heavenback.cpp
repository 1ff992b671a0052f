/*
 * Draws a sky image at depth 0.999, near the back of the depth range. A ray image is added on top,
 * its coordinates turning at -0.15 radians per unit of the effect's local time. The sum takes its
 * alpha from the sky plus 1.
 */
#include "effects/layers/heavenback.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_heavenback_c, eff_heavenback);

// The ray coordinates are (pos.y, pos.x + 1) scaled by (0.15, 0.3). The turning centre is
// therefore at the middle of the frame edge where pos.x is -1, and that point always samples the
// ray image's centre.
static const char* const vertex_source = R"(
attribute vec2 pos;
attribute vec2 uv;
uniform float time;
varying vec2 v_uv;
varying vec2 v_uv_ray;

void main() {
  gl_Position = vec4(pos, 0.999, 1.0);
  v_uv = uv.yx;
  float ang = -0.15 * time;
  vec2 r = (pos.yx + vec2(0.0, 1.0)) * vec2(0.15, 0.3);
  v_uv_ray = vec2(r.x * cos(ang) - r.y * sin(ang), r.x * sin(ang) + r.y * cos(ang)) + vec2(0.5);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex_ray;
varying vec2 v_uv;
varying vec2 v_uv_ray;

void main() {
  gl_FragColor = texture2D(tex, v_uv) + vec4(texture2D(tex_ray, v_uv_ray).rgb, 1.0);
}
)";

void eff_heavenback_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_sky.load("layerit/pyramidi/taivas3.jpg", TEX_REPEAT);
  tex_ray.load("layerit/whirlpic2.jpg", 0);
  build_frame_mesh(grid_mesh, layer_grid_size(20));
}

void eff_heavenback_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_sky);
  shader.texture("tex_ray", 1, tex_ray);
  glUniform1f(shader.uniform("time"), local_time);
  // The grid's "uv" feeds the sky, and "pos" alone places the ray.
  layer_draw(shader, grid_mesh);
}
