#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

#include <glm/glm.hpp>

// One drop of blood: z > 0 is in the air, z < 0 on or under the ground.
struct splatter_s {
  glm::vec3 vel;
  glm::vec3 pos;
  float size = 0.0f; // sprite scale and life measure
  bool active = false;
  splatter_s() : vel(0.0f), pos(0.0f) {}
};

constexpr int BLOOD_POOL_SIZE = 100;
constexpr int BLOOD_SPAWN_PER_STEP = 5;   // drops sprayed per step
constexpr int BLOOD_SPLATS_PER_STEP = 10; // splat sprites per step

// The drop simulation, without GL: it steps at most once per 25 Hz tick and
// adds a splat sprite to a batch at every ground contact.
class blood_sim_c {
public:
  splatter_s splatters[BLOOD_POOL_SIZE];
  int lastframe = -1;             // the last tick stepped
  bool mouse_last_active = false; // the spray was on in the previous step
  glm::vec2 mpos_o;               // the previous spray position

  blood_sim_c() : mpos_o(0.0f) {}

  // Back to a fresh simulation: every slot free, no tick stepped yet and no
  // spray seen.
  void clear();
  // One step for the given tick; spray tells whether the spray is on and mpos
  // where it is. Splats use one of the four images in splat. True when at
  // least one splat sprite was added to the batch.
  bool update(int tick, bool spray, glm::vec2 mpos, sprite_renderer_c& batch, gfx2d_s* splat);
  // Number of slots in use.
  int active_count() const;
};

// Drops of blood sprayed along a path from the script; their splats collect
// in the blood framebuffer.
class eff_blood_c : public eff_base_c {
public:
  sprite_renderer_c renderer;
  gfx2d_s splat[4];
  blood_sim_c sim;

  eff_blood_c() : eff_base_c("blood") {}
  // Every load, and every restart of the show, starts the drops afresh with
  // an empty batch; the renderer and the splat images are made once.
  void initgl() override;
  void draw() override;
  bool update() override;
  void loadsprites();
};
