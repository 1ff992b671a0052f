// Layer grids and the pure rules the layers share.
#include "effects/layers/layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LayerGrid, RowsKeepCellsNearSquare) {
  struct {
    int columns, rows;
  } cases[] = {{80, 44}, {40, 22}, {30, 16}, {20, 11}, {16, 8}, {60, 33}, {1, 0}, {0, 0}};
  for (auto c : cases) {
    // Rows are rounded down: 30 columns give 16, 16 give 8 and 1 gives 0.
    EXPECT_EQ(layer_rows(c.columns), c.rows) << c.columns << " columns";
    EXPECT_EQ(layer_grid_size(c.columns), glm::ivec2(c.columns, c.rows));
  }
}

TEST(LayerGrid, VertexGridSpansTheFrameAndIsRebuiltInPlace) {
  vertex_grid_s grid;
  grid.build(layer_grid_size(80));
  // Six indices per cell (two triangles): 80 × 44 × 6.
  ASSERT_EQ(grid.count, 6 * 80 * 44);
  ASSERT_NE(grid.verts, nullptr);
  EXPECT_EQ(grid.verts[0], glm::vec2(-1, -1));
  // Vertices run row by row from (-1, -1), 81 to a row, so vertex 80 ends the first row.
  EXPECT_EQ(grid.verts[80], glm::vec2(1, -1));
  EXPECT_EQ(grid.verts[81 * 45 - 1], glm::vec2(1, 1));
  int largest = 0;
  for (int i = 0; i < grid.count; i++) largest = std::max(largest, (int)grid.indices[i]);
  // The largest index reaches the last vertex, so every corner is used.
  EXPECT_EQ(largest, 81 * 45 - 1);

  // A second build (a load after a kill) draws from its new arrays.
  grid.build(glm::ivec2(1, 1));
  EXPECT_EQ(grid.count, 6);
  // A 1x1 grid has four vertices; the last one is the top-right corner.
  EXPECT_EQ(grid.verts[3], glm::vec2(1, 1));
  grid.release();
  EXPECT_EQ(grid.verts, nullptr);
  EXPECT_EQ(grid.count, 0);
}

TEST(LayerGrid, MeshGridHoldsOneSetOfArraysAfterRebuild) {
  polymesh_c mesh;
  build_mesh_grid(mesh, {-1, -1}, {1, 1}, {1, 0}, {0, 1}, layer_grid_size(20));
  // 20 columns give 11 rows: 20 × 11 × 6 = 1320 indices.
  EXPECT_EQ(mesh.total_count, 1320);
  // Texture coordinates run against x: (1, 0) at (-1, -1), (0, 1) at (1, 1).
  EXPECT_EQ(mesh.m_uv[0], glm::vec2(1, 0));
  EXPECT_EQ(mesh.m_uv[21 * 12 - 1], glm::vec2(0, 1));
  build_mesh_grid(mesh, {0.8f, -1}, {0.9f, 1}, {0, 0}, {1, 1}, {16, 16});
  EXPECT_EQ(mesh.total_count, 1536);
  // The opaque indices share the same array as indices.
  EXPECT_EQ(mesh.opaque_indices, mesh.indices);
  EXPECT_FLOAT_EQ(mesh.verts[16].x, 0.9f);
}

TEST(LayerWipe, CountIsClampedBeforeItBecomesAnInteger) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float fraction;
    int count;
  } cases[] = {
      {1.0f, 1320},     {0.5f, 660},        {0.001f, 1}, {2.0f, 1320}, {1e30f, 1320},
      {INFINITY, 1320}, {nan, 0},           {-0.5f, 0},  {-1e30f, 0},  {-INFINITY, 0},
      {0.0f, 0},        {0.9999999f, 1319}, {1e-9f, 0},
  };
  for (auto c : cases) EXPECT_EQ(layer_wipe_count(1320, c.fraction), c.count) << c.fraction;
  EXPECT_EQ(layer_wipe_count(0, 1.0f), 0);
}

} // namespace
