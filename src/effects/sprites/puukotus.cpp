#include "effects/sprites/puukotus.h"
#include "effects/effects.h"

#include "effects/layers/layer.h"
#include "effects/sprites/atlas_frames.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <glm/gtc/random.hpp>

#include <cstdio>

namespace {
vertex_grid_s grid;
}

EFFECT_OBJECT(eff_puukotus_c, eff_puukotus);

// Cell (f + 7) mod 64 of the atlas, sampled turned a quarter: u along the
// frame's y over the central 80 % of a cell's width, v against its x over a
// cell's height; the texture wraps, so negative coordinates reach the top rows.
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform float frame;
uniform float random;
varying vec2 v_uv;

void main() {
  gl_Position = vec4(pos, 0.99, 1.0);
  float frac = 1.0 / 8.0;
  float offset_x = mod(frame, 8.0) * frac;
  float offset_y = -ceil(frame / 8.0) * frac;
  v_uv = (1.0 / 16.0) * vec2(pos.y * 0.8, -pos.x) +
         vec2(random + offset_x - 1.0 / 16.0, offset_y - 1.0 / 16.0);
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
varying vec2 v_uv;

void main() {
  gl_FragColor = vec4(texture2D(tex, v_uv).rgb, 1.0);
}
)";

void eff_puukotus_c::initgl() {
  // The program and the grid outlive a kill; the pictures are made again
  // after one (kill released them).
  if (!shader.program) shader.init(vertex_source, fragment_source);
  printf("* VORTA load\n");
  if (built) return;
  tex_vorta.load("layerit/puukotus/vorta.jpg", TEX_REPEAT);
  mask = ass_c::load("layerit/puukotus/mask.png", 16);
  mask2 = ass_c::load("layerit/puukotus/mask2.png", 16);
  puukkokasi = ass_c::load("layerit/puukotus/puukkokasi.png", 16);
  if (!grid.count) grid.build(glm::ivec2(30, layer_rows(30)));
}

void eff_puukotus_c::kill() {
  tex_vorta.kill();
  ass_c::release(mask);
  ass_c::release(mask2);
  ass_c::release(puukkokasi);
  built = false; // released: the next load builds again
}

float puukotus_jitter(float r, float frame) {
  const double f = frame; // squared in double: no integer overflow
  return static_cast<float>(r * (f * f / 75.0));
}

bool eff_puukotus_c::queue_sprites(float state, float pos) {
  const glm::mat2 full = sprite_extents(1.0f, 1.0f);
  if (state == 0.0f) {
    assManager.queue(mask, glm::vec3(0.0f, 0.0f, -0.6f), full, glm::vec4(1.0f));
    assManager.queue(puukkokasi, glm::vec3(pos, 0.2f - 0.5f * pos, -0.5f),
                     sprite_extents(1.0f, 0.75f), glm::vec4(1.0f));
    return false;
  }
  assManager.queue(mask2, glm::vec3(0.0f, 0.0f, -0.6f), full, glm::vec4(1.0f));
  return true;
}

void eff_puukotus_c::draw() {
  if (hidden()) return;
  static sync_c s_frame("puukotus.frame");
  const float f = atlas::frame_number(s_frame.v());
  const float random = puukotus_jitter(glm::linearRand(-0.0001f, 0.0001f), f);

  shader.use();
  shader.texture("tex", 0, tex_vorta);
  glUniform1f(shader.uniform("frame"), f);
  glUniform1f(shader.uniform("random"), random);

  static sync_c s_state("puukotus.state");
  static sync_c s_pos("puukotus.pos");
  const float p = s_pos.v();
  const float st = s_state.v();
  if (queue_sprites(st, p)) {
    glActiveTexture(GL_TEXTURE0);
    layer_draw(shader, grid);
  }
}
