// reelgen: writes the show's data folder (pictures, models, music, processed-asset list).
//
//   reelgen <data folder>
//   reelgen -h | --help
//
// Every run writes the same bytes: all randomness comes from fixed seeds.
#include "gen_common.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

void usage(FILE* to, const char* self) {
  fprintf(to,
          "usage: %s <data folder>\n"
          "       %s -h | --help\n"
          "Writes every data file of the show into <data folder>, made if missing.\n"
          "With REELGEN_EXPLOSION_TABLE=<file> set, also writes the skull's explosion\n"
          "table to <file> as C++ source.\n",
          self, self);
}

// Refuses the command line: why, then the usage, on the error stream.
int refuse(const char* self, const char* why, const char* arg) {
  fprintf(stderr, "reelgen: %s%s%s\n", why, arg ? ": " : "", arg ? arg : "");
  usage(stderr, self);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const char* self = argc > 0 && argv[0][0] ? argv[0] : "reelgen";
  // -h or --help anywhere: the usage, nothing written.
  for (int i = 1; i < argc; ++i)
    if (!strcmp(argv[i], "-h") || !strcmp(argv[i], "--help")) {
      usage(stdout, self);
      return 0;
    }
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') return refuse(self, "unknown option", argv[i]);
    if (!argv[i][0]) return refuse(self, "the data folder's name is empty", nullptr);
    if (folder) return refuse(self, "one data folder only, not also", argv[i]);
    folder = argv[i];
  }
  if (!folder) return refuse(self, "no data folder given", nullptr);

  auto t0 = std::chrono::steady_clock::now();
  auto seconds_since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };

  gen::output_c out(folder);
  if (!out.make_dirs("layerit/")) return 1;

  // The music and the pictures share nothing: make them side by side.
  bool music_ok = false;
  double music_s = 0.0;
  std::thread music([&] {
    auto tm = std::chrono::steady_clock::now();
    music_ok = gen::make_music(out.path("666.ogg"));
    music_s = seconds_since(tm);
  });

  bool ok = gen::text_init();
  auto ti = std::chrono::steady_clock::now();
  ok = gen::make_images(out) && ok;
  ok = gen::make_layer_images(out) && ok;
  ok = gen::make_sprite_images(out) && ok;
  ok = gen::make_layer_family_data(out) && ok;
  ok = gen::make_model_scene_data(out) && ok;
  ok = gen::make_figure_flock_data(out) && ok;
  ok = gen::make_composition_data(out) && ok;
  ok = gen::make_car_data(out) && ok;
  ok = gen::make_dome_data(out) && ok;
  double images_s = seconds_since(ti);
  gen::text_quit();
  ok = out.write_asset_list() && ok;

  music.join();
  ok = ok && music_ok;

  printf("reelgen: data in '%s' (images %.2f s, music %.2f s, total %.2f s)%s\n", out.dir().c_str(),
         images_s, music_s, seconds_since(t0), ok ? "" : " WITH ERRORS");
  return ok ? 0 : 1;
}
