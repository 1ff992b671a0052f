/*
 * Tests the runtime's timing, audio and effect helpers: timeval subtraction with a microsecond
 * borrow and conversion to float seconds, a stopwatch with a start offset, fixed-step tick
 * counting against a clock callback, an FPS counter whose sampling interval adapts, the music
 * sample-size table and position counter, and eff_base_c's render gate. Several tests capture
 * stdout because the code under test prints exact strings.
 */
#include "runtime/clock.h"
#include "runtime/config.h"
#include "runtime/effect.h"
#include "runtime/music.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(Clock, SubBorrowsMicroseconds) {
  struct {
    timeval a, b, expected;
  } cases[] = {
      {{5, 200000}, {3, 100000}, {2, 100000}},
      {{5, 100000}, {3, 900000}, {1, 200000}},
      {{5, 0}, {4, 999999}, {0, 1}},
      {{3, 0}, {3, 0}, {0, 0}},
  };
  // The second case borrows a second: 100000 - 900000 microseconds leaves 1 s 200000 µs, and the
  // third borrows down to 0 s 1 µs.
  for (auto& c : cases) {
    timeval out;
    qortime_c::sub(c.a, c.b, out);
    EXPECT_EQ(out.tv_sec, c.expected.tv_sec);
    EXPECT_EQ(out.tv_usec, c.expected.tv_usec);
  }
}

TEST(Clock, TofGivesSecondsAsFloat) {
  timeval t{12, 500000};
  EXPECT_FLOAT_EQ(qortime_c::tof(t), 12.5f);
}

TEST(Clock, StopwatchCountsFromItsOffset) {
  qortime_c timer;
  timer.reset(2.0f);
  // current() is the offset plus the elapsed time, so right after reset(2) it reads 2 plus the few
  // milliseconds the test takes.
  float t = timer.current();
  EXPECT_GE(t, 2.0f);
  EXPECT_LT(t, 2.5f);
}

TEST(Clock, TicksAreCountedStrictlyPastEachBoundary) {
  struct {
    float now;
    float total_before;
    int ticks;
    float total_after;
  } cases[] = {
      {0.039f, 0.0f, 0, 0.0f},  // shorter than a tick
      {0.041f, 0.0f, 1, 0.04f}, // one tick
      {0.125f, 0.0f, 3, 0.12f}, // three ticks in one frame
      {0.08f, 0.04f, 0, 0.04f}, // exactly one tick ahead is not past it
  };
  for (auto& c : cases) {
    // A captureless lambda can't see the loop variable, so the clock value for each case passes
    // through a static.
    static float clock_value;
    clock_value = c.now;
    float total = c.total_before;
    // total advances in 0.04 steps while now is strictly past the next boundary. From 0 with now
    // 0.125, total goes to 0.04, 0.08 and 0.12, then stops because 0.16 is not reached. Now 0.08
    // with total 0.04 gives no tick.
    int ticks = count_ticks([] { return clock_value; }, total, 0.04f);
    EXPECT_EQ(ticks, c.ticks) << "now " << c.now;
    EXPECT_NEAR(total, c.total_after, 1e-5f) << "now " << c.now;
  }
}

TEST(FpsCounter, IntervalAdaptsToTheMeasurementLength) {
  struct {
    int interval;
    float seconds;
    float fps;
    int next_interval;
  } cases[] = {
      {10, 0.2f, 50.0f, 21},  // too short: grows
      {10, 4.0f, 2.5f, 4},    // too long: shrinks by half plus one
      {87, 1.45f, 60.0f, 87}, // within one to three seconds: stays
      {1, 10.0f, 0.1f, 1},    // never below one frame
  };
  for (auto& c : cases) {
    fpscounter_c counter;
    counter.interval = c.interval;
    // frames equals interval, so fps comes out as interval over seconds: 10 in 0.2 s is 50, and 87
    // in 1.45 s is 60.
    counter.frames = c.interval;
    testing::internal::CaptureStdout();
    counter.measure(c.seconds);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NEAR(counter.fps, c.fps, 0.01f);
    EXPECT_EQ(counter.interval, c.next_interval);
    EXPECT_EQ(counter.frames, 0);
    // measure prints one exact line and sets updated; a short run grows the interval as twice plus
    // one (10 to 21), and it never falls below 1.
    EXPECT_TRUE(counter.updated);
    char expected[128];
    snprintf(expected, sizeof expected, "it took %.4fs to render %i frames. so %.2f fps\n",
             c.seconds, c.interval, c.fps);
    EXPECT_EQ(log, expected);
  }
}

TEST(FpsCounter, MeasuresOnlyWhenTheIntervalIsFull) {
  fpscounter_c counter;
  // A fresh counter's interval is 10: nine ticks only count, and the tenth triggers measure and
  // resets frames.
  for (int i = 0; i < 9; i++) counter.tick();
  EXPECT_FALSE(counter.updated);
  EXPECT_EQ(counter.frames, 9);
  testing::internal::CaptureStdout();
  counter.tick();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(counter.updated);
  EXPECT_EQ(counter.frames, 0);
  // The ten ticks take almost no real time, so the interval grows the short-run way, 10 to 21.
  EXPECT_EQ(counter.interval, 21); // ten frames took far less than a second
}

TEST(Music, SampleSizeByFormat) {
  struct {
    int format, channels, size;
  } cases[] = {
      {0x0008, 2, 2}, {0x8008, 1, 1}, {0x0010, 2, 4}, {0x1010, 2, 4},
      {0x8010, 2, 4}, {0x9010, 1, 2}, {0x8020, 2, 0}, {0x8120, 2, 0},
  };
  // Two of the formats give 0, the unknown-size state the next test checks the mixer counter
  // against.
  for (auto& c : cases)
    EXPECT_EQ(music_sample_size(c.format, c.channels), c.size) << std::hex << c.format;
}

TEST(Music, CounterIgnoresBuffersWhileTheSampleSizeIsUnknown) {
  // Before the device is open the sample size is 0: no division by zero.
  int before = music_get_position();
  // With the sample size still 0, a 16384-byte buffer must leave the position unchanged.
  count_mixed_samples(-2, nullptr, 16384, nullptr);
  EXPECT_EQ(music_get_position(), before);
}

namespace {
// A minimal effect that counts draw() calls, so the tests can tell render's gating apart from
// drawing.
class probe_effect_c : public eff_base_c {
public:
  int draws = 0;
  probe_effect_c() : eff_base_c("probe") {}
  void draw() override { draws++; }
};
} // namespace

TEST(EffectBase, RenderStampsStartTimeOnFirstPositiveValue) {
  testing::internal::CaptureStdout();
  probe_effect_c effect;
  // Construction prints a fixed line.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "i'm a virgin!\n");

  // g_timeval is the global show time that render reads; it is set back to 0 at the end so later
  // tests start from a clean clock.
  g_timeval = 3.0f;
  effect.render(); // value 0: not started
  EXPECT_TRUE(effect.virgin);
  EXPECT_EQ(effect.start_time, 0.0f);
  EXPECT_EQ(effect.local_time, 3.0f);

  effect.value = -1.0f;
  g_timeval = 4.0f;
  effect.render();
  EXPECT_TRUE(effect.virgin);
  EXPECT_EQ(effect.local_time, 4.0f);

  effect.value = NAN;
  effect.render();
  EXPECT_TRUE(effect.virgin);

  // The first render with a positive value latches start_time to g_timeval and clears virgin; -1
  // and NaN did not. From then on local_time is g_timeval minus start_time, e.g. 7.5 - 5 = 2.5,
  // and a value back at 0 doesn't reset it.
  effect.value = 0.5f;
  g_timeval = 5.0f;
  effect.render();
  EXPECT_FALSE(effect.virgin);
  EXPECT_EQ(effect.start_time, 5.0f);
  EXPECT_EQ(effect.local_time, 0.0f);

  g_timeval = 7.5f;
  effect.value = 0.0f;
  effect.render();
  EXPECT_EQ(effect.start_time, 5.0f);
  EXPECT_EQ(effect.local_time, 2.5f);
  // All five render calls drew, including those at value 0 or below, so render itself never skips
  // draw.
  EXPECT_EQ(effect.draws, 5);

  effect.draw(); // a direct draw leaves the times alone
  EXPECT_EQ(effect.local_time, 2.5f);
  g_timeval = 0.0f;
}

TEST(EffectBase, HiddenAtZeroOrBelowButNaNDraws) {
  testing::internal::CaptureStdout();
  probe_effect_c effect;
  testing::internal::GetCapturedStdout();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float value;
    bool hidden;
  } cases[] = {{0.0f, true},  {-0.0f, true}, {-1.0f, true},     {1e-30f, false},
               {1.0f, false}, {nan, false},  {-INFINITY, true}, {INFINITY, false}};
  // Hidden means value <= 0: -0 equals 0 and is hidden, while NaN fails every comparison and so
  // draws.
  for (auto c : cases) {
    effect.value = c.value;
    EXPECT_EQ(effect.hidden(), c.hidden) << c.value;
  }
}

TEST(EffectBase, LoadLogsTheEffectsOwnName) {
  probe_effect_c effect;
  testing::internal::CaptureStdout();
  // initgl_o prints the name passed to eff_base_c, and the base update() returns false.
  effect.initgl_o();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "initgl of probe\n");
  EXPECT_FALSE(effect.update());
}
