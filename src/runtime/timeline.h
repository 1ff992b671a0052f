// The show's timeline loop and the launch loads.
#pragma once

class fbo_c;

extern fbo_c* main_fbo;
extern fbo_c* blood_fbo;
extern unsigned eff_overlay_tex2;
extern unsigned euflagbloodtex;

#include "script/sync.h"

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
