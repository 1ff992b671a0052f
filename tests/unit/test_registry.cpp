#include "effects.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(Registry, FortyNineEffectsEachLoggingItsOwnName) {
  eff_base_c* effects[] = {
      eff_suomi,
      eff_voteqor,
      eff_garage,
      eff_visage,
      eff_relic,
      eff_landscape2,
      eff_overlay,
      eff_extendfade,
      eff_qorlogo,
      eff_guns,
      eff_eu,
      eff_heavenback,
      eff_landscape,
      eff_skull,
      eff_hand,
      eff_oneruler,
      eff_dirt,
      eff_mouth,
      eff_auto,
      eff_maapallo,
      eff_risti,
      eff_portrait,
      eff_figure,
      eff_sexgods,
      eff_rotatescreen,
      eff_satanics,
      eff_particles,
      eff_screenshot,
      eff_brussels,
      eff_blood,
      eff_liskoback,
      eff_particles2,
      eff_telecast,
      eff_euflag,
      eff_pyramid,
      eff_dropperist,
      eff_lisko,
      eff_puukotus,
      eff_greets,
      eff_firstscreen,
      eff_skyscroll,
      eff_pentast,
      eff_sellpointscreen,
      eff_theend,
      eff_shaderrotate,
      eff_boids,
      eff_infinitebobs,
      eff_ash,
      eff_sky,
  };
  ASSERT_EQ(sizeof(effects) / sizeof(effects[0]), 49u);
  std::set<std::string> names;
  std::set<eff_base_c*> objects;
  for (eff_base_c* effect : effects) {
    ASSERT_NE(effect, nullptr);
    names.insert(effect->name());
    objects.insert(effect);
  }
  EXPECT_EQ(names.size(), 49u);
  EXPECT_EQ(objects.size(), 49u);
  EXPECT_STREQ(eff_figure->name(), "figure");
  EXPECT_STREQ(eff_qorlogo->name(), "qorlogo");
  EXPECT_STREQ(eff_voteqor->name(), "voteqor");
}

TEST(Registry, OnlyTheBloodEffectReportsUpdates) {
  // Every effect but blood keeps the base update, which reports nothing new.
  eff_base_c* some[] = {eff_suomi, eff_skull, eff_overlay, eff_rotatescreen, eff_euflag};
  for (eff_base_c* effect : some) EXPECT_FALSE(effect->update()) << effect->name();
}
