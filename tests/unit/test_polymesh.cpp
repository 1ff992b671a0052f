// Grid building and the opaque/transparent scan of images.
#include "toolkit/polymesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies count entries out of a raw index array; a null list gives an empty vector, so a null
// trans_indices compares like an empty list.
std::vector<unsigned short> list_of(const unsigned short* list, int count) {
  return list ? std::vector<unsigned short>(list, list + count) : std::vector<unsigned short>();
}

TEST(PolymeshGrid, TwoByTwoQuadGrid) {
  // quad_tesselation prints debug lines; capturing them keeps the run quiet and lets the first
  // call's text be checked.
  testing::internal::CaptureStdout();
  polymesh_c mesh;
  // Positions span (-1,-1) to (1,1), texture coordinates (0,0) to (1,1), in 2 by 2 cells: 4 cells
  // of 2 triangles of 3 indices give 24.
  mesh.quad_tesselation({-1, -1}, {1, 1}, {0, 0}, {1, 1}, {2, 2});
  std::string out = testing::internal::GetCapturedStdout();
  // The printed pointers are still null before the arrays are made, which this printf renders as
  // (nil).
  EXPECT_EQ(out, "do we even happen? (nil) (nil) (nil)\nm_uv (nil) verts (nil) indices (nil)\n");

  ASSERT_EQ(mesh.total_count, 24);
  // Vertices form a 3 by 3 grid numbered row by row (index = row * 3 + column), so cell (0, 0)
  // uses 0, 1, 3 and 4.
  EXPECT_EQ(list_of(mesh.indices, 6), (std::vector<unsigned short>{3, 0, 1, 4, 3, 1}));
  // The last cell, (1, 1).
  EXPECT_EQ(list_of(mesh.indices + 18, 6), (std::vector<unsigned short>{7, 4, 5, 8, 7, 5}));
  // verts[2] is column 2 of row 0, so its x is the right edge while y stays at the bottom.
  EXPECT_EQ(mesh.verts[0], glm::vec2(-1, -1));
  EXPECT_EQ(mesh.verts[2], glm::vec2(1, -1)); // columns follow x
  EXPECT_EQ(mesh.verts[4], glm::vec2(0, 0));
  EXPECT_EQ(mesh.verts[8], glm::vec2(1, 1));
  EXPECT_EQ(mesh.m_uv[4], glm::vec2(0.5f, 0.5f));
  // m_uv[6] is column 0 of row 2, so rows step along v from 0 to 1.
  EXPECT_EQ(mesh.m_uv[6], glm::vec2(0, 1));

  // A fresh grid is all opaque.
  EXPECT_EQ(mesh.opaque_indices, mesh.indices);
  // Before any scan the opaque list is the full index array itself, not a copy.
  EXPECT_EQ(mesh.opaque_count, 24);
  EXPECT_EQ(mesh.trans_indices, nullptr);
  EXPECT_EQ(mesh.trans_count, 0);

  // Both triangles of every cell are counter-clockwise for p1 above right of p0.
  for (int t = 0; t < 8; t++) {
    // Eight triangles: four cells with two triangles each.
    glm::vec2 a = mesh.verts[mesh.indices[3 * t]], b = mesh.verts[mesh.indices[3 * t + 1]],
              c = mesh.verts[mesh.indices[3 * t + 2]];
    // z of the 2D cross product; positive means counter-clockwise with y up. For triangle 3, 0, 1:
    // a = (-1,0), b = (-1,-1), c = (0,-1) gives 0 * -1 - (-1) * 1 = 1.
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(cross, 0) << "triangle " << t;
  }

  // A new tesselation replaces the arrays.
  testing::internal::CaptureStdout();
  // 3 by 1 cells make a 4 by 2 vertex grid and 3 * 1 * 6 = 18 indices; verts[7], the last vertex,
  // is the far corner (3, 1).
  mesh.quad_tesselation({0, 0}, {3, 1}, {0, 0}, {1, 1}, {3, 1});
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(mesh.total_count, 18);
  EXPECT_EQ(mesh.verts[7], glm::vec2(3, 1));
}

TEST(PolymeshGrid, TwoByTwoVertexGrid) {
  glm::vec2* verts = nullptr;
  unsigned short* indices = nullptr;
  // The arrays are allocated for the caller and released with free below.
  int count = draw_tesselation(&verts, &indices, {-1, -1}, {1, 1}, {2, 2});
  ASSERT_EQ(count, 24);
  ASSERT_NE(verts, nullptr);
  ASSERT_NE(indices, nullptr);
  // The first triangle starts at vertex 0 here, unlike quad_tesselation's 3, 0, 1.
  EXPECT_EQ(list_of(indices, 6), (std::vector<unsigned short>{0, 3, 1, 4, 3, 1}));
  EXPECT_EQ(list_of(indices + 18, 6), (std::vector<unsigned short>{4, 7, 5, 8, 7, 5}));
  EXPECT_EQ(verts[4], glm::vec2(0, 0));
  EXPECT_EQ(verts[8], glm::vec2(1, 1));
  free(verts);
  free(indices);
}

// A w x h RGBA image (alpha in the top byte), every pixel of alpha a, except
// the pixels listed in holes.
struct hole_s {
  int x, y;
  Uint8 alpha;
};
// The masks place red in the low byte and alpha in the top byte; the image is filled white at
// alpha a, then each hole is overwritten as a 1 by 1 rectangle.
SDL_Surface* alpha_image(int w, int h, Uint8 a, std::vector<hole_s> holes = {}) {
  SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, a));
  for (const hole_s& hole : holes) {
    SDL_Rect r = {hole.x, hole.y, 1, 1};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 255, 255, 255, hole.alpha));
  }
  return s;
}

// cells is the grid size per side; opaque and trans are the expected index counts after the scan.
struct scan_case_s {
  const char* name;
  int cells;
  int w, h;
  Uint8 alpha;
  std::vector<hole_s> holes;
  int opaque, trans;
};

class TransparencyScan : public testing::TestWithParam<scan_case_s> {};

TEST_P(TransparencyScan, SplitsTriangles) {
  const scan_case_s& c = GetParam();
  testing::internal::CaptureStdout();
  polymesh_c mesh;
  mesh.quad_tesselation({-1, -1}, {1, 1}, {0, 0}, {1, 1}, {c.cells, c.cells});
  SDL_Surface* image = alpha_image(c.w, c.h, c.alpha, c.holes);
  // Output from the tesselation is discarded so only the scan's report is compared.
  testing::internal::GetCapturedStdout();

  testing::internal::CaptureStdout();
  mesh.search_transparent(image);
  std::string out = testing::internal::GetCapturedStdout();

  // Index count of the whole grid: six per cell.
  int total = 6 * c.cells * c.cells;
  EXPECT_EQ(out, "opaq/trans/totals: " + std::to_string(c.opaque) + "+" + std::to_string(c.trans) +
                     "=" + std::to_string(c.opaque + c.trans) + "/" + std::to_string(total) + "\n");
  EXPECT_EQ(mesh.opaque_count, c.opaque);
  EXPECT_EQ(mesh.trans_count, c.trans);
  // After a scan both lists are separate arrays, even when one of them is empty.
  EXPECT_NE(mesh.opaque_indices, nullptr); // both lists exist after a scan
  EXPECT_NE(mesh.trans_indices, nullptr);
  EXPECT_NE(mesh.opaque_indices, mesh.indices);
  EXPECT_EQ(mesh.total_count, total);
  SDL_FreeSurface(image);
}

// Counts are in indices: 16 by 16 fully opaque cells give 16 * 16 * 6 = 1536, while alpha 128
// makes all 96 indices transparent. A fully transparent image leaves both lists empty, so its
// triangles are left out of both.
INSTANTIATE_TEST_SUITE_P(
    Images, TransparencyScan,
    testing::Values(scan_case_s{"opaque", 16, 64, 64, 255, {}, 1536, 0},
                    scan_case_s{"transparent", 16, 64, 64, 0, {}, 0, 0},
                    scan_case_s{"half", 4, 32, 32, 128, {}, 0, 96},
                    // Pixel (1, 1) lies in the first triangle of the single cell.
                    scan_case_s{"one_pixel_254", 1, 8, 8, 255, {{1, 1, 254}}, 3, 3},
                    // A fully transparent pixel in an opaque triangle is partly transparent.
                    scan_case_s{"one_pixel_0", 1, 8, 8, 255, {{6, 6, 0}}, 3, 3},
                    // One visible pixel in an otherwise empty image.
                    scan_case_s{"one_visible", 1, 8, 8, 0, {{1, 1, 255}}, 0, 3}),
    [](const testing::TestParamInfo<scan_case_s>& info) { return std::string(info.param.name); });

// A single cell with one slightly transparent pixel near texture coordinate (0, 0).
TEST(TransparencyScanPlacement, OnePixelPicksItsTriangle) {
  testing::internal::CaptureStdout();
  polymesh_c mesh;
  mesh.quad_tesselation({-1, -1}, {1, 1}, {0, 0}, {1, 1}, {1, 1});
  SDL_Surface* image = alpha_image(8, 8, 255, {{1, 1, 254}});
  mesh.search_transparent(image);
  testing::internal::GetCapturedStdout();
  // Triangle 2, 0, 1 covers the corner at texture coordinate (0, 0).
  EXPECT_EQ(list_of(mesh.trans_indices, mesh.trans_count), (std::vector<unsigned short>{2, 0, 1}));
  EXPECT_EQ(list_of(mesh.opaque_indices, mesh.opaque_count),
            (std::vector<unsigned short>{3, 2, 1}));
  SDL_FreeSurface(image);
}

TEST(TransparencyScanPlacement, CoordinatesOutsideTheImageAreClipped) {
  testing::internal::CaptureStdout();
  polymesh_c mesh;
  // Texture coordinates run from -0.5 to 1.5, so the outer rim of the grid maps beyond the 8 by 8
  // image.
  mesh.quad_tesselation({-1, -1}, {1, 1}, {-0.5f, -0.5f}, {1.5f, 1.5f}, {4, 4});
  SDL_Surface* image = alpha_image(8, 8, 255);
  mesh.search_transparent(image);
  testing::internal::GetCapturedStdout();
  // Only the part over the image is scanned: it is opaque, and the corner
  // triangles that lie wholly outside are dropped.
  EXPECT_EQ(mesh.trans_count, 0);
  EXPECT_GT(mesh.opaque_count, 0);
  EXPECT_LT(mesh.opaque_count, mesh.total_count);
  SDL_FreeSurface(image);
}

TEST(TransparencyScanPlacement, UnscannableImagesLeaveTheGridOpaque) {
  testing::internal::CaptureStdout();
  polymesh_c mesh;
  mesh.quad_tesselation({-1, -1}, {1, 1}, {0, 0}, {1, 1}, {2, 2});
  testing::internal::GetCapturedStdout();

  // A 24-bit surface and a 32-bit surface with a zero alpha mask both lack alpha, so each scan is
  // refused.
  SDL_Surface* rgb = SDL_CreateRGBSurface(0, 4, 4, 24, 0xff, 0xff00, 0xff0000, 0);
  SDL_Surface* xrgb = SDL_CreateRGBSurface(0, 4, 4, 32, 0xff, 0xff00, 0xff0000, 0);
  struct unscannable_s {
    SDL_Surface* image;
    const char* message;
  } cases[] = {
      {nullptr, "surf is null. not searching for transparents\n"},
      {rgb, "no point in searching transparents. surface doesn't have alpha\n"},
      {xrgb, "no point in searching transparents. surface doesn't have alpha\n"},
  };
  for (const unscannable_s& c : cases) {
    testing::internal::CaptureStdout();
    mesh.search_transparent(c.image);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    // After every refusal the grid is still all opaque, exactly as the tesselation left it.
    EXPECT_EQ(mesh.opaque_indices, mesh.indices);
    EXPECT_EQ(mesh.opaque_count, 24);
    EXPECT_EQ(mesh.trans_indices, nullptr);
  }
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(xrgb);
}

} // namespace
