#include "effects/layers/brussels.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_brussels_c, eff_brussels);

void eff_brussels_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(layer_vertex_source(-0.999f), plain_texture_fragment);
  tex_paper.load("layerit/brusselpaper.jpg", TEX_REPEAT);
  // Texture coordinates run against x, so uv.yx samples the paper upright.
  build_mesh_grid(grid_mesh, glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(1.0f, 0.0f),
                  glm::vec2(0.0f, 1.0f), layer_grid_size(20));
}

void eff_brussels_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_paper);
  layer_stencil_begin();
  layer_draw(shader, grid_mesh);
  layer_stencil_end();
}
