// reelgen: data of the figure scene and the flock.
#include "gen_common.h"

namespace gen {

bool make_figure_flock_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
