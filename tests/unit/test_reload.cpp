// Loading an effect again, after its kill or a restart of the show, runs its
// initgl again (its state starts afresh) and tells it that the GL objects of
// the earlier load are still there, so it makes no second set.
#include "common/script_fixture.h"
#include "runtime/effect.h"
#include "runtime/timeline.h"
#include "script/sync.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class building_effect_c : public eff_base_c {
public:
  int loads = 0, builds = 0, kills = 0;
  building_effect_c() : eff_base_c("building") {}
  void initgl() override {
    loads++;
    if (!built) builds++;
  }
  void kill() override { kills++; }
};

// An effect whose kill releases what it built.
class releasing_effect_c : public building_effect_c {
public:
  void kill() override {
    kills++;
    built = false;
  }
};

// Plays the rows over the times and returns the log.
std::string play(timeline_row_s& row, std::initializer_list<float> times) {
  testing::internal::CaptureStdout();
  for (float t : times) {
    sync_poll(t);
    frame_slots_s slots;
    run_row(row, slots);
    finish_kill(slots);
  }
  return testing::internal::GetCapturedStdout();
}

const char* const script = "1 building.load set 1\n"
                           "0 building set 1\n"
                           "3 building.kill set 1\n";

TEST(Reload, EveryLoadRunsInitglButAKeptEffectIsBuiltOnce) {
  testfiles::load_rows(script);
  building_effect_c effect;
  eff_base_c* e = &effect;
  timeline_row_s row{e, sync_c("building.load"), sync_c("building.kill"), sync_c("building"),
                     ROW_IDLE};
  std::string log = play(row, {0, 1, 2, 3, 4});
  EXPECT_EQ(log, "initgl of building\n");
  EXPECT_EQ(effect.loads, 1);
  EXPECT_EQ(effect.builds, 1);
  EXPECT_EQ(effect.kills, 1);
  EXPECT_TRUE(effect.built);

  // Restarts: the script again from 0, the load keyframe fires each time,
  // and each load runs initgl with the objects of the first still there.
  for (int restart = 0; restart < 3; restart++) {
    testfiles::load_rows(script);
    log = play(row, {0, 1, 2, 3});
    EXPECT_EQ(log, "initgl of building\n");
  }
  EXPECT_EQ(effect.loads, 4);
  EXPECT_EQ(effect.builds, 1);
  EXPECT_EQ(effect.kills, 4);
  EXPECT_EQ(row.state, ROW_IDLE);
}

TEST(Reload, AnEffectThatReleasesOnKillIsBuiltAgain) {
  testfiles::load_rows(script);
  releasing_effect_c effect;
  eff_base_c* e = &effect;
  timeline_row_s row{e, sync_c("building.load"), sync_c("building.kill"), sync_c("building"),
                     ROW_IDLE};
  play(row, {0, 1, 2, 3, 4});
  EXPECT_FALSE(effect.built);
  testfiles::load_rows(script);
  play(row, {0, 1, 2});
  EXPECT_EQ(effect.loads, 2);
  EXPECT_EQ(effect.builds, 2);
  EXPECT_TRUE(effect.built);
  EXPECT_EQ(row.state, ROW_LOADED);
}

} // namespace
