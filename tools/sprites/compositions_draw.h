// reelgen: drawing helpers of the sprite compositions' pictures (triangles,
// fitted and outlined text).
#pragma once

#include "gen_common.h"

#include <string>

namespace gen {
namespace comp {

// Signed distance to a triangle (any winding).
float sd_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

// The largest size up to max_size at which text fits into max_w x max_h.
text_mask_s fit_text(const std::string& font, int max_size, int max_w, int max_h,
                     const std::string& text);
// Text centred at (cx, cy), with an outline of `outline` pixels first when outline > 0.
void text_centred(image_s& img, const text_mask_s& m, float cx, float cy, rgba_s fill,
                  int outline = 0, rgba_s outline_colour = rgba_s{0, 0, 0, 1});

// Alpha made hard: coverage below 0.5 becomes 0, the rest 1 (colours kept), so
// the sprite loader's premultiplication leaves no dark fringes.
void harden_alpha(image_s& img);

} // namespace comp
} // namespace gen
