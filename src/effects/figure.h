/*
 * Declares the "figure" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_figure_c : public eff_base_c {
public:
  eff_figure_c() : eff_base_c("figure") {}
};
