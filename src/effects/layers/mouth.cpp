#include "effects/layers/mouth.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"
#include "script/sync.h"

static vertex_grid_s grid;

EFFECT_OBJECT(eff_mouth_c, eff_mouth);

// Tunnel coordinates from the distance to the centre and the angle about it,
// cut into thirds: each third of the walls shows one tile of the 3x3 atlas,
// and the tiles are shuffled as the flight and the clock go on. The grid
// wobbles, which also keeps its centre vertex off the origin.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float move;
uniform float time;
varying vec2 v_uv;
varying vec2 v_uvtunnel;

void main() {
  float spin = 15.0 * (pos.x + pos.y) + time;
  vec2 ourpos = pos + 0.01 * vec2(cos(spin), sin(spin));
  gl_Position = vec4(ourpos, 0.99, 1.0);
  v_uv = -0.5 * ourpos;
  float t = 0.35 * move;
  float third = 1.0 / 3.0;
  vec2 b = ourpos * vec2(2.0, 1.0);
  float dist = 0.75 / length(b);
  float angle = atan(b.y, b.x) / 3.14159265;
  vec2 tunnel;
  vec2 offset;
  tunnel.y = mod(t + dist, third);
  offset.y = third * floor(3.0 * t + 3.0 * dist);
  tunnel.x = mod(offset.y / 2.0 + t + angle, third);
  offset.x = third * mod(floor(3.0 * (offset.y / 2.0 + angle + t)), 3.0);
  tunnel.y += offset.x + offset.y + third * floor(mod(offset.y + offset.x + 0.341 * time, 52.0) * offset.y);
  tunnel.x += offset.x + offset.y;
  v_uvtunnel = tunnel;
}
)";

// The light's cube keeps its sign: where the normal faces away from the
// light the wall brightens instead of going undefined.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float random;
varying vec2 v_uv;
varying vec2 v_uvtunnel;

void main() {
  vec3 normal = texture2D(tex2, v_uvtunnel).rgb;
  vec3 colour = texture2D(tex, v_uvtunnel).rgb;
  float len = length(v_uv * vec2(1.4, 1.0));
  vec3 light = vec3(0.0, cos(5.0 * len), 0.4);
  float d = dot(light, normal);
  float l = random * 1.0 - 2.0 * d * d * d;
  gl_FragColor = vec4(colour * l, 1.0);
}
)";

void eff_mouth_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(vertex_source, fragment_source);
  tex_mouth.load("layerit/mouth/mouth.jpg", TEX_REPEAT);
  tex_normal.load("layerit/mouth/mouthnormal.jpg", TEX_REPEAT);
  grid.build(layer_grid_size(30));
}

void eff_mouth_c::draw() {
  static sync_c s_m("mouth.move");
  static sync_c s_r("mouth.flicker");

  if (hidden()) return;
  shader.use();
  shader.texture("tex", 0, tex_mouth);
  shader.texture("tex2", 1, tex_normal);
  glUniform1f(shader.uniform("move"), s_m.v());
  glUniform1f(shader.uniform("time"), config::time.current());
  glUniform1f(shader.uniform("random"), s_r.v() + 1.0f);
  glActiveTexture(GL_TEXTURE0);
  layer_draw(shader, grid);
}
