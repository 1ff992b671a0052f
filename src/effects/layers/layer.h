// Full-screen layers: the two grid kinds they draw and the draw steps they share.
//
// A layer draws one grid over the design frame with one program in one indexed
// draw. Its images are sampled turned a quarter (texture s along the frame's y,
// t along its x), since the frame is shown turned on an upright phone screen.
#pragma once

#include "toolkit/polymesh.h"

#include <glm/glm.hpp>

class shader_c;

// Rows of a grid of `columns` cells, so that its cells are close to square in
// the 854x480 design frame: int(columns * 480/854), the product taken in
// single precision and truncated (80 columns give 44 rows, not 45).
int layer_rows(int columns);
// (columns, layer_rows(columns)).
glm::ivec2 layer_grid_size(int columns);

// How many of `total` indices a wipe at `fraction` draws: total * fraction in
// single precision, clamped to [0, total] before it becomes an integer
// (NaN gives 0), then truncated.
int layer_wipe_count(int total, float fraction);

// Vertex grid: positions only, fed to the attribute "pos". The grid owns its
// arrays; building it again releases the previous ones.
struct vertex_grid_s {
  glm::vec2* verts = nullptr;
  unsigned short* indices = nullptr;
  int count = 0; // index count

  void build(glm::ivec2 cells, glm::vec2 p0 = glm::vec2(-1.0f), glm::vec2 p1 = glm::vec2(1.0f));
  void release();
};

// Mesh grid: positions and texture coordinates ("pos" and "uv") from a
// polymesh_c, built without a transparency scan, so it is drawn whole.
void build_mesh_grid(polymesh_c& mesh, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1,
                     glm::ivec2 cells);

// Points the grid's arrays at the program's attributes, draws the first
// `count` indices as triangles (the whole grid when count < 0) and disables
// the arrays again. The program must be in use.
void layer_draw(shader_c& shader, const vertex_grid_s& grid, int count = -1);
void layer_draw(shader_c& shader, const polymesh_c& mesh, int count = -1);

// Stencil readers paint only where an earlier mask writer of the frame left 1.
// begin: test on, EQUAL 1, stencil kept; end: test off (function and
// operations stay as begin set them).
void layer_stencil_begin();
void layer_stencil_end();

// ---------------------------------------------------------------- set-up shared by the layers
//
// Most layers repeat the same set-up: a mesh grid over the whole frame with
// texture coordinates 0..1, and a vertex shader that only places the grid at
// the layer's fixed depth and hands on the turned texture coordinate.

// A mesh grid from (-1, -1) to (1, 1) with texture coordinates (0, 0) to (1, 1).
void build_frame_mesh(polymesh_c& mesh, glm::ivec2 cells);

// How the plain layer vertex shader makes `v_uv`.
enum layer_mapping_e {
  LAYER_UV_TURNED,  // uv.yx: a mesh grid's coordinates, turned a quarter
  LAYER_POS_TURNED, // pos.yx * (0.5, -0.5) + 0.5: turned, from the position
};

// Source of the plain layer vertex shader: attributes "pos" (and "uv"),
// gl_Position = (pos, depth, 1), varying `v_uv` by `mapping`. The text is
// made once per (depth, mapping) and stays valid until exit.
const char* layer_vertex_source(float depth, layer_mapping_e mapping = LAYER_UV_TURNED);

// ---------------------------------------------------------------- stencil mask writers

// Fragment source of the mask writers: a constant colour that never reaches
// a colour buffer.
extern const char* const mask_fragment_source;

// Marks the stencil with 1 under `count` indices of triangles over the
// four-float vertices `verts` (attribute "pos", stride 16), writing neither
// colour nor depth. Afterwards the stencil test is off, colour and depth
// writes are on and the "pos" array is disabled. The program must be in use.
void layer_stencil_write(shader_c& shader, const glm::vec4* verts, const unsigned short* indices,
                         int count);

// The vertex and index tables of a mask writer, fixed in size. A vertex is
// (centre x, centre y, corner angle, corner radius) of its shape.
struct mask_table_s {
  static constexpr int max_verts = 4096;
  static constexpr int max_indices = 65536;
  glm::vec4 verts[max_verts] = {};
  unsigned short indices[max_indices] = {};
  int vertcount = 0;
  int idxcount = 0;

  void clear();
  // Appends a vertex; a full table takes nothing and gives false.
  bool add_vertex(glm::vec4 v);
  // Appends a triangle of vertices already in the table; false (nothing
  // appended) when the table is full or an index is not below vertcount.
  bool add_triangle(int a, int b, int c);
};
