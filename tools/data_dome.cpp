// reelgen: data of the pyramid, the sky dome and the point cloud.
#include "gen_common.h"

namespace gen {

bool make_dome_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
