// reelgen: writes the show's data folder (pictures, music, processed-asset list).
//
//   reelgen <data folder>
//
// Every run writes the same bytes: all randomness comes from fixed seeds.
#include "gen_common.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 2) {
    printf("usage: %s <data folder>\n", argc > 0 ? argv[0] : "reelgen");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  auto seconds_since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };

  gen::output_c out(argv[1]);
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
