#include "common/script_fixture.h"
#include "effects/effects.h"
#include "runtime/config.h"
#include "script/sync.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct entry_s {
  const char* global; // the registry pointer's name in effects.h or stages.h
  eff_base_c* effect;
};

#define E(x)                                                                                       \
  { "eff_" #x, eff_##x }
const entry_s registry[] = {
    E(suomi),
    E(voteqor),
    E(garage),
    E(visage),
    E(relic),
    E(landscape2),
    E(overlay),
    E(extendfade),
    E(qorlogo),
    E(guns),
    E(eu),
    E(heavenback),
    E(landscape),
    E(skull),
    E(hand),
    E(oneruler),
    E(dirt),
    E(mouth),
    E(auto),
    E(maapallo),
    E(risti),
    E(portrait),
    E(figure),
    E(sexgods),
    E(rotatescreen),
    E(satanics),
    E(particles),
    E(screenshot),
    E(brussels),
    E(blood),
    E(liskoback),
    E(particles2),
    E(telecast),
    E(euflag),
    E(pyramid),
    E(dropperist),
    E(lisko),
    E(puukotus),
    E(greets),
    E(firstscreen),
    E(skyscroll),
    E(pentast),
    E(sellpointscreen),
    E(theend),
    E(shaderrotate),
    E(boids),
    E(infinitebobs),
    E(ash),
    E(sky),
};
#undef E

// The registry pointers declared in the program's effects header and in the
// runtime's header of its stage effects.
std::set<std::string> declared_globals() {
  std::set<std::string> names;
  for (const char* header : {"/src/effects/effects.h", "/src/runtime/stages.h"}) {
    const std::string path = std::string(REELCORE_SOURCE_DIR) + header;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    const std::regex declaration(R"(^\s*extern\s+eff_base_c\s*\*\s*(eff_\w+)\s*;)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, m, declaration)) names.insert(m[1]);
  }
  return names;
}

TEST(Registry, EveryDeclaredEffectExistsOnceAndLogsItsOwnName) {
  std::set<std::string> table;
  std::set<std::string> names;
  std::set<eff_base_c*> objects;
  for (const entry_s& e : registry) {
    SCOPED_TRACE(e.global);
    ASSERT_NE(e.effect, nullptr);
    table.insert(e.global);
    objects.insert(e.effect);
    names.insert(e.effect->name());
    // The log line "initgl of <name>" names the effect as its pointer does.
    EXPECT_EQ(std::string("eff_") + e.effect->name(), e.global);
  }
  // The table covers exactly what the header declares: 49 effects, each its
  // own object with its own name.
  EXPECT_EQ(table, declared_globals());
  EXPECT_EQ(table.size(), 49u);
  EXPECT_EQ(objects.size(), table.size());
  EXPECT_EQ(names.size(), table.size());
}

TEST(Registry, OnlyTheBloodEffectReportsUpdates) {
  // A spray drawn across the picture for a while: blood reports an update on
  // the ticks its drops land (at most one a tick); no other effect ever does.
  testfiles::load_rows("0 blood.x linear 100 -0.6 0.6\n0 blood.y linear 100 0.4 -0.4\n");

  const int saved = config::real_framecounter;
  int updates = 0;
  for (int tick = 1; tick <= 200; tick++) {
    config::real_framecounter = 5000 + tick;
    sync_poll(0.04f * tick);
    if (eff_blood->update()) {
      updates++;
      EXPECT_FALSE(eff_blood->update()) << "two updates in tick " << tick;
    }
    for (const entry_s& e : registry) {
      if (e.effect != eff_blood) {
        EXPECT_FALSE(e.effect->update()) << e.global;
      }
    }
  }
  EXPECT_GT(updates, 10) << "the spray's drops never landed";
  config::real_framecounter = saved;
}

} // namespace
