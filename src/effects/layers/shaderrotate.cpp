#include "effects/layers/shaderrotate.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"

static vertex_grid_s grid;

EFFECT_OBJECT(eff_shaderrotate_c, eff_shaderrotate);

// Three sine pairs over a turned and sheared copy of the position, mixed into
// warm tones: red in [0, 1], green in [0, 0.8], blue in [0, 0.4].
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float time;
varying vec4 v_col;

void main() {
  float t = time;
  gl_Position = vec4(pos, 0.99, 1.0);
  float ang = t + length(pos);
  vec2 c = vec2(sin(1.1 * ang) * pos.x - cos(1.3 * ang) * pos.y,
                cos(1.2 * ang) * pos.x + sin(1.4 * ang) * pos.y);
  vec2 p1 = c * vec2(17.863, 8.7614);
  vec2 p2 = c * vec2(16.812, 9.1234);
  vec2 p3 = c * vec2(15.342, 6.275);
  float r = 0.5 + 0.25 * (sin(1.3234 * t + p1.x) + cos(-1.6431 * t + p1.y));
  float g = 0.5 + 0.25 * (sin(-1.5123 * t + p2.x) + cos(-1.2346 * t + p2.y));
  float b = 0.5 + 0.25 * (sin(1.4434 * t + p3.x) + cos(1.1235 * t + p3.y));
  r = 0.5 * r + 0.5 * b;
  g = 0.6 * r + 0.2 * b;
  b = 0.4 * b;
  v_col = vec4(r, g, b, 1.0);
}
)";

static const char* const fragment_source = R"(
varying vec4 v_col;

void main() {
  gl_FragColor = v_col;
}
)";

void eff_shaderrotate_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  grid.build(layer_grid_size(60));
}

void eff_shaderrotate_c::draw() {
  if (hidden()) return;
  shader.use();
  glUniform1f(shader.uniform("time"), g_timeval);
  layer_draw(shader, grid);
}
