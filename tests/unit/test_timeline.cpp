/*
 * Drives the timeline's row pass one frame at a time and checks the rules the tests expect of it.
 * Each frame polls the sync tracks at a time, runs every row in order against one shared
 * frame_slots_s, then calls finish_kill. The slots take one load and one kill a frame, earlier
 * rows first, so a later row's load waits and its kill in the same frame is dropped. An effect is
 * first drawn in the frame after its load.
 */
#include "common/script_fixture.h"
#include "runtime/effect.h"
#include "runtime/timeline.h"
#include "script/sync.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Counts each call the timeline makes and remembers the value seen at the last draw.
class counting_effect_c : public eff_base_c {
public:
  int loads = 0, draws = 0, kills = 0;
  float last_value = 0;
  counting_effect_c() : eff_base_c("counting") {}
  void initgl() override { loads++; }
  void draw() override {
    draws++;
    // value is set from the row's value track before draw, so it holds that track's keyframe, such
    // as 0.25.
    last_value = value;
  }
  void kill() override { kills++; }
};

// Runs one frame's row pass over the rows and returns what it used up.
frame_slots_s run_frame(timeline_row_s* rows, int count, float t) {
  // Tracks are polled first so every row reads its keyframes at time t.
  sync_poll(t);
  frame_slots_s slots;
  testing::internal::CaptureStdout();
  for (int i = 0; i < count; i++) run_row(rows[i], slots);
  // Kills are finished only after every row has run, using the one kill slot the rows filled.
  finish_kill(slots);
  testing::internal::GetCapturedStdout();
  return slots;
}

} // namespace

TEST(Timeline, OneLoadAndOneKillPerFrameEarlierRowsWin) {
  testfiles::load_rows("1 early.load set 1\n"
                       "1 late.load set 1\n"
                       "0 early set 0.25\n"
                       "0 late set 0.75\n"
                       "3 early.kill set 1\n"
                       "3 late.kill set 1\n");
  counting_effect_c early_effect, late_effect;
  eff_base_c* early = &early_effect;
  eff_base_c* late = &late_effect;
  timeline_row_s rows[] = {
      {early, sync_c("early.load"), sync_c("early.kill"), sync_c("early"), ROW_IDLE},
      {late, sync_c("late.load"), sync_c("late.kill"), sync_c("late"), ROW_IDLE},
  };

  // A frame at time 0 settles the rows before any keyframe passes.
  run_frame(rows, 2, 0.0f);
  frame_slots_s slots = run_frame(rows, 2, 1.0f);
  EXPECT_EQ(slots.loaded, early); // early loads, late waits
  EXPECT_EQ(early_effect.loads, 1);
  EXPECT_EQ(early_effect.draws, 0); // not rendered in its load frame
  EXPECT_EQ(rows[1].state, ROW_LOAD_REQUESTED);

  slots = run_frame(rows, 2, 1.5f);
  EXPECT_EQ(slots.loaded, late);
  EXPECT_EQ(late_effect.loads, 1);
  EXPECT_EQ(early_effect.draws, 1);
  EXPECT_FLOAT_EQ(early_effect.last_value, 0.25f);

  slots = run_frame(rows, 2, 3.0f); // both kill keyframes pass together
  EXPECT_EQ(slots.killed, early);
  EXPECT_EQ(early_effect.kills, 1);
  EXPECT_EQ(late_effect.kills, 0); // the second kill of the frame is lost
  EXPECT_EQ(rows[0].state, ROW_IDLE);
  EXPECT_EQ(rows[1].state, ROW_LOADED);

  int late_draws = late_effect.draws;
  run_frame(rows, 2, 4.0f);
  EXPECT_EQ(late_effect.draws, late_draws + 1); // still loaded and rendered
  EXPECT_EQ(early_effect.loads, 1);
}

TEST(Timeline, ALoadKeyframeForALoadedEffectDoesNotBuildItAgain) {
  testfiles::load_rows("1 fx.load set 1\n"
                       "2 fx.load set 1\n");
  counting_effect_c effect;
  eff_base_c* fx = &effect;
  // The row holds the effect, its load, kill and value tracks, and its starting state.
  timeline_row_s row{fx, sync_c("fx.load"), sync_c("fx.kill"), sync_c("fx"), ROW_IDLE};
  run_frame(&row, 1, 0.0f);
  run_frame(&row, 1, 1.0f);
  run_frame(&row, 1, 2.0f);
  // The second load keyframe finds the effect loaded, so initgl is not called again, and the frame
  // at time 2 draws it once.
  EXPECT_EQ(effect.loads, 1);
  EXPECT_EQ(effect.draws, 1);
}

// Load and kill pass in the same frame: the effect is built and killed at once, the load slot ends
// empty and the row is idle again.
TEST(Timeline, AnEffectLoadedAndKilledInOneFrameIsNotPrewarmed) {
  testfiles::load_rows("1 fx.load set 1\n"
                       "1 fx.kill set 1\n");
  counting_effect_c effect;
  eff_base_c* fx = &effect;
  timeline_row_s row{fx, sync_c("fx.load"), sync_c("fx.kill"), sync_c("fx"), ROW_IDLE};
  run_frame(&row, 1, 0.0f);
  frame_slots_s slots = run_frame(&row, 1, 1.0f);
  EXPECT_EQ(effect.loads, 1);
  EXPECT_EQ(effect.kills, 1);
  EXPECT_EQ(slots.loaded, nullptr);
  EXPECT_EQ(row.state, ROW_IDLE);
}

TEST(Timeline, AKillBeforeTheLoadHappenedIsIgnored) {
  // Row two waits for a free load slot while its kill keyframe passes.
  testfiles::load_rows("1 a.load set 1\n"
                       "1 b.load set 1\n"
                       "1 b.kill set 1\n");
  counting_effect_c a_effect, b_effect;
  eff_base_c* a = &a_effect;
  eff_base_c* b = &b_effect;
  timeline_row_s rows[] = {
      {a, sync_c("a.load"), sync_c("a.kill"), sync_c("a"), ROW_IDLE},
      {b, sync_c("b.load"), sync_c("b.kill"), sync_c("b"), ROW_IDLE},
  };
  run_frame(rows, 2, 0.0f);
  run_frame(rows, 2, 1.0f);
  EXPECT_EQ(rows[1].state, ROW_LOAD_REQUESTED);
  // At 1.1 row two gets the free load slot; its kill keyframe passed while it waited, so it stays
  // loaded.
  run_frame(rows, 2, 1.1f);
  EXPECT_EQ(rows[1].state, ROW_LOADED);
  EXPECT_EQ(b_effect.kills, 0);
}
