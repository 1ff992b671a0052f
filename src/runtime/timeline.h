// The show's timeline loop and the launch loads.
#pragma once

#include "script/sync.h"

class fbo_c;

extern fbo_c* main_fbo;
extern fbo_c* blood_fbo;
extern unsigned eff_overlay_tex2;

class eff_base_c;

enum row_state_e { ROW_IDLE = 0, ROW_LOAD_REQUESTED = 1, ROW_LOADED = 2 };

// One managed effect of the timeline and the three channels that drive it.
struct timeline_row_s {
  eff_base_c*& effect;
  sync_c load;
  sync_c kill;
  sync_c value;
  int state;
};

// An effect drawn in every frame with the value of its channel.
struct always_present_s {
  eff_base_c*& effect;
  sync_c value;
};

// What the timeline plays. The runtime names none of the show's effects but
// its own stages: the program hands its line-up over with set_lineup()
// before the launch. The effects are reached through their global pointers,
// read when used. The last row is the flag's: euflagbloodtex is published
// just before it.
struct lineup_s {
  eff_base_c** const* first_loads; // built by the launch, in this order
  int first_load_count;
  always_present_s* always_present; // drawn first in every frame, in this order
  int always_present_count;
  timeline_row_s* rows; // the managed effects, in the order the loop runs them
  int row_count;
  eff_base_c** blood; // driven by the blood pass
  eff_base_c** suomi; // the effect named "suomi" in the prewarm's log line
};
// Until a line-up is handed over the timeline plays an empty one.
void set_lineup(const lineup_s& lineup);

// What the rows of one frame have used up: one load and one kill a frame.
struct frame_slots_s {
  eff_base_c* loaded = nullptr; // the effect loaded this frame, to prewarm
  eff_base_c* killed = nullptr; // the effect unloaded this frame
};

// One row's step of the frame: load on ".load", render while loaded, unload
// on ".kill". The unload is only recorded; finish_kill() runs it.
void run_row(timeline_row_s& row, frame_slots_s& slots);
// Runs the kill recorded by the rows, after the frame's sprites were drawn;
// an effect loaded and killed in the same frame is not prewarmed.
void finish_kill(frame_slots_s& slots);

// The GL state every frame's effects start from: no culling, depth test LESS
// with writes, stencil writes on and the stencil test off.
void reset_frame_state();

// The blood starts afresh, as at launch: the blood picture is cleared and the
// blood effect, once built, is loaded again, which with its objects kept only
// empties its drops. The bound framebuffer, the viewport and the clear colour
// stay as they were. A restart of the show runs it.
void restart_blood();

void demo_load();
void demo_load2();
void demo_loop();
