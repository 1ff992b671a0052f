#include "runtime/screenshot.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"

LAYER_EFFECT(eff_screenshot_c, eff_screenshot);

// The launch calls it directly, not through initgl_o, so it marks itself
// built: a later call keeps the program and the picture.
void eff_screenshot_c::initgl() {
  if (built) return;
  shader.init(screen_pass_vertex, plain_texture_fragment);
  tex.fromsurface(config::desktop_img, 0);
  built = true;
}

void eff_screenshot_c::draw() {
  shader.use();
  shader.texture("tex", 0, tex);
  screen_pass_draw(shader);
}
