// Keyframe script: parser, channel table and track handles.
#pragma once

#include <vector>

extern const char* const whitespace; // token delimiters: tab, space, CR, LF

class keyframe_c {
public:
  float time;
  int type; // 0 none, 1 set, 2 linear, 3 bezier3, 4 bezier4, 5 sinus, 6 expfade
  float length;
  float exponent;
  float p[4];
  keyframe_c() : time(0), type(0), length(0) {}
};

constexpr int SYNC_NAME_SIZE = 16;   // 15 characters and the terminator
constexpr int SYNC_TABLE_SIZE = 200; // the 200th channel quits the program

class keyframe_cache_c {
public:
  bool hit = false;
  float value = 0.0f;
  char name[SYNC_NAME_SIZE] = {};
  std::vector<keyframe_c> keys;
  bool active = false;
  int current = -1;

  void init();
};

extern keyframe_cache_c keyframe_caches[SYNC_TABLE_SIZE];
extern int keyframe_cache_count;

float lerp_clamped(float x, float length, float a, float b);
void sync_poll(float t);
// Reads the script at path into the channel table.
void load_script_file(const char* path);
void load_script(); // "showrun.script"
void sync_reset();

// Handle on one named channel, resolved lazily by name and then cached.
class sync_c {
public:
  keyframe_cache_c* cache = nullptr;
  const char* name;

  explicit sync_c(const char* name) : name(name) {}
  bool resolve();
  float v();
  bool kf();
  bool a();
};
