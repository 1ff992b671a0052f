// A grid mesh owns its arrays: a copy has its own, equal ones, and both
// free theirs when they go (the sanitizer build checks for leaks and double
// frees).
#include "toolkit/polymesh.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(PolymeshOwnership, CopiesAreDeepAndAssignmentReplaces) {
  testing::internal::CaptureStdout();
  polymesh_c grid;
  grid.quad_tesselation(glm::vec2(-1), glm::vec2(1), glm::vec2(0), glm::vec2(1), glm::ivec2(3, 2));
  polymesh_c copy(grid);
  polymesh_c assigned;
  assigned.quad_tesselation(glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(1),
                            glm::ivec2(1, 1));
  assigned = copy;
  testing::internal::GetCapturedStdout();

  for (const polymesh_c* m : {&copy, &assigned}) {
    ASSERT_EQ(m->total_count, grid.total_count);
    ASSERT_EQ(m->vertex_count, grid.vertex_count);
    EXPECT_NE(m->verts, grid.verts);
    EXPECT_NE(m->indices, grid.indices);
    EXPECT_EQ(m->opaque_indices, m->indices); // a fresh grid draws whole
    for (int i = 0; i < grid.vertex_count; i++) {
      EXPECT_EQ(m->verts[i], grid.verts[i]);
      EXPECT_EQ(m->m_uv[i], grid.m_uv[i]);
    }
    for (int i = 0; i < grid.total_count; i++) EXPECT_EQ(m->indices[i], grid.indices[i]);
  }
  grid.verts[0] = glm::vec2(9.0f);
  EXPECT_NE(copy.verts[0], grid.verts[0]);
}

} // namespace
