#include "effects/layers/voteqor.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"

static vertex_grid_s grid;

EFFECT_OBJECT(eff_voteqor_c, eff_voteqor);

void eff_voteqor_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(layer_vertex_source(0.99f, LAYER_POS_TURNED), plain_texture_fragment);
  tex_bg.load("layerit/kallo_bg.jpg", 0);
  tex_still.load("layerit/kallo_still.jpg", 0);
  grid.build(glm::ivec2(1, 1));
}

void eff_voteqor_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, value > 1.5f ? tex_bg : tex_still);
  layer_draw(shader, grid);
}
