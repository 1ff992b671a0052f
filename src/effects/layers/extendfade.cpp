/*
 * Dissolves the launch screenshot into scrolling noise on a vertex grid, with the drive value as
 * the clock of the transition. The vertex shader sums four sine waves into a distortion, ripples
 * the screenshot coordinates by it and derives a shade between 0 and 1. The fragment shader adds a
 * warm tint, subtracts a blue-weighted amount scaled by the shade and mixes toward the noise by
 * the same shade.
 */
#include "effects/layers/extendfade.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"

static vertex_grid_s grid;

EFFECT_OBJECT(eff_extendfade_c, eff_extendfade);

// The shade is 1 - clamp(length(distort) + 4.5 - fade). Where the distortion length is 0.5 it
// stays 0 up to fade 4 and reaches 1 at fade 5. Places with a larger distortion therefore dissolve
// later.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float time;
uniform float fade;
varying vec2 v_uv_1;
varying vec2 v_uv_2;
varying float v_shade;

void main() {
  gl_Position = vec4(pos, 0.99, 1.0);
  vec2 uv = pos * 0.5 + 0.5;
  float time2 = fade - 4.0;
  vec2 distort = sin(vec2(1.9, 2.2) + uv * vec2(3.7982, 4.555) + time2 * vec2(-1.932, 1.164))
               + sin(vec2(1.8, 2.3) + uv * vec2(-9.127, 7.157) + time2 * vec2(1.503, -1.199))
               + sin(vec2(1.7, 2.4) + uv * vec2(-15.415, -13.666) + time2 * vec2(-1.001, 1.953))
               + sin(vec2(1.6, 2.5) + uv * vec2(21.561, 19.664) + time2 * vec2(1.741, -1.212));
  float shade = 1.0 - clamp(length(distort) + 4.5 - 1.0 * fade, 0.0, 1.0);
  v_shade = shade;
  v_uv_1 = uv + distort * 0.1 * shade;
  v_uv_2 = uv * vec2(0.2, 1.0) + vec2(0.01 * time, 0.0);
}
)";

// The warm tint grows from fade 1 on; below 1 its base would be negative,
// which pow leaves undefined, so it is held at 0 there.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float fade;
varying vec2 v_uv_1;
varying vec2 v_uv_2;
varying float v_shade;

void main() {
  vec4 col = texture2D(tex, v_uv_1)
           + vec4(1.0, 0.8, 0.7, 0.0) * pow(max((fade - 1.0) / 8.0, 0.0), 2.2);
  col -= vec4(0.2, 0.5, 1.0, 0.0) * v_shade;
  gl_FragColor = mix(col, texture2D(tex2, v_uv_2), v_shade);
}
)";

void eff_extendfade_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  // The screenshot comes from the configuration's surface with flags 0, unlike the repeating
  // noise.
  tex_desktop.fromsurface(config::desktop_img, 0);
  tex_noise.load("layerit/noiseblur.jpg", TEX_REPEAT);
  // layer_grid_size(80) gives 80 by 44 cells, so the ripple is sampled per vertex at close to
  // square spacing.
  grid.build(layer_grid_size(80));
}

void eff_extendfade_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_desktop);
  shader.texture("tex2", 1, tex_noise);
  // The global time only scrolls the noise coordinates; every other part of the transition follows
  // the fade.
  glUniform1f(shader.uniform("time"), g_timeval);
  glUniform1f(shader.uniform("fade"), value);
  layer_draw(shader, grid);
}
