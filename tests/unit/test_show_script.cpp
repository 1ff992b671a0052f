// The shipped keyframe script, read through the real parser: it must leave the
// program running and end the show after every scene.
#include "common/script_fixture.h"
#include "script/sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef REELCORE_SOURCE_DIR
#error "REELCORE_SOURCE_DIR names the source tree"
#endif

namespace {

const std::string script_path = std::string(REELCORE_SOURCE_DIR) + "/data/showrun.script";

void load_show_script() { testfiles::load_script_at(script_path); }

const keyframe_cache_c* channel(const char* name) {
  for (int i = 0; i < keyframe_cache_count; ++i)
    if (strcmp(keyframe_caches[i].name, name) == 0) return &keyframe_caches[i];
  return nullptr;
}

} // namespace

TEST(ShowScript, LeavesRoomForASkipChannel) {
  load_show_script();
  ASSERT_GT(keyframe_cache_count, 0) << script_path;
  // A 200th channel ends the program; rehearsal copies of the script add "skip".
  EXPECT_LE(keyframe_cache_count, SYNC_TABLE_SIZE - 2) << "channels in " << script_path;
}

TEST(ShowScript, KeyframesOfEachChannelAreInTimeOrder) {
  load_show_script();
  for (int i = 0; i < keyframe_cache_count; ++i) {
    const auto& keys = keyframe_caches[i].keys;
    for (size_t k = 1; k < keys.size(); ++k)
      EXPECT_LE(keys[k - 1].time, keys[k].time) << keyframe_caches[i].name << " keyframe " << k;
  }
}

TEST(ShowScript, QuitComesAfterEveryOtherKeyframe) {
  load_show_script();
  const keyframe_cache_c* quit = channel("quit");
  ASSERT_NE(quit, nullptr);
  ASSERT_EQ(quit->keys.size(), 1u);
  const float quit_time = quit->keys[0].time;
  for (int i = 0; i < keyframe_cache_count; ++i)
    for (const keyframe_c& k : keyframe_caches[i].keys) {
      if (&keyframe_caches[i] != quit) {
        EXPECT_LT(k.time, quit_time) << keyframe_caches[i].name;
      }
    }
}

TEST(ShowScript, SceneMarksAreWellFormedAndStartApart) {
  std::ifstream in(script_path);
  ASSERT_TRUE(in) << script_path;
  std::vector<float> starts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#@scene", 0) != 0) continue;
    std::istringstream row(line.substr(7));
    float start = -1.0f;
    std::string name;
    ASSERT_TRUE(static_cast<bool>(row >> start >> name)) << "malformed scene mark: " << line;
    starts.push_back(start);
  }
  ASSERT_FALSE(starts.empty());
  // Marks may sit in any block of the file; the first scene starts the show.
  std::vector<float> sorted = starts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted.front(), 0.0f);
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
      << "two scenes start together";
}
