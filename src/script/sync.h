// The keyframe script: the parser that reads "showrun.script" into the
// channel table, the evaluation that brings every channel to the show time
// once a frame, and sync_c, the handle through which the rest of the program
// reads one channel.
//
//   static sync_c s_zoom("layer.zoom"); // a function-local static, a literal name
//   float zoom = s_zoom.v();            // 0 while the script has no such channel
//   if (s_zoom.kf()) ...                // a keyframe of it was reached this frame
//
// The file holds one keyframe a row: time (seconds), channel name, kind and
// the kind's numbers. The parser keeps these rules:
// - A row is what one read of at most 1023 characters gives; the rest of a
//   longer line is read as the next row(s).
// - A row whose very first character is '!' ends the script.
// - Tokens are separated by tabs, blanks, CR and LF (`whitespace`); a token
//   that begins with '#' ends the row; a '#' inside a token is part of it.
// - Time and numbers are read as atof reads them (text that is no number
//   gives 0). Kinds are matched exactly; tokens after the kind's last number
//   are not read. The kinds and their numbers:
//     set p0 | linear length p0 p1 | bezier3 length p0 p1 p2 |
//     bezier4 length p0 p1 p2 p3 | sinus p0 p1 p2 (base, amplitude, radians
//     a second) | expfade length exponent p0 p1
// - A row with only a time and a name adds a keyframe that sets nothing; a
//   row that stops early keeps the numbers the rows before it left (0 at the
//   start of a load).
// - Dropped rows: fewer than two tokens (silently); an unknown kind ("unknown
//   token '<kind>'. row: '<row>'"); a time that is not finite; a channel name
//   of more than 15 characters (each with a line saying so).
// - Keyframes are appended in file order and never sorted: a channel's rows
//   go in rising time; rows of different channels may interleave.
// Main thread only; no GL.
#pragma once

#include <vector>

extern const char* const whitespace; // token delimiters: tab, space, CR, LF

// One keyframe. The constructor sets time, type and length to 0 only.
class keyframe_c {
public:
  float time;     // show time at which it becomes current
  int type;       // 0 none, 1 set, 2 linear, 3 bezier3, 4 bezier4, 5 sinus, 6 expfade
  float length;   // seconds of the transition
  float exponent; // of expfade
  float p[4];
  keyframe_c() : time(0), type(0), length(0) {}
};

constexpr int SYNC_NAME_SIZE = 16;   // 15 characters and the terminator
constexpr int SYNC_TABLE_SIZE = 200; // the 200th channel quits the program

// One channel: its keyframes and what readers see.
class keyframe_cache_c {
public:
  bool hit = false;   // the last evaluation reached a new keyframe
  float value = 0.0f; // the channel's value
  char name[SYNC_NAME_SIZE] = {};
  std::vector<keyframe_c> keys; // in file order
  bool active = false;          // the show time lies within the current transition
  int current = -1;             // index of the current keyframe; -1 before the first

  void init(); // back to the state above, with no keyframes
};

// The channels of the last load fill slots 0 to keyframe_cache_count - 1;
// slots beyond keep what an earlier load left and are no longer evaluated.
extern keyframe_cache_c keyframe_caches[SYNC_TABLE_SIZE];
extern int keyframe_cache_count;

// a + (b - a) * clamp(x / length, 0, 1) in float; 0 / 0 counts as 1 (a
// transition of length 0 is over at its start) and a quotient that is not a
// number passes through.
float lerp_clamped(float x, float length, float a, float b);
// Brings every channel in use to the show time t: a channel moves on by at
// most one keyframe a call (when t has reached the next one's time; hit is
// true for that call only), then takes its value from the current keyframe
// at d = t - its time (before its first keyframe it stays at 0, inactive):
//   set      p0                                      active unchanged
//   linear   p0 to p1 over length, then p1           active while length >= d
//   bezier3  quadratic curve p0 p1 p2, then p2       active while length >= d
//   bezier4  cubic curve p0 p1 p2 p3, then p3        active while length >= d
//   sinus    p0 + p1 * sin(p2 * d)                   active
//   expfade  p0 to p1 by (d / length) ^ exponent     active while length >= d
//   none     value unchanged                         active unchanged
// A show time before the keyframe's start (it went back) gives the curves'
// first value.
void sync_poll(float t);
// Reads the script at path into the channel table, replacing the last load:
// records "data 'showrun.script'", empties the table, and gives each new name
// the next slot, cleared, printing "Keyframe cache count <n>"; a file that
// lists its names in the same order as before keeps every name in its slot.
// A 200th name prints "OH MY GOD OH GOD NO KEYFRAME CACHE IS FULL" and ends
// the program at once (host_sys_quit: no resource list, exit status 0). A
// file that cannot be opened, or holds no channel, leaves the table empty
// with a line saying so.
void load_script_file(const char* path);
void load_script(); // "showrun.script" in the working directory
void sync_reset();  // load_script; the show calls it at launch and at every restart

// Handle on one named channel. The name is not copied: it must live as long
// as the handle. The first read that finds the name keeps its slot for good,
// across reloads too (then it reads whatever channel the slot holds); until
// then every read searches the table again, so a channel that a reload adds
// is found. A missing channel reads 0, false and false; nothing fails.
class sync_c {
public:
  keyframe_cache_c* cache = nullptr; // the channel's slot, once found
  const char* name;

  explicit sync_c(const char* name) : name(name) {}
  bool resolve(); // looks the name up (exact, in slot order); true when found
  float v();      // the channel's value
  bool kf();      // true in the frame in which the channel reached a keyframe
  bool a();       // true while the current transition runs (sinus: always)
};
