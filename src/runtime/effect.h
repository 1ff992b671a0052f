// Base class of every effect of the show.
#pragma once

class eff_base_c {
public:
  bool virgin;      // first-use flag
  float start_time; // show time at the first render with a positive value
  float local_time; // show time since start_time
  float value;      // drive value, stored by the driver before render/draw
  // The GL objects and images of an earlier load are still held. initgl_o
  // sets it once initgl has run. Every load runs initgl, which resets the
  // effect's state; it makes its GL objects only while this is false and
  // reuses them otherwise, so a load after a kill or a restart of the show
  // makes nothing twice. A kill that releases the objects sets it to false.
  bool built = false;

  explicit eff_base_c(const char* name);

  virtual void initgl_o();
  virtual void initgl();
  virtual void render();
  virtual void draw();
  virtual bool update();
  virtual void kill();

  const char* name() const { return effect_name; }

  // An effect draws only while its drive value is above 0. The test is
  // "0 >= value", so a NaN value still draws.
  bool hidden() const { return 0.0f >= value; }

private:
  const char* effect_name;
};

// Defines the unit's one effect object of class `cls` and the global pointer
// `pointer` to it, by which the runtime and the line-up reach the effect (the
// effects declare theirs in effects/effects.h, the stages in runtime/stages.h):
//   EFFECT_OBJECT(eff_skull_c, eff_skull);
#define EFFECT_OBJECT(cls, pointer)                                                                \
  static cls pointer##_object;                                                                     \
  eff_base_c* pointer = &pointer##_object

// Notices the show time going back, as it does when the show restarts (the r
// key): an effect whose state follows the show time from frame to frame
// starts that state afresh.
class rewind_watch_c {
public:
  // Takes the show time as the last one seen (at a load).
  void start();
  // True when the show time is more than half a second below the one seen
  // at the last call (or start); remembers the show time either way.
  bool rewound();

private:
  float last = -1e30f;
};
