// Grid meshes and the opaque/transparent scan of images.
#include "toolkit/polymesh.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

// Grids are laid out row by row: vertex (i, j), row i along the second
// coordinate and column j along the first, has the index (n.x + 1) * i + j.

static glm::ivec2 checked_cells(glm::ivec2 n) {
  // A negative count on either axis zeroes both, so the grid gets no cells at all.
  if (n.x < 0 || n.y < 0) {
    printf("bad grid size %ix%i, making an empty grid\n", n.x, n.y);
    return glm::ivec2(0);
  }
  return n;
}

// Linear step from a to b, column j along x and row i along y: a=(-1,-1), b=(1,1), n=(2,2), i=1,
// j=2 gives (-1,-1)+(2,2)*(2,1)/(2,2) = (1,0).
static glm::vec2 grid_point(glm::vec2 a, glm::vec2 b, int i, int j, glm::ivec2 n) {
  return a + (b - a) * glm::vec2(j, i) / glm::vec2(n);
}

polymesh_c::polymesh_c() {
  verts = nullptr;
  m_uv = nullptr;
  indices = nullptr;
  total_count = 0;
  printf("do we even happen? %p %p %p\n", (void*)m_uv, (void*)verts, (void*)indices);
}

// Returns null only for a null source; at least one element is always allocated, so a zero count
// still yields an array.
template <typename T> static T* copy_array(const T* from, int count) {
  if (!from) return nullptr;
  T* to = (T*)calloc(count > 0 ? count : 1, sizeof(T));
  for (int i = 0; i < count; i++) to[i] = from[i];
  return to;
}

// The index arrays are copied with total_count + 1 entries, the same length every index array here
// is allocated with.
polymesh_c::polymesh_c(const polymesh_c& other)
    : verts(copy_array(other.verts, other.vertex_count)),
      m_uv(copy_array(other.m_uv, other.vertex_count)),
      indices(copy_array(other.indices, other.total_count + 1)), opaque_count(other.opaque_count),
      trans_count(other.trans_count), total_count(other.total_count),
      vertex_count(other.vertex_count) {
  // Keeps the aliasing of an unscanned mesh, so the copy's destructor frees its indices once and
  // not twice.
  opaque_indices = other.opaque_indices == other.indices
                       ? indices
                       : copy_array(other.opaque_indices, other.total_count + 1);
  trans_indices = copy_array(other.trans_indices, other.total_count + 1);
}

// Copy-and-swap: other was built by the copy constructor, and the old arrays swapped into it are
// freed by its destructor on return.
polymesh_c& polymesh_c::operator=(polymesh_c other) {
  std::swap(verts, other.verts);
  std::swap(m_uv, other.m_uv);
  std::swap(indices, other.indices);
  std::swap(opaque_indices, other.opaque_indices);
  std::swap(opaque_count, other.opaque_count);
  std::swap(trans_indices, other.trans_indices);
  std::swap(trans_count, other.trans_count);
  std::swap(total_count, other.total_count);
  std::swap(vertex_count, other.vertex_count);
  return *this;
}

polymesh_c::~polymesh_c() {
  // opaque_indices may alias indices, which is freed below, so it is freed only when it is a
  // separate array.
  if (opaque_indices != indices) free(opaque_indices);
  free(trans_indices);
  free(m_uv);
  free(verts);
  free(indices);
}

void polymesh_c::quad_tesselation(glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1,
                                  glm::ivec2 n) {
  printf("m_uv %p verts %p indices %p\n", (void*)m_uv, (void*)verts, (void*)indices);
  // Frees the previous grid first, with the same aliasing rule as the destructor.
  if (opaque_indices != indices) free(opaque_indices);
  free(trans_indices);
  free(m_uv);
  free(verts);
  free(indices);

  // For n=(16,16): N=17, vertex_count 17*17=289, total_count 6*256=1536.
  n = checked_cells(n);
  const int N = n.x + 1;
  vertex_count = N * (n.y + 1);
  total_count = 6 * n.x * n.y;
  verts = (glm::vec2*)calloc(vertex_count, sizeof(glm::vec2));
  m_uv = (glm::vec2*)calloc(vertex_count, sizeof(glm::vec2));
  indices = (unsigned short*)calloc(total_count + 1, sizeof(unsigned short));

  for (int i = 0; i <= n.y; i++) {
    for (int j = 0; j <= n.x; j++) {
      verts[N * i + j] = grid_point(p0, p1, i, j, n);
      m_uv[N * i + j] = grid_point(t0, t1, i, j, n);
    }
  }
  for (int i = 0; i < n.y; i++) {
    for (int j = 0; j < n.x; j++) {
      // Cell (0,0) of a grid with n.x=2 (N=3) gets 3,0,1 and 4,3,1.
      unsigned short* cell = indices + 6 * (n.x * i + j);
      cell[0] = N * (i + 1) + j;
      cell[1] = N * i + j;
      cell[2] = N * i + j + 1;
      cell[3] = N * (i + 1) + j + 1;
      cell[4] = N * (i + 1) + j;
      cell[5] = N * i + j + 1;
    }
  }

  // A fresh grid draws whole, as opaque.
  opaque_indices = indices;
  opaque_count = total_count;
  trans_indices = nullptr;
  trans_count = 0;
}

void polymesh_c::search_transparent(SDL_Surface* image) {
  if (!image) {
    printf("surf is null. not searching for transparents\n");
    return;
  }
  if (image->format->BitsPerPixel != 32 || image->format->Amask == 0) {
    printf("no point in searching transparents. surface doesn't have alpha\n");
    return;
  }

  unsigned short* opaque = (unsigned short*)calloc(total_count + 1, sizeof(unsigned short));
  unsigned short* trans = (unsigned short*)calloc(total_count + 1, sizeof(unsigned short));
  int opaque_n = 0, trans_n = 0;
  const glm::vec2 image_size(image->w, image->h);

  SDL_LockSurface(image);
  for (int t = 0; t < total_count / 3; t++) {
    const unsigned short* tri = indices + 3 * t;
    // Texture coordinates in 0..1 become pixel positions in the image.
    glm::vec2 P0 = m_uv[tri[0]] * image_size;
    glm::vec2 P1 = m_uv[tri[1]] * image_size;
    glm::vec2 P2 = m_uv[tri[2]] * image_size;
    // Three compare-swaps order the corners by y: ys 5,1,3 become 1,3,5.
    if (P1.y > P2.y) std::swap(P1, P2);
    if (P0.y > P1.y) std::swap(P0, P1);
    if (P1.y > P2.y) std::swap(P1, P2);

    // x per y along the three edges; an edge of a part without rows is never used.
    float s02 = (P2.x - P0.x) / (P2.y - P0.y);
    float s01 = (P1.x - P0.x) / (P1.y - P0.y);
    float s12 = (P2.x - P1.x) / (P2.y - P1.y);

    int flags = 0;
    int r = 0;
    const int top = (int)P0.y;
    // Upper part: rows between the long edge P0-P2 and the edge P0-P1; r keeps counting into the
    // lower part, where the edge P1-P2 starts again at P1. For P0=(0,0), P1=(4,2), P2=(0,4), the
    // spans run to x 0, 2, 4 and 2 on rows 0 to 3.
    for (; (P1.y - P0.y) > (float)r; r++)
      flags |= check_scanline(image, top + r, (int)((float)r * s02 + P0.x),
                              (int)((float)r * s01 + P0.x));
    for (; (P2.y - P0.y) > (float)r; r++)
      flags |= check_scanline(image, top + r, (int)((float)r * s02 + P0.x),
                              (int)(((float)r - (P1.y - P0.y)) * s12 + P1.x));

    // A triangle with no visible pixel fails both tests and lands in neither list.
    if ((flags & SCAN_VISIBLE) && (flags & SCAN_NOT_OPAQUE)) {
      for (int k = 0; k < 3; k++) trans[trans_n++] = tri[k];
    } else if (flags & SCAN_VISIBLE) {
      for (int k = 0; k < 3; k++) opaque[opaque_n++] = tri[k];
    }
  }
  SDL_UnlockSurface(image);

  // Only the sorted lists are replaced; indices keeps every triangle for a later scan.
  if (opaque_indices != indices) free(opaque_indices);
  free(trans_indices);
  opaque_indices = opaque;
  opaque_count = opaque_n;
  trans_indices = trans;
  trans_count = trans_n;
  printf("opaq/trans/totals: %i+%i=%i/%i\n", opaque_count, trans_count, opaque_count + trans_count,
         total_count);
}

// Clips a span of row y to the image; false when nothing of it is inside.
static bool clip_span(SDL_Surface* image, int y, int& x0, int& x1) {
  // Spans may come in either direction; x1 is exclusive, hence the clamp to w and not w - 1.
  if (x0 > x1) std::swap(x0, x1);
  if (y < 0 || y >= image->h) return false;
  if (x0 < 0) x0 = 0;
  if (x1 > image->w) x1 = image->w;
  return x0 < x1;
}

static Uint32* pixel_at(SDL_Surface* image, int x, int y) {
  // pitch counts bytes a row, so the row offset is taken in bytes before stepping by 32-bit
  // pixels.
  return (Uint32*)((Uint8*)image->pixels + (size_t)y * image->pitch) + x;
}

int polymesh_c::check_scanline(SDL_Surface* image, int y, int x0, int x1) {
  if (!clip_span(image, y, x0, x1)) return 0;
  const Uint32 mask = image->format->Amask;
  int bits = 0;
  for (int x = x0; x < x1; x++) {
    // A pixel is fully opaque only when every alpha bit is set and fully transparent only when
    // none is: a span with one pixel of each gives 3.
    Uint32 a = *pixel_at(image, x, y) & mask;
    if (a != mask) bits |= SCAN_NOT_OPAQUE;
    if (a != 0) bits |= SCAN_VISIBLE;
  }
  return bits;
}

void polymesh_c::fill_scanline(SDL_Surface* image, int y, int x0, int x1) {
  if (!clip_span(image, y, x0, x1)) return;
  const SDL_PixelFormat* format = image->format;
  for (int x = x0; x < x1; x++) {
    // Keeps the pixel's alpha bits, sets the green bits and clears the rest.
    Uint32* pixel = pixel_at(image, x, y);
    *pixel = (*pixel & format->Amask) | format->Gmask;
  }
}

int draw_tesselation(glm::vec2** verts_out, unsigned short** indices_out, glm::vec2 p0,
                     glm::vec2 p1, glm::ivec2 n) {
  n = checked_cells(n);
  const int N = n.x + 1;
  const int count = 6 * n.x * n.y;
  glm::vec2* verts = (glm::vec2*)calloc(N * (n.y + 1), sizeof(glm::vec2));
  unsigned short* indices = (unsigned short*)calloc(count + 1, sizeof(unsigned short));
  *verts_out = verts;
  *indices_out = indices;

  for (int i = 0; i <= n.y; i++)
    for (int j = 0; j <= n.x; j++) verts[N * i + j] = grid_point(p0, p1, i, j, n);
  for (int i = 0; i < n.y; i++) {
    for (int j = 0; j < n.x; j++) {
      unsigned short* cell = indices + 6 * (n.x * i + j);
      // Unlike quad_tesselation, the first triangle starts at the lower-row vertex: cell (0,0)
      // with N=3 gets 0,3,1 and 4,3,1.
      cell[0] = N * i + j;
      cell[1] = N * (i + 1) + j;
      cell[2] = N * i + j + 1;
      cell[3] = N * (i + 1) + j + 1;
      cell[4] = N * (i + 1) + j;
      cell[5] = N * i + j + 1;
    }
  }
  // For n=(2,1): 6 positions and 12 indices.
  return count;
}
