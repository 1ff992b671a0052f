/*
 * The sellpointscreen effect: a base effect named "sellpointscreen".
 */
#pragma once

#include "effect.h"

class eff_sellpointscreen_c : public eff_base_c {
public:
  eff_sellpointscreen_c() : eff_base_c("sellpointscreen") {}
};
