/*
 * Draws one of two loaded pictures as a layer over a one-cell grid, choosing the picture by the
 * drive value each frame.
 */
#include "effects/voteqor.h"

#include "effects.h"
#include "layer.h"

static vertex_grid_s grid;

static eff_voteqor_c voteqor_object;
eff_base_c* eff_voteqor = &voteqor_object;

static const char* const vertex_source = R"(
attribute vec2 pos;
varying vec2 v_uv;

void main() {
  gl_Position = vec4(pos, 0.99, 1.0);
  v_uv = pos.yx * vec2(0.5, -0.5) + 0.5;
}
)";

void eff_voteqor_c::initgl() {
  shader.init(vertex_source, plain_texture_fragment);
  tex_bg.load("layerit/kallo_bg.jpg", 0);
  tex_still.load("layerit/kallo_still.jpg", 0);
  grid.build(glm::ivec2(1, 1));
}

void eff_voteqor_c::draw() {
  if (layer_hidden(value))
    return;
  shader.use();
  // Above 1.5 the background picture shows, otherwise the still; e.g. a value of 1.0 shows the
  // still.
  shader.texture("tex", 0, value > 1.5f ? tex_bg : tex_still);
  layer_draw(shader, grid);
}
