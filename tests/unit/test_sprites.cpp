// Sprite batch ordering and the frame's sprite queue (no GL needed).
#include "toolkit/ass.h"
#include "toolkit/sprite_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sprites are told apart by their colour's red component.
sprite_s make_sprite(gfx2d_s* gfx, float z, float id, float alpha = 1.0f) {
  // Alpha defaults to 1 so the sprite passes the visibility check in add; the id rides in the red
  // channel because sprite_s has no id field.
  sprite_s s;
  s.gfx = gfx;
  s.origin = glm::vec3(0.1f, 0.2f, z);
  s.color = glm::vec4(id, 0, 0, alpha);
  return s;
}

// Reads only the first count entries of the renderer's array, which after each add hold the batch
// in draw order.
std::vector<float> batch_ids(const sprite_renderer_c& r) {
  std::vector<float> ids;
  for (int i = 0; i < r.count; i++) ids.push_back(r.sprites[i].color.r);
  return ids;
}

class SpriteBatch : public testing::Test {
protected:
  gfx2d_s* gfx = nullptr;
  sprite_renderer_c* renderer = nullptr;

  // Construction output is captured and thrown away so it does not mix into the tests' own
  // captured output; setup(0) then starts each test with an empty batch.
  void SetUp() override {
    testing::internal::CaptureStdout();
    gfx = new gfx2d_s;
    renderer = new sprite_renderer_c;
    testing::internal::GetCapturedStdout();
    renderer->setup(0);
  }
  void TearDown() override {
    delete renderer;
    delete gfx;
  }
};

// b at depth 0.2 goes first; a and c share depth 0.5 and stay in the order they were added, giving
// ids {2, 1, 3}.
TEST_F(SpriteBatch, SortsByDepthKeepingTheOrderOfEqualDepths) {
  sprite_s a = make_sprite(gfx, 0.5f, 1), b = make_sprite(gfx, 0.2f, 2),
           c = make_sprite(gfx, 0.5f, 3);
  renderer->add(a);
  renderer->add(b);
  renderer->add(c);
  EXPECT_EQ(batch_ids(*renderer), (std::vector<float>{2, 1, 3}));
  EXPECT_EQ(renderer->sprites[0].origin, glm::vec3(0.1f, 0.2f, 0.2f));
  EXPECT_EQ(renderer->sprites[0].gfx, gfx);
}

TEST_F(SpriteBatch, MatchesAStableSortOfAnyQueue) {
  // A fixed seed makes the queue repeatable, and the seven possible depths (-0.5 to 1.0 in steps
  // of 0.25) among 50 sprites force many ties, so an unstable sort would show.
  srand(7);
  std::vector<sprite_s> queue;
  for (int i = 0; i < 50; i++)
    queue.push_back(make_sprite(gfx, (float)(rand() % 7) * 0.25f - 0.5f, (float)i));
  for (sprite_s& s : queue) renderer->add(s);

  std::vector<sprite_s> expected = queue;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const sprite_s& x, const sprite_s& y) { return x.origin.z < y.origin.z; });
  std::vector<float> expected_ids;
  for (const sprite_s& s : expected) expected_ids.push_back(s.color.r);
  EXPECT_EQ(batch_ids(*renderer), expected_ids);
}

TEST_F(SpriteBatch, KeepsTheFirst64) {
  testing::internal::CaptureStdout();
  for (int i = 0; i < 65; i++) {
    // Depths run 64 down to 0, so the 65th sprite (id 64, depth 0) is the one refused; of the 64
    // kept, id 63 (depth 1) sorts first and id 0 (depth 64) sorts last.
    sprite_s s = make_sprite(gfx, (float)(64 - i), (float)i); // each nearer than the last
    renderer->add(s);
  }
  std::string out = testing::internal::GetCapturedStdout();
  // Only the one refused add prints, once, with the capacity in parentheses.
  EXPECT_EQ(out, "sprites full! (64)\n");
  ASSERT_EQ(renderer->count, 64);
  EXPECT_EQ(renderer->sprites[0].color.r, 63.0f);
  EXPECT_EQ(renderer->sprites[63].color.r, 0.0f);

  // setup starts a new batch.
  renderer->setup(12345);
  EXPECT_EQ(renderer->count, 0);
}

TEST_F(SpriteBatch, DropsInvisibleSprites) {
  struct drop_case_s {
    bool with_gfx;
    float alpha;
    bool kept;
  } cases[] = {
      {true, 0.0f, false},  {true, -0.0f, false},
      {false, 1.0f, false}, {true, -0.5f, true}, // takes a slot, though neither pass draws it
      {true, 0.5f, true},   {true, 2.0f, true},
  };
  // Each case resets the batch so count starts at zero; a dropped sprite must print nothing,
  // unlike a full batch.
  for (const drop_case_s& c : cases) {
    renderer->setup(0);
    sprite_s s = make_sprite(c.with_gfx ? gfx : nullptr, 0.0f, 1, c.alpha);
    testing::internal::CaptureStdout();
    renderer->add(s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(renderer->count, c.kept ? 1 : 0) << "alpha " << c.alpha << " gfx " << c.with_gfx;
  }
}

TEST(SpriteQueue, QueuesInCallOrderAndFlushKeepsCapacity) {
  testing::internal::CaptureStdout();
  ass_c* manager = new ass_c;
  gfx2d_s* gfx = new gfx2d_s;
  testing::internal::GetCapturedStdout();

  // The matrix is not the identity, so the compare below fails if queue does not store the passed
  // matrix.
  glm::mat2 mtx(0, 0.5f, -0.25f, 0);
  for (int i = 0; i < 100; i++)
    manager->queue(gfx, glm::vec3(i, 0, 0.5f), mtx, glm::vec4(1, 1, 1, 1));
  ASSERT_EQ(manager->queued.size(), 100u);
  EXPECT_EQ(manager->queued[42].origin.x, 42.0f);
  EXPECT_EQ(manager->queued[42].mtx, mtx);
  EXPECT_EQ(manager->queued[42].gfx, gfx);

  size_t capacity = manager->queued.capacity();
  // Flush empties the queue but keeps its storage, so the next frame's 100 queue calls need no new
  // allocation.
  manager->flush();
  EXPECT_TRUE(manager->queued.empty());
  EXPECT_EQ(manager->queued.capacity(), capacity);

  // An empty queue draws nothing and touches no GL state.
  manager->draw();

  delete gfx;
  delete manager;
}

} // namespace
