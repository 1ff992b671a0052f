#include "effects/sprites/oneruler.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <algorithm>
#include <cmath>

EFFECT_OBJECT(eff_oneruler_c, eff_oneruler);

void eff_oneruler_c::initgl() {
  if (built) // the pictures of the first load are kept
    return;
  one_nation = ass_c::load("layerit/onenation/one_nation.png", 16);
  one_ruler = ass_c::load("layerit/onenation/one_ruler.png", 16);
  bloodystar = ass_c::load("layerit/onenation/bloodystar.png", 4);
}

void eff_oneruler_c::draw() {
  if (hidden()) {
    start_time = g_timeval;
    return;
  }
  static sync_c s_onemover("oneruler.move");
  // The star's channel name is longer than a channel name can be, so no
  // script row reaches it and it reads 0: the star stays hidden.
  static sync_c s_hexagram("oneruler.hexagram");
  compose(s_onemover.v(), s_hexagram.v());
}

void eff_oneruler_c::compose(float m, float d) {
  const glm::mat2 title = sprite_extents(1.0f, 0.3f);
  assManager.queue(one_nation, glm::vec3(-m, 0.0f, -0.91f), title, glm::vec4(1.0f));
  assManager.queue(one_ruler, glm::vec3(m, 0.0f, -0.96f), title, glm::vec4(1.0f));

  // Almost exactly one turn per unit of d.
  const float theta = 1.570795f * d * 4.0f;
  const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
  const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
  const glm::mat2 turn(c, s, -s, c);
  // Round on the presented picture.
  const glm::mat2 base = sprite_extents(1.0f, 0.56f);
  const glm::mat2 mtx = (base * turn) * d;
  assManager.queue(bloodystar, glm::vec3(0.0f, 0.0f, -0.9f), mtx,
                   glm::vec4(1.0f, 1.0f, 1.0f, std::min(d, 1.0f)));
}
