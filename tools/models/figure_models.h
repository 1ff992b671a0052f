// reelgen: the models and pictures of the figure scene and the flock.
#pragma once

#include "gen_common.h"

namespace gen {

// Write "layerit/boids/mannequin.obj" (seven shapes) and
// "layerit/boids/tikari.obj" (one shape); false also when a check of the
// built mesh fails.
bool write_mannequin_obj(output_c& out);
bool write_dagger_obj(output_c& out);

// The pictures: the figure scene's texture atlas and its normal map, the
// floor tiles, and the dagger's texture.
image_s make_figure_diffuse();
image_s make_figure_normals();
image_s make_floor_tiles();
image_s make_dagger_texture();

} // namespace gen
