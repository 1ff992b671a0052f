/*
 * Draws the pentagram title. The vertex shader turns the frame position by "penta.rotate",
 * stretches it by the frame's aspect and pulls each point toward the centre by "penta.twist" to
 * sample the pentagram image. The fragment shader mixes scrolling noise with the grunge image by
 * "penta.bgchange", then subtracts the pentagram's channels, each weighted by one of the three
 * fade syncs. The sync objects are function statics, created on the first draw call even while the
 * layer is hidden.
 */
#include "effects/layers/firstscreen.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"
#include "script/sync.h"

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_firstscreen_c, eff_firstscreen);

// A point at distance 1 from the centre with twist 0.25 is moved to distance 0.75. It then samples
// 0.225 from the image centre, after the scale of 0.3.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float twist;
uniform float rotate;
uniform float gtime;
varying vec2 v_uv_1;
varying vec2 v_uv_2;
varying vec2 v_uv_3;

void main() {
  gl_Position = vec4(pos, 0.9, 1.0);
  float a = rotate;
  vec2 p1 = pos.yx * vec2(1.0, 1.78);
  vec2 posz = vec2(sin(a) * p1.x + cos(a) * p1.y, cos(a) * p1.x - sin(a) * p1.y);
  posz = normalize(posz) * (length(posz) - twist);
  v_uv_1 = posz * 0.3 + 0.5;
  vec2 uv = pos * 0.5 + 0.5;
  v_uv_2 = uv * vec2(0.2, 1.0) + vec2(0.01 * gtime, 0.0);
  v_uv_3 = uv;
}
)";

// The pentagram's red channel is subtracted from green, blue and alpha but not from red, weighted
// by ctime.x. Green and blue are subtracted from all four channels, weighted by ctime.y and
// ctime.z.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex2;
uniform sampler2D tex3;
uniform vec4 ctime;
varying vec2 v_uv_1;
varying vec2 v_uv_2;
varying vec2 v_uv_3;

void main() {
  vec4 col1 = vec4(texture2D(tex, v_uv_1).rgb, 0.0);
  vec4 col2 = mix(texture2D(tex2, v_uv_2), texture2D(tex3, v_uv_3), ctime.w);
  gl_FragColor = col2 - vec4(0.0, col1.r, col1.r, col1.r) * ctime.x
                      - vec4(col1.g) * ctime.y
                      - vec4(col1.b) * ctime.z;
}
)";

void eff_firstscreen_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_pentagram.load("layerit/pentagram.jpg", TEX_REPEAT);
  tex_noise.load("layerit/noiseblur.jpg", TEX_REPEAT);
  tex_grunge.load("layerit/grungetausta.jpg", TEX_REPEAT);
  // layer_grid_size(20) gives 20 by 11 cells, since 20 * 0.5620609 = 11.24 is truncated.
  build_frame_mesh(grid_mesh, layer_grid_size(20));
}

void eff_firstscreen_c::draw() {
  static sync_c s_twist("penta.twist");
  static sync_c s_rotate("penta.rotate");
  static sync_c s_t1("penta.fade1");
  static sync_c s_t2("penta.fade2");
  static sync_c s_t3("penta.fade3");
  static sync_c s_t4("penta.bgchange");

  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_pentagram);
  shader.texture("tex2", 1, tex_noise);
  shader.texture("tex3", 3, tex_grunge);
  glUniform1f(shader.uniform("twist"), s_twist.v());
  glUniform1f(shader.uniform("rotate"), s_rotate.v());
  glUniform1f(shader.uniform("gtime"), g_timeval);
  // The order fade1, fade2, fade3, bgchange matches ctime.x, y, z and w in the fragment shader.
  glUniform4f(shader.uniform("ctime"), s_t1.v(), s_t2.v(), s_t3.v(), s_t4.v());
  // The drive value wipes the layer in: only its first part of the grid.
  layer_draw(shader, grid_mesh, layer_wipe_count(grid_mesh.total_count, value));
}
