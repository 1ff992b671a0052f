#include "runtime/rotatescreen.h"

#include "runtime/stages.h"
#include "runtime/system.h"
#include "toolkit/screen_pass.h"

EFFECT_OBJECT(eff_rotatescreen_c, eff_rotatescreen);

static const char* const vertex_source = R"(
attribute vec2 pos;
uniform vec2 uvscale;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(pos, 0.0, 1.0);
  v_uv = pos * 0.5 / uvscale + 0.5;
}
)";

// The portrait picture (480:854) fills the frame picture's height in a
// centred strip of a 1920x1080 frame; inside it the design frame is sampled
// with swapped coordinates, which turns it a quarter clockwise.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D texpuh;
varying vec2 v_uv;
void main() {
  vec4 colour = texture2D(texpuh, v_uv);
  float k = (480.0 / (854.0 / 1080.0)) / 1920.0;
  vec2 uv2 = vec2((v_uv.x - 0.5) / k + 0.5, 0.5 - (v_uv.y - 0.5));
  if (uv2.x >= 0.0 && uv2.x < 1.0) {
    vec3 picture = texture2D(tex, uv2.yx).rgb;
    colour.rgb = 1.2 * pow(picture, vec3(1.2));
  }
  gl_FragColor = colour;
}
)";

void eff_rotatescreen_c::initgl() {
  if (built) return; // a later load keeps the program and the frame picture
  shader.init(vertex_source, fragment_source);
  frame_tex.load("layerit/pcpuhelin.jpg", TEX_REPEAT);
  frame_tex.bind();
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void eff_rotatescreen_c::draw() {
  picture.flags = TEX_HANDMADE;
  picture.id = rottex;
  shader.use();
  shader.texture("tex", 0, picture);
  shader.texture("texpuh", 1, frame_tex);

  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  float uvscale = (w > 0) ? (float)((double)h * 1920.0 / ((double)w * 1080.0)) : 1.0f;
  glUniform2f(shader.uniform("uvscale"), uvscale, 1.0f);
  screen_pass_draw(shader);
}
