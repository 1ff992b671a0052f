// The effect registry: one global pointer per effect object of the show. The
// three stage effects belong to the runtime, which declares theirs in
// runtime/stages.h; this header declares the others and includes those.
#pragma once

#include "runtime/effect.h"
#include "runtime/stages.h"

extern eff_base_c* eff_suomi;
extern eff_base_c* eff_voteqor;
extern eff_base_c* eff_garage;
extern eff_base_c* eff_visage;
extern eff_base_c* eff_relic;
extern eff_base_c* eff_landscape2;
extern eff_base_c* eff_extendfade;
extern eff_base_c* eff_qorlogo;
extern eff_base_c* eff_guns;
extern eff_base_c* eff_eu;
extern eff_base_c* eff_heavenback;
extern eff_base_c* eff_landscape;
extern eff_base_c* eff_skull;
extern eff_base_c* eff_hand;
extern eff_base_c* eff_oneruler;
extern eff_base_c* eff_dirt;
extern eff_base_c* eff_mouth;
extern eff_base_c* eff_auto;
extern eff_base_c* eff_maapallo;
extern eff_base_c* eff_risti;
extern eff_base_c* eff_portrait;
extern eff_base_c* eff_figure;
extern eff_base_c* eff_sexgods;
extern eff_base_c* eff_satanics;
extern eff_base_c* eff_particles;
extern eff_base_c* eff_brussels;
extern eff_base_c* eff_blood;
extern eff_base_c* eff_liskoback;
extern eff_base_c* eff_particles2;
extern eff_base_c* eff_telecast;
extern eff_base_c* eff_euflag;
extern eff_base_c* eff_pyramid;
extern eff_base_c* eff_dropperist;
extern eff_base_c* eff_lisko;
extern eff_base_c* eff_puukotus;
extern eff_base_c* eff_greets;
extern eff_base_c* eff_firstscreen;
extern eff_base_c* eff_skyscroll;
extern eff_base_c* eff_pentast;
extern eff_base_c* eff_sellpointscreen;
extern eff_base_c* eff_theend;
extern eff_base_c* eff_shaderrotate;
extern eff_base_c* eff_boids;
extern eff_base_c* eff_infinitebobs;
extern eff_base_c* eff_ash;
extern eff_base_c* eff_sky;
