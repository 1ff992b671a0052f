// reelgen: data of the model scenes: skull, hand, globe, cross.
#include "models_common.h"

namespace gen {

bool make_model_scene_data(output_c& out) {
  bool ok = make_skull_data(out);  // models_skull.cpp (and the explosion table)
  ok = make_hand_data(out) && ok;  // models_hand.cpp
  ok = make_globe_data(out) && ok; // models_globe.cpp
  ok = make_cross_data(out) && ok; // models_cross.cpp
  return ok;
}

} // namespace gen
