// Start-up, event pump, orderly quit and the presentation pass.
#pragma once

#include <SDL.h>

class fbo_c;

extern SDL_Window* window;
extern SDL_GLContext glcontext;

void take_screenshot();
void demo_init();
void parse_params(int argc, char** argv);
void launch_demo();
void sys_frame();
[[noreturn]] void soft_quit();
[[noreturn]] void sys_quit();

// Presentation pass: the design picture in rot_fbo is shown turned a quarter
// clockwise inside the frame image.
extern fbo_c* rot_fbo;
extern unsigned rottex;
void setresolution();
void restore_viewport();
void initrotation();
void sys_swap();

// The program's start-up order, after the program has handed over its
// line-up (set_lineup, timeline.h); never returns (the run ends in exit()).
int reelcore_main(int argc, char** argv);
