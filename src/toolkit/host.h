// What the toolkit and the keyframe script take from the program that runs
// them: the show time, two settings, and three calls that the runtime hands
// over at start-up. host.cpp defines the settings and the show time, which the
// runtime sets; the toolkit and the script neither include nor call anything
// of the runtime.
//
//   runtime, at start-up: set_host_calls({sys_frame, soft_quit, sys_quit});
//   toolkit, in a long load: host_sys_frame();
//
// Main thread only.
#pragma once

namespace config {
extern int frameskip; // 25 Hz ticks elapsed during the last frame
extern bool use_hax;  // --usehax: images are rebuilt from their processed pairs
} // namespace config

extern float g_timeval; // show time in seconds

// The runtime's answers to the three calls from below.
struct host_calls_s {
  void (*pump_events)();  // serves the window's events (keys, closing, resizing)
  void (*quit)();         // prints the resource list and ends the program in order
  void (*quit_at_once)(); // ends the program at once
};
void set_host_calls(const host_calls_s& calls);

// Long loads serve the window's events between their files, so that the keys
// and the close button work while the show loads. The events may restart the
// show (r) or end it (q, closing), from inside the caller. Nothing happens
// until the runtime has handed over its calls.
void host_sys_frame();
// The two ends of the program: in order (the resource list, unless --usehax)
// and at once. Until the runtime has handed over its calls, both flush
// standard output and exit with status 0.
[[noreturn]] void host_soft_quit();
[[noreturn]] void host_sys_quit();
