// Resource log and processed-asset lookup.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> resource_list;
extern std::vector<std::string> asset_list;
extern std::vector<std::string> asset_list_fn;
extern bool assets_loaded;

// GL objects made since the start, by kind; the log shows the counts at every
// restart of the show, so objects made again for the same thing show up.
struct gl_objects_made_s {
  int textures = 0;
  int programs = 0;
  int buffers = 0;
  int framebuffers = 0;
};
extern gl_objects_made_s gl_objects_made;
void log_gl_objects_made();

class resman_c {
public:
  static void add(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void list();
  static const char* get_processed(const char* name, const char* suffix);
};
