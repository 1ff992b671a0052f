// reelgen: pictures of the sprite compositions, the blood splatters and the
// stained flag: gun strip, leader portrait, lizard and halo, scrolling sky,
// television set, blood atlas and flag fabric.
//
// Every picture is drawn upright as it appears on the phone screen; sprite
// pictures have a transparent surround.
#include "gen_common.h"

#include <cmath>
#include <cstdio>

namespace gen {

namespace {

// ---------------------------------------------------------------- shape helpers

// Approximate signed distance to an axis-aligned ellipse (pixels).
float sd_ellipse(float px, float py, float cx, float cy, float rx, float ry) {
  // Dividing by each radius maps the ellipse to a unit circle; scaling back by the smaller radius
  // makes the result exact along that axis only. For rx=10, ry=5 and a point at (cx+20, cy), dx=2
  // gives (2-1)*5 = 5, while the true distance is 10, so distances along the longer axis come out
  // short.
  float dx = (px - cx) / rx, dy = (py - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// Signed distance to an ellipse ring of the given half-thickness.
float sd_ellipse_ring(float px, float py, float cx, float cy, float rx, float ry, float half) {
  // The absolute value turns the ellipse's edge into the centre line of a band 2*half wide,
  // negative inside the band on both sides of the rim.
  return std::fabs(sd_ellipse(px, py, cx, cy, rx, ry)) - half;
}

// Centred text mask blended at (cx, cy).
void draw_text_centred(image_s& img, const text_mask_s& m, float cx, float cy, rgba_s c) {
  // An empty mask (zero width) is skipped; the top-left corner is truncated to whole pixels, so
  // the text can sit up to a pixel off true centre.
  if (m.w > 0) draw_text(img, m, int(cx - m.w * 0.5f), int(cy - m.h * 0.5f), c);
}

// Blurred copy of a shape's coverage as a soft shadow or glow.
void glow_under(image_s& img, const image_s& shape, int radius, rgba_s c, int ox, int oy) {
  // A scratch layer the size of the target holds the shape's coverage, tinted with c, shifted by
  // (ox, oy) and then blurred.
  image_s g(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      int sx = x - ox, sy = y - oy;
      // Target pixels whose source pixel falls outside the shape picture are left untouched in the
      // scratch layer.
      if (sx < 0 || sy < 0 || sx >= shape.w || sy >= shape.h) continue;
      // Coverage is the shape's alpha scaled by the glow's alpha, so c.a sets the glow's strength.
      g.at(x, y) = rgb(c.r, c.g, c.b, shape.at(sx, sy).a * c.a);
    }
  blur(g, radius);
  // the glow goes under what is already there
  for (size_t i = 0; i < img.px.size(); ++i) {
    rgba_s top = img.px[i];
    rgba_s out = g.px[i];
    // This is the existing pixel laid over the glow: for sa = 0.5 and a glow alpha of 0.8, oa =
    // 0.5 + 0.8*0.5 = 0.9.
    float sa = top.a, oa = sa + out.a * (1.0f - sa);
    // Where both layers are fully clear, the pixel is written as transparent black, which also
    // avoids dividing by zero.
    if (oa <= 0.0f) {
      img.px[i] = rgb(0, 0, 0, 0);
      continue;
    }
    // The glow's weight is what the existing pixel lets through; the colour is the alpha-weighted
    // mix divided back by oa, so the result is not premultiplied.
    float k = out.a * (1.0f - sa);
    img.px[i] = rgb((top.r * sa + out.r * k) / oa, (top.g * sa + out.g * k) / oa,
                    (top.b * sa + out.b * k) / oa, oa);
  }
}

// ---------------------------------------------------------------- guns

// One pistol facing right at (cx, cy), about 120 by 80 pixels at scale 1.
float sd_pistol(float px, float py, float cx, float cy, float s, bool mirror) {
  // Working in unscaled units lets the part sizes below be fixed numbers; the final d * s turns
  // the distance back into pixels.
  float x = (px - cx) / s, y = (py - cy) / s;
  // Mirroring flips only x, so a mirrored pistol faces left about the same centre.
  if (mirror) x = -x;
  float slide = sd_round_rect(x, y, 2.0f, -22.0f, 54.0f, 10.0f, 3.0f);
  float frame = sd_round_rect(x, y, 8.0f, -7.0f, 40.0f, 6.0f, 2.0f);
  float grip = sd_segment(x, y, -34.0f, -6.0f, -46.0f, 32.0f, 11.0f);
  float guard = std::fabs(sd_circle(x, y, -8.0f, 2.0f, 10.0f)) - 2.2f;
  // Screen y grows downwards, so keeping y >= 0 leaves the ring's part below the pistol's centre
  // line.
  guard = std::max(guard, -(y - 0.0f)); // lower half only
  float trigger = sd_segment(x, y, -10.0f, -2.0f, -12.0f, 7.0f, 1.8f);
  float hammer = sd_round_rect(x, y, -53.0f, -31.0f, 4.0f, 4.0f, 1.5f);
  float sight = sd_round_rect(x, y, 52.0f, -33.0f, 2.0f, 2.0f, 0.5f);
  // The union of all parts is the smallest of their distances.
  float d = std::min({slide, frame, grip, guard, trigger, hammer, sight});
  return d * s;
}

image_s make_guns() {
  // A strip eight picture widths long and a fifth of the height: about 22:1.
  const int w = 2304, h = 104;
  image_s img(w, h);
  const rgba_s metals[3][2] = {
      {rgb8(70, 74, 82), rgb8(12, 13, 16)},     // blued steel
      {rgb8(235, 238, 244), rgb8(90, 94, 104)}, // chrome
      {rgb8(255, 222, 120), rgb8(140, 90, 20)}, // gold
  };
  // Sixteen pistols 144 pixels apart fill the strip exactly: the last centre is 72 + 15*144 =
  // 2232, and 2232 + 72 = 2304 = w.
  for (int i = 0; i < 16; ++i) {
    float cx = 72.0f + i * 144.0f, cy = 54.0f;
    // Odd pistols face left; with the metal cycling every three, the facing and metal pairing
    // repeats every six pistols.
    bool mirror = (i & 1) != 0;
    const rgba_s* m = metals[i % 3];
    auto dist = [&](float x, float y) { return sd_pistol(x, y, cx, cy, 0.95f, mirror); };
    // Each pistol is drawn only within its own 144-pixel cell, so neighbours never paint over each
    // other.
    int x0 = int(cx) - 72, x1 = int(cx) + 72;
    // The distance minus 2 grows the pistol by two pixels; filling that first in near-black leaves
    // a dark outline round the body drawn next.
    fill_shape(
        img, x0, 0, x1, h, [&](float x, float y) { return dist(x, y) - 2.0f; },
        [](float, float) { return rgb(0.02f, 0.02f, 0.02f); });
    fill_shape(img, x0, 0, x1, h, dist, [&](float x, float y) {
      // The metal blends from its light shade at y = 18 to its dark shade at y = 88.
      float v = clamp01((y - 18.0f) / 70.0f);
      float sheen =
          0.25f * std::exp(-std::pow((y - 30.0f) / 5.0f, 2.0f)); // highlight along the slide
      // The noise seed changes with i, so no two pistols share the same grain.
      float grain = 0.08f * (fbm(x * 0.15f, y * 0.9f, 3, 31u + i) - 0.5f);
      rgba_s c = lerp(m[0], m[1], v);
      // grip panels darker, slide serrations at the back
      float lx = mirror ? cx - x : x - cx;
      if (y > 52.0f && lx < -20.0f) c = lerp(c, rgb8(40, 22, 12), 0.6f);
      // int() truncates towards zero and multiples of four give a remainder of 0 even when
      // negative, so every fourth pixel column between -48 and -30 turns dark.
      if (y < 44.0f && lx < -30.0f && lx > -48.0f && int(lx) % 4 == 0)
        c = lerp(c, rgb(0, 0, 0), 0.5f);
      // Sheen and grain are added to all three channels and clamped, so the highlight can brighten
      // gold towards white.
      return rgb(clamp01(c.r + sheen + grain), clamp01(c.g + sheen + grain),
                 clamp01(c.b + sheen + grain));
    });
  }
  return img;
}

// ---------------------------------------------------------------- portrait

image_s make_portrait() {
  const int w = 512, h = 910;
  image_s img(w, h);
  const float cx = w * 0.5f;
  // gilded frame with rounded corners; the corners outside it stay clear
  auto outer = [&](float x, float y) {
    // The outer frame is inset 6 pixels with 40-pixel corners; pixels outside it are never filled
    // and stay transparent.
    return sd_round_rect(x, y, cx, h * 0.5f, w * 0.5f - 6.0f, h * 0.5f - 6.0f, 40.0f);
  };
  auto inner = [&](float x, float y) {
    // The inner opening is centred 10 pixels above the picture's middle, leaving a deeper frame at
    // the bottom for the name plate.
    return sd_round_rect(x, y, cx, h * 0.5f - 10.0f, w * 0.5f - 46.0f, h * 0.5f - 56.0f, 18.0f);
  };
  fill_shape(img, 0, 0, w, h, outer, [&](float x, float y) {
    // d is the depth inside the frame's edge, so the cosine draws ridges that follow the frame's
    // outline.
    float d = -outer(x, y);
    float ridge = 0.5f + 0.5f * std::cos(d * 0.35f);
    float orn = fbm(x * 0.08f, y * 0.08f, 3, 501u);
    float k = 0.55f + 0.35f * ridge + 0.25f * (orn - 0.5f);
    return rgb(clamp01(0.95f * k), clamp01(0.72f * k), clamp01(0.28f * k));
  });
  // painted background: dark red velvet behind the sitter
  fill_shape(img, 0, 0, w, h, inner, [&](float x, float y) {
    // The low-frequency noise bends the vertical sine stripes into wavy folds.
    float fold = 0.6f + 0.4f * std::sin(x * 0.05f + 2.0f * fbm(x * 0.01f, y * 0.004f, 3, 77u));
    // The vignette darkens by up to 60% away from a centre at (cx, 380); the ellipse radii are 260
    // across and 520 down.
    float vig = 1.0f - 0.6f * clamp01(std::hypot((x - cx) / 260.0f, (y - 380.0f) / 520.0f));
    float k = fold * vig;
    return rgb(0.42f * k, 0.04f * k, 0.05f * k);
  });

  // shoulders in a dark suit
  auto suit = [&](float x, float y) {
    return sd_round_rect(x, y, cx, 780.0f, 200.0f, 190.0f, 120.0f);
  };
  // Taking the larger distance of suit and opening clips the suit to the opening, so it never
  // covers the frame.
  fill_shape(
      img, 0, 400, w, h, [&](float x, float y) { return std::max(suit(x, y), inner(x, y)); },
      [&](float x, float) {
        // The suit is lightest at the centre line and drops to 70% brightness 220 pixels to either
        // side.
        float k = 0.7f + 0.3f * clamp01(1.0f - std::fabs(x - cx) / 220.0f);
        return rgb(0.08f * k, 0.09f * k, 0.13f * k);
      });
  // shirt and tie
  auto shirt = [&](float x, float y) {
    // The allowed half-width grows by 0.45 per pixel below y = 560: at y = 760 the opening is 90
    // pixels to each side of centre.
    float v = std::fabs(x - cx) - (y - 560.0f) * 0.45f; // a V opening downwards
    // The V is closed off above y = 560 and below y = 860.
    return std::max({v, 560.0f - y, y - 860.0f});
  };
  fill_shape(img, 100, 540, 412, 880, shirt, [](float, float) { return rgb(0.92f, 0.91f, 0.88f); });
  auto tie = [&](float x, float y) {
    float knot = sd_round_rect(x, y, cx, 585.0f, 16.0f, 14.0f, 5.0f);
    // The blade widens from 10 pixels half-width at y = 600 by 0.09 per pixel going down; knot and
    // blade are joined by the smaller distance.
    float blade = std::max(std::fabs(x - cx) - (10.0f + (y - 600.0f) * 0.09f),
                           std::max(598.0f - y, y - 860.0f));
    return std::min(knot, blade);
  };
  fill_shape(img, 180, 560, 332, 880, tie, [](float x, float y) {
    // Adding 1000 keeps fmod's argument positive over the picture, so the diagonal stripes repeat
    // cleanly every 18 pixels.
    float stripe = std::fmod(x + y + 1000.0f, 18.0f) < 5.0f ? 0.75f : 1.0f;
    return rgb(0.72f * stripe, 0.03f, 0.05f);
  });
  // neck and head
  fill_shape(
      img, 180, 420, 332, 600,
      [&](float x, float y) { return sd_round_rect(x, y, cx, 505.0f, 48.0f, 75.0f, 20.0f); },
      [](float, float) { return rgb8(196, 150, 120); });
  // The head is drawn after the neck, so it covers the neck's top.
  auto head = [&](float x, float y) { return sd_ellipse(x, y, cx, 360.0f, 112.0f, 148.0f); };
  fill_shape(img, 120, 190, 392, 530, head, [&](float x, float y) {
    // Normalised head coordinates run from -1 to 1 across the ellipse.
    float lx = (x - cx) / 112.0f, ly = (y - 360.0f) / 148.0f;
    // Light falls off to the right and downwards and away from the centre, so the face is lit from
    // the upper left.
    float light = clamp01(0.85f - 0.35f * lx - 0.15f * ly - 0.25f * (lx * lx + ly * ly));
    return rgb(clamp01(0.95f * light + 0.1f), clamp01(0.72f * light + 0.05f),
               clamp01(0.58f * light + 0.04f));
  });
  // ears
  for (int sgn = -1; sgn <= 1; sgn += 2)
    fill_shape(
        img, 100, 320, 412, 420,
        [&](float x, float y) { return sd_ellipse(x, y, cx + sgn * 112.0f, 370.0f, 16.0f, 30.0f); },
        [](float, float) { return rgb8(190, 140, 112); });
  // slicked hair
  fill_shape(
      img, 120, 190, 392, 330,
      [&](float x, float y) {
        // Hair is where the head shrunk by 4 pixels meets the area above a hairline at y = 290;
        // the hairline rises by up to 40 pixels around x = cx - 30, off centre.
        return std::max(head(x, y) - 4.0f,
                        y - (290.0f - 40.0f * std::exp(-std::pow((x - cx + 30.0f) / 70.0f, 2.0f))));
      },
      [](float x, float y) {
        float comb = 0.8f + 0.2f * std::sin((x + y * 0.6f) * 0.4f);
        return rgb(0.08f * comb, 0.06f * comb, 0.05f * comb);
      });
  // eyes, brows, nose and a thin smile
  for (int sgn = -1; sgn <= 1; sgn += 2) {
    // The eyes sit 44 pixels either side of centre at y = 350; sgn picks the side.
    float ex = cx + sgn * 44.0f;
    fill_shape(
        img, int(ex) - 30, 330, int(ex) + 30, 370,
        [&](float x, float y) { return sd_ellipse(x, y, ex, 350.0f, 20.0f, 9.0f); },
        [](float, float) { return rgb(0.95f, 0.94f, 0.9f); });
    // The iris sits 2 pixels right of each eye's centre on both sides, so both eyes look the same
    // way.
    fill_shape(
        img, int(ex) - 12, 338, int(ex) + 12, 362,
        [&](float x, float y) { return sd_circle(x, y, ex + 2.0f, 350.0f, 7.0f); },
        [](float, float) { return rgb(0.18f, 0.22f, 0.3f); });
    fill_shape(
        img, int(ex) - 32, 310, int(ex) + 32, 336,
        [&](float x, float y) {
          // Each brow tilts differently by side through sgn: its ends are raised or lowered by 2
          // and 4 pixels.
          return sd_segment(x, y, ex - 24.0f, 326.0f - sgn * 2.0f, ex + 22.0f, 322.0f + sgn * 4.0f,
                            4.0f);
        },
        [](float, float) { return rgb(0.1f, 0.07f, 0.06f); });
  }
  fill_shape(
      img, 230, 350, 282, 430,
      [&](float x, float y) {
        // The nose is a 3-pixel-wide line with alpha 0.7, so the skin shows through.
        return sd_segment(x, y, cx - 4.0f, 365.0f, cx + 6.0f, 415.0f, 3.0f);
      },
      [](float, float) { return rgb(0.55f, 0.36f, 0.28f, 0.7f); });
  fill_shape(
      img, 200, 440, 312, 470,
      [&](float x, float y) {
        // A parabola through y = 452 at the centre; at x = cx ± 40 it reaches 452 + 0.0022*1600 ≈
        // 455.5.
        float curve = 452.0f + 0.0022f * (x - cx) * (x - cx);
        // The line is 5 pixels thick and cut off 40 pixels either side of centre.
        return std::max(std::fabs(y - curve) - 2.5f, std::fabs(x - cx) - 40.0f);
      },
      [](float, float) { return rgb(0.45f, 0.16f, 0.14f); });

  // brass name plate on the frame
  fill_shape(
      img, 110, 848, 402, 900,
      [&](float x, float y) { return sd_round_rect(x, y, cx, 874.0f, 130.0f, 20.0f, 6.0f); },
      [](float, float y) {
        // The plate shades from light brass at its top edge (y = 854) to dark brass 40 pixels
        // lower.
        return lerp(rgb8(250, 215, 120), rgb8(150, 100, 30), clamp01((y - 854.0f) / 40.0f));
      });
  text_mask_s name = render_text(font_bold, 22, "OUR BELOVED LEADER");
  // The text is centred on the plate's centre point.
  draw_text_centred(img, name, cx, 874.0f, rgb(0.18f, 0.1f, 0.02f));
  return img;
}

// ---------------------------------------------------------------- lizard and halo

image_s make_lizard() {
  const int w = 512, h = 648;
  image_s img(w, h);
  const float cx = w * 0.5f;
  auto scales = [](float x, float y) {
    // a cell pattern of round scales
    float sx = x / 9.0f, sy = y / 8.0f;
    float row = std::floor(sy);
    sx += std::fmod(row, 2.0f) * 0.5f;
    float fx = sx - std::floor(sx) - 0.5f, fy = sy - row - 0.5f;
    // Each cell gives 1 at its centre falling to 0 towards its corners: at a corner fx = fy = 0.5,
    // so 1 - 2.2*0.5 < 0 and it clamps to 0.
    return clamp01(1.0f - 2.2f * (fx * fx + fy * fy));
  };
  auto skin = [&](float x, float y, float light) {
    float sc = scales(x, y);
    // Noise above about 0.55 to 0.7 blends the skin towards the darker green as spots.
    float spot = smoothstep(0.55f, 0.7f, fbm(x * 0.03f, y * 0.03f, 4, 909u));
    rgba_s base = lerp(rgb8(96, 168, 60), rgb8(38, 88, 30), spot);
    // light brightens the whole skin while the scale value adds a raised look to each cell.
    float k = (0.55f + 0.5f * light) * (0.8f + 0.25f * sc);
    return rgb(clamp01(base.r * k), clamp01(base.g * k), clamp01(base.b * k));
  };

  // suit on the shoulders
  auto suit = [&](float x, float y) {
    return sd_round_rect(x, y, cx, 560.0f, 236.0f, 200.0f, 110.0f);
  };
  // Only the rows from y = 330 down are scanned; the suit's rounded top reaches higher, to y =
  // 360, so nothing is cut.
  fill_shape(img, 0, 330, w, h, suit, [&](float x, float) {
    float k = 0.75f + 0.25f * clamp01(1.0f - std::fabs(x - cx) / 240.0f);
    return rgb(0.1f * k, 0.1f * k, 0.12f * k);
  });
  auto shirt = [&](float x, float y) {
    // The shirt's V widens by 0.4 per pixel below y = 380, and is closed above y = 380 and at the
    // picture's bottom edge.
    return std::max(std::fabs(x - cx) - (y - 380.0f) * 0.4f, std::max(380.0f - y, y - 648.0f));
  };
  fill_shape(img, 100, 370, 412, h, shirt, [](float, float) { return rgb(0.9f, 0.9f, 0.86f); });
  auto tie = [&](float x, float y) {
    float knot = sd_round_rect(x, y, cx, 400.0f, 15.0f, 13.0f, 5.0f);
    // The blade starts at y = 412, just below the knot, and widens by 0.08 per pixel going down.
    float blade = std::max(std::fabs(x - cx) - (9.0f + (y - 412.0f) * 0.08f),
                           std::max(412.0f - y, y - 648.0f));
    return std::min(knot, blade);
  };
  fill_shape(img, 180, 380, 332, h, tie, [](float, float) { return rgb(0.75f, 0.05f, 0.04f); });

  // neck, then the head: broad skull, narrowing snout
  fill_shape(
      img, 180, 220, 332, 400,
      [&](float x, float y) { return sd_round_rect(x, y, cx, 310.0f, 56.0f, 80.0f, 24.0f); },
      [&](float x, float y) { return skin(x, y, 0.5f - 0.3f * (x - cx) / 60.0f); });
  auto head = [&](float x, float y) {
    // The head joins a broad skull and a lower, narrower snout by taking the smaller distance of
    // the two.
    float skull = sd_ellipse(x, y, cx, 120.0f, 118.0f, 110.0f);
    float snout = sd_ellipse(x, y, cx, 205.0f, 82.0f, 70.0f);
    return std::min(skull, snout);
  };
  // Grown by 3 pixels and drawn first in dark green, the head gets an outline under the skin drawn
  // next.
  fill_shape(
      img, 120, 0, 392, 290, [&](float x, float y) { return head(x, y) - 3.0f; },
      [](float, float) { return rgb(0.04f, 0.1f, 0.03f); });
  fill_shape(img, 120, 0, 392, 290, head, [&](float x, float y) {
    // Light falls to the right and downwards from a point near the top, as on the neck.
    float light = clamp01(0.8f - 0.5f * (x - cx) / 118.0f - 0.3f * (y - 100.0f) / 200.0f);
    return skin(x, y, light);
  });
  // eyes: yellow with slit pupils, heavy lids
  for (int sgn = -1; sgn <= 1; sgn += 2) {
    // The eyes are 54 pixels either side of centre, on the skull.
    float ex = cx + sgn * 54.0f, ey = 118.0f;
    // Each eye is built in layers from the dark rim outwards to the pupil; each later fill sits
    // inside the one before.
    fill_shape(
        img, int(ex) - 36, 84, int(ex) + 36, 152,
        [&](float x, float y) { return sd_ellipse(x, y, ex, ey, 28.0f, 22.0f); },
        [](float, float) { return rgb(0.05f, 0.08f, 0.02f); });
    fill_shape(
        img, int(ex) - 30, 90, int(ex) + 30, 146,
        [&](float x, float y) { return sd_ellipse(x, y, ex, ey, 24.0f, 18.0f); },
        [&](float x, float y) {
          // The iris shades from yellow at its centre to orange at 24 pixels out, its horizontal
          // radius.
          float r = std::hypot(x - ex, y - ey) / 24.0f;
          return lerp(rgb8(255, 240, 80), rgb8(220, 120, 10), clamp01(r));
        });
    // A 4 by 17 ellipse makes the upright slit pupil.
    fill_shape(
        img, int(ex) - 8, 96, int(ex) + 8, 142,
        [&](float x, float y) { return sd_ellipse(x, y, ex, ey, 4.0f, 17.0f); },
        [](float, float) { return rgb(0.02f, 0.02f, 0.02f); });
    fill_shape(
        img, int(ex) - 6, 100, int(ex) + 2, 112,
        [&](float x, float y) { return sd_circle(x, y, ex - 9.0f, 108.0f, 3.0f); },
        [](float, float) { return rgb(1, 1, 1, 0.85f); });
  }
  // nostrils and a long closed mouth
  for (int sgn = -1; sgn <= 1; sgn += 2)
    fill_shape(
        img, 220, 200, 292, 230,
        [&](float x, float y) { return sd_ellipse(x, y, cx + sgn * 16.0f, 214.0f, 5.0f, 3.0f); },
        [](float, float) { return rgb(0.02f, 0.05f, 0.01f); });
  fill_shape(
      img, 170, 235, 342, 270,
      [&](float x, float y) {
        // The mouth bends the other way from the portrait's: at x = cx ± 66 the curve is 246 -
        // 0.0016*4356 ≈ 239, about 7 pixels above the middle.
        float curve = 246.0f - 0.0016f * (x - cx) * (x - cx);
        return std::max(std::fabs(y - curve) - 2.0f, std::fabs(x - cx) - 66.0f);
      },
      [](float, float) { return rgb(0.05f, 0.12f, 0.03f); });
  return img;
}

image_s make_halo() {
  // The ring reaches x = 128 ± 111 and y = 81 ± 61, leaving room round it for the glow's 9-pixel
  // blur.
  const int w = 256, h = 162;
  image_s ring(w, h);
  fill_shape(
      ring, 0, 0, w, h,
      [&](float x, float y) { return sd_ellipse_ring(x, y, 128.0f, 81.0f, 104.0f, 54.0f, 7.0f); },
      [](float x, float y) {
        // The highlight peaks round (100, 60), on the ring's upper left.
        float hl = clamp01(1.0f - std::fabs(y - 60.0f) / 40.0f) *
                   clamp01(1.0f - std::fabs(x - 100.0f) / 120.0f);
        return lerp(rgb8(230, 160, 30), rgb8(255, 250, 200), hl);
      });
  image_s img(w, h);
  img = ring;
  // With no offset, the ring's own coverage is blurred into a warm glow and set under the ring.
  glow_under(img, ring, 9, rgb(1.0f, 0.85f, 0.35f, 0.9f), 0, 0);
  return img;
}

// ---------------------------------------------------------------- sky

// Day sky for a vertical scroll: clouds on blue that deepens towards the sides.
image_s make_scrolling_sky() {
  // Wraps top to bottom: the scroll joins one copy's top to the next one's bottom.
  const int n = 512;
  image_s img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // u and v run from 0 to 1 across the picture, so the noise scales do not depend on its size.
      float u = x / float(n), v = y / float(n);
      float c = fbm(u * 4.0f, v * 4.0f, 6, 4242u, 4);
      float detail = fbm(u * 16.0f, v * 16.0f, 3, 777u, 16);
      // Fine detail nudges the cloud edge by at most ±0.04; the smoothstep turns noise between
      // 0.46 and 0.72 into cloud cover.
      float cloud = smoothstep(0.46f, 0.72f, c + 0.08f * (detail - 0.5f));
      // Only the densest cloud, noise above 0.55, greys towards the shadow colour, and then by at
      // most 70%.
      float shade = smoothstep(0.55f, 0.85f, c);
      // Squaring side keeps the middle light: at u = 0.25, side = 0.5 gives only a quarter of the
      // deep blue.
      float side = std::fabs(u - 0.5f) * 2.0f; // deeper blue away from the middle
      rgba_s sky = lerp(rgb8(110, 170, 240), rgb8(40, 90, 190), side * side);
      rgba_s cl = lerp(rgb8(255, 255, 255), rgb8(190, 200, 220), shade * 0.7f);
      // Cloud cover blends the cloud colour over the sky, so the picture stays fully opaque.
      img.at(x, y) = lerp(sky, cl, cloud);
    }
  return img;
}

// ---------------------------------------------------------------- television

// Where the flower chart turns, in the 480 x 854 television picture.
const float tv_screen_x = 264.0f, tv_screen_y = 683.0f;

image_s make_backlight() {
  // The picture is the television's 480 by 854 frame scaled down by 256/480, so 854 becomes about
  // 455.
  const int w = 256, h = 455;
  image_s img(w, h);
  // Scaling the screen point the same way puts the light's centre near (140.8, 363.9), under where
  // the chart turns.
  const float cx = tv_screen_x * w / 480.0f, cy = tv_screen_y * h / 854.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Adding 0.5 measures from each pixel's centre.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float r = std::sqrt(dx * dx + dy * dy);
      float ang = std::atan2(dy, dx);
      // Sixteen ray peaks go round the full circle; the smoothstep sharpens them into separate
      // rays.
      float rays = 0.5f + 0.5f * std::cos(ang * 16.0f);
      rays = smoothstep(0.3f, 0.8f, rays);
      float fall = std::exp(-r / 260.0f);
      float core = std::exp(-r / 60.0f);
      // The 0.15 floor keeps a faint tint everywhere; the core term brightens the centre on top of
      // the rays.
      float a = clamp01(0.15f + 0.75f * rays * fall + 0.6f * core);
      // The colour goes from warm near the centre to purple far out, following the same falloff as
      // the rays.
      rgba_s c = lerp(rgb8(120, 40, 160), rgb8(255, 220, 120), clamp01(fall * 1.2f));
      c.a = a;
      img.at(x, y) = c;
    }
  return img;
}

image_s make_television() {
  const int w = 480, h = 854;
  image_s img(w, h);
  const float bx = 250.0f, by = 690.0f; // cabinet centre
  auto cabinet = [&](float x, float y) {
    // The cabinet spans x 35 to 465 and y 540 to 840.
    return sd_round_rect(x, y, bx, by, 215.0f, 150.0f, 36.0f);
  };
  auto screen = [&](float x, float y) {
    // The screen spans x 114 to 414 and y 565 to 801, inside the cabinet.
    return sd_round_rect(x, y, tv_screen_x, tv_screen_y, 150.0f, 118.0f, 40.0f);
  };
  // rabbit-ear antenna
  auto antenna = [&](float x, float y) {
    // Both rods start near the cabinet's top edge, 150 pixels above its centre, and splay apart to
    // tips at different heights.
    float a = sd_segment(x, y, bx - 10.0f, by - 150.0f, bx - 150.0f, 330.0f, 3.0f);
    float b = sd_segment(x, y, bx + 10.0f, by - 150.0f, bx + 120.0f, 300.0f, 3.0f);
    float base = sd_ellipse(x, y, bx, by - 152.0f, 40.0f, 16.0f);
    float tips = std::min(sd_circle(x, y, bx - 150.0f, 330.0f, 7.0f),
                          sd_circle(x, y, bx + 120.0f, 300.0f, 7.0f));
    return std::min({a, b, base, tips});
  };
  // The antenna is drawn before the cabinet, so the cabinet covers the rods' lower ends.
  fill_shape(img, 0, 280, w, 560, antenna, [](float, float y) {
    return lerp(rgb8(220, 220, 230), rgb8(80, 80, 90), clamp01((y - 300.0f) / 250.0f));
  });
  // feet
  for (int sgn = -1; sgn <= 1; sgn += 2)
    fill_shape(
        img, 0, 820, w, h,
        [&](float x, float y) {
          // The feet sit 150 pixels either side of the cabinet's centre, under its bottom edge.
          return sd_round_rect(x, y, bx + sgn * 150.0f, 842.0f, 16.0f, 14.0f, 4.0f);
        },
        [](float, float) { return rgb(0.1f, 0.07f, 0.05f); });
  // wood cabinet with the screen cut out
  fill_shape(
      img, 0, 520, w, h,
      [&](float x, float y) { return std::max(cabinet(x, y), -screen(x, y) + 0.0f); },
      [&](float x, float y) {
        // Noise warps the horizontal sine bands into wavy wood grain.
        float grain = 0.5f + 0.5f * std::sin(y * 0.18f + 6.0f * fbm(x * 0.01f, y * 0.05f, 4, 313u));
        // edge grows from 0 at the cabinet's outline to 1 fourteen pixels in, darkening a rim
        // round the cabinet.
        float edge = clamp01(-cabinet(x, y) / 14.0f);
        float k = (0.55f + 0.25f * grain) * (0.6f + 0.4f * edge);
        return rgb(0.55f * k, 0.3f * k, 0.14f * k);
      });
  // chrome bezel round the screen
  fill_shape(
      img, 0, 540, w, h, [&](float x, float y) { return std::fabs(screen(x, y) - 5.0f) - 5.0f; },
      [&](float, float y) {
        return lerp(rgb8(240, 240, 245), rgb8(110, 110, 120), clamp01((y - 560.0f) / 250.0f));
      });
  // a faint glass reflection over the cut-out, so the chart shows through
  fill_shape(
      img, 0, 540, w, h,
      [&](float x, float y) {
        // The reflection is the part of an upper-left ellipse that lies inside the screen, at 18%
        // white, so the chart behind stays visible.
        return std::max(screen(x, y),
                        sd_ellipse(x, y, tv_screen_x - 60.0f, tv_screen_y - 60.0f, 90.0f, 40.0f));
      },
      [](float, float) { return rgb(1, 1, 1, 0.18f); });
  // brand plate under the screen
  text_mask_s brand = render_text(font_bold, 20, "TELECAST");
  // The brand is centred on the screen's x at y = 826, between the screen's bottom edge and the
  // cabinet's.
  draw_text_centred(img, brand, tv_screen_x, by + 136.0f, rgb8(250, 225, 150));
  return img;
}

image_s make_flower_chart() {
  const int n = 256;
  image_s img(n, n);
  // The chart's centre is the picture's centre.
  const float c = n * 0.5f;
  // chart rings
  for (int k = 1; k <= 3; ++k)
    fill_shape(
        img, 0, 0, n, n,
        [&](float x, float y) { return std::fabs(sd_circle(x, y, c, c, 38.0f * k)) - 1.0f; },
        [](float, float) { return rgb(1, 1, 1, 0.45f); });
  // petals: one per share, their lengths the values
  const float values[8] = {0.95f, 0.6f, 0.8f, 0.45f, 0.7f, 0.55f, 0.9f, 0.5f};
  const rgba_s colours[8] = {rgb8(240, 60, 60),  rgb8(250, 160, 40), rgb8(250, 230, 60),
                             rgb8(90, 200, 80),  rgb8(60, 180, 230), rgb8(80, 90, 230),
                             rgb8(170, 80, 220), rgb8(240, 90, 170)};
  for (int i = 0; i < 8; ++i) {
    // Eight petals 45 degrees apart; with y pointing down, the angle turns clockwise on screen.
    float ang = i * pi / 4.0f;
    // The longest petal, at 0.95, reaches 112 pixels, inside the picture's 128-pixel half-width.
    float len = 118.0f * values[i];
    float dx = std::cos(ang), dy = std::sin(ang);
    auto petal = [&](float x, float y) {
      // an ellipse along the petal's axis from the centre outwards
      float px = x - c, py = y - c;
      float along = px * dx + py * dy, across = -px * dy + py * dx;
      // The ellipse runs from the centre out to len along the axis, with a half-width of 0.2*len.
      float ex = (along - len * 0.5f) / (len * 0.5f), ey = across / (len * 0.2f);
      // Like sd_ellipse, the result is scaled by the smaller radius, len*0.2, to come out near
      // pixels.
      return (std::sqrt(ex * ex + ey * ey) - 1.0f) * len * 0.2f;
    };
    // Grown by 1.5 pixels and drawn first in dark red, each petal gets a thin outline.
    fill_shape(
        img, 0, 0, n, n, [&](float x, float y) { return petal(x, y) - 1.5f; },
        [](float, float) { return rgb(0.1f, 0.05f, 0.05f, 0.9f); });
    fill_shape(img, 0, 0, n, n, petal, [&](float x, float y) {
      float r = std::hypot(x - c, y - c) / len;
      rgba_s col = colours[i];
      // Petals brighten outwards, from 70% of their colour at the centre to 115% at the tip,
      // clamped.
      float k = 0.7f + 0.45f * r;
      return rgb(clamp01(col.r * k), clamp01(col.g * k), clamp01(col.b * k));
    });
  }
  // The centre disc of radius 20 covers where all the petals overlap.
  fill_shape(
      img, 0, 0, n, n, [&](float x, float y) { return sd_circle(x, y, c, c, 20.0f); },
      [&](float x, float y) {
        return lerp(rgb8(255, 240, 120), rgb8(200, 120, 20),
                    clamp01(std::hypot(x - c, y - c) / 20.0f));
      });
  return img;
}

// ---------------------------------------------------------------- blood

// Four splats, one per quarter of the atlas: a ragged blot with droplets and
// short streaks thrown round it, leaving clear space towards the edges.
image_s make_blood() {
  const int n = 256, q = 128;
  image_s img(n, n);
  // The generator is seeded with a constant, so the droplets fall in the same places on every run.
  rng_c rng(0xb100d);
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k picks the column and bit 1 the row of the 128-pixel quarter.
    const float ox = (k & 1) * q, oy = (k >> 1) * q;
    const float cx = ox + 64.0f, cy = oy + 64.0f;
    // Each splat is larger than the one before: base radii 13, 17, 21 and 25.
    const float r = 13.0f + 4.0f * k;
    const uint32_t seed = 900u + uint32_t(k) * 17u;
    auto inside = [&](float px, float py, float pr) {
      // A circle of radius pr at (px, py) must lie wholly inside its quarter with 2 pixels to
      // spare.
      return px - pr > ox + 2 && py - pr > oy + 2 && px + pr < ox + q - 2 && py + pr < oy + q - 2;
    };
    auto paint = [&](float x, float y) {
      // d is the distance from the blot's centre in blot radii.
      float d = std::hypot(x - cx, y - cy) / r;
      float n2 = fbm(x * 0.08f, y * 0.08f, 3, seed + 7u);
      // The red darkens and thins with distance, varied by noise, so outlying drops look drier.
      return rgb(clamp01(0.6f + 0.25f * n2 - 0.15f * d), 0.015f, 0.02f,
                 clamp01(0.95f - 0.2f * d * n2));
    };
    // the main blot: a circle with a ragged rim and a few lobes
    auto blot = [&](float x, float y) {
      float dx = x - cx, dy = y - cy;
      float ang = std::atan2(dy, dx);
      // The rim radius is read from noise along the angle, with broad lobes and a finer ripple,
      // scaled by r.
      float rim = r * (0.75f + 0.5f * value_noise(ang * 2.0f + 10.0f, 3.0f, seed, 0) +
                       0.25f * value_noise(ang * 9.0f + 5.0f, 1.0f, seed + 1u, 0));
      return std::sqrt(dx * dx + dy * dy) - rim;
    };
    fill_shape(img, int(ox), int(oy), int(ox) + q, int(oy) + q, blot, paint);
    // droplets and streaks thrown outwards, thinning with distance
    for (int i = 0; i < 34; ++i) {
      float ang = rng.range(0.0f, 2.0f * pi);
      // Droplets land between 1.1 and 3.6 blot radii from the centre.
      float dist = r * rng.range(1.1f, 3.6f);
      // Size shrinks with distance: at 1.1 radii the factor is 1.125, at 3.6 radii only 0.5, so
      // the farthest drops are 0.4 to 1.9 before the 0.7 floor.
      float dr = rng.range(0.8f, 3.8f) * (1.4f - 0.25f * dist / r);
      if (dr < 0.7f) dr = 0.7f;
      float px = cx + std::cos(ang) * dist, py = cy + std::sin(ang) * dist;
      // About 40% of droplets get a streak 4 to 16 pixels long.
      float tail = rng.f() < 0.4f ? rng.range(4.0f, 16.0f) : 0.0f;
      // Rejection comes after every random draw, so dropping one droplet does not shift the draws
      // of the ones after it.
      if (!inside(px, py, dr + 1.0f)) continue;
      auto drop = [&](float x, float y) {
        // The tail runs from the drop back towards the blot; the capsule of radius dr*0.5 less
        // dr*0.5 gives a total radius of dr.
        return sd_segment(x, y, px, py, px - std::cos(ang) * tail, py - std::sin(ang) * tail,
                          dr * 0.5f) -
               dr * 0.5f;
      };
      // Drops share the blot's paint and are clipped to the same quarter.
      fill_shape(img, int(ox), int(oy), int(ox) + q, int(oy) + q, drop, paint);
    }
  }
  return img;
}

// ---------------------------------------------------------------- flag fabric

image_s make_flag_fabric() {
  // Upright on the phone screen: a tall flag with the ring of stars in the middle.
  const int w = 512, h = 912;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // folds: slow diagonal waves of light and shade
      float fold = 0.85f + 0.12f * std::sin(x * 0.021f + y * 0.009f) +
                   0.07f * std::sin(x * 0.047f - y * 0.013f + 1.3f);
      // weave: crossing threads
      float weave = 0.94f + 0.06f * std::sin(x * 2.1f) * std::sin(y * 2.1f);
      // Fibre noise is stretched along y, at ten times the x frequency, so threads run vertically.
      float fibre = 0.96f + 0.08f * (fbm(x * 0.3f, y * 0.03f, 2, 55u) - 0.5f);
      float k = fold * weave * fibre;
      // k varies only the brightness of one blue, so every pixel is opaque.
      img.at(x, y) = rgb(clamp01(0.0f + 0.02f * k), clamp01(0.2f * k), clamp01(0.58f * k));
    }
  const float cx = w * 0.5f, cy = h * 0.5f, ring = 150.0f;
  // Twelve stars 30 degrees apart; sin and -cos put the first at the top and step clockwise.
  for (int i = 0; i < 12; ++i) {
    float ang = i * 2.0f * pi / 12.0f;
    float sx = cx + ring * std::sin(ang), sy = cy - ring * std::cos(ang);
    // Each star is drawn only within a 60-pixel box round its centre.
    fill_shape(
        img, int(sx) - 30, int(sy) - 30, int(sx) + 30, int(sy) + 30,
        [&](float x, float y) { return sd_star(x, y, sx, sy, 24.0f, 5, 0.382f); },
        [&](float x, float y) {
          // The stars repeat the fabric's main fold wave, so the shading runs on across them.
          float fold = 0.88f + 0.12f * std::sin(x * 0.021f + y * 0.009f);
          return rgb(clamp01(1.0f * fold), clamp01(0.82f * fold), 0.05f);
        });
  }
  return img;
}

} // namespace

bool make_sprite_images(output_c& out) {
  // Each save is called before && ok, so every picture is still written after an earlier one
  // fails; the result is true only if all succeed.
  bool ok = true;
  ok = out.save_image("layerit/guns.png", make_guns(), true) && ok;
  ok = out.save_image("layerit/portrait/portrait.png", make_portrait(), true) && ok;
  ok = out.save_image("layerit/lisko/lisko.png", make_lizard(), true) && ok;
  ok = out.save_image("layerit/lisko/sadekeha.png", make_halo(), true) && ok;
  // The third argument is true for every .png and false for the two .jpg pictures, the sky and the
  // fabric, which fill every pixel opaquely.
  ok = out.save_image("layerit/bigsky.jpg", make_scrolling_sky(), false) && ok;
  ok = out.save_image("layerit/telecast/takavalo.png", make_backlight(), true) && ok;
  ok = out.save_image("layerit/telecast/televisio.png", make_television(), true) && ok;
  ok = out.save_image("layerit/telecast/kukkagrammi.png", make_flower_chart(), true) && ok;
  ok = out.save_image("layerit/blood.png", make_blood(), true) && ok;
  ok = out.save_image("layerit/eufabric.jpg", make_flag_fabric(), false) && ok;
  return ok;
}

} // namespace gen
