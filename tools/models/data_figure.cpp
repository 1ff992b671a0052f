// reelgen: data of the figure scene and the flock.
#include "figure_models.h"
#include "gen_common.h"

#include <cstdio>

namespace gen {

namespace {

bool write_text(output_c& out, const std::string& name, const std::string& text) {
  if (!out.make_dirs(name)) return false;
  FILE* f = fopen(out.path(name).c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", name.c_str());
    return false;
  }
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = fclose(f) == 0 && ok;
  printf("reelgen: %s (%zu bytes)\n", name.c_str(), text.size());
  return ok;
}

} // namespace

bool make_figure_flock_data(output_c& out) {
  bool ok = true;
  bool built = true;
  ok = write_text(out, "layerit/boids/mannequin.obj", make_mannequin_obj(built)) && built && ok;
  ok = write_text(out, "layerit/boids/tikari.obj", make_dagger_obj(built)) && built && ok;
  ok = out.save_image("layerit/boids/mannequin_d.jpg", make_figure_diffuse(), false) && ok;
  ok = out.save_image("layerit/boids/mannequin_n.jpg", make_figure_normals(), false) && ok;
  ok = out.save_image("layerit/boids/lattia.jpg", make_floor_tiles(), false) && ok;
  ok = out.save_image("layerit/boids/tikari.jpg", make_dagger_texture(), false) && ok;
  return ok;
}

} // namespace gen
