#include "effects/layers/suomi.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "script/sync.h"

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_suomi_c, eff_suomi);

// The grid reaches 0.2 beyond the frame on every side. The wave grows from
// nothing at the frame's left edge (x = -1, the top of the presented
// picture, where the cloth hangs) along x: `effect` runs linearly with x and
// goes slightly negative beyond that edge.
static const char* const vertex_source = R"(
attribute vec2 pos;
attribute vec2 uv;
uniform float time;
uniform float move;
varying vec2 v_uv;
varying vec4 v_col;

void main() {
  vec2 posa = pos;
  posa.y += move;
  float offs = 1.5235 * time + (0.515 * posa.x - posa.y) * 6.5123;
  offs += 3.124 * sin(0.2 * posa.x - posa.y + time);
  float height = sin(offs);
  float effect = 0.5 * posa.x + 0.5;
  gl_Position = vec4(posa.x, posa.y, 0.99, 1.0);
  gl_Position.x -= gl_Position.x * (0.15 * height + 0.15) * effect * 0.5;
  gl_Position.y -= gl_Position.y * (0.15 * height + 0.15) * effect;
  v_col = vec4(0.3 * effect * cos(offs) + 0.7);
  v_uv = uv.yx;
}
)";

static const char* const plain_fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D texb;
uniform float burn;
varying vec2 v_uv;
varying vec4 v_col;

void main() {
  gl_FragColor = texture2D(tex, v_uv) * v_col;
}
)";

// Where the burn map's red passes `burn` the cloth glows, then chars black.
static const char* const burn_fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D texb;
uniform float burn;
varying vec2 v_uv;
varying vec4 v_col;

void main() {
  float flamefac = texture2D(texb, v_uv).r - burn;
  float minus = clamp(30.0 * flamefac, 0.0, 5.0);
  float minus2 = clamp(10.0 * (minus - 0.6), 0.0, 1.0);
  vec4 plus = minus * vec4(1.0, 0.5, 0.4, 1.0) - minus2 * vec4(0.5, 0.8, 1.0, 0.0);
  vec4 col = min(texture2D(tex, v_uv) * v_col + plus, vec4(1.0));
  float blackfac = max(4.0 * (flamefac - 0.1), 0.0);
  gl_FragColor = col - vec4(blackfac);
}
)";

void eff_suomi_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader_plain.init(vertex_source, plain_fragment_source);
  shader_burn.init(vertex_source, burn_fragment_source);
  tex_bg.load("layerit/onenation/bg.jpg", 0);
  tex_burn.load("layerit/onenation/burn.jpg", 0);
  build_mesh_grid(grid_mesh, glm::vec2(1.2f), glm::vec2(-1.2f), glm::vec2(0.0f), glm::vec2(1.0f),
                  layer_grid_size(40));
}

void eff_suomi_c::draw() {
  static sync_c s_suomisimple("suomi.ss");
  static sync_c s_burn("suomi.burn");

  if (hidden()) return;
  shader_c& shader = s_suomisimple.v() < 0.5f ? shader_plain : shader_burn;
  shader.use();
  shader.texture("tex", 0, tex_bg);
  shader.texture("texb", 1, tex_burn);
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("move"), 2.0f - value);
  glUniform1f(shader.uniform("burn"), s_burn.v());
  layer_stencil_begin();
  layer_draw(shader, grid_mesh);
  layer_stencil_end();
}
