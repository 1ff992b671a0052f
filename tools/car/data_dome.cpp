// reelgen: data of the pyramid, the sky dome and the point cloud (the point
// cloud makes its points itself and reads no file).
#include "gen_common.h"

namespace gen {

bool make_pyramid_data(output_c& out);  // dome_pyramid.cpp
bool make_sky_dome_data(output_c& out); // dome_sky.cpp

bool make_dome_data(output_c& out) {
  bool ok = make_pyramid_data(out);
  ok = make_sky_dome_data(out) && ok;
  return ok;
}

} // namespace gen
