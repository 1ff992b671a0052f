// Resource log and processed-asset lookup.
#include "toolkit/resman.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::vector<std::string> resource_list;
std::vector<std::string> asset_list;
std::vector<std::string> asset_list_fn;
bool assets_loaded = false;
gl_objects_made_s gl_objects_made;

void log_gl_objects_made() {
  printf("gl objects made: textures %i programs %i buffers %i framebuffers %i\n",
         gl_objects_made.textures, gl_objects_made.programs, gl_objects_made.buffers,
         gl_objects_made.framebuffers);
}

void resman_c::add(const char* format, ...) {
  // One log line is at most 2047 characters; longer output is cut there.
  char buffer[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  resource_list.emplace_back(buffer);
}

void resman_c::list() {
  FILE* out = fopen("texture_list.txt", "w");
  if (!out) printf("couldn't write 'texture_list.txt'\n");
  for (size_t i = 0; i < resource_list.size(); i++) {
    printf("res %i: %s\n", (int)i, resource_list[i].c_str());
    if (out) fprintf(out, "%s\n", resource_list[i].c_str());
  }
  if (out) fclose(out);
}

// Reads "assets.txt": one key=file pair a line. Read at most once a run.
static void load_asset_list() {
  resman_c::add("list 'assets.txt'");
  assets_loaded = true;

  FILE* in = fopen("assets.txt", "r");
  if (!in) {
    printf("couldn't open 'assets.txt'\n");
    return;
  }

  char line[1024];
  while (fgets(line, sizeof line, in)) {
    size_t length = strlen(line);
    // Only complete lines count: an empty line, a line split by the buffer
    // and a last line without its newline are all taken as empty.
    if (length > 1 && line[length - 1] == '\n')
      line[length - 1] = 0;
    else
      line[0] = 0;

    const char* separator = strchr(line, '=');
    if (!separator) {
      printf("invalid asset line: %s", line);
      continue;
    }
    asset_list.emplace_back(line, separator - line);
    asset_list_fn.emplace_back(separator + 1);
  }
  fclose(in);
}

const char* resman_c::get_processed(const char* name, const char* suffix) {
  std::string key = std::string(name) + suffix;
  if (!assets_loaded) load_asset_list();
  for (size_t i = 0; i < asset_list.size(); i++) {
    if (asset_list[i] == key) {
      printf("found asset! %i\n", (int)i);
      return asset_list_fn[i].c_str();
    }
  }
  return nullptr;
}
