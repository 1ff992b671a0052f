// Regular grids of triangles, and the scan that sorts a grid's triangles by
// the alpha of the image it shows.
//
//   polymesh_c mesh; // prints "do we even happen? (nil) (nil) (nil)"
//   mesh.quad_tesselation(glm::vec2(-1), glm::vec2(1), glm::vec2(0), glm::vec2(1),
//                         glm::ivec2(16, 16));  // all opaque
//   mesh.search_transparent(rgba_image);        // opaque, transparent or dropped
//   ... draw opaque_indices without blending, trans_indices blended
//
// A sprite image is such a mesh (ass_c::load): cells that are fully opaque
// are drawn without blending, cells with some transparency are blended, and
// fully transparent cells are never drawn. Layers that need positions only
// take a plain grid from draw_tesselation.
//
// Both builders lay a grid of n.x by n.y cells out row by row: with
// N = n.x + 1 vertices a row, vertex (i, j), row i along the second
// coordinate and column j along the first, is number N * i + j, at
// p0 + (p1 - p0) * (j, i) / n; the six indices of cell (i, j) start at entry
// 6 * (n.x * i + j). Indices are 16 bits, so a grid may have at most 65,536
// vertices; nothing checks it. A negative cell count prints "bad grid size
// <x>x<y>, making an empty grid" and makes a grid without cells. Nothing
// here touches GL; arrays are drawn from client memory.
#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

// Bits of check_scanline's answer.
enum : int {
  SCAN_NOT_OPAQUE = 1, // some pixel of the span is not fully opaque
  SCAN_VISIBLE = 2,    // some pixel of the span is not fully transparent
};

class polymesh_c {
public:
  glm::vec2* verts;                         // positions, vertex_count of them
  glm::vec2* m_uv;                          // texture coordinate of each vertex
  unsigned short* indices;                  // every triangle, total_count entries
  unsigned short* opaque_indices = nullptr; // drawn without blending; indices itself until a scan
  int opaque_count = 0;
  unsigned short* trans_indices = nullptr; // partly transparent; null until a scan
  int trans_count = 0;
  int total_count;      // entries of indices: three a triangle
  int vertex_count = 0; // of verts and m_uv

  polymesh_c(); // no grid; prints "do we even happen? %p %p %p"
  // The arrays belong to the mesh: a copy gets its own, and they go with it.
  polymesh_c(const polymesh_c& other);
  polymesh_c& operator=(polymesh_c other);
  ~polymesh_c();
  // Replaces the grid (printing "m_uv %p verts %p indices %p" with the old
  // arrays) by n.x by n.y cells from corner p0 to p1, texture coordinates
  // from t0 to t1. Both triangles of a cell are counter-clockwise when p1 lies
  // above and right of p0. All of it is opaque: opaque_indices is indices,
  // trans_indices null.
  void quad_tesselation(glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1, glm::ivec2 n);
  // Sorts the triangles by the pixels they cover, row by row (texture
  // coordinates times the image's size; parts outside the image are not
  // read): a triangle with a visible pixel and a pixel not fully opaque goes
  // to trans_indices, one whose pixels are all fully opaque to
  // opaque_indices, and one with no visible pixel, or no pixel at all, to
  // neither: it is never drawn. indices stays whole; both lists exist
  // afterwards, even empty. Prints "opaq/trans/totals: <o>+<t>=<o+t>/<total>"
  // (index counts). The image must be a 32-bit surface with an alpha mask; a
  // null one, or one without alpha, prints why and leaves the mesh as it was.
  // Locks the surface while reading.
  void search_transparent(SDL_Surface* image);
  // The SCAN_ bits of the pixels of row y from the smaller of x0 and x1 up to
  // the larger (excluded), clipped to a 32-bit image; 0 for an empty span.
  int check_scanline(SDL_Surface* image, int y, int x0, int x1);
  // Debugging aid, called by nothing: paints the same span green, alpha kept.
  void fill_scanline(SDL_Surface* image, int y, int x0, int x1);
};

// A grid of positions only, laid out as above, from p0 to p1: allocates the
// (n.x + 1) x (n.y + 1) positions and the indices, hands both arrays over (the
// caller frees them with free()) and returns the index count, 6 * n.x * n.y.
// Within each cell its first triangle runs clockwise and its second
// counter-clockwise (for p1 above and right of p0): draw with culling off.
int draw_tesselation(glm::vec2** verts_out, unsigned short** indices_out, glm::vec2 p0,
                     glm::vec2 p1, glm::ivec2 n);
