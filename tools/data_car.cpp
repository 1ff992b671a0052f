// reelgen: data of the car scene: car, path, terrain, garage.
#include "gen_common.h"

namespace gen {

bool make_car_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
