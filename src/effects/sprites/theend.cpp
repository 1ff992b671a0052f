#include "effects/sprites/theend.h"
#include "effects/effects.h"

#include "effects/layers/layer.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <cmath>
#include <cstdio>

namespace {
vertex_grid_s grid;
}

EFFECT_OBJECT(eff_theend_c, eff_theend);

// The wall fills the frame at zoom 1 and grows about zc; sampled turned a
// quarter so it stands upright on the phone.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float zoom;
uniform vec2 zc;
uniform float time;
varying vec2 v_uv;

void main() {
  gl_Position = vec4((pos - zc) * zoom + zc, 0.999, 1.0);
  v_uv = vec2(0.5 * pos.y + 0.5, -0.5 * pos.x + 0.5);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D endwall;
uniform float fade;
uniform float time;
varying vec2 v_uv;

void main() {
  gl_FragColor = texture2D(endwall, v_uv);
}
)";

void eff_theend_c::initgl() {
  // Nothing starts afresh: a later load keeps what the first one made.
  if (!built) shader.init(vertex_source, fragment_source);
  printf("loading theend\n");
  if (!built) {
    tex_endwall.load("layerit/theend.jpg", 0);
    figuretaulu = ass_c::load("layerit/figuretaulu.png", 16);
    figuretauluv = ass_c::load("layerit/figuretauluv.png", 16);
    grid.build(glm::ivec2(32, 16));
  }
}

void eff_theend_c::draw() {
  if (hidden()) return;
  shader.use();
  shader.texture("endwall", 0, tex_endwall);
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("fade"), value);
  static sync_c s_zoom("theend.zoom");
  const float zoom = 1.0f + s_zoom.v();
  glUniform1f(shader.uniform("zoom"), zoom);
  glUniform2f(shader.uniform("zc"), 0.7f, 0.0f);
  layer_draw(shader, grid);
  drawtaulu(glm::vec3(0.7f, 0.0f, 0.0f), glm::vec3(zoom, zoom, 1.0f));
}

void eff_theend_c::drawtaulu(glm::vec3 centre, glm::vec3 factors) {
  // A swing of +-0.2 once per 2 pi seconds about a point beyond the
  // picture's top right.
  const double s = 0.2 * std::cos(static_cast<double>(local_time));
  const glm::vec3 hang(static_cast<float>(0.45 * std::cos(s) - 1.0),
                       static_cast<float>(1.33 * (0.45 * std::sin(s) + 1.0)), 0.98f);
  const float turn = static_cast<float>(0.1 * s);
  const glm::mat2 r(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn));

  const glm::mat2 front = (sprite_extents(1.6f, 0.7f) * r) * factors.x;
  assManager.queue(figuretaulu, (hang - centre) * factors + centre, front, glm::vec4(1.0f));

  const glm::vec3 h(static_cast<float>(0.1 * std::cos(s) - 0.1),
                    static_cast<float>(0.1 * std::sin(s) + 0.01), 0.01f);
  const glm::mat2 back = (sprite_extents(1.7f, 0.8f) * r) * factors.x;
  assManager.queue(figuretauluv, (hang + h - centre) * factors + centre, back, glm::vec4(1.0f));
}
