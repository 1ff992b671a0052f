// The particle queue between the car and the dirt effect, and the pool the
// dirt effect draws.
#include "effects/car/carpath.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

dirtvertex_s particle(float tag, float lifetime = 1.0f) {
  dirtvertex_s d;
  d.pos = glm::vec3(tag, 0.0f, 0.0f);
  d.life = glm::vec4(-100.0f, lifetime, 0.0f, 0.0f);
  return d;
}

TEST(DirtRing, FirstInFirstOutWithTheBirthSetOnTheWayOut) {
  dirt_ring_s ring;
  EXPECT_TRUE(dirt_ring_empty(ring));
  for (int i = 0; i < 3; i++) dirt_ring_push(ring, particle(float(i)));
  dirtvertex_s slot;
  EXPECT_FALSE(dirt_ring_pop(ring, slot, 7.0f));
  EXPECT_EQ(slot.pos.x, 0.0f);
  EXPECT_EQ(slot.life.x, 7.0f);
  EXPECT_FALSE(dirt_ring_pop(ring, slot, 7.5f));
  EXPECT_EQ(slot.pos.x, 1.0f);
  EXPECT_TRUE(dirt_ring_pop(ring, slot, 8.0f)) << "the last one empties the ring";
  EXPECT_EQ(slot.pos.x, 2.0f);
  // Popping an empty ring moves nothing.
  slot = particle(99.0f);
  EXPECT_TRUE(dirt_ring_pop(ring, slot, 9.0f));
  EXPECT_EQ(slot.pos.x, 99.0f);
  EXPECT_EQ(slot.life.x, -100.0f);
}

TEST(DirtRing, AFullLapOfPushesReadsAsEmpty) {
  const struct {
    int pushes;
    bool empty;
  } cases[] = {{0, true}, {1, false}, {511, false}, {512, true}, {513, false}, {1024, true}};
  for (const auto& c : cases) {
    auto ring = std::make_unique<dirt_ring_s>();
    for (int i = 0; i < c.pushes; i++) dirt_ring_push(*ring, particle(float(i)));
    EXPECT_EQ(dirt_ring_empty(*ring), c.empty) << c.pushes;
  }
}

// Clearing drops what waits, wherever the ring stands; what is pushed next
// comes out first.
TEST(DirtRing, ClearingDropsWhatWaits) {
  for (int pushes : {1, 3, 511, 600}) {
    auto ring = std::make_unique<dirt_ring_s>();
    for (int i = 0; i < pushes; i++) dirt_ring_push(*ring, particle(float(i)));
    dirt_ring_clear(*ring);
    EXPECT_TRUE(dirt_ring_empty(*ring)) << pushes;
    dirtvertex_s slot = particle(-1.0f);
    EXPECT_TRUE(dirt_ring_pop(*ring, slot, 1.0f)) << pushes;
    EXPECT_EQ(slot.pos.x, -1.0f) << "nothing moved";
    dirt_ring_push(*ring, particle(1000.0f));
    dirt_ring_push(*ring, particle(1001.0f));
    EXPECT_FALSE(dirt_ring_pop(*ring, slot, 1.0f));
    EXPECT_EQ(slot.pos.x, 1000.0f) << pushes;
    EXPECT_TRUE(dirt_ring_pop(*ring, slot, 1.0f));
    EXPECT_EQ(slot.pos.x, 1001.0f) << pushes;
  }
}

TEST(DirtPool, DeadParticles) {
  const struct {
    float birth, lifetime, now;
    bool dead;
  } cases[] = {
      {1.0f, 0.5f, 1.2f, false},
      {1.0f, 0.5f, 1.5f, false}, // age equal to the lifetime still shows
      {1.0f, 0.5f, 1.6f, true},
      {0.0f, 0.0f, 0.0f, true}, // never born
      {50.0f, 0.0f, 0.0f, true},
      {-1.0f, 0.0f, 5.0f, true},
      // Born after now: left from before the show's time went back.
      {9.0f, 1.0f, 2.0f, true},
      {2.0f, 1.0f, 2.0f, false}, // born right now lives
  };
  for (const auto& c : cases) {
    dirtvertex_s d;
    d.life = glm::vec4(c.birth, c.lifetime, 0.0f, 0.0f);
    EXPECT_EQ(dirt_dead(d, c.now), c.dead) << c.birth << " " << c.lifetime << " " << c.now;
  }
}

TEST(DirtPool, SpawnMovesAtMostTwoHundredIntoDeadSlots) {
  auto pool = std::make_unique<dirt_pool_s>();
  auto ring = std::make_unique<dirt_ring_s>();
  dirt_pool_clear(*pool);
  for (int i = 0; i < 300; i++) dirt_ring_push(*ring, particle(float(i)));
  const int first = dirt_spawn(*pool, *ring, 2.0f);
  EXPECT_GE(first, 200);
  EXPECT_LE(first, 201);
  // The rest go in the next call, which stops at the empty ring.
  const int second = dirt_spawn(*pool, *ring, 2.0f);
  EXPECT_EQ(first + second, 300);
  EXPECT_TRUE(dirt_ring_empty(*ring));
  int alive = 0;
  for (const dirtvertex_s& d : pool->particles)
    if (!dirt_dead(d, 2.0f)) {
      alive++;
      EXPECT_EQ(d.life.x, 2.0f) << "born when it entered the pool";
    }
  EXPECT_EQ(alive, 300);
  // An empty ring stops the walk at once.
  const int idx = pool->part_idx;
  EXPECT_EQ(dirt_spawn(*pool, *ring, 2.0f), 0);
  EXPECT_EQ(pool->part_idx, (idx + 1) % DIRT_POOL_SIZE);
}

TEST(DirtPool, APoolWithNoDeadSlotStopsAfterOneLap) {
  auto pool = std::make_unique<dirt_pool_s>();
  auto ring = std::make_unique<dirt_ring_s>();
  for (dirtvertex_s& d : pool->particles) d.life = glm::vec4(0.0f, 100.0f, 0.0f, 0.0f);
  dirt_ring_push(*ring, particle(1.0f));
  pool->part_idx = 17;
  EXPECT_EQ(dirt_spawn(*pool, *ring, 1.0f), 0);
  EXPECT_EQ(pool->part_idx, 17);
  EXPECT_FALSE(dirt_ring_empty(*ring));
}

TEST(DirtPool, AfterTheShowTimeWentBackNewParticlesReplaceTheLaterBorn) {
  // A full pool of long-lived particles born up to 20 s of the dirt's time,
  // which is now back at 2 s: those born after 2 s are free for new ones.
  auto pool = std::make_unique<dirt_pool_s>();
  for (int i = 0; i < DIRT_POOL_SIZE; i++)
    pool->particles[i].life = glm::vec4(20.0f * i / DIRT_POOL_SIZE, 100.0f, 5.0f, 0.2f);
  auto ring = std::make_unique<dirt_ring_s>();
  for (int i = 0; i < 50; i++) dirt_ring_push(*ring, particle(float(i)));
  EXPECT_EQ(dirt_spawn(*pool, *ring, 2.0f), 50);
  EXPECT_TRUE(dirt_ring_empty(*ring));
  int fresh = 0;
  for (int i = 0; i < DIRT_POOL_SIZE; i++) {
    const dirtvertex_s& d = pool->particles[i];
    if (d.life.y == 1.0f) {
      fresh++;
      EXPECT_EQ(d.life.x, 2.0f);
      EXPECT_GT(20.0f * i / DIRT_POOL_SIZE, 2.0f) << "slot " << i << " was born before now";
    }
  }
  EXPECT_EQ(fresh, 50);
}

TEST(DirtPool, ClearingHidesLeftoversOfAnEarlierRun) {
  // Births from a long earlier run would otherwise count as alive for ages
  // after a reload restarts the local time at 0.
  auto pool = std::make_unique<dirt_pool_s>();
  for (dirtvertex_s& d : pool->particles) d.life = glm::vec4(90.0f, 0.8f, 5.0f, 0.2f);
  dirt_pool_clear(*pool);
  for (const dirtvertex_s& d : pool->particles) ASSERT_TRUE(dirt_dead(d, 0.0f));
  auto ring = std::make_unique<dirt_ring_s>();
  dirt_ring_push(*ring, particle(1.0f));
  dirt_ring_push(*ring, particle(2.0f));
  EXPECT_EQ(dirt_spawn(*pool, *ring, 0.0f), 2);
}

} // namespace
