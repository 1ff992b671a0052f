// The resource log, and the processed-asset list behind --usehax.
//
//   resman_c::add("model '%s'", filename); // when a data file is opened
//   resman_c::list();                      // at the orderly quit
//
// Every opener of a data file records one line, printf style, in the order
// the files are opened, again for a file opened again: "executable '%s'",
// "music '%s'", "data 'showrun.script'", "data 'car.data'", "model '%s'",
// "list 'assets.txt'", "asset '%s'", "image '%s'" and "texture '%s': %ix%i
// flags %i". The orderly quit lists them on standard output and in
// "texture_list.txt", the files the show really used. With --usehax the
// texture loaders take the processed files named in "assets.txt" through
// get_processed instead. No GL; main thread.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> resource_list; // the recorded lines, never changed
extern std::vector<std::string> asset_list;    // keys of "assets.txt", in file order
extern std::vector<std::string> asset_list_fn; // the processed file of each key
extern bool assets_loaded;                     // "assets.txt" was read (once a run)

// GL objects made since the start, by kind (renderbuffers are not counted);
// the log shows the counts at launch and at every restart of the show, so
// objects made again for the same thing show up.
struct gl_objects_made_s {
  int textures = 0;
  int programs = 0;
  int buffers = 0;
  int framebuffers = 0;
};
extern gl_objects_made_s gl_objects_made;
// Prints "gl objects made: textures %i programs %i buffers %i framebuffers %i".
void log_gl_objects_made();

class resman_c {
public:
  // Appends one formatted line to the log, cut at 2047 characters.
  static void add(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Prints "res <i>: <line>" for every line and writes the lines as they are
  // to "texture_list.txt" in the working directory (created or emptied). A
  // file that cannot be written prints "couldn't write 'texture_list.txt'";
  // the list is still printed.
  static void list();
  // The processed file listed for the key name + suffix ("_a" alpha, "_v"
  // colour), printing "found asset! <index>", or null. The first call reads
  // "assets.txt" and records "list 'assets.txt'": one key=file a line, split
  // at the first '=', nothing trimmed (a CR stays in the file name). A line
  // that does not end in a newline (the buffer's 1023 characters cut it, or
  // it is the last) reads as empty; an empty line or one without '=' prints
  // "invalid asset line: <line>" with no line end. A missing file prints
  // "couldn't open 'assets.txt'" and lists nothing. The first equal key wins;
  // the text stays valid for the run.
  static const char* get_processed(const char* name, const char* suffix);
};
