// reelgen: data of the layer family: stencil masks, waving flag, X-ray, skies, mouth, face.
#include "gen_common.h"

namespace gen {

bool make_layer_family_data(output_c& out)
{
    (void)out;
    return true;
}

} // namespace gen
