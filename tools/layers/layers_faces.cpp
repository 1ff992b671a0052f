// reelgen: the layer family's organic pictures: the mouth tunnel's tile atlas
// and its normal map, the colour-mapped face and its tileable pattern.
#include "gen_common.h"

#include <cstdio>

namespace gen {

namespace {

float cover(float d) { return clamp01(0.5f - d); }

// ---------------------------------------------------------------- mouth atlas
//
// Nine open mouths, one per third of the picture each way (the tunnel picks a
// tile per third of its walls). Each tile is made as a height field and a
// colour: skin, full lips raised around the opening, two rows of teeth, and
// the dark inside with a tongue. The normal map is the height field's slope,
// stored as n * 0.5 + 0.5 (flat is (128, 128, 255)).

struct mouth_style_s {
  float open;      // half-height of the opening, tile units
  float wide;      // half-width
  float smile;     // how much the corners turn up
  int teeth;       // teeth per row
  float tongue;    // how far the tongue shows (0 none)
  float skin_tone; // 0 pale .. 1 dark
};

void make_mouth_tile(int n, const mouth_style_s& s, uint32_t seed, std::vector<float>& height,
                     image_s& colour, int ox, int oy, int stride_w) {
  const float c = n * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x + 0.5f - c) / n, v = (y + 0.5f - c) / n; // -0.5..0.5
      float bend = s.smile * u * u * 4.0f;
      float vy = v + bend;
      // the mouth's outline: an ellipse, a little pointed at the corners
      float e = std::hypot(u / s.wide, vy / s.open * (1.0f + 0.3f * std::fabs(u / s.wide)));
      float lip_outer = std::hypot(u / (s.wide + 0.08f), vy / (s.open + 0.1f));
      float h = 0.3f + 0.03f * fbm(u * 20.0f + seed, v * 20.0f, 3, seed);
      rgba_s skin = lerp(rgb8(225, 150, 135), rgb8(150, 80, 70), s.skin_tone);
      float pores = fbm(u * 60.0f, v * 60.0f, 2, seed + 7u);
      rgba_s col = lerp(skin, rgb8(120, 60, 55), (pores - 0.5f) * 0.4f + 0.1f);
      if (lip_outer < 1.0f) {
        // lips: raised, rounded, red, with fine vertical creases
        float t = clamp01((1.0f - lip_outer) / 0.35f);
        float lip_h = std::sin(std::min(1.0f, t * 1.4f) * pi * 0.5f);
        h = std::max(h, 0.3f + 0.5f * lip_h);
        float crease = 0.06f * std::sin(u * 180.0f);
        col = lerp(col, rgb(0.72f + crease, 0.12f, 0.16f), clamp01(t * 3.0f));
      }
      if (e < 1.0f) {
        // inside: teeth above and below, dark between, tongue at the bottom
        float depth = 1.0f - e;
        h = 0.1f - 0.1f * depth;
        col = rgb(0.15f * (1.0f - depth), 0.02f, 0.03f);
        float row_h = s.open * 0.42f;
        bool upper = vy < -s.open + row_h + 0.02f * std::cos(u * pi / s.wide);
        bool lower = vy > s.open - row_h * 0.8f;
        if (upper || lower) {
          float tw = 2.0f * s.wide * 0.8f / s.teeth;
          float fx = std::fmod(u + 5.0f * tw + tw * 0.5f, tw) / tw; // 0..1 across a tooth
          float edge = std::fabs(fx - 0.5f) * 2.0f;
          if (std::fabs(u) < s.wide * 0.8f && edge < 0.86f) {
            float shade = 1.0f - 0.35f * edge * edge - 0.3f * std::fabs(u) / s.wide;
            col = rgb(0.93f * shade, 0.9f * shade, 0.8f * shade);
            h = 0.45f - 0.15f * edge * edge;
          }
        }
        if (s.tongue > 0.0f) {
          float td = std::hypot(u / (s.wide * 0.7f), (vy - s.open * 0.9f) / (s.open * s.tongue));
          if (td < 1.0f && !lower) {
            col = lerp(col, rgb(0.8f, 0.25f, 0.3f), cover((td - 1.0f) * 20.0f));
            h = std::max(h, 0.25f * (1.0f - td));
          }
        }
      }
      size_t i = size_t(oy + y) * stride_w + (ox + x);
      height[i] = h;
      colour.px[i] = col;
    }
}

void make_mouths(image_s& atlas, image_s& normals) {
  const int tile = 256, n = 3 * tile;
  atlas = image_s(n, n);
  std::vector<float> height(size_t(n) * n, 0.0f);
  const mouth_style_s styles[9] = {
      {0.21f, 0.40f, 0.10f, 6, 0.6f, 0.2f}, {0.28f, 0.37f, -0.05f, 5, 0.0f, 0.5f},
      {0.14f, 0.42f, 0.20f, 7, 0.0f, 0.3f}, {0.31f, 0.35f, 0.00f, 4, 0.8f, 0.7f},
      {0.23f, 0.41f, 0.15f, 6, 0.5f, 0.1f}, {0.17f, 0.39f, -0.12f, 6, 0.0f, 0.4f},
      {0.26f, 0.42f, 0.05f, 8, 0.4f, 0.6f}, {0.30f, 0.38f, 0.25f, 5, 0.7f, 0.25f},
      {0.16f, 0.37f, 0.0f, 5, 0.0f, 0.8f},
  };
  for (int k = 0; k < 9; ++k)
    make_mouth_tile(tile, styles[k], 9001u + k * 17u, height, atlas, (k % 3) * tile, (k / 3) * tile,
                    n);
  normals = image_s(n, n);
  const float strength = 40.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      auto hh = [&](int xx, int yy) {
        xx = std::min(std::max(xx, 0), n - 1);
        yy = std::min(std::max(yy, 0), n - 1);
        return height[size_t(yy) * n + xx];
      };
      float dx = (hh(x + 1, y) - hh(x - 1, y)) * 0.5f * strength;
      float dy = (hh(x, y - 1) - hh(x, y + 1)) * 0.5f * strength; // rows run down, y up
      float len = std::sqrt(dx * dx + dy * dy + 1.0f);
      normals.at(x, y) =
          rgb(-dx / len * 0.5f + 0.5f, -dy / len * 0.5f + 0.5f, 1.0f / len * 0.5f + 0.5f);
    }
}

// ---------------------------------------------------------------- the face
//
// A data picture, upright in the portrait frame: red is the face's shading
// (it picks the colour map's phase, so its contours become bands), green the
// detail that scales the colour map, blue bright only in the eyes.

image_s make_face() {
  const int w = 480, h = 854;
  const float cx = w * 0.5f, cy = h * 0.47f, rx = 165.0f, ry = 235.0f;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float u = (px - cx) / rx, v = (py - cy) / ry;
      float r2 = u * u + v * v;
      float red = 0.05f, green = 0.35f + 0.2f * fbm(px / 30.0f, py / 30.0f, 3, 9101u), blue = 0.0f;
      // neck and shoulders below the head
      float neck = sd_round_rect(px, py, cx, cy + ry + 60.0f, 70.0f, 90.0f, 30.0f);
      float shoulders = sd_round_rect(px, py, cx, h + 40.0f, 240.0f, 150.0f, 120.0f);
      float body = std::min(neck, shoulders);
      if (body < 0.0f) {
        float l = clamp01(0.35f + 0.25f * (cx - px) / 200.0f);
        red = l * cover(body);
        green = 0.5f;
      }
      if (r2 < 1.0f) {
        // the head as an ellipsoid lit from the upper left
        float nz = std::sqrt(1.0f - r2);
        float nx = u, ny = v;
        // features as height bumps: brow, nose, cheeks, lips, chin; dips at the eyes
        auto blob = [](float uu, float vv, float bx, float by, float sx, float sy, float a) {
          float d2 = ((uu - bx) * (uu - bx)) / (sx * sx) + ((vv - by) * (vv - by)) / (sy * sy);
          return a * std::exp(-d2);
        };
        auto bumps = [&](float uu, float vv) {
          return blob(uu, vv, 0.0f, -0.28f, 0.6f, 0.08f, 0.25f) +
                 blob(uu, vv, 0.0f, 0.08f, 0.09f, 0.22f, 0.5f) +
                 blob(uu, vv, -0.42f, 0.18f, 0.2f, 0.15f, 0.2f) +
                 blob(uu, vv, 0.42f, 0.18f, 0.2f, 0.15f, 0.2f) +
                 blob(uu, vv, 0.0f, 0.45f, 0.28f, 0.06f, 0.25f) +
                 blob(uu, vv, 0.0f, 0.78f, 0.25f, 0.1f, 0.2f) -
                 blob(uu, vv, -0.33f, -0.12f, 0.17f, 0.08f, 0.35f) -
                 blob(uu, vv, 0.33f, -0.12f, 0.17f, 0.08f, 0.35f);
        };
        // the bumps' slope bends the normal
        const float e = 0.01f;
        float gx = (bumps(u + e, v) - bumps(u - e, v)) / (2 * e);
        float gy = (bumps(u, v + e) - bumps(u, v - e)) / (2 * e);
        nx += gx * 0.35f;
        ny += gy * 0.35f;
        float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        float light = clamp01((-0.45f * nx - 0.55f * ny + 0.7f * nz) / len);
        float edge = clamp01((1.0f - r2) * 6.0f);
        red = std::max(red, (0.15f + 0.85f * light) * edge + 0.05f * (1.0f - edge));
        // detail: skin texture, darker lips and brows
        green = 0.75f + 0.2f * fbm(px / 8.0f, py / 8.0f, 3, 9102u) -
                0.3f * blob(u, v, 0.0f, -0.33f, 0.5f, 0.04f, 1.0f) +
                0.2f * blob(u, v, 0.0f, 0.45f, 0.25f, 0.05f, 1.0f);
        // eyes: almond shapes with a bright iris, the only blue
        for (int s = -1; s <= 1; s += 2) {
          float ex = s * 0.33f, ey = -0.12f;
          float au = (u - ex) / 0.15f, av = (v - ey) / 0.05f;
          float almond = au * au + av * av * (1.0f + 0.5f * au * au);
          if (almond < 1.0f) {
            float iris = std::hypot((u - ex) / 0.06f, (v - ey) / 0.045f);
            blue = std::max(blue, clamp01((1.0f - almond) * 4.0f) * (iris < 1.0f ? 1.0f : 0.6f));
            green = 0.9f;
          }
        }
      }
      // hair: a dark, stranded cap over the top of the head
      float hair = std::hypot(u / 1.08f, (v + 0.12f) / 1.0f);
      if (hair < 1.0f && v < -0.5f + 0.12f * u * u) {
        float strands =
            0.5f + 0.5f * std::sin(u * 80.0f + 6.0f * fbm(px / 40.0f, py / 40.0f, 2, 9103u));
        red = 0.1f + 0.15f * strands;
        green = 0.4f + 0.4f * strands;
      }
      img.at(x, y) = rgb(clamp01(red), clamp01(green), clamp01(blue));
    }
  return img;
}

// Tileable both ways: red holds large swirls (the turning tint), green a
// bright, soft scale pattern (tiled 3.6 x 6 across the face).
image_s make_unholy() {
  const int n = 512;
  image_s img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = x / float(n), v = y / float(n);
      float warp = fbm(u * 4.0f, v * 4.0f, 3, 9201u, 4);
      float swirl = fbm(u * 3.0f + warp * 0.8f, v * 3.0f, 4, 9202u, 3);
      float red = smoothstep(0.3f, 0.75f, swirl);
      // scales: a staggered grid of round cells, 8 x 8 per tile
      float gx = u * 8.0f, gy = v * 8.0f;
      float row = std::floor(gy);
      gx += 0.5f * (int(row) % 2);
      float fx = gx - std::floor(gx) - 0.5f, fy = gy - row - 0.5f;
      float cell = std::hypot(fx, fy * 1.2f);
      float scale = smoothstep(0.55f, 0.2f, cell);
      float green =
          clamp01(0.55f + 0.4f * scale + 0.15f * (fbm(u * 16.0f, v * 16.0f, 2, 9203u, 16) - 0.5f));
      img.at(x, y) = rgb(red, green, 0.2f * red);
    }
  return img;
}

} // namespace

bool make_layer_faces(output_c& out) {
  bool ok = true;
  image_s atlas, normals;
  make_mouths(atlas, normals);
  ok = out.save_image("layerit/mouth/mouth.jpg", atlas, false) && ok;
  ok = out.save_image("layerit/mouth/mouthnormal.jpg", normals, false) && ok;
  ok = out.save_image("layerit/visage.jpg", make_face(), false) && ok;
  ok = out.save_image("layerit/unholy.jpg", make_unholy(), false) && ok;
  return ok;
}

} // namespace gen
