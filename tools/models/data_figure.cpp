// reelgen: data of the figure scene and the flock.
#include "figure_models.h"
#include "gen_common.h"

namespace gen {

// Writes the figure scene's two OBJ models and four textures. Each call runs before the `&& ok`,
// so a failed step never skips later ones, and the result is true only when all six succeed.
bool make_figure_flock_data(output_c& out) {
  bool ok = write_mannequin_obj(out);
  ok = write_dagger_obj(out) && ok;
  ok = out.save_image("layerit/boids/mannequin_d.jpg", make_figure_diffuse(), false) && ok;
  ok = out.save_image("layerit/boids/mannequin_n.jpg", make_figure_normals(), false) && ok;
  ok = out.save_image("layerit/boids/lattia.jpg", make_floor_tiles(), false) && ok;
  ok = out.save_image("layerit/boids/tikari.jpg", make_dagger_texture(), false) && ok;
  return ok;
}

} // namespace gen
