// The frame's sprite queue: effects queue 2D images in their draw, and the
// queue is drawn once after all of them, so that the sprites of every effect
// sort together by depth.
//
//   initgl: text = ass_c::load("layerit/text.png", 16); // a grid of 16 x 16 cells
//   draw:   assManager.queue(text, glm::vec3(x, y, depth), sprite_extents(a, b),
//                            glm::vec4(1.0f));
//   kill:   ass_c::release(text);
//
// The timeline empties the queue at the start of each frame (flush) and draws
// it after the effects (draw); the flocking scene also does both within its
// own draw. The one queue, assManager, is constructed before main; start-up
// runs its init and init2, which load the three images that several effects
// share (logo, ulk, grunge). Main thread; load, draw and kill need the GL
// context.
#pragma once

#include "toolkit/sprite_renderer.h"
#include <vector>

class ass_c {
public:
  std::vector<sprite_s> queued; // the frame's sprites in call order
  sprite_renderer_c renderer;
  gfx2d_s* grunge = nullptr; // "layerit/grungetausta.jpg", 4 x 4 cells
  gfx2d_s* logo = nullptr;   // "layerit/qor.png", 16 x 16 cells
  gfx2d_s* ulk = nullptr;    // "layerit/ulk.png", 2 x 2 cells

  ass_c();
  // Builds the renderer's shader and loads logo and ulk: the first load of start-up.
  void init();
  // Loads grunge, then serves the window's events seven times (host_sys_frame).
  void init2();
  // One sprite image on an n x n cell grid over -1..1: the image is read as
  // RGBA, turned bottom row first, split by its alpha (polymesh_c) and
  // uploaded with its rows kept, so that grid corner (-1, -1) shows the
  // image's lower left; the new texture stays bound on the active unit. Never
  // null: an image that does not load prints its lines and gives an unsplit
  // grid over a texture without an image, which draws in the opaque pass
  // only. The record lives until release.
  static gfx2d_s* load(const char* file, int n);
  // Deletes the image's GL texture only; the record, its grid and its
  // texture record stay. Null is fine.
  static void kill(gfx2d_s* gfx);
  // Frees the whole sprite image (texture, grid, record) and clears the pointer.
  static void release(gfx2d_s*& gfx);
  // Appends a sprite to the queue (no GL, no limit); see sprite_s for the
  // arguments.
  void queue(gfx2d_s* gfx, glm::vec3 origin, glm::mat2 mtx, glm::vec4 color);
  // Empties the queue; its capacity stays for the next frame.
  void flush();
  // Renders the queue through the renderer, the blended pass with
  // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); leaves blending off with that
  // function set, and the renderer's state (sprite_renderer.h). The first 64
  // visible sprites in queue order are drawn, each further one prints
  // "sprites full! (64)". An empty queue makes no GL call. The queue stays
  // until the next flush.
  void draw();
};

extern ass_c assManager; // the frame's queue

// A sprite matrix for the turned presentation: the columns (0, a) and (-b, 0)
// show the sprite upright with half-size a along the presented picture's
// width and b along its height, as fractions of the picture's half-size.
inline glm::mat2 sprite_extents(float a, float b) { return glm::mat2(0.0f, a, -b, 0.0f); }
