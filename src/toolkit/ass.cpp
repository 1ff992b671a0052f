// The frame's 2D sprite queue.
#include "toolkit/ass.h"

#include "toolkit/host.h"

ass_c assManager;

ass_c::ass_c() {}

void ass_c::init() {
  renderer.initgl();
  logo = load("layerit/qor.png", 16);
  ulk = load("layerit/ulk.png", 2);
}

void ass_c::init2() {
  grunge = load("layerit/grungetausta.jpg", 4);
  for (int i = 0; i < 7; i++) host_sys_frame();
}

gfx2d_s* ass_c::load(const char* file, int n) {
  gfx2d_s* gfx = new gfx2d_s;
  SDL_Surface* surface = texture_c::load_image(file, TEX_RGBA);
  gfx->mesh.quad_tesselation(glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(0, 0), glm::vec2(1, 1),
                             glm::ivec2(n, n));
  gfx->mesh.search_transparent(surface);
  // The surface is already flipped once, so its rows are kept: texture
  // coordinate (0, 0) is the image's lower left.
  gfx->tex = texture_c::surf(surface);
  SDL_FreeSurface(surface);
  return gfx;
}

void ass_c::kill(gfx2d_s* gfx) {
  if (gfx && gfx->tex) gfx->tex->kill();
}

void ass_c::release(gfx2d_s*& gfx) {
  if (!gfx) return;
  kill(gfx);
  delete gfx->tex;
  delete gfx;
  gfx = nullptr;
}

void ass_c::queue(gfx2d_s* gfx, glm::vec3 origin, glm::mat2 mtx, glm::vec4 color) {
  sprite_s sprite;
  sprite.gfx = gfx;
  sprite.mtx = mtx;
  sprite.origin = origin;
  sprite.color = color;
  queued.push_back(sprite);
}

// clear() keeps the vector's capacity, so a steady frame allocates nothing.
void ass_c::flush() { queued.clear(); }

void ass_c::draw() {
  if (queued.empty()) return;
  renderer.setup((int)queued.size());
  for (sprite_s& sprite : queued) renderer.add(sprite);
  renderer.render_opaque();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  renderer.render_transparent();
  glDisable(GL_BLEND);
}
