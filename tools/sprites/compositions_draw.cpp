// reelgen: drawing helpers of the sprite compositions' pictures.
#include "compositions_draw.h"

#include <cmath>

namespace gen {
namespace comp {

float sd_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  // The unsigned distance is the nearest of the three edges, each measured as a zero-width
  // segment.
  float d =
      std::min({sd_segment(px, py, ax, ay, bx, by, 0.0f), sd_segment(px, py, bx, by, cx, cy, 0.0f),
                sd_segment(px, py, cx, cy, ax, ay, 0.0f)});
  auto cross = [](float x0, float y0, float x1, float y1, float x2, float y2) {
    return (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
  };
  // Each cross product's sign tells which side of an edge p lies on; a point on an edge gives 0.
  float c0 = cross(ax, ay, bx, by, px, py), c1 = cross(bx, by, cx, cy, px, py),
        c2 = cross(cx, cy, ax, ay, px, py);
  // Requiring all signs equal, either way, makes the test work for both windings.
  bool inside = (c0 >= 0 && c1 >= 0 && c2 >= 0) || (c0 <= 0 && c1 <= 0 && c2 <= 0);
  return inside ? -d : d;
}

text_mask_s fit_text(const std::string& font, int max_size, int max_w, int max_h,
                     const std::string& text) {
  text_mask_s m;
  // Tries sizes downwards in steps of 2; if none fits, the last size tried (8 or 9) is returned
  // anyway.
  for (int size = max_size; size >= 8; size -= 2) {
    m = render_text(font, size, text);
    if (m.w == 0 || (m.w <= max_w && m.h <= max_h)) break;
  }
  return m;
}

void text_centred(image_s& img, const text_mask_s& m, float cx, float cy, rgba_s fill, int outline,
                  rgba_s outline_colour) {
  if (m.w == 0) return;
  int x = int(cx - m.w * 0.5f), y = int(cy - m.h * 0.5f);
  // Outline copies go at every offset within radius outline, before the fill so it lies on top;
  // outline 1 gives the four neighbours.
  for (int dy = -outline; dy <= outline; ++dy)
    for (int dx = -outline; dx <= outline; ++dx)
      if ((dx || dy) && dx * dx + dy * dy <= outline * outline)
        draw_text(img, m, x + dx, y + dy, outline_colour);
  draw_text(img, m, x, y, fill);
}

void harden_alpha(image_s& img) {
  for (rgba_s& p : img.px) p.a = p.a >= 0.5f ? 1.0f : 0.0f;
}

} // namespace comp
} // namespace gen
