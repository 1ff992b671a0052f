#include "effects/layers/ash.h"

#include "effects/effects.h"
#include "script/sync.h"

#include <glm/gtc/random.hpp>

#include <cstdio>
#include <cstdlib>

static polymesh_c grid_mesh; // not drawn: the shards have their own table

EFFECT_OBJECT(eff_ash_c, eff_ash);

// A shard's corner (centre, angle, radius) placed directly in clip space.
// Beyond the wavy front at x = droppos a shard drifts to +x, turns and
// shrinks; the drift grows from 0.1 past the front on.
static const char* const vertex_source = R"(
attribute vec4 pos;
uniform float time;
uniform float droppos;

void main() {
  float dropfac = max(0.0, pos.x - droppos + sin(7.666 * pos.y) * 0.3);
  float ang = (dropfac * 5.0 - 2.14159) * 0.2;
  float past = max(dropfac - 0.1, 0.0);
  float defx = past > 0.0 ? pow(past, 2.3) : 0.0;
  float defy = 0.0;
  float rad = max(0.0, pos.w - dropfac * 0.1);
  gl_Position = vec4(pos.x + defx + cos(pos.z + ang) * rad * 0.7,
                     pos.y + defy + sin(pos.z + ang) * rad, 0.0, 1.0);
}
)";

void eff_ash_c::makeverts() {
  const float two_pi = 6.2831853f;
  table.clear();
  for (int i = 0; i < 512; i++) {
    int n = (rand() & 1) + 4;
    int column = i / 16, row = i % 16;
    glm::vec2 centre = glm::vec2(column * 2.0f / 31.0f - 1.0f, row * 2.0f / 15.0f - 1.0f) +
                       glm::linearRand(glm::vec2(-0.1f), glm::vec2(0.1f));
    int b = table.vertcount;
    for (int j = 0; j < n; j++) {
      float radius = glm::linearRand(0.1f, 0.3f);
      table.add_vertex(glm::vec4(centre, j * two_pi / n, radius));
    }
    printf("cv %i idxcount %i\n", table.vertcount, table.idxcount);
    table.add_triangle(b, b + 1, b + 2);
    if (n == 4) {
      table.add_triangle(b + 2, b + 3, b);
    } else {
      table.add_triangle(b + 2, b + 3, b + 4);
      table.add_triangle(b + 4, b, b + 2);
    }
  }
}

void eff_ash_c::initgl() {
  if (!built) // a later load reuses the program
    shader.init(vertex_source, mask_fragment_source);
  makeverts(); // new random shapes on every load
}

void eff_ash_c::draw() {
  static sync_c s_droppos("ash.droppos");

  if (hidden()) return;
  shader.use();
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("droppos"), s_droppos.v() + 1.0f);
  layer_stencil_write(shader, table.verts, table.indices, table.idxcount);
}
