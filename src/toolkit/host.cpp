#include "toolkit/host.h"

#include <cstdio>
#include <cstdlib>

namespace config {
int frameskip = 0;
bool use_hax = false;
} // namespace config

float g_timeval = 0.0f;

static host_calls_s host_calls = {nullptr, nullptr, nullptr};

void set_host_calls(const host_calls_s& calls) { host_calls = calls; }

void host_sys_frame() {
  if (host_calls.pump_events) host_calls.pump_events();
}

// A quit that returns (none of the runtime's does) still ends the program.
[[noreturn]] static void end(void (*quit)()) {
  if (quit) quit();
  fflush(stdout);
  exit(0);
}

void host_soft_quit() { end(host_calls.quit); }

void host_sys_quit() { end(host_calls.quit_at_once); }
