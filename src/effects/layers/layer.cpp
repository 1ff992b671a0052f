// Full-screen layers: grids and the shared draw steps.
#include "effects/layers/layer.h"

#include "toolkit/shader.h"

#include <GL/glew.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

int layer_rows(int columns) {
  // With 20 columns the product is 11.24, giving 11 rows; with 30 columns it is 16.86, giving 16.
  const float aspect = 0.5620609f; // 480 / 854 as a float
  float rows = float(columns) * aspect;
  return int(rows);
}

glm::ivec2 layer_grid_size(int columns) { return glm::ivec2(columns, layer_rows(columns)); }

int layer_wipe_count(int total, float fraction) {
  if (total <= 0) return 0;
  // With total 600 and fraction 0.5 the count is 300; with fraction 1.2 it is 720 and is clamped
  // to 600. A count that is not a multiple of three is passed on, and GL draws only the whole
  // triangles in it.
  float count = float(total) * fraction;
  if (!(count > 0.0f)) // also NaN
    return 0;
  // The comparison is made in float, before converting, so a large fraction cannot overflow the
  // int conversion.
  if (count >= float(total)) return total;
  return int(count);
}

void vertex_grid_s::release() {
  // The pointers and count are reset, so releasing twice or rebuilding after a release frees
  // nothing twice.
  free(verts);
  free(indices);
  verts = nullptr;
  indices = nullptr;
  count = 0;
}

void vertex_grid_s::build(glm::ivec2 cells, glm::vec2 p0, glm::vec2 p1) {
  // The old arrays are released first, so rebuilding a grid does not keep two sets alive.
  release();
  // The value returned by draw_tesselation becomes the index count that layer_draw clamps against.
  count = draw_tesselation(&verts, &indices, p0, p1, cells);
}

void build_mesh_grid(polymesh_c& mesh, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1,
                     glm::ivec2 cells) {
  mesh.quad_tesselation(p0, p1, t0, t1, cells);
}

static int clamp_count(int count, int total) {
  // A negative count, as in the default -1, or a count above the total draws the whole grid; for
  // example, 9999 on a grid of 600 indices draws 600.
  if (count < 0 || count > total) return total;
  return count;
}

// Points (or, with a null array, disables) a two-float attribute. An attribute
// the program does not use is skipped, so no GL error is raised for it.
static void point(shader_c& shader, const char* name, const glm::vec2* array) {
  if (shader.attrib(name) < 0) return;
  if (array)
    shader.array(name, 2, GL_FLOAT, 8, array);
  else
    shader.array(name, 0, 0, 0, nullptr);
}

void layer_draw(shader_c& shader, const vertex_grid_s& grid, int count) {
  count = clamp_count(count, grid.count);
  point(shader, "pos", grid.verts);
  // A count of 0 skips the draw call, but the arrays are still pointed and disabled again.
  if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, grid.indices);
  point(shader, "pos", nullptr);
}

void layer_draw(shader_c& shader, const polymesh_c& mesh, int count) {
  count = clamp_count(count, mesh.total_count);
  point(shader, "pos", mesh.verts);
  point(shader, "uv", mesh.m_uv);
  // The mesh grid feeds both "pos" and "uv"; a program that lacks "uv" just skips it inside point.
  if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, mesh.indices);
  point(shader, "pos", nullptr);
  point(shader, "uv", nullptr);
}

void layer_stencil_begin() {
  glEnable(GL_STENCIL_TEST);
  // The reference is 1 and the mask 0xff, so only a stencil value of exactly 1 passes. Every
  // operation is KEEP, so readers never change the mask, and several readers can paint inside one
  // mask.
  glStencilFunc(GL_EQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void layer_stencil_end() { glDisable(GL_STENCIL_TEST); }

void build_frame_mesh(polymesh_c& mesh, glm::ivec2 cells) {
  // The mesh covers the whole frame in clip space, with texture coordinates from 0 to 1 over it.
  mesh.quad_tesselation(glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f), cells);
}

const char* layer_vertex_source(float depth, layer_mapping_e mapping) {
  struct made_s {
    float depth;
    layer_mapping_e mapping;
    std::string text;
  };
  // Deque: the texts already handed out never move.
  static std::deque<made_s> made;
  // Depths are compared bit for bit, so 0.0 and -0.0 get separate texts, while a NaN depth still
  // finds its own earlier entry.
  for (const made_s& m : made)
    if (m.mapping == mapping && std::memcmp(&m.depth, &depth, sizeof depth) == 0)
      return m.text.c_str();

  char z[32];
  // Nine significant digits write the float so that it reads back exactly; for example, -0.999f is
  // written as -0.999000013.
  snprintf(z, sizeof z, "%.9g", depth);
  std::string text = "attribute vec2 pos;\n";
  // Only the uv-turned mapping declares "uv"; the position-turned text has "pos" alone.
  if (mapping == LAYER_UV_TURNED) text += "attribute vec2 uv;\n";
  text += "varying vec2 v_uv;\n\nvoid main() {\n  gl_Position = vec4(pos, ";
  text += z;
  text += ", 1.0);\n";
  // In the position-turned mapping, pos (-1, -1) gives v_uv (0, 1) and pos (1, 1) gives (1, 0).
  text += mapping == LAYER_UV_TURNED ? "  v_uv = uv.yx;\n"
                                     : "  v_uv = pos.yx * vec2(0.5, -0.5) + 0.5;\n";
  text += "}\n";
  made.push_back({depth, mapping, text});
  return made.back().text.c_str();
}

const char* const mask_fragment_source = R"(
void main() {
  gl_FragColor = vec4(1.0, 0.0, 1.0, 0.0);
}
)";

void layer_stencil_write(shader_c& shader, const glm::vec4* verts, const unsigned short* indices,
                         int count) {
  // Each vertex is four floats, 16 bytes apart; the bound program's vertex shader turns them into
  // positions.
  shader.array("pos", 4, GL_FLOAT, 16, verts);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  // Every fragment fails the test: nothing is drawn, the stencil becomes 1.
  glStencilFunc(GL_NEVER, 1, 0xff);
  // The stencil test fails for every fragment, and on failure REPLACE writes the reference 1
  // through mask 0xff. Every covered pixel therefore holds 1, whatever the depth test would say.
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
  // The test and the write masks are set to fixed values, not to what they were before the call.
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  shader.array("pos", 0, 0, 0, nullptr);
}

void mask_table_s::clear() {
  vertcount = 0;
  idxcount = 0;
}

bool mask_table_s::add_vertex(glm::vec4 v) {
  // Once the table is full, it logs the count and appends nothing.
  if (vertcount >= max_verts) {
    printf("mask table full: %i vertices\n", vertcount);
    return false;
  }
  verts[vertcount++] = v;
  return true;
}

bool mask_table_s::add_triangle(int a, int b, int c) {
  // Room is checked before any index is written, so a failed call leaves the table as it was.
  if (idxcount + 3 > max_indices) {
    printf("mask table full: %i indices\n", idxcount);
    return false;
  }
  // All three indices are checked against vertcount before any is stored. Because max_verts is
  // 4096, every accepted index fits in an unsigned short.
  for (int i : {a, b, c})
    if (i < 0 || i >= vertcount) {
      printf("mask triangle index %i out of range\n", i);
      return false;
    }
  indices[idxcount++] = (unsigned short)a;
  indices[idxcount++] = (unsigned short)b;
  indices[idxcount++] = (unsigned short)c;
  return true;
}
