// A depth-sorted batch of at most 64 sprites and its two passes.
//
//   renderer.initgl();             // once: builds the sprite shader
//   renderer.setup(0);             // each draw: empties the batch
//   renderer.add(sprite); ...      // sorted in by origin.z
//   renderer.render_opaque();      // fully opaque cells, near to far, no blending
//   glBlendFunc(...); glEnable(GL_BLEND);
//   renderer.render_transparent(); // the rest, far to near, blended as set
//   glDisable(GL_BLEND);
//
// The sprite queue (ass_c) runs it for the frame's sprites with alpha
// blending; the blood effect runs a batch of its own with additive blending.
// A sprite is drawn at gl_Position = (mtx * pos + origin.xy, origin.z, 1)
// over its grid's positions, in the colour of its image times color. The
// passes leave the depth state as the caller set it: with the timeline's test
// (LESS, writes on) a smaller origin.z is nearer, so opaque cells hide what
// lies behind them and blended cells are drawn over them. Each pass leaves
// the sprite shader in use, the "pos" and "uv" arrays disabled and, once it
// drew a sprite, texture unit 0 active with that sprite's image bound. A
// sprite image without a texture record is skipped by both. Main thread, GL
// context current (add and setup need no GL).
#pragma once

#include "toolkit/polymesh.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"
#include <glm/glm.hpp>

// One sprite image: a grid over the image, split by its alpha, and its
// texture (rows kept).
struct gfx2d_s {
  texture_c* tex = nullptr;
  polymesh_c mesh;
};

struct sprite_s {
  gfx2d_s* gfx;     // the image; a sprite without one is dropped
  glm::mat2 mtx;    // column-major, applied to the grid's positions
  glm::vec3 origin; // x and y offset in clip space; z the depth
  glm::vec4 color;  // RGBA multiplier; its alpha picks the passes
  sprite_s() : gfx(nullptr), mtx(1.0f), origin(0.0f), color(0.0f) {}
};

constexpr int SPRITE_BATCH_SIZE = 64;

class sprite_renderer_c {
public:
  shader_c shader{};
  int count = 0;                       // sprites in the batch
  sprite_s sprites[SPRITE_BATCH_SIZE]; // ascending origin.z

  // Builds the sprite shader (one that does not build ends the show) and
  // empties the batch.
  void initgl();
  void setup(int); // empties the batch; the argument is not used
  // Copies the sprite in after every sprite of a smaller or equal depth, so
  // equal depths keep the order they came in. A sprite without an image or
  // with colour alpha exactly 0 is dropped silently; once the batch holds 64,
  // each further sprite prints "sprites full! (64)" and is dropped. A sprite
  // of negative alpha takes a slot that neither pass draws.
  void add(sprite_s& sprite);
  // Disables blending, then, near to far, draws the opaque list of every
  // sprite whose alpha is 1 or more. Blending stays off.
  void render_opaque();
  // Far to near, with the blend state as the caller set it, for every sprite
  // of alpha above 0 whose grid was split by its alpha: below alpha 1 its
  // opaque list, then its transparent list. A grid that was never split (its
  // image did not load) has no transparent list and draws in the first pass
  // only.
  void render_transparent();
};
