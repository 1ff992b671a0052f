/*
 * Fills the screen at depth 0.999 with rotating bands worked out from a texture. Each texel's red
 * and green give a direction, and its angle plus time plus blue drives a sine whose strength blue
 * scales. The texture is drawn through the layer helpers on a 16 by 16 grid.
 */
#include "effects/sellpointscreen.h"

#include "effects.h"
#include "layer.h"

#include <cstdio>

static polymesh_c grid_mesh;

static eff_sellpointscreen_c sellpointscreen_object;
eff_base_c* eff_sellpointscreen = &sellpointscreen_object;

// Swapping uv to yx shows the texture transposed.
static const char* const vertex_source = R"(
attribute vec2 pos;
attribute vec2 uv;
varying vec2 v_uv_1;

void main() {
  gl_Position = vec4(pos, 0.999, 1.0);
  v_uv_1 = uv.yx;
}
)";

// Red and green hold a direction, blue how strongly the bands show.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform float time;
varying vec2 v_uv_1;

void main() {
  vec4 col1 = texture2D(tex, v_uv_1);
  vec2 dir = (col1.rg - 0.5) * 2.0;
  float ang = atan(dir.y, -dir.x) + time + col1.b;
  gl_FragColor = vec4(1.0) - vec4((0.5 + 0.5 * sin(ang)) * col1.b);
}
)";

void eff_sellpointscreen_c::initgl() {
  shader.init(vertex_source, fragment_source);
  tex_field.load("layerit/sellpointscreen.jpg", 0x1987);
  // The grid spans clip -1..1 with texture coordinates 0..1, in 16 by 16 cells.
  build_mesh_grid(grid_mesh, glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f),
                  glm::ivec2(16, 16));
  printf("sellpointscreen init?\n");
}

// With blue at 0 a pixel stays white, and with blue at 1 and the sine at its peak it goes black.
void eff_sellpointscreen_c::draw() {
  if (layer_hidden(value))
    return;
  shader.use();
  shader.texture("tex", 0, tex_field);
  glUniform1f(shader.uniform("time"), local_time);
  layer_draw(shader, grid_mesh);
}
