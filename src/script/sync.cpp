// Keyframe script: parser, channel table and track handles.
#include "script/sync.h"
#include "toolkit/host.h"
#include "toolkit/resman.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const whitespace = "\t \r\n";

keyframe_cache_c keyframe_caches[SYNC_TABLE_SIZE];
int keyframe_cache_count = 0;

void keyframe_cache_c::init() {
  hit = false;
  value = 0.0f;
  name[0] = '\0';
  active = false;
  current = -1;
  keys.clear(); // keeps the capacity for the next load
}

// ---------------------------------------------------------------------------
// Evaluation

float lerp_clamped(float x, float length, float a, float b) {
  float f;
  if (x == 0.0f && length == 0.0f) {
    // A keyframe of length zero at the very instant of its start: the
    // transition is already over.
    f = 1.0f;
  } else {
    f = x / length;
    if (f < 0.0f)
      f = 0.0f;
    else if (f > 1.0f)
      f = 1.0f;
  }
  return a + (b - a) * f;
}

static void evaluate(keyframe_cache_c& c, float t) {
  c.hit = false;
  const int next = c.current + 1;
  if (next < static_cast<int>(c.keys.size()) && t >= c.keys[next].time) {
    c.current = next;
    c.hit = true;
  }
  if (c.current < 0) return;

  const keyframe_c& k = c.keys[c.current];
  const float d = t - k.time;
  const float len = k.length;
  const float* p = k.p;
  switch (k.type) {
  case 1: // set
    c.value = p[0];
    break;
  case 2: // linear
    c.value = lerp_clamped(d, len, p[0], p[1]);
    c.active = len >= d;
    break;
  case 3: { // bezier3
    const float a = lerp_clamped(d, len, p[0], p[1]);
    const float b = lerp_clamped(d, len, p[1], p[2]);
    c.value = lerp_clamped(d, len, a, b);
    c.active = len >= d;
    break;
  }
  case 4: { // bezier4
    const float a = lerp_clamped(d, len, p[0], p[1]);
    const float b = lerp_clamped(d, len, p[1], p[2]);
    const float e = lerp_clamped(d, len, p[2], p[3]);
    c.value = lerp_clamped(d, len, lerp_clamped(d, len, a, b), lerp_clamped(d, len, b, e));
    c.active = len >= d;
    break;
  }
  case 5: { // sinus
    const float w = p[2] * d;
    c.value = static_cast<float>(static_cast<double>(p[0]) +
                                 static_cast<double>(p[1]) * std::sin(static_cast<double>(w)));
    c.active = true;
    break;
  }
  case 6: { // expfade
    // Zero length at the instant of the start counts as a finished fade; a
    // show time back before the start holds the first value (a negative
    // base would make the power NaN).
    float frac = (d == 0.0f && len == 0.0f) ? 1.0f : d / len;
    if (frac < 0.0f) frac = 0.0f;
    const float x =
        static_cast<float>(std::pow(static_cast<double>(frac), static_cast<double>(k.exponent)));
    c.value = lerp_clamped(x, 1.0f, p[0], p[1]);
    c.active = len >= d;
    break;
  }
  default: // 0 (none) and unknown codes leave the channel as it is
    break;
  }
}

void sync_poll(float t) {
  for (int i = 0; i < keyframe_cache_count; ++i) evaluate(keyframe_caches[i], t);
}

// ---------------------------------------------------------------------------
// Script file

namespace {

struct kind_s {
  const char* word;
  int type;
  int count; // numbers after the kind word
};

const kind_s kinds[] = {
    {"set", 1, 1},     {"linear", 2, 3}, {"bezier3", 3, 4},
    {"bezier4", 4, 5}, {"sinus", 5, 3},  {"expfade", 6, 4},
};

// Where the n-th number of a kind goes in the keyframe.
float* number_slot(keyframe_c& k, int n) {
  switch (k.type) {
  case 1:
  case 5:
    return &k.p[n];
  case 2:
  case 3:
  case 4:
    return n == 0 ? &k.length : &k.p[n - 1];
  case 6:
    if (n == 0) return &k.length;
    if (n == 1) return &k.exponent;
    return &k.p[n - 2];
  default:
    return nullptr;
  }
}

// Next token of the row, or null at its end. Cuts the token in place.
char* next_token(char*& cursor) {
  cursor += strspn(cursor, whitespace);
  if (*cursor == '\0') return nullptr;
  char* token = cursor;
  cursor += strcspn(cursor, whitespace);
  if (*cursor != '\0') *cursor++ = '\0';
  return token;
}

void commit(const char* name, const keyframe_c& k) {
  keyframe_cache_c* c = nullptr;
  for (int i = 0; i < keyframe_cache_count; ++i) {
    if (strcmp(keyframe_caches[i].name, name) == 0) {
      c = &keyframe_caches[i];
      break;
    }
  }
  if (!c) {
    c = &keyframe_caches[keyframe_cache_count];
    c->init();
    keyframe_cache_count++;
    printf("Keyframe cache count %i\n", keyframe_cache_count);
    if (keyframe_cache_count > SYNC_TABLE_SIZE - 1) {
      printf("OH MY GOD OH GOD NO KEYFRAME CACHE IS FULL\n");
      host_sys_quit();
    }
  }
  strcpy(c->name, name);
  c->current = -1;
  c->keys.push_back(k);
}

} // namespace

void load_script_file(const char* path) {
  keyframe_cache_count = 0;
  resman_c::add("data 'showrun.script'");

  FILE* f = fopen(path, "r");
  if (!f) {
    printf("couldn't open '%s', the script has no channels\n", path);
    return;
  }

  // One record serves every row; values a short row leaves out come from the
  // rows before it, or are 0 at the start of the load.
  keyframe_c k;
  k.exponent = 0.0f;
  for (float& v : k.p) v = 0.0f;

  char row[1024];
  char copy[1024];
  while (fgets(row, sizeof(row), f) && row[0] != '!') {
    k.time = 0.0f;
    k.type = 0;
    k.length = 0.0f;
    strcpy(copy, row);

    char* cursor = row;
    const char* name = nullptr;
    int tokens = 0;
    int numbers = 0; // numbers the kind still takes
    int filled = 0;
    bool unknown = false;
    char* tok;
    while ((tok = next_token(cursor)) != nullptr) {
      if (tok[0] == '#') break;
      tokens++;
      if (tokens == 1) {
        k.time = static_cast<float>(atof(tok));
      } else if (tokens == 2) {
        name = tok;
      } else if (tokens == 3) {
        for (const kind_s& kind : kinds) {
          if (strcmp(tok, kind.word) == 0) {
            k.type = kind.type;
            numbers = kind.count;
            break;
          }
        }
        if (k.type == 0) {
          printf("unknown token '%s'. row: '%s'", tok, copy);
          unknown = true;
          break;
        }
      } else {
        *number_slot(k, filled++) = static_cast<float>(atof(tok));
      }
      if (tokens >= 3 && filled == numbers) break;
    }

    if (unknown || tokens < 2) continue;
    // A time that is not a finite number would hold its channel at this row
    // for the rest of the show.
    if (!std::isfinite(k.time)) {
      printf("row time is not a finite number, row dropped: '%s'", copy);
      continue;
    }
    if (strlen(name) > SYNC_NAME_SIZE - 1) {
      printf("channel name too long (over %i characters), row dropped: '%s'\n", SYNC_NAME_SIZE - 1,
             name);
      continue;
    }
    commit(name, k);
  }
  fclose(f);
  if (keyframe_cache_count == 0) printf("no channels in '%s'\n", path);
}

void load_script() { load_script_file("showrun.script"); }

void sync_reset() { load_script(); }

// ---------------------------------------------------------------------------
// Track handles

bool sync_c::resolve() {
  if (!name) return false;
  for (int i = 0; i < keyframe_cache_count; ++i) {
    if (strcmp(keyframe_caches[i].name, name) == 0) {
      cache = &keyframe_caches[i];
      return true;
    }
  }
  return false;
}

float sync_c::v() {
  if (!cache && !resolve()) return 0.0f;
  return cache->value;
}

bool sync_c::kf() {
  if (!cache && !resolve()) return false;
  return cache->hit;
}

bool sync_c::a() {
  if (!cache && !resolve()) return false;
  return cache->active;
}
