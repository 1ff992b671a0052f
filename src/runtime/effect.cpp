/*
 * Default behaviour of the effect base class and the rewind watch: render stamps the show time at
 * the first positive drive value and keeps local_time relative to it before calling draw.
 */
#include "runtime/effect.h"
#include "toolkit/host.h"

#include <cstdio>

eff_base_c::eff_base_c(const char* name)
    : virgin(true), start_time(0.0f), local_time(0.0f), value(0.0f), effect_name(name) {
  printf("i'm a virgin!\n");
}

void eff_base_c::initgl_o() {
  printf("initgl of %s\n", effect_name);
  initgl();
  built = true;
}

void eff_base_c::initgl() {}

void eff_base_c::render() {
  if (virgin && value > 0.0f) {
    virgin = false;
    start_time = g_timeval;
  }
  local_time = g_timeval - start_time;
  draw();
}

void eff_base_c::draw() {}

bool eff_base_c::update() { return false; }

void eff_base_c::kill() {}

void rewind_watch_c::start() { last = g_timeval; }

bool rewind_watch_c::rewound() {
  // E.g. with last at 10.0, a show time of 9.4 counts as a rewind and 9.6 does not.
  const bool back = g_timeval + 0.5f < last;
  last = g_timeval;
  return back;
}
