// reelgen: the models and pictures of the figure scene and the flock.
#pragma once

#include "gen_common.h"

#include <string>

namespace gen {

// OBJ text of "layerit/boids/mannequin.obj" (seven groups) and of
// "layerit/boids/tikari.obj" (one group); ok turns false when a check of
// the built mesh fails.
std::string make_mannequin_obj(bool& ok);
std::string make_dagger_obj(bool& ok);

// The pictures: the figure scene's texture atlas and its normal map, the
// floor tiles, and the dagger's texture.
image_s make_figure_diffuse();
image_s make_figure_normals();
image_s make_floor_tiles();
image_s make_dagger_texture();

} // namespace gen
