// The timeline's own loop, run for real: restart, frames with their clock and
// channel evaluation, until the "quit" keyframe, playing the show's line-up.
// Probe effects stand in for managed effects through the global pointers the
// line-up's rows hold.
#include "gl_fixture.h"

#include "effects/effects.h"
#include "lineup.h"
#include "runtime/clock.h"
#include "runtime/config.h"
#include "runtime/music.h"
#include "runtime/system.h"
#include "runtime/timeline.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what the timeline does with it.
class probe_effect_c : public eff_base_c {
public:
  struct render_s {
    float value;
    float show_time;
    float start_time;
    float local_time;
    int music_position;
  };
  std::vector<render_s> renders;
  int loads = 0, kills = 0, updates = 0;
  bool update_result = false;
  int draw_sleep_ms = 0; // a slow effect: each draw takes at least this long

  probe_effect_c() : eff_base_c("probe") {}
  void initgl() override { loads++; }
  void draw() override {
    renders.push_back({value, g_timeval, start_time, local_time, music_get_position()});
    printf("probe drawn at %g\n", value);
    if (draw_sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(draw_sleep_ms));
  }
  bool update() override {
    updates++;
    return update_result;
  }
  void kill() override { kills++; }
};

// Puts a probe in place of an effect for the life of the object.
class stand_in_c {
public:
  stand_in_c(eff_base_c*& slot, eff_base_c* probe) : slot(slot), saved(slot) { slot = probe; }
  ~stand_in_c() { slot = saved; }

private:
  eff_base_c*& slot;
  eff_base_c* saved;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Index of the first line at or after `from` that starts with `prefix`, or -1.
int find_line(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (int i = from; i < (int)lines.size(); i++)
    if (lines[i].compare(0, prefix.size(), prefix) == 0) return i;
  return -1;
}

class TimelineLoop : public gltest::FolderTest {
protected:
  void SetUp() override {
    FolderTest::SetUp();
    enter_new("timeline", {"layerit"});
    if (HasFatalFailure()) return;
    // What the launch makes before the loop runs: the presentation and its
    // framebuffer, the sprite renderer, the blood and main framebuffers.
    window = gltest::window;
    set_lineup(show_lineup());
    testing::internal::CaptureStdout();
    initrotation();
    assManager.renderer.initgl();
    blood_fbo = new fbo_c(854, 480, FBO_PLAIN);
    main_fbo = new fbo_c(1708, 960, FBO_DEPTH | FBO_STENCIL);
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    window = nullptr;
    FolderTest::TearDown();
  }

  // Restarts the show on the script `rows` and runs the loop to its quit
  // keyframe; returns the log. The script's channels keep their table slots
  // over restarts only while they come in the same order, so every play
  // writes the channels of this file in one order, a channel without rows
  // of its own as a keyframe the show never reaches.
  static std::string play(const char* rows) {
    static const char* const channels[] = {
        "ash.load",   "ash",         "ash.kill",     "pentast.load", "pentast.kill",
        "extfade",    "updateblood", "sexgods.load", "sexgods",      "sexgods.kill",
        "sexgod.num", "skip",        "quit"};
    std::string script;
    for (const char* channel : channels) {
      std::string own;
      for (const std::string& row : lines_of(rows)) {
        char time[32], name[64];
        if (sscanf(row.c_str(), "%31s %63s", time, name) == 2 && channel == std::string(name))
          own += row + "\n";
      }
      script += own.empty() ? std::string("1000 ") + channel + " set 0\n" : own;
    }
    for (const std::string& row : lines_of(rows)) {
      char time[32], name[64];
      EXPECT_EQ(sscanf(row.c_str(), "%31s %63s", time, name), 2) << row;
      EXPECT_NE(script.find(row), std::string::npos) << "channel not listed: " << row;
    }
    testfiles::write_show_script(".", script);
    testing::internal::CaptureStdout();
    reset();
    demo_loop();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(TimelineLoop, TheLoadFramePrewarmsOnceAtOneAndTheFirstRealFrameStampsTheStart) {
  probe_effect_c probe;
  stand_in_c in(eff_ash, &probe);
  // A second between the keyframes, so that even a slow load frame (a loaded
  // machine, the sanitizer build) leaves frames between them.
  const std::string log = play("0 ash.load set 1\n"
                               "0 ash set 0\n"
                               "1 ash set 0.25\n"
                               "2 ash.kill set 1\n"
                               "3 quit set 1\n");
  const std::vector<std::string> lines = lines_of(log);

  // The load, then after the frame is presented the prewarm's lines in order.
  const int load = find_line(lines, "initgl of probe");
  ASSERT_GE(load, 0) << log;
  const int phase = find_line(lines, "prewarming phase! warming 1 effects", load);
  ASSERT_GT(phase, load) << log;
  char warming[128];
  snprintf(warming, sizeof warming, "warming %p (suomi %p)", (void*)&probe, (void*)eff_suomi);
  EXPECT_EQ(lines[phase + 1], warming);
  EXPECT_EQ(lines[phase + 2], "rendering!");
  EXPECT_EQ(lines[phase + 3], "probe drawn at 1");
  EXPECT_EQ(lines[phase + 4], "assmanagerdraw!");
  // Nothing drew the probe in its load frame before the prewarm.
  EXPECT_EQ(find_line(lines, "probe drawn", load), phase + 3) << log;
  EXPECT_EQ(find_line(lines, "prewarming phase!", phase + 1), -1) << log;

  EXPECT_EQ(probe.loads, 1);
  ASSERT_GE(probe.renders.size(), 2u);
  EXPECT_EQ(probe.renders[0].value, 1.0f);
  // The prewarm's render stamped a start; the first real frame with a
  // positive drive value stamps its own.
  size_t first = 1;
  while (first < probe.renders.size() && probe.renders[first].value <= 0.0f) first++;
  ASSERT_LT(first, probe.renders.size()) << log;
  const probe_effect_c::render_s& started = probe.renders[first];
  EXPECT_EQ(started.value, 0.25f);
  EXPECT_GE(started.show_time, 1.0f);
  EXPECT_EQ(started.start_time, started.show_time);
  EXPECT_EQ(started.local_time, 0.0f);
  // Drawn in its kill frame, then never again.
  int past_kill = 0;
  for (size_t i = 1; i < probe.renders.size(); i++) past_kill += probe.renders[i].show_time >= 2.0f;
  EXPECT_LE(past_kill, 1) << log;
  EXPECT_EQ(probe.kills, 1);
  EXPECT_EQ(lines.back(), "it is quit keyframe!");
}

TEST_F(TimelineLoop, NoPrewarmInTheQuitFrame) {
  probe_effect_c probe;
  stand_in_c in(eff_pentast, &probe);
  // Loaded in the first frame, which is slow enough that its evaluation
  // passes the quit keyframe.
  probe_effect_c slow;
  slow.draw_sleep_ms = 20;
  stand_in_c in_slow(eff_extendfade, &slow); // always present, drawn every frame
  const std::string log = play("0 pentast.load set 1\n"
                               "0 extfade set 1\n"
                               "0.001 quit set 1\n");
  EXPECT_EQ(probe.loads, 1) << log;
  EXPECT_TRUE(probe.renders.empty()) << log;
  EXPECT_EQ(log.find("prewarming phase!"), std::string::npos) << log;
  EXPECT_EQ(lines_of(log).back(), "it is quit keyframe!");

  // Unloaded again, so no later loop of this process finds it loaded.
  play("0 pentast.kill set 1\n"
       "0.05 quit set 1\n");
  EXPECT_EQ(probe.kills, 1);
}

TEST_F(TimelineLoop, TheBloodPassRunsOnlyAboveOneHalf) {
  struct case_s {
    const char* script;
    bool updates;
  } cases[] = {
      {"0 updateblood set 0.5\n0.1 quit set 1\n", false},
      {"0 updateblood set 0.50001\n0.1 quit set 1\n", true},
  };
  for (const case_s& c : cases) {
    probe_effect_c blood;
    blood.update_result = true;
    stand_in_c in(eff_blood, &blood);
    const std::string log = play(c.script);
    EXPECT_EQ(blood.updates > 0, c.updates) << c.script;
    // The pass draws directly, with the channel's value, without render's
    // time keeping.
    EXPECT_EQ(blood.renders.size(), (size_t)blood.updates) << c.script;
    for (const probe_effect_c::render_s& r : blood.renders) {
      EXPECT_GT(r.value, 0.5f);
      EXPECT_EQ(r.start_time, 0.0f);
      EXPECT_TRUE(blood.virgin);
    }
  }
}

// A skip keyframe moves the music to the show time the skip makes: the
// wall time since the restart plus the skip, not the skip alone.
TEST_F(TimelineLoop, ASkipMovesTheMusicToTheShowTimeItMakes) {
  static bool audio_open = false;
  if (!audio_open) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::internal::CaptureStdout();
    startmusic();
    testing::internal::GetCapturedStdout();
    audio_open = true;
  }
  ASSERT_GT(music_get_frequency(), 0);
  probe_effect_c probe; // always present: sees every frame
  stand_in_c in(eff_extendfade, &probe);
  // The quit comes three seconds of show time after the skip lands, so a
  // frame is drawn past the skip even when frames are slow (a loaded machine,
  // the sanitizer build); half a second was not always enough.
  const std::string log = play("0 extfade set 1\n"
                               "0.5 skip set 30\n"
                               "33.5 quit set 1\n");
  // The first frame past the skip: the music position there is the show
  // time, give or take the frame and one mixed buffer.
  size_t i = 0;
  while (i < probe.renders.size() && probe.renders[i].show_time < 30.0f) i++;
  ASSERT_LT(i, probe.renders.size()) << log;
  const probe_effect_c::render_s& r = probe.renders[i];
  EXPECT_GE(r.show_time, 30.5f);
  EXPECT_NEAR((float)r.music_position / (float)music_get_frequency(), r.show_time, 0.15f);
}

// A sprite effect queues its sprites in the frame of its kill keyframe (its
// drive value still above 0): they are drawn in that frame, and only then
// does the kill free the sprite images they are drawn with.
TEST_F(TimelineLoop, SpritesQueuedInTheKillFrameAreDrawnBeforeTheKillFreesThem) {
  ASSERT_TRUE(gltest::make_folder("layerit/sexgod"));
  const glm::u8vec4 green(0, 200, 0, 255);
  for (const char* name : {"kakka1", "sexgod2", "sexgod3", "human", "sex", "god"})
    ASSERT_TRUE(gltest::write_png(std::string("layerit/sexgod/") + name + ".png", 64, 64,
                                  gltest::solid(green)));
  // A slow effect drawn every frame, so the kill frame's evaluation passes
  // the quit keyframe just after it.
  probe_effect_c slow;
  slow.draw_sleep_ms = 20;
  stand_in_c in_slow(eff_extendfade, &slow);

  const std::string first = play("0 sexgods.load set 1\n"
                                 "0.2 quit set 1\n");
  const std::string log = play("0 sexgods set 1\n"
                               "0 sexgod.num set 1\n"
                               "0 sexgods.kill set 1\n"
                               "0 extfade set 1\n"
                               "0.001 quit set 1\n");
  // The picture of the kill frame is still in the presentation framebuffer:
  // the pair's picture fills it.
  glBindFramebuffer(GL_FRAMEBUFFER, rot_fbo->fbo);
  EXPECT_TRUE(gltest::pixel_at_is(854, 480, green, 3)) << first << log;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace
