#include "runtime/screenshot.h"

#include "runtime/config.h"
#include "runtime/stages.h"
#include "toolkit/screen_pass.h"

EFFECT_OBJECT(eff_screenshot_c, eff_screenshot);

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
