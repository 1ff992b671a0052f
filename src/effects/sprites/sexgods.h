#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// One of three character pictures chosen by a channel, enlarged by another,
// with its word in front of it.
class eff_sexgods_c : public eff_base_c {
public:
  // Slots 1 to 3 hold the characters, 6 to 8 their words; 0, 4 and 5 stay empty.
  gfx2d_s* gods[9] = {};

  eff_sexgods_c() : eff_base_c("sexgods") {}
  void initgl() override;
  void draw() override;
  void kill() override;
};

// The table slot a "sexgod.num" value picks for the character: its integer
// part for values in [0, 9), otherwise -1 (none; NaN and infinities too).
int sexgods_slot(float num);
