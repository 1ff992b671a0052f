#pragma once

#include "effects/car/carpath.h"
#include "runtime/effect.h"
#include "toolkit/shader.h"

// Point particles of the car scene: grey dust, brown dirt and flames that the
// car queues through lp_spawn, moved by the vertex shader from their start
// state and drawn with the car-scene camera.
class eff_dirt_c : public eff_base_c {
public:
  shader_c shader{};
  dirt_pool_s pool;

  eff_dirt_c() : eff_base_c("dirt") {}
  void initgl() override;
  void draw() override;

  // Moves the oldest queued particle into pool slot k; true when the queue
  // is empty afterwards or was empty.
  bool real_spawn(int k);
  // Fills dead pool slots from the queue, at most 200 a call.
  void spawn();

private:
  rewind_watch_c rewind;
};
