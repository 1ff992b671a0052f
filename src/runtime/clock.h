// Wall clock, 25 Hz tick, frame-rate counter and show restart.
#pragma once

#include "runtime/config.h"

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
