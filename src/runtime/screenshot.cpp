#include "runtime/screenshot.h"

#include "runtime/config.h"
#include "runtime/stages.h"
#include "toolkit/screen_pass.h"

EFFECT_OBJECT(eff_screenshot_c, eff_screenshot);

void eff_screenshot_c::initgl() {
  shader.init(screen_pass_vertex, plain_texture_fragment);
  tex.fromsurface(config::desktop_img, 0);
}

void eff_screenshot_c::draw() {
  shader.use();
  shader.texture("tex", 0, tex);
  screen_pass_draw(shader);
}
