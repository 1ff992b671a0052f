// Resource log and processed-asset lookup.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> resource_list;
extern std::vector<std::string> asset_list;
extern std::vector<std::string> asset_list_fn;
extern bool assets_loaded;

class resman_c {
public:
  // The format attribute lets the compiler check add's arguments against its printf-style format
  // string.
  static void add(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void list();
  static const char* get_processed(const char* name, const char* suffix);
};
