// The loading path of processed image pairs on arbitrary bytes: "assets.txt"
// names a colour file and an alpha file for one image, and the input holds
// both files (a 4-byte little-endian length of the colour file, its bytes,
// then the alpha file). Besides running clean, the loader gives nothing or a
// 32-bit surface of the size one of the pair's files states, at most 8192
// pixels a side.
#include "fuzz_support.h"
#include "toolkit/resman.h"
#include "toolkit/texture.h"

#include <SDL.h>
#include <string>

// The picture size a PNG file's header states, or -1 x -1.
static void header_size(const uint8_t* file, size_t size, long& w, long& h) {
  w = h = -1;
  if (size < 24) return;
  auto be32 = [](const uint8_t* p) {
    return static_cast<long>(static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
  };
  w = be32(file + 16);
  h = be32(file + 20);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();
  static bool listed = false;
  if (!listed) {
    static const char list[] = "pic.png_v=colour.png\npic.png_a=alpha.png\n";
    fuzz::write_file("assets.txt", reinterpret_cast<const uint8_t*>(list), sizeof list - 1);
    listed = true;
  }
  if (size < 4) return 0;
  size_t colour_size = data[0] | data[1] << 8 | data[2] << 16 | static_cast<size_t>(data[3]) << 24;
  data += 4;
  size -= 4;
  if (colour_size > size) colour_size = size;
  fuzz::write_file("colour.png", data, colour_size);
  fuzz::write_file("alpha.png", data + colour_size, size - colour_size);
  resource_list.clear();

  SDL_Surface* s = load_hax_assets("pic.png");
  if (!s) return 0;
  long cw, ch, aw, ah;
  header_size(data, colour_size, cw, ch);
  header_size(data + colour_size, size - colour_size, aw, ah);
  const bool sized = (s->w == aw && s->h == ah) || (s->w == cw && s->h == ch);
  if (!sized || s->w > 8192 || s->h > 8192)
    fuzz::broken("surface of " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                 " from a colour image of " + std::to_string(cw) + "x" + std::to_string(ch) +
                 " and an alpha image of " + std::to_string(aw) + "x" + std::to_string(ah));
  if (s->format->BitsPerPixel != 32 || s->pitch < 4 * s->w)
    fuzz::broken("the surface is not 32-bit");
  SDL_FreeSurface(s);
  return 0;
}
