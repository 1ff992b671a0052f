// The processed-asset list ("assets.txt") on arbitrary bytes. Besides running
// clean, the list holds whole key=file pairs (no line break in either, no
// '=' in a key), and a lookup returns the file of the first pair whose key
// matches, or nothing.
#include "fuzz_support.h"
#include "toolkit/resman.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();
  fuzz::write_file("assets.txt", data, size);
  asset_list.clear();
  asset_list_fn.clear();
  resource_list.clear();
  assets_loaded = false;

  // The first lookup reads the list.
  const char* none = resman_c::get_processed("\n", "");
  if (none) fuzz::broken("a key with a line break was found");
  if (asset_list.size() != asset_list_fn.size())
    fuzz::broken(std::to_string(asset_list.size()) + " keys and " +
                 std::to_string(asset_list_fn.size()) + " files");
  for (size_t i = 0; i < asset_list.size(); ++i) {
    const std::string& key = asset_list[i];
    const std::string& file = asset_list_fn[i];
    if (key.find_first_of("=\n") != std::string::npos || file.find('\n') != std::string::npos ||
        key.find('\0') != std::string::npos || file.find('\0') != std::string::npos)
      fuzz::broken("pair " + std::to_string(i) + " is not a whole key=file pair");
  }

  // Each key, split into a name and a two-letter suffix where it has one,
  // finds the file of its first pair.
  for (size_t i = 0; i < asset_list.size() && i < 16; ++i) {
    const std::string key = asset_list[i];
    size_t first = 0;
    while (asset_list[first] != key) ++first;
    const size_t cut = key.size() >= 2 ? key.size() - 2 : 0;
    const std::string name = key.substr(0, cut), suffix = key.substr(cut);
    const char* found = resman_c::get_processed(name.c_str(), suffix.c_str());
    if (found != asset_list_fn[first].c_str())
      fuzz::broken("key '" + key + "' does not find the file of its first pair");
  }
  return 0;
}
