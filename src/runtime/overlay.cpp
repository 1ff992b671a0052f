/*
 * Runs the overlay stage: while the drive value is positive it draws the main framebuffer's
 * texture and the overlay picture in one screen pass. The shader scales the main picture by the
 * ".fade" channel and a vignette (1.0 at the centre, about 0.5 in a corner), subtracts the overlay
 * times the drive value and adds ".flash" to every component.
 */
#include "runtime/overlay.h"

#include "runtime/stages.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/screen_pass.h"

EFFECT_OBJECT(eff_overlay_c, eff_overlay);

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex3;
uniform float alpha;
uniform float fade;
uniform vec4 coladd;
varying vec2 v_uv;
void main() {
  vec4 main = alpha * 1.5 * texture2D(tex3, v_uv);
  main *= 1.0 - 0.7 * distance(v_uv, vec2(0.5, 0.5));
  gl_FragColor = main - fade * texture2D(tex, v_uv) + coladd;
}
)";

void eff_overlay_c::initgl() {
  if (!built) { // a later load keeps the program and the overlay image
    shader.init(screen_pass_vertex, fragment_source);
    overlay_tex.load("layerit/linearbluroverlay.jpg", TEX_RGB);
  }
  main_tex.flags = TEX_HANDMADE;
}

void eff_overlay_c::draw() {
  // Unlike hidden(), this test also skips a NaN value.
  if (!(value > 0.0f)) return;
  static sync_c s_alpha(".fade");
  static sync_c s_flash(".flash");

  main_tex.id = eff_overlay_tex2;
  shader.use();
  shader.texture("tex", 0, overlay_tex);
  shader.texture("tex3", 2, main_tex);
  glUniform1f(shader.uniform("fade"), value);
  glUniform1f(shader.uniform("alpha"), s_alpha.v());
  const float flash = s_flash.v();
  glUniform4f(shader.uniform("coladd"), flash, flash, flash, flash);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  screen_pass_draw(shader);
  glDisable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
}
