// reelgen: data of the model scenes: skull, hand, globe, cross.
#include "gen_common.h"

namespace gen {

bool make_model_scene_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
