#include "effects/layers/pentast.h"

#include "effects/effects.h"
#include "script/sync.h"

#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdio>

static polymesh_c grid_mesh; // not drawn: the stars have their own table

EFFECT_OBJECT(eff_pentast_c, eff_pentast);

// A star's point (centre, angle, radius) in clip space: the spiral turned by
// -3 pent and spread by 10 pent + 1, the stars keeping their size.
static const char* const vertex_source = R"(
attribute vec4 pos;
uniform float time;
uniform float pent;

void main() {
  float pa = pent * 3.0;
  float ang = -pa;
  vec2 rop = pos.xy * mat2(cos(pa), sin(pa), -sin(pa), cos(pa)) * (pent * 10.0 + 1.0);
  float rad = pos.w * 1.0;
  gl_Position = vec4(rop.x + cos(pos.z + ang) * rad * 0.7, rop.y + sin(pos.z + ang) * rad, 0.0, 1.0);
}
)";

void eff_pentast_c::makeverts() {
  const float two_pi = 6.2831853f;
  table.clear();
  for (int i = 0; i < 64; i++) {
    glm::vec2 centre =
        glm::vec2((float)std::cos((double)i), (float)std::sin((double)i)) * (i / 63.0f + 0.2f);
    float rot = glm::linearRand(0.0f, 6.0f);
    float radius = glm::linearRand(0.4f, 1.0f);
    int b = table.vertcount;
    for (int j = 0; j < 5; j++)
      table.add_vertex(glm::vec4(centre, rot + j * two_pi / 5.0f, radius));
    table.add_vertex(glm::vec4(centre, 0.0f, 0.0f));
    printf("cv %i idxcount %i\n", table.vertcount, table.idxcount);
    for (int j = 0; j < 5; j++) table.add_triangle(b + j, b + (j + 2) % 5, b + 5);
  }
}

void eff_pentast_c::initgl() {
  if (!built) // a later load reuses the program
    shader.init(vertex_source, mask_fragment_source);
  makeverts(); // new random shapes on every load
}

void eff_pentast_c::draw() {
  static sync_c s_pent("pentast.z");

  if (hidden()) return;
  shader.use();
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("pent"), s_pent.v());
  layer_stencil_write(shader, table.verts, table.indices, table.idxcount);
}
