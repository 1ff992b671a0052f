/*
 * Lays a repeating paper texture over the whole screen as a layer, through a grid mesh sized by
 * layer_grid_size(20). It is drawn between the layer stencil calls and skipped when the layer's
 * value hides it.
 */
#include "effects/brussels.h"

#include "effects.h"
#include "layer.h"

static polymesh_c grid_mesh;

static eff_brussels_c brussels_object;
eff_base_c* eff_brussels = &brussels_object;

// Grid corners go straight to clip space at depth -0.999, just inside the near plane.
static const char* const vertex_source = R"(
attribute vec2 pos;
attribute vec2 uv;
varying vec2 v_uv;

void main() {
  gl_Position = vec4(pos, -0.999, 1.0);
  v_uv = uv.yx;
}
)";

void eff_brussels_c::initgl() {
  shader.init(vertex_source, plain_texture_fragment);
  tex_paper.load("layerit/brusselpaper.jpg", TEX_REPEAT);
  // Texture coordinates run against x, so uv.yx samples the paper upright.
  build_mesh_grid(grid_mesh, glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(1.0f, 0.0f),
                  glm::vec2(0.0f, 1.0f), layer_grid_size(20));
}

void eff_brussels_c::draw() {
  if (layer_hidden(value))
    return;
  shader.use();
  shader.texture("tex", 0, tex_paper);
  layer_stencil_begin();
  layer_draw(shader, grid_mesh);
  layer_stencil_end();
}
