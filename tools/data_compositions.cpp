// reelgen: data of the sprite compositions: greetings, credits, titles, pairs, end wall, frame atlas.
#include "gen_common.h"

namespace gen {

bool make_composition_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
