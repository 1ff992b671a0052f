// Wall clock, 25 Hz tick, frame-rate counter and show restart.
#pragma once

#include <sys/time.h>

// Stopwatch on the time of day.
class qortime_c {
public:
  timeval now{};
  timeval start{};
  float offset = 0.0f;

  qortime_c();
  static void get(timeval& t);
  void reset(float offset);
  static void sub(const timeval& a, const timeval& b, timeval& out);
  static float tof(const timeval& t);
  float current();
};

// Logs the frame rate over an interval that adapts so a measurement spans
// about one to three seconds.
class fpscounter_c {
public:
  int frames = 0;
  int interval = 10;
  bool updated = false;
  float fps = 0.0f;
  qortime_c timer;

  void tick();
  // One measurement of `interval` frames that took x seconds: sets fps,
  // adapts the interval and logs. Split from tick() so it can be tested.
  void measure(float x);
};

extern fpscounter_c fpscounter;

float gettime();
void frame();
void reset();

// Tick arithmetic of frame(): advances total by whole ticks while the clock,
// read afresh at every test, is more than one tick ahead of it; returns the
// ticks counted.
int count_ticks(float (*clock)(), float& total, float tick_length);
