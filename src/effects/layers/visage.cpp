#include "effects/layers/visage.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"
#include "script/sync.h"

static vertex_grid_s grid;

EFFECT_OBJECT(eff_visage_c, eff_visage);

static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float time;
varying vec2 v_uv;
varying vec2 v_uv2;
varying vec2 v_uv3;

void main() {
  gl_Position = vec4(pos, 0.0, 1.0);
  v_uv = pos.yx * vec2(0.5, -0.5) + 0.5;
  vec2 t1 = (v_uv - 0.5) * vec2(1.0, 1.8);
  float a = 0.3 * time;
  v_uv2 = vec2(sin(a) * t1.x + cos(a) * t1.y, cos(a) * t1.x - sin(a) * t1.y) + 0.5;
  v_uv3 = v_uv * vec2(3.60, 6.00) + 0.1223 * time;
}
)";

// The face's red picks the colour map's phase, green carries its detail and
// blue (the eyes) glows in the tint.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float time;
uniform float fade;
uniform float val_r_sat;
uniform float eyeshade;
varying vec2 v_uv;
varying vec2 v_uv2;
varying vec2 v_uv3;

void main() {
  vec3 val = texture2D(tex, v_uv).rgb;
  float val2 = texture2D(tex2, v_uv2).r;
  float mapped2 = texture2D(tex2, v_uv3).g * val.y;
  float mapped = 0.5 + 0.5 * sin(46.0 * val.x + time);
  float weight = 1.0 - clamp(0.9 * val.x * fade, 0.0, 1.0);
  vec4 colour = vec4(0.8, 0.3, 0.5, 0.0) * mapped * mapped2;
  val.z = val.z * eyeshade;
  weight = weight + val_r_sat;
  gl_FragColor = mix(colour, vec4(val.z, 0.6, 0.0, 0.0) * val2, weight);
}
)";

void eff_visage_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_face.load("layerit/visage.jpg", TEX_REPEAT);
  tex_unholy.load("layerit/unholy.jpg", TEX_REPEAT);
  grid.build(glm::ivec2(1, 1));
}

void eff_visage_c::draw() {
  static sync_c s_sat("visage.sat");
  static sync_c s_eyeshade("visage.eyes");
  static bool begun = false;
  static float timeval_begin = 0.0f;

  if (hidden()) return;
  glDisable(GL_DEPTH_TEST);
  shader.use();
  shader.texture("tex", 0, tex_face);
  shader.texture("tex2", 1, tex_unholy);
  // The clock starts at the first draw of the process and is never reset.
  if (!begun) {
    begun = true;
    timeval_begin = g_timeval;
  }
  glUniform1f(shader.uniform("time"), g_timeval - timeval_begin);
  glUniform1f(shader.uniform("fade"), value);
  glUniform1f(shader.uniform("val_r_sat"), s_sat.v());
  glUniform1f(shader.uniform("eyeshade"), s_eyeshade.v());
  layer_draw(shader, grid);
}
