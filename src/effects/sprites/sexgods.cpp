#include "effects/sprites/sexgods.h"
#include "effects/effects.h"

#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/host.h"

EFFECT_OBJECT(eff_sexgods_c, eff_sexgods);

void eff_sexgods_c::initgl() {
  if (built) // still held: only a kill releases the pictures
    return;
  // A long load: window events are served between the pictures.
  gods[3] = ass_c::load("layerit/sexgod/kakka1.png", 16);
  host_sys_frame();
  gods[1] = ass_c::load("layerit/sexgod/sexgod2.png", 16);
  gods[2] = ass_c::load("layerit/sexgod/sexgod3.png", 16);
  host_sys_frame();
  gods[6] = ass_c::load("layerit/sexgod/human.png", 16);
  gods[7] = ass_c::load("layerit/sexgod/sex.png", 16);
  host_sys_frame();
  gods[8] = ass_c::load("layerit/sexgod/god.png", 16);
}

void eff_sexgods_c::kill() {
  for (int slot : {3, 1, 2, 6, 7, 8}) ass_c::release(gods[slot]);
  built = false; // released: the next load builds again
}

int sexgods_slot(float num) {
  // Checked as a float before it becomes an integer: the table has nine slots.
  if (!(num >= 0.0f && num < 9.0f)) return -1;
  return static_cast<int>(num);
}

void eff_sexgods_c::draw() {
  if (hidden()) return;
  static sync_c s_godnum("sexgod.num");
  static sync_c s_scale("sexgod.scale");
  const float sc = s_scale.v();
  const int n = sexgods_slot(s_godnum.v());
  if (n < 0) return;
  const float grow = 1.0f + 0.25f * sc;
  assManager.queue(gods[n], glm::vec3(0.0f, 0.0f, -0.5f), sprite_extents(grow, grow),
                   glm::vec4(1.0f));
  if (n >= 1 && n <= 3)
    assManager.queue(gods[n + 5], glm::vec3(0.0f, 0.0f, -0.6f), sprite_extents(sc, 0.562f * sc),
                     glm::vec4(1.0f));
}
