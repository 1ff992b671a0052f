// Full-screen layers: grids and the shared draw steps.
#include "layer.h"

#include "shader.h"

#include <GL/glew.h>
#include <cstdlib>

// Rows that keep the design frame's proportion for a column count, truncated: 100 columns give
// 56.206 and so 56 rows.
int layer_rows(int columns) {
  const float aspect = 0.5620609f; // 480 / 854 as a float
  float rows = float(columns) * aspect;
  return int(rows);
}

glm::ivec2 layer_grid_size(int columns) { return glm::ivec2(columns, layer_rows(columns)); }

// How many of `total` items a wipe has reached at `fraction`: 0 for a non-positive total or
// product, `total` once the product reaches it, else truncated; e.g. 10 at 0.35 gives 3.
int layer_wipe_count(int total, float fraction) {
  if (total <= 0)
    return 0;
  float count = float(total) * fraction;
  if (!(count > 0.0f)) // also NaN
    return 0;
  if (count >= float(total))
    return total;
  return int(count);
}

// The arrays are nulled after freeing, so a second release frees nothing twice; build calls it
// first so a rebuild drops the earlier arrays.
void vertex_grid_s::release() {
  free(verts);
  free(indices);
  verts = nullptr;
  indices = nullptr;
  count = 0;
}

void vertex_grid_s::build(glm::ivec2 cells, glm::vec2 p0, glm::vec2 p1) {
  release();
  count = draw_tesselation(&verts, &indices, p0, p1, cells);
}

void build_mesh_grid(polymesh_c& mesh, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1,
                     glm::ivec2 cells) {
  mesh.quad_tesselation(p0, p1, t0, t1, cells);
}

// A negative count or one above the total means the whole grid; e.g. -1 draws every index.
static int clamp_count(int count, int total) {
  if (count < 0 || count > total)
    return total;
  return count;
}

// Points (or, with a null array, disables) a two-float attribute. An attribute
// the program does not use is skipped, so no GL error is raised for it.
static void point(shader_c& shader, const char* name, const glm::vec2* array) {
  if (shader.attrib(name) < 0)
    return;
  if (array)
    shader.array(name, 2, GL_FLOAT, 8, array);
  else
    shader.array(name, 0, 0, 0, nullptr);
}

// Draws the first `count` indices of the grid, then disables "pos" again so no later draw reads
// this grid's array.
void layer_draw(shader_c& shader, const vertex_grid_s& grid, int count) {
  count = clamp_count(count, grid.count);
  point(shader, "pos", grid.verts);
  if (count > 0)
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, grid.indices);
  point(shader, "pos", nullptr);
}

void layer_draw(shader_c& shader, const polymesh_c& mesh, int count) {
  count = clamp_count(count, mesh.total_count);
  point(shader, "pos", mesh.verts);
  point(shader, "uv", mesh.m_uv);
  if (count > 0)
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, mesh.indices);
  point(shader, "pos", nullptr);
  point(shader, "uv", nullptr);
}

// Later draws pass only where the stencil holds 1 and leave the stencil unchanged until
// layer_stencil_end turns the test off.
void layer_stencil_begin() {
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void layer_stencil_end() { glDisable(GL_STENCIL_TEST); }
