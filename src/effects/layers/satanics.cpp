#include "effects/layers/satanics.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "script/sync.h"

#include <cstdio>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_satanics_c, eff_satanics);

// The bar shows the image's red up to `load` and fades out over the next tenth.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform float load;
uniform float rand;
varying vec2 v_uv;

void main() {
  float col1 = clamp(texture2D(tex, v_uv).r * rand, 0.0, 1.0);
  col1 -= clamp((v_uv.x - load) * 10.0, 0.0, 1.0);
  gl_FragColor = vec4(col1, col1, col1, col1);
}
)";

void eff_satanics_c::initgl() {
  // A later load reuses what the first one built.
  if (!built) {
    shader.init(layer_vertex_source(0.0f), fragment_source);
    // RGBA with its rows kept, linear and clamped; the other bits act nowhere.
    tex_bar.load("layerit/satanics.png", TEX_RGB | TEX_RGBA | TEX_HANDMADE | TEX_KEEP_ROWS |
                                             TEX_SPARE_200 | TEX_SPARE_400 | TEX_SPARE_800 |
                                             TEX_SPARE_1000 | TEX_SPARE_2000);
    build_mesh_grid(grid_mesh, glm::vec2(0.8f, -1.0f), glm::vec2(0.9f, 1.0f), glm::vec2(0.0f),
                    glm::vec2(1.0f), glm::ivec2(16, 16));
  }
  printf("satanics init?\n");
}

void eff_satanics_c::draw() {
  static sync_c s_load("satanics.load");

  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_bar);
  glUniform1f(shader.uniform("rand"), 1.0f);
  glUniform1f(shader.uniform("load"), s_load.v());
  layer_draw(shader, grid_mesh);
}
