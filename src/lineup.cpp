// The show's line-up: what the launch builds first, the four effects drawn in
// every frame, the timeline's managed rows in the order the loop runs them,
// the blood pass's effect and the effect the prewarm's log line names. The
// runtime names none of the show's effects but its own three stages: the
// program names them here and hands the table over at start-up.
#include "lineup.h"

#include "effects/effects.h"
#include "runtime/timeline.h"

namespace {

// Built by the launch in this order, the window served after each.
eff_base_c** first_loads[] = {&eff_extendfade, &eff_firstscreen, &eff_qorlogo,
                              &eff_overlay,    &eff_satanics,    &eff_blood};

// Drawn in every frame, in this order, before the rows.
always_present_s always_present[] = {
    {eff_extendfade, sync_c("extfade")},
    {eff_firstscreen, sync_c("penta")},
    {eff_qorlogo, sync_c("qorlogo")},
    {eff_satanics, sync_c("satanics")},
};

#define ROW(eff, base)                                                                             \
  { eff, sync_c(base ".load"), sync_c(base ".kill"), sync_c(base), ROW_IDLE }

// The managed effects, in the order the loop runs them; a row's channels are
// its base name, the base name with ".load" and with ".kill".
timeline_row_s rows[] = {
    ROW(eff_ash, "ash"),
    ROW(eff_pentast, "pentast"),
    ROW(eff_skull, "skull"),
    ROW(eff_greets, "greets"),
    ROW(eff_liskoback, "liskoback"),
    ROW(eff_heavenback, "heavenback"),
    ROW(eff_suomi, "suomi"),
    ROW(eff_visage, "visage"),
    ROW(eff_pyramid, "pyramid"),
    ROW(eff_mouth, "mouth"),
    ROW(eff_hand, "hand"),
    ROW(eff_shaderrotate, "shaderrotate"),
    ROW(eff_voteqor, "titanics"),
    ROW(eff_sellpointscreen, "white"),
    ROW(eff_maapallo, "maapallo"),
    ROW(eff_puukotus, "puukotus"),
    ROW(eff_sexgods, "sexgods"),
    ROW(eff_risti, "risti"),
    ROW(eff_relic, "relic"),
    ROW(eff_figure, "figure"),
    ROW(eff_eu, "eu"),
    ROW(eff_sky, "sky"),
    ROW(eff_particles, "particles"),
    ROW(eff_particles2, "particles2"),
    ROW(eff_skyscroll, "skyscroll"),
    ROW(eff_portrait, "portrait"),
    ROW(eff_lisko, "lisko"),
    ROW(eff_oneruler, "oneruler"),
    ROW(eff_boids, "boids"),
    ROW(eff_guns, "guns"),
    ROW(eff_auto, "auto"),
    ROW(eff_theend, "theend"),
    ROW(eff_garage, "garage"),
    ROW(eff_landscape, "landscape"),
    ROW(eff_landscape2, "landscape2"),
    ROW(eff_dirt, "dirt"),
    ROW(eff_brussels, "brussels"),
    ROW(eff_euflag, "euflag"),
};

#undef ROW

template <typename T, int N> constexpr int count_of(T (&)[N]) { return N; }
static_assert(count_of(rows) == 38, "the timeline has 38 managed rows");

} // namespace

const lineup_s& show_lineup() {
  static const lineup_s lineup = [] {
    lineup_s l{};
    l.first_loads = first_loads;
    l.first_load_count = count_of(first_loads);
    l.always_present = always_present;
    l.always_present_count = count_of(always_present);
    l.rows = rows;
    l.row_count = count_of(rows);
    l.blood = &eff_blood;
    l.suomi = &eff_suomi;
    return l;
  }();
  return lineup;
}
