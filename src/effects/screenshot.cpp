/*
 * Draws the image in config::desktop_img over the whole screen as one textured quad. Each initgl
 * builds the shader and the texture again.
 */
#include "effects/screenshot.h"

#include "config.h"
#include "effects.h"

static eff_screenshot_c screenshot_object;
eff_base_c* eff_screenshot = &screenshot_object;

// Two triangles in clip space, given as x, y pairs, that cover the screen.
static const float screen_quad[12] = {-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1};

// v_uv maps clip -1..1 to texture 0..1.
static const char* const vertex_source = R"(
attribute vec2 pos;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(pos, 0.0, 1.0);
  v_uv = pos * 0.5 + 0.5;
}
)";

void eff_screenshot_c::initgl() {
  shader.init(vertex_source, plain_texture_fragment);
  tex.fromsurface(config::desktop_img, 0);
}

void eff_screenshot_c::draw() {
  shader.use();
  shader.texture("tex", 0, tex);
  shader.array("pos", 2, GL_FLOAT, 8, screen_quad);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}
