#include "runtime/clock.h"

#include "runtime/config.h"
#include "runtime/music.h"
#include "runtime/system.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/resman.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

fpscounter_c fpscounter;

static float reset_time = 0.0f;
static float frame_total = 0.0f;

qortime_c::qortime_c() { reset(0.0f); }

void qortime_c::get(timeval& t) { gettimeofday(&t, nullptr); }

void qortime_c::reset(float new_offset) {
  get(start);
  offset = new_offset;
}

void qortime_c::sub(const timeval& a, const timeval& b, timeval& out) {
  out.tv_sec = a.tv_sec - b.tv_sec;
  out.tv_usec = a.tv_usec - b.tv_usec;
  if (out.tv_usec < 0) {
    out.tv_sec -= 1;
    out.tv_usec += 1000000;
  }
}

float qortime_c::tof(const timeval& t) {
  return (float)((double)t.tv_usec / 1000000.0 + (double)t.tv_sec);
}

float qortime_c::current() {
  get(now);
  timeval elapsed;
  sub(now, start, elapsed);
  return offset + tof(elapsed);
}

void fpscounter_c::tick() {
  frames += 1;
  if (frames < interval) return;
  float x = timer.current();
  timer.reset(0.0f);
  measure(x);
}

void fpscounter_c::measure(float x) {
  int measured = interval;
  fps = (float)interval / x;
  frames = 0;
  if (x < 1.0f) {
    interval = 2 * interval + 1;
  } else if (x > 3.0f) {
    interval = interval - (interval / 2 + 1);
  }
  if (interval <= 0) interval = 1;
  printf("it took %.4fs to render %i frames. so %.2f fps\n", x, measured, fps);
  updated = true;
}

float gettime() { return (float)SDL_GetTicks() / 1000.0f - reset_time; }

int count_ticks(float (*clock)(), float& total, float tick_length) {
  int ticks = 0;
  while (clock() - total > tick_length) {
    total += tick_length;
    ticks++;
  }
  return ticks;
}

void frame() {
  static sync_c s_skip("skip");

  fpscounter.tick();
  sys_swap();
  sys_frame();

  config::frameskip = count_ticks(gettime, frame_total, 1.0f / config::fps);
  config::real_framecounter += config::frameskip;
  if (config::frameskip > 1) printf("FPS LESS THAN %.2f\n", config::fps);

  g_framecounter = (float)config::real_framecounter;
  if (config::real_framecounter % 32 == 0) printf("time: %.2f\n", g_timeval);

  // A skip that is not a number would stop the show time for good: it counts
  // as no skip.
  const float skip = std::isfinite(s_skip.v()) ? s_skip.v() : 0.0f;
  g_timeval = (gettime() + config::latency) + skip;
  // A skip keyframe moves the music to the show time it makes, so the music
  // stays in step wherever the skip row stands. The position is clamped to
  // what an int holds.
  if (s_skip.kf() && skip > 0.0f)
    music_set_position((int)std::min((double)g_timeval * music_get_frequency(), (double)INT_MAX));

  sync_poll(g_timeval);
}

void reset() {
  frame_total = 0.0f;
  config::time.reset(0.0f);
  config::frameskip = 1;
  sync_reset();
  sync_poll(0.0f);
  // The splats of the earlier run and its drops still in the air are gone.
  restart_blood();
  startmusic2();
  reset_time = (float)SDL_GetTicks() / 1000.0f;
  log_gl_objects_made();
  printf("resettime %.2f\n", reset_time);
}
