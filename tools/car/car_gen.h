// reelgen: the car scene's generator pieces, shared by data_car.cpp and car_*.cpp.
#pragma once

#include "gen_common.h"

namespace gen {

// The car model "layerit/auto/demoniauto.obj" and its diffuse, normal and
// specular atlases.
bool make_car_model(output_c& out);
// The light pool, the garage concrete, the road ground, the terrain grid and
// the sky tile the car reflects.
bool make_car_images(output_c& out);

} // namespace gen
