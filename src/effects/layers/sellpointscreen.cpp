#include "effects/layers/sellpointscreen.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"

#include <cstdio>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_sellpointscreen_c, eff_sellpointscreen);

// Red and green hold a direction, blue how strongly the bands show.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform float time;
varying vec2 v_uv;

void main() {
  vec4 col1 = texture2D(tex, v_uv);
  vec2 dir = (col1.rg - 0.5) * 2.0;
  float ang = atan(dir.y, -dir.x) + time + col1.b;
  gl_FragColor = vec4(1.0) - vec4((0.5 + 0.5 * sin(ang)) * col1.b);
}
)";

void eff_sellpointscreen_c::initgl() {
  // A later load reuses what the first one built.
  if (!built) {
    shader.init(layer_vertex_source(0.999f), fragment_source);
    // RGBA with its rows kept, linear and repeated; the other bits act nowhere.
    tex_field.load("layerit/sellpointscreen.jpg", TEX_RGB | TEX_RGBA | TEX_HANDMADE | TEX_REPEAT |
                                                      TEX_KEEP_ROWS | TEX_SPARE_800 |
                                                      TEX_SPARE_1000);
    build_frame_mesh(grid_mesh, glm::ivec2(16, 16));
  }
  printf("sellpointscreen init?\n");
}

void eff_sellpointscreen_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_field);
  glUniform1f(shader.uniform("time"), local_time);
  layer_draw(shader, grid_mesh);
}
