// reelgen: data of the layer family: stencil masks, waving flag, X-ray, skies, mouth, face.
//
// The show is seen on an upright phone, the 854x480 design frame turned a
// quarter clockwise. Most layers sample their images turned to match, so a
// portrait picture drawn upright here (480 wide, 854 high) shows upright on
// the phone. Two layers sample theirs mirrored, and their pictures are
// drawn mirrored to make up for it: the flag (left to right) and the sky
// (top to bottom).
#include "gen_common.h"

#include <cstdio>

namespace gen {

bool make_layer_faces(output_c& out); // layers_faces.cpp: mouth atlas, face, pattern

namespace {

float cover(float d) { return clamp01(0.5f - d); }

image_s mirrored_x(const image_s& src) {
  image_s img(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) img.at(x, y) = src.at(src.w - 1 - x, y);
  return img;
}

image_s flipped_y(const image_s& src) {
  image_s img(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) img.at(x, y) = src.at(x, src.h - 1 - y);
  return img;
}

text_mask_s text_or_note(const char* font, int size, const std::string& text) {
  text_mask_s m = render_text(font, size, text);
  if (m.w == 0) printf("reelgen: text '%s' left out\n", text.c_str());
  return m;
}

void text_centred(image_s& img, const text_mask_s& m, float cx, int y, rgba_s c) {
  draw_text(img, m, int(cx - m.w * 0.5f), y, c);
}

// ---------------------------------------------------------------- the flag and its burn map
//
// The flag layer shows the middle 5/6 of its picture in each direction (its
// grid reaches past the frame), so the design keeps inside that.

image_s make_flag() {
  const int w = 480, h = 854;
  const float cx = w * 0.5f, cy = h * 0.5f;
  image_s img(w, h);
  const rgba_s field = rgb8(150, 8, 14), band = rgb8(12, 8, 10), gold = rgb8(236, 184, 52);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      // woven cloth: fine threads both ways and a slow blotch
      float weave = 0.04f * std::sin(x * 1.9f) * std::sin(y * 1.7f);
      float blotch = (fbm(u * 4.0f, v * 6.0f, 3, 8101u) - 0.5f) * 0.12f;
      float k = 1.0f + weave + blotch;
      // a black cross with gold edges through the middle
      float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - cy);
      float cross_d = std::min(dx - 34.0f, dy - 34.0f);
      rgba_s c = field;
      if (cross_d < 8.0f)
        c = lerp(c, gold, cover(std::fabs(cross_d - 4.0f) - 4.0f) + (cross_d < 0.0f ? 1.0f : 0.0f));
      if (cross_d < 0.0f) c = lerp(gold, band, cover(cross_d + 4.0f));
      img.at(x, y) = rgb(clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k));
    }
  // the emblem: an inverted star in a gold ring on the crossing
  const float r = 118.0f;
  fill_shape(
      img, int(cx - r - 20), int(cy - r - 20), int(cx + r + 20), int(cy + r + 20),
      [&](float x, float y) { return sd_circle(x, y, cx, cy, r + 12.0f); },
      [&](float, float) { return gold; });
  fill_shape(
      img, int(cx - r - 20), int(cy - r - 20), int(cx + r + 20), int(cy + r + 20),
      [&](float x, float y) { return sd_circle(x, y, cx, cy, r); },
      [&](float, float) { return field; });
  fill_shape(
      img, int(cx - r), int(cy - r), int(cx + r), int(cy + r),
      [&](float x, float y) { return sd_star(x, y, cx, cy, r * 0.94f, 5, 0.382f, pi); },
      [&](float x, float y) {
        float l = clamp01(0.75f + 0.35f * ((cx - x) + (cy - y)) / r);
        return rgb(gold.r * l, gold.g * l, gold.b * l);
      });
  // the words, top and bottom, inside the part the layer shows
  text_mask_s top = text_or_note(font_bold, 40, "ONE NATION");
  text_mask_s bottom = text_or_note(font_bold, 40, "ONE RULER");
  text_centred(img, top, cx, int(h * 0.13f), gold);
  text_centred(img, bottom, cx, int(h * 0.87f) - bottom.h, gold);
  // The layer shows it mirrored left to right: mirror it here.
  return mirrored_x(img);
}

// Red: the burn order, higher burns first: from the emblem outwards, with
// smooth ragged fronts. Grey, so every channel carries it.
image_s make_burn() {
  const int w = 240, h = 427;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      float r = std::hypot((u - 0.5f) * 0.56f, v - 0.5f) / 0.55f;
      float n = fbm(u * 5.0f, v * 9.0f, 4, 8102u);
      float k = clamp01(0.95f - 0.8f * r + (n - 0.5f) * 0.6f);
      img.at(x, y) = rgb(k, k, k);
    }
  return mirrored_x(img);
}

// ---------------------------------------------------------------- ray pictures

// Spokes from the centre: `spokes` bright wedges, soft, fading outwards.
// `gap` is the light left between them, `colour` the light's colour.
image_s make_rays(int n, int spokes, float gap, rgba_s colour, float falloff, uint32_t seed) {
  image_s img(n, n);
  const float c = n * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float r = std::hypot(dx, dy) / c;
      float a = std::atan2(dy, dx);
      float wobble = 0.25f * (value_noise(a * 3.0f + 10.0f, 0.5f, seed, 0) - 0.5f);
      float s = 0.5f + 0.5f * std::cos(a * spokes + wobble * 6.0f);
      s = s * s * s;
      float len =
          0.75f + 0.25f * value_noise(a * spokes / (2.0f * pi) * 2.0f + 3.0f, 1.5f, seed + 1, 0);
      float fade = 1.0f - smoothstep(0.0f, len * falloff, r);
      float core = 1.0f - smoothstep(0.0f, 0.18f, r);
      float k = clamp01((gap + (1.0f - gap) * s) * fade + 0.6f * core);
      img.at(x, y) = rgb(clamp01(colour.r * k), clamp01(colour.g * k), clamp01(colour.b * k));
    }
  return img;
}

// The multiplying rays: bright red in the spokes, darker gaps; a little
// green and blue so the picture itself looks like warm light.
image_s make_whirlpic() {
  const int n = 512;
  image_s img(n, n);
  const float c = n * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float r = std::hypot(dx, dy) / c;
      float a = std::atan2(dy, dx);
      float s = 0.5f + 0.5f * std::cos(a * 14.0f + 0.8f * std::sin(a * 3.0f));
      s = smoothstep(0.2f, 0.9f, s);
      float k = 0.3f + 0.7f * s * (1.0f - 0.35f * smoothstep(0.3f, 1.0f, r)) +
                0.3f * (1.0f - smoothstep(0.0f, 0.2f, r));
      k = clamp01(k);
      img.at(x, y) = rgb(k, k * 0.7f, k * 0.45f);
    }
  return img;
}

// ---------------------------------------------------------------- sky

// A portrait dusk: night blue with stars at the top into a glowing horizon at
// the bottom, with clouds. The sky layer shows its picture upside down, so it
// is stored flipped.
image_s make_dusk_sky_flipped() {
  const int w = 480, h = 854;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      rgba_s top = rgb8(8, 10, 40), mid = rgb8(70, 30, 90), low = rgb8(235, 120, 60);
      rgba_s c = v < 0.6f ? lerp(top, mid, smoothstep(0.0f, 0.6f, v))
                          : lerp(mid, low, smoothstep(0.6f, 1.0f, v));
      float cloud = smoothstep(0.5f, 0.8f, fbm(u * 4.0f, v * 10.0f, 5, 8201u));
      rgba_s cloud_c = lerp(rgb8(40, 30, 70), rgb8(255, 170, 120), smoothstep(0.4f, 1.0f, v));
      c = lerp(c, cloud_c, cloud * 0.7f * smoothstep(0.1f, 0.5f, v));
      // stars in the dark upper part
      uint32_t hs = hash2(x, y, 8202u);
      if ((hs & 1023u) == 0u && v < 0.5f) c = lerp(c, rgb(1, 1, 1), 0.8f * (1.0f - v * 2.0f));
      img.at(x, y) = c;
    }
  return flipped_y(img);
}

// ---------------------------------------------------------------- the logos' background and logos

// A warm wall with a repeating pattern of small stars, bright enough for the
// multiplying rays to show.
image_s make_lisko_background() {
  const int w = 480, h = 854;
  image_s img(w, h);
  const float cell = 60.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      float r = std::hypot(u - 0.5f, (v - 0.45f) * 1.78f);
      rgba_s c = lerp(rgb8(250, 200, 120), rgb8(150, 40, 30), smoothstep(0.0f, 0.9f, r));
      float gx = std::fmod(x + 0.5f, cell),
            gy = std::fmod(y + 0.5f + (int((x + 0.5f) / cell) % 2) * cell * 0.5f, cell);
      float star = sd_star(gx, gy, cell * 0.5f, cell * 0.5f, 11.0f, 5, 0.382f);
      float k = cover(star) * 0.25f;
      float grain = (fbm(u * 30.0f, v * 50.0f, 2, 8301u) - 0.5f) * 0.08f;
      img.at(x, y) = rgb(clamp01(c.r * (1.0f - k) + grain), clamp01(c.g * (1.0f - k) + grain),
                         clamp01(c.b * (1.0f - k) + grain));
    }
  return img;
}

// An emblem in the middle of a transparent portrait picture: a ring around a
// sign, with the words under it.
// Half the size in each direction, each pixel the alpha-weighted mean of four.
// The logos are drawn large for clean edges and stored small, so that the
// effect that shows them loads in a frame.
image_s half_size(const image_s& big) {
  image_s small(big.w / 2, big.h / 2);
  for (int y = 0; y < small.h; ++y)
    for (int x = 0; x < small.w; ++x) {
      rgba_s sum{0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const rgba_s& p = big.at(2 * x + (k & 1), 2 * y + (k >> 1));
        sum.r += p.r * p.a;
        sum.g += p.g * p.a;
        sum.b += p.b * p.a;
        sum.a += p.a;
      }
      small.at(x, y) = sum.a > 0.0f ? rgb(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4.0f)
                                    : rgb(0, 0, 0, 0);
    }
  return small;
}

image_s make_logo(bool ruler) {
  const int w = 480, h = 854;
  const float cx = w * 0.5f, cy = h * 0.42f, r = 150.0f;
  image_s img(w, h, rgb(0, 0, 0, 0));
  const rgba_s ring = ruler ? rgb8(250, 210, 60) : rgb8(240, 240, 250);
  const rgba_s inner = ruler ? rgb8(120, 0, 10) : rgb8(20, 40, 140);
  fill_shape(
      img, 0, 0, w, h, [&](float x, float y) { return sd_circle(x, y, cx, cy, r + 14.0f); },
      [&](float, float) { return ring; });
  fill_shape(
      img, 0, 0, w, h, [&](float x, float y) { return sd_circle(x, y, cx, cy, r); },
      [&](float x, float y) {
        float l = clamp01(1.0f - 0.4f * std::hypot(x - cx, y - cy) / r);
        return rgb(inner.r * l + 0.1f, inner.g * l + 0.05f, inner.b * l + 0.05f);
      });
  if (ruler) {
    // a crown of three points with a star on it
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) {
          float base = sd_round_rect(x, y, cx, cy + 50.0f, 90.0f, 22.0f, 4.0f);
          float d = base;
          for (int k = -1; k <= 1; ++k) {
            float px = cx + k * 72.0f, top = cy - 60.0f + std::abs(k) * 25.0f;
            float t = clamp01((y - top) / (cy + 40.0f - top));
            float half = 6.0f + 26.0f * t;
            d = std::min(d,
                         std::max(std::fabs(x - px) - half, std::max(top - y, y - (cy + 40.0f))));
          }
          return d;
        },
        [&](float, float) { return ring; });
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) { return sd_star(x, y, cx, cy - 95.0f, 26.0f, 5, 0.382f); },
        [&](float, float) { return ring; });
  } else {
    // a globe: a disc with meridians and parallels
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) {
          float dx = x - cx, dy = y - cy;
          float rr = std::hypot(dx, dy);
          float d = std::fabs(rr - 95.0f) - 4.0f;
          d = std::min(d, std::max(std::fabs(dy) - 3.0f, rr - 95.0f));
          for (float e : {0.45f, 0.85f}) {
            float ex = dx / (95.0f * e);
            d = std::min(d,
                         std::max(std::fabs(std::hypot(ex, dy / 95.0f) - 1.0f) * 95.0f * e - 3.0f,
                                  rr - 95.0f));
          }
          for (float py : {-50.0f, 50.0f})
            d = std::min(d, std::max(std::fabs(dy - py) - 3.0f, rr - 95.0f));
          return d;
        },
        [&](float, float) { return ring; });
  }
  text_mask_s words = text_or_note(font_bold, 58, ruler ? "ONE RULER" : "ONE NATION");
  int ty = int(cy + r + 40.0f);
  image_s shadow(w, h, rgb(0, 0, 0, 0));
  draw_text(shadow, words, int(cx - words.w * 0.5f) + 3, ty + 4, rgb(0, 0, 0, 0.8f));
  blur(shadow, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.blend(x, y, shadow.at(x, y), 1.0f);
  text_centred(img, words, cx, ty, ring);
  return img;
}

// ---------------------------------------------------------------- the X-ray pictures
//
// One figure: a standing statue, head near 23 % from the top and chest at
// 30 %, so the rays turn about its upper body. The X-ray picture holds the
// matching skeleton.

struct figure_s {
  float cx = 240.0f;
  float head_y = 196.0f, head_r = 52.0f;
  float shoulder_y = 290.0f, hip_y = 540.0f, foot_y = 830.0f;
};

float sd_capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  return sd_segment(x, y, ax, ay, bx, by, r);
}

float sd_figure(float x, float y, const figure_s& f) {
  float d = sd_circle(x, y, f.cx, f.head_y, f.head_r);
  d = std::min(d, sd_capsule(x, y, f.cx, f.head_y, f.cx, f.shoulder_y, 24.0f)); // neck
  d = std::min(d, sd_round_rect(x, y, f.cx, (f.shoulder_y + f.hip_y) * 0.5f + 10.0f, 82.0f,
                                (f.hip_y - f.shoulder_y) * 0.5f + 10.0f, 40.0f)); // torso
  for (int s = -1; s <= 1; s += 2) {
    float sx = f.cx + s * 80.0f;
    d = std::min(
        d, sd_capsule(x, y, sx, f.shoulder_y + 18.0f, sx + s * 40.0f, 440.0f, 22.0f)); // upper arm
    d = std::min(
        d, sd_capsule(x, y, sx + s * 40.0f, 440.0f, sx + s * 34.0f, 590.0f, 18.0f)); // forearm
    float hx = f.cx + s * 40.0f;
    d = std::min(d, sd_capsule(x, y, hx, f.hip_y, hx + s * 12.0f, 690.0f, 30.0f)); // thigh
    d = std::min(d, sd_capsule(x, y, hx + s * 12.0f, 690.0f, hx + s * 14.0f, f.foot_y - 10.0f,
                               22.0f)); // shin
  }
  return d;
}

image_s make_relic_background() {
  const int w = 480, h = 854;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      float r = std::hypot(u - 0.5f, (v - 0.3f) * 1.78f);
      float stone = fbm(u * 8.0f, v * 14.0f, 4, 8401u);
      float l = (0.28f - 0.18f * smoothstep(0.0f, 1.0f, r)) * (0.75f + 0.5f * stone);
      img.at(x, y) = rgb(clamp01(l * 0.8f), clamp01(l * 0.85f), clamp01(l * 1.15f));
    }
  return img;
}

image_s make_relic_body() {
  const int w = 480, h = 854;
  figure_s f;
  image_s img(w, h, rgb(0, 0, 0, 0));
  fill_shape(
      img, 0, 0, w, h, [&](float x, float y) { return sd_figure(x, y, f); },
      [&](float x, float y) {
        // bronze, lit from the upper left, rim darker
        float rim = clamp01(-sd_figure(x, y, f) / 30.0f);
        float light = clamp01(0.6f + 0.4f * ((f.cx - x) / 120.0f + (300.0f - y) / 500.0f));
        float patina = fbm(x / 40.0f, y / 40.0f, 4, 8402u);
        float k = (0.45f + 0.55f * rim) * (0.55f + 0.5f * light);
        rgba_s bronze =
            lerp(rgb8(190, 130, 60), rgb8(90, 140, 110), smoothstep(0.55f, 0.8f, patina) * 0.6f);
        return rgb(clamp01(bronze.r * k), clamp01(bronze.g * k), clamp01(bronze.b * k));
      });
  // eyes and a mouth line on the head
  for (int s = -1; s <= 1; s += 2)
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) { return sd_circle(x, y, f.cx + s * 18.0f, f.head_y - 6.0f, 6.0f); },
        [](float, float) { return rgb8(40, 25, 10); });
  fill_shape(
      img, 0, 0, w, h,
      [&](float x, float y) {
        return sd_segment(x, y, f.cx - 14.0f, f.head_y + 24.0f, f.cx + 14.0f, f.head_y + 24.0f,
                          2.5f);
      },
      [](float, float) { return rgb8(60, 35, 15); });
  return img;
}

image_s make_rontgen() {
  const int w = 480, h = 854;
  figure_s f;
  std::vector<float> bone(size_t(w) * h, 0.0f);
  auto paint = [&](auto dist) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float c = cover(dist(x + 0.5f, y + 0.5f));
        float& b = bone[size_t(y) * w + x];
        b = std::max(b, c);
      }
  };
  // skull with eye holes
  paint([&](float x, float y) {
    float d = sd_circle(x, y, f.cx, f.head_y - 4.0f, f.head_r - 6.0f);
    d = std::min(d, sd_round_rect(x, y, f.cx, f.head_y + 30.0f, 26.0f, 16.0f, 8.0f));
    for (int s = -1; s <= 1; s += 2)
      d = std::max(d, -sd_circle(x, y, f.cx + s * 18.0f, f.head_y - 4.0f, 11.0f));
    return std::max(d, -sd_circle(x, y, f.cx, f.head_y + 14.0f, 5.0f));
  });
  // spine
  for (int k = 0; k < 16; ++k) {
    float y0 = f.head_y + 56.0f + k * 19.0f;
    paint([&](float x, float y) { return sd_round_rect(x, y, f.cx, y0, 9.0f, 6.5f, 3.0f); });
  }
  // ribs
  for (int k = 0; k < 7; ++k) {
    float ry = f.shoulder_y + 26.0f + k * 24.0f, span = 64.0f - std::abs(k - 2) * 3.0f;
    paint([&](float x, float y) {
      float dx = (x - f.cx) / span, dy = (y - ry) / 26.0f;
      float e = std::fabs(std::hypot(dx, dy) - 1.0f) * 24.0f - 3.2f;
      return std::max(e, std::max(ry - 4.0f - y, std::fabs(x - f.cx) - span - 4.0f));
    });
  }
  // collar bones, pelvis
  for (int s = -1; s <= 1; s += 2) {
    paint([&](float x, float y) {
      return sd_segment(x, y, f.cx, f.shoulder_y + 6.0f, f.cx + s * 78.0f, f.shoulder_y + 14.0f,
                        5.0f);
    });
    paint([&](float x, float y) {
      return std::fabs(sd_circle(x, y, f.cx + s * 36.0f, f.hip_y - 10.0f, 34.0f)) - 6.0f;
    });
  }
  // arms and legs: paired long bones
  for (int s = -1; s <= 1; s += 2) {
    float sx = f.cx + s * 80.0f, hx = f.cx + s * 40.0f;
    paint([&](float x, float y) {
      return sd_segment(x, y, sx, f.shoulder_y + 22.0f, sx + s * 40.0f, 436.0f, 6.0f);
    });
    paint([&](float x, float y) {
      return sd_segment(x, y, sx + s * 36.0f, 446.0f, sx + s * 30.0f, 585.0f, 4.0f);
    });
    paint([&](float x, float y) {
      return sd_segment(x, y, sx + s * 44.0f, 446.0f, sx + s * 38.0f, 585.0f, 4.0f);
    });
    paint([&](float x, float y) {
      return sd_segment(x, y, hx, f.hip_y + 12.0f, hx + s * 12.0f, 685.0f, 8.0f);
    });
    paint([&](float x, float y) {
      return sd_segment(x, y, hx + s * 7.0f, 698.0f, hx + s * 10.0f, f.foot_y - 14.0f, 5.0f);
    });
    paint([&](float x, float y) {
      return sd_segment(x, y, hx + s * 17.0f, 698.0f, hx + s * 20.0f, f.foot_y - 14.0f, 4.0f);
    });
  }
  std::vector<float> glow = bone;
  blur_plane(glow, w, h, 10);
  image_s img(w, h);
  for (size_t i = 0; i < bone.size(); ++i) {
    float b = bone[i], g = glow[i] * 0.7f;
    img.px[i] = rgb(clamp01(0.65f * b + 0.15f * g), clamp01(0.82f * b + 0.3f * g),
                    clamp01(1.0f * b + 0.55f * g));
  }
  return img;
}

// ---------------------------------------------------------------- the bobs' emblem

image_s make_bob_emblem() {
  const int n = 128;
  const float c = n * 0.5f;
  image_s img(n, n, rgb8(70, 0, 8));
  fill_shape(
      img, 0, 0, n, n,
      [&](float x, float y) { return std::fabs(sd_circle(x, y, c, c, 54.0f)) - 4.0f; },
      [](float, float) { return rgb8(240, 190, 60); });
  fill_shape(
      img, 0, 0, n, n, [&](float x, float y) { return sd_star(x, y, c, c, 48.0f, 5, 0.382f, pi); },
      [](float, float) { return rgb8(240, 190, 60); });
  return img;
}

} // namespace

bool make_layer_family_data(output_c& out) {
  bool ok = true;
  ok = out.save_image("layerit/onenation/bg.jpg", make_flag(), false) && ok;
  ok = out.save_image("layerit/onenation/burn.jpg", make_burn(), false) && ok;
  ok = out.save_image("layerit/whirlpic.jpg", make_whirlpic(), false) && ok;
  ok = out.save_image("layerit/whirlpic2.jpg",
                      make_rays(512, 18, 0.08f, rgb(0.75f, 0.55f, 0.3f), 1.0f, 8501u), false) &&
       ok;
  ok = out.save_image("layerit/whirlpic3.jpg",
                      make_rays(256, 12, 0.1f, rgb(0.9f, 0.9f, 1.0f), 1.0f, 8502u), false) &&
       ok;
  ok = out.save_image("layerit/pyramidi/taivas3.jpg", make_dusk_sky_flipped(), false) && ok;
  ok = out.save_image("layerit/lisko/tausta.jpg", make_lisko_background(), false) && ok;
  ok = out.save_image("layerit/maapallo/onenation.png", half_size(make_logo(false)), true) && ok;
  ok = out.save_image("layerit/maapallo/oneruler.png", half_size(make_logo(true)), true) && ok;
  ok = out.save_image("layerit/relic/tausta.jpg", make_relic_background(), false) && ok;
  ok = out.save_image("layerit/relic/relic.png", make_relic_body(), true) && ok;
  ok = out.save_image("layerit/relic/rontgen.jpg", make_rontgen(), false) && ok;
  ok = out.save_image("layerit/onenationoneruler.jpg", make_bob_emblem(), false) && ok;
  ok = make_layer_faces(out) && ok;
  return ok;
}

} // namespace gen
