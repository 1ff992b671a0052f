// The keyframe script parser on arbitrary bytes. Besides running clean, a
// load leaves a channel table the show can use: at most 199 channels (the
// 200th ends the program), named, distinct, each with keyframes of a known
// kind; evaluating it at any show time stays within the table.
#include "fuzz_support.h"
#include "script/sync.h"

#include <cstring>
#include <string>

static void check_table() {
  if (keyframe_cache_count < 0 || keyframe_cache_count > SYNC_TABLE_SIZE - 1)
    fuzz::broken("channel count " + std::to_string(keyframe_cache_count));
  for (int i = 0; i < keyframe_cache_count; ++i) {
    const keyframe_cache_c& c = keyframe_caches[i];
    const size_t length = strnlen(c.name, SYNC_NAME_SIZE);
    if (length == 0 || length > SYNC_NAME_SIZE - 1)
      fuzz::broken("channel " + std::to_string(i) + " has a name of length " +
                   std::to_string(length));
    for (int j = 0; j < i; ++j)
      if (strcmp(keyframe_caches[j].name, c.name) == 0)
        fuzz::broken(std::string("channel '") + c.name + "' twice in the table");
    if (c.keys.empty()) fuzz::broken(std::string("channel '") + c.name + "' has no keyframe");
    for (const keyframe_c& k : c.keys)
      if (k.type < 0 || k.type > 6)
        fuzz::broken(std::string("keyframe of kind ") + std::to_string(k.type) + " in '" + c.name +
                     "'");
    if (c.current != -1) fuzz::broken(std::string("channel '") + c.name + "' loaded part-played");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();
  fuzz::write_file("fuzz.script", data, size);

  fuzz::track_streams();
  try {
    load_script_file("fuzz.script");
  } catch (const fuzz::quit_s&) {
    // The table is full: the program ends at its 200th channel, not before.
    fuzz::close_left_open();
    if (keyframe_cache_count != SYNC_TABLE_SIZE)
      fuzz::broken("quit with " + std::to_string(keyframe_cache_count) + " channels");
    return 0;
  }
  fuzz::close_left_open();
  check_table();

  // Play the table through: every keyframe is reached (one step a poll),
  // also at times before, between and long after them.
  const float times[] = {-1e30f, -1.0f, 0.0f, 0.5f, 1.0f, 10.0f, 100.0f, 1e4f, 1e30f};
  for (float t : times)
    for (int step = 0; step < 4; ++step) sync_poll(t);
  for (int i = 0; i < keyframe_cache_count; ++i) {
    const keyframe_cache_c& c = keyframe_caches[i];
    if (c.current < -1 || c.current >= static_cast<int>(c.keys.size()))
      fuzz::broken(std::string("channel '") + c.name + "' points past its keyframes");
  }
  return 0;
}
