/*
 * Creates the single "figure" object and publishes it through eff_figure.
 */
#include "effects/figure.h"
#include "effects.h"

static eff_figure_c figure_object;
eff_base_c* eff_figure = &figure_object;
