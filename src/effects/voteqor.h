/*
 * Declares the voteqor effect; the line-up drives it from the "titanics" channels.
 */
#pragma once

#include "effect.h"

class eff_voteqor_c : public eff_base_c {
public:
  eff_voteqor_c() : eff_base_c("voteqor") {}
};
