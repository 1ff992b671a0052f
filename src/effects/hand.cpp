/*
 * Creates the single "hand" object and publishes it through eff_hand.
 */
#include "effects/hand.h"
#include "effects.h"

static eff_hand_c hand_object;
eff_base_c* eff_hand = &hand_object;
