// reelgen: pictures of the full-screen layers (noise, pentagram title, loading
// bar, poster stills, paper, direction field).
//
// The show is seen on an upright phone, the 854x480 design frame turned a
// quarter clockwise. The layers sample their images turned to match, so the
// portrait pictures here are drawn upright, 480 wide and 854 high, exactly as
// they appear on the phone's screen.
#include "gen_common.h"

#include <cstdio>

namespace gen {

namespace {

// Coverage of an anti-aliased shape from its signed distance in pixels.
float cover(float d) { return clamp01(0.5f - d); }

text_mask_s text_or_note(const char* font, int size, const std::string& text) {
  text_mask_s m = render_text(font, size, text);
  if (m.w == 0) printf("reelgen: text '%s' left out\n", text.c_str());
  return m;
}

// Draws a text mask centred on x with its top at y.
void text_centred(image_s& img, const text_mask_s& m, float cx, int y, rgba_s c) {
  draw_text(img, m, int(cx - m.w * 0.5f), y, c);
}

// Coverage plane of a text mask centred at (cx, top).
void text_into_plane(std::vector<float>& p, int w, int h, const text_mask_s& m, float cx, int top) {
  int x0 = int(cx - m.w * 0.5f);
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      int x = x0 + i, y = top + j;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      float& d = p[size_t(y) * w + x];
      d = std::max(d, m.a[size_t(j) * m.w + i]);
    }
}

// ---------------------------------------------------------------- blurred noise (tiles both ways)

image_s make_noiseblur() {
  const int n = 512;
  image_s img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = x / float(n), v = y / float(n);
      float smoke = fbm(u * 6.0f, v * 6.0f, 4, 6101u, 6);
      float wisps = fbm(u * 3.0f + 11.0f, v * 3.0f, 4, 6102u, 3);
      float l = 0.16f + 0.62f * smoothstep(0.25f, 0.78f, smoke * 0.7f + wisps * 0.3f);
      float warm = 0.5f + 0.5f * (fbm(u * 2.0f, v * 2.0f, 3, 6103u, 2) - 0.5f) * 2.0f;
      img.at(x, y) = rgb(clamp01(l * (1.0f + 0.08f * warm)), clamp01(l * 0.96f),
                         clamp01(l * (0.92f - 0.06f * warm)));
    }
  return img;
}

// ---------------------------------------------------------------- pentagram title
//
// A data picture: each colour channel holds its own shape, since the layer
// subtracts the three channels from its background by three fades:
//   red:   the inverted pentagram in its double circle (its red is kept, so it
//          shows as a red star on the noise);
//   green: the title lettering (subtracted from all channels: black letters);
//   blue:  a soft halo around the star, sparing its lines (a dark disc).
// The layer turns it upright on the phone at "penta.rotate" = a quarter turn,
// where the centre 60 % of its width fills the screen's width, so the shapes
// keep inside that band.

image_s make_pentagram() {
  const int n = 1024;
  const float cx = n * 0.5f, cy = n * 0.44f, rad = n * 0.25f;
  std::vector<float> red(size_t(n) * n, 0.0f), green(red.size(), 0.0f), blue(red.size(), 0.0f);

  float px[5], py[5];
  for (int k = 0; k < 5; ++k) {
    float a = pi * 0.5f + k * 2.0f * pi / 5.0f; // first point straight down: inverted
    px[k] = cx + rad * 0.92f * std::cos(a);
    py[k] = cy + rad * 0.92f * std::sin(a);
  }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = 1e9f;
      for (int k = 0; k < 5; ++k) {
        int e = (k + 2) % 5;
        d = std::min(d, sd_segment(fx, fy, px[k], py[k], px[e], py[e], 7.0f));
      }
      float r = std::hypot(fx - cx, fy - cy);
      d = std::min(d, std::fabs(r - rad) - 6.0f);
      d = std::min(d, std::fabs(r - rad * 1.09f) - 3.0f);
      red[size_t(y) * n + x] = cover(d);
      blue[size_t(y) * n + x] = r < rad * 1.25f ? 1.0f : 0.0f;
    }
  // glow around the lines
  std::vector<float> glow = red;
  blur_plane(glow, n, n, 18);
  for (size_t i = 0; i < red.size(); ++i) red[i] = clamp01(red[i] + glow[i] * 0.8f);
  blur_plane(blue, n, n, 60);

  // the title under the star, and a line above it
  text_mask_s title = text_or_note(font_bold, 150, "QOR");
  text_into_plane(green, n, n, title, cx, int(cy + rad * 1.2f));
  text_mask_s sub = text_or_note(font_bold, 34, "INFERNAL  ELECTIONS");
  text_into_plane(green, n, n, sub, cx, int(cy - rad * 1.42f));

  image_s img(n, n);
  // the halo spares the star, so the star stays red on the darkened disc
  for (size_t i = 0; i < img.px.size(); ++i)
    img.px[i] = rgb(red[i], green[i], blue[i] * (1.0f - red[i]));
  return img;
}

// ---------------------------------------------------------------- loading bar
//
// The strip lies across the bottom of the phone's screen: the picture's width
// runs along the screen's width, its height across the strip. The layer shows
// only its red (as grey) and reveals it from the left as the load rises.

image_s make_satanics() {
  const int w = 512, h = 48;
  image_s img(w, h, rgb(0, 0, 0, 0));
  const float cy = h * 0.5f, hw = w * 0.5f - 6.0f, hh = h * 0.5f - 8.0f;
  // frame
  fill_shape(
      img, 0, 0, w, h,
      [&](float x, float y) {
        return std::fabs(sd_round_rect(x, y, w * 0.5f, cy, hw, hh, 8.0f)) - 1.5f;
      },
      [](float, float) { return rgb(1, 0.25f, 0.25f); });
  // blocks
  const int blocks = 20;
  const float inner = 2.0f * (hw - 7.0f), bw = inner / blocks;
  for (int b = 0; b < blocks; ++b) {
    float bx = w * 0.5f - hw + 7.0f + bw * (b + 0.5f);
    fill_shape(
        img, int(bx - bw), 0, int(bx + bw) + 1, h,
        [&](float x, float y) {
          return sd_round_rect(x, y, bx, cy, bw * 0.5f - 2.0f, hh - 5.0f, 2.0f);
        },
        [](float, float) { return rgb(0.85f, 0.1f, 0.1f); });
  }
  // lettering cut out of the blocks: black, fully opaque
  text_mask_s t = text_or_note(font_bold, 17, "LOADING  SATANIC  VERSES");
  if (t.w > 0) {
    int tx = int(w * 0.5f - t.w * 0.5f), ty = int(cy - t.h * 0.5f);
    for (int j = 0; j < t.h; ++j)
      for (int i = 0; i < t.w; ++i) {
        float a = t.a[size_t(j) * t.w + i];
        int x = tx + i, y = ty + j;
        if (a <= 0.0f || x < 0 || y < 0 || x >= w || y >= h) continue;
        rgba_s& p = img.at(x, y);
        p.r *= 1.0f - a;
        p.g *= 1.0f - a;
        p.b *= 1.0f - a;
      }
  }
  return img;
}

// ---------------------------------------------------------------- election poster (background and
// still)

// Signed distance of a stylised skull seen from the front, centred at (cx, cy), size s.
float sd_skull(float x, float y, float cx, float cy, float s) {
  float cranium = sd_circle(x, y, cx, cy - 0.12f * s, 0.5f * s);
  float cheeks = sd_round_rect(x, y, cx, cy + 0.22f * s, 0.36f * s, 0.2f * s, 0.14f * s);
  float jaw = sd_round_rect(x, y, cx, cy + 0.5f * s, 0.25f * s, 0.14f * s, 0.1f * s);
  return std::min(std::min(cranium, cheeks), jaw);
}

// Holes of the skull (eyes, nose, teeth gaps), negative inside a hole.
float sd_skull_holes(float x, float y, float cx, float cy, float s) {
  float eye_l = sd_circle((x - (cx - 0.19f * s)) * 0.9f + (cx - 0.19f * s), y, cx - 0.19f * s,
                          cy + 0.05f * s, 0.125f * s);
  float eye_r = sd_circle((x - (cx + 0.19f * s)) * 0.9f + (cx + 0.19f * s), y, cx + 0.19f * s,
                          cy + 0.05f * s, 0.125f * s);
  // nose: an upside-down heart made of two small circles
  float nose = std::min(sd_circle(x, y, cx - 0.035f * s, cy + 0.25f * s, 0.05f * s),
                        sd_circle(x, y, cx + 0.035f * s, cy + 0.25f * s, 0.05f * s));
  float d = std::min(std::min(eye_l, eye_r), nose);
  // teeth: the gap between jaws and the lines between teeth
  float gap = sd_round_rect(x, y, cx, cy + 0.45f * s, 0.2f * s, 0.012f * s, 0.0f);
  d = std::min(d, gap);
  if (std::fabs(y - (cy + 0.45f * s)) < 0.09f * s && std::fabs(x - cx) < 0.2f * s) {
    float tooth = 0.066f * s;
    float fx = std::fmod(x - cx + 10.0f * tooth + tooth * 0.5f, tooth) - tooth * 0.5f;
    d = std::min(d, std::fabs(fx) - 0.006f * s);
  }
  return d;
}

image_s make_poster(bool with_skull) {
  const int w = 480, h = 854;
  image_s img(w, h);
  const float cx = w * 0.5f, cy = h * 0.47f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      float ang = std::atan2(y - cy, x - cx);
      float rays = 0.5f + 0.5f * std::cos(ang * 18.0f);
      float r = std::hypot((x - cx) / w, (y - cy) / h);
      rgba_s c = lerp(rgb8(150, 10, 12), rgb8(18, 0, 2), smoothstep(0.05f, 0.75f, r));
      float rayk = smoothstep(0.35f, 0.65f, rays) * 0.16f * (1.0f - smoothstep(0.2f, 0.8f, r));
      float grain = fbm(u * 60.0f, v * 100.0f, 2, 7201u) - 0.5f;
      float paper = fbm(u * 5.0f, v * 8.0f, 4, 7202u) - 0.5f;
      c.r = clamp01(c.r + rayk + grain * 0.05f + paper * 0.08f);
      c.g = clamp01(c.g + rayk * 0.25f + grain * 0.03f + paper * 0.03f);
      c.b = clamp01(c.b + rayk * 0.15f + grain * 0.03f + paper * 0.02f);
      img.at(x, y) = c;
    }

  if (with_skull) {
    const float s = 300.0f, sy = cy + 10.0f;
    image_s shadow(w, h);
    fill_shape(
        shadow, 0, 0, w, h,
        [&](float x, float y) { return sd_skull(x, y, cx + 10.0f, sy + 14.0f, s); },
        [](float, float) { return rgb(0, 0, 0, 0.7f); });
    blur(shadow, 24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.blend(x, y, shadow.at(x, y), 1.0f);
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) {
          return std::max(sd_skull(x, y, cx, sy, s), -sd_skull_holes(x, y, cx, sy, s));
        },
        [&](float x, float y) {
          // bone: lit from the upper left, darker towards the rim and the holes
          float rim = clamp01(-sd_skull(x, y, cx, sy, s) / 40.0f);
          float hole = clamp01(sd_skull_holes(x, y, cx, sy, s) / 18.0f);
          float light = clamp01(0.55f + 0.45f * ((cx - x) * 0.6f + (sy - y)) / s);
          float stain = fbm(x / 50.0f, y / 50.0f, 4, 7203u);
          float k = (0.45f + 0.55f * rim) * (0.55f + 0.45f * hole) * (0.7f + 0.45f * light);
          return rgb(clamp01(0.93f * k), clamp01((0.86f - 0.12f * stain) * k),
                     clamp01((0.72f - 0.2f * stain) * k));
        });
    // deep holes
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) {
          return std::max(sd_skull_holes(x, y, cx, sy, s), sd_skull(x, y, cx, sy, s));
        },
        [](float, float) { return rgb(0.05f, 0.0f, 0.0f); });
    // red glints in the eyes
    for (int side = -1; side <= 1; side += 2) {
      float ex = cx + side * 0.19f * s, ey = sy + 0.06f * s;
      image_s glint(w, h);
      fill_shape(
          glint, 0, 0, w, h, [&](float x, float y) { return sd_circle(x, y, ex, ey, 9.0f); },
          [](float, float) { return rgb(1.0f, 0.1f, 0.05f, 0.9f); });
      blur(glint, 10);
      for (int y = int(ey) - 40; y < int(ey) + 40; ++y)
        for (int x = int(ex) - 40; x < int(ex) + 40; ++x)
          if (x >= 0 && y >= 0 && x < w && y < h) img.blend(x, y, glint.at(x, y), 1.0f);
    }
  }

  // lettering: "VOTE" above, "QOR" below, a slogan at the foot
  text_mask_s vote = text_or_note(font_bold, 110, "VOTE");
  text_mask_s qor = text_or_note(font_bold, 150, "QOR");
  text_mask_s slogan = text_or_note(font_bold, 22, "ONE NATION  \u2022  ONE RULER");
  int vy = 38, qy = h - 60 - qor.h;
  text_centred(img, vote, cx + 4, vy + 5, rgb(0, 0, 0, 0.6f));
  text_centred(img, vote, cx, vy, rgb8(245, 232, 210));
  text_centred(img, qor, cx + 5, qy + 6, rgb(0, 0, 0, 0.6f));
  text_centred(img, qor, cx, qy, rgb8(255, 214, 40));
  text_centred(img, slogan, cx, h - 48, rgb8(245, 232, 210));
  return img;
}

// ---------------------------------------------------------------- official paper

image_s make_brusselpaper() {
  const int w = 480, h = 854;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      float fibre = fbm(u * 40.0f, v * 6.0f, 3, 7301u) - 0.5f;
      float blot = fbm(u * 3.0f, v * 4.0f, 4, 7302u) - 0.5f;
      float edge =
          1.0f - 0.12f * smoothstep(0.3f, 0.5f, std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)));
      float l = (0.93f + fibre * 0.05f + blot * 0.06f) * edge;
      img.at(x, y) = rgb(clamp01(l), clamp01(l * 0.97f), clamp01(l * 0.88f));
    }
  const rgba_s ink = rgb8(30, 32, 48);
  const rgba_s blue = rgb8(20, 40, 130);
  // letterhead: a ring of twelve stars (drawn as small five-point stars) and the office name
  float sx = 64.0f, sy = 74.0f;
  for (int k = 0; k < 12; ++k) {
    float a = k * 2.0f * pi / 12.0f;
    float px = sx + 34.0f * std::cos(a), py = sy + 34.0f * std::sin(a);
    fill_shape(
        img, int(px) - 8, int(py) - 8, int(px) + 9, int(py) + 9,
        [&](float x, float y) {
          float ang = std::atan2(y - py, x - px) + pi * 0.5f;
          float r = std::hypot(x - px, y - py);
          float star =
              5.0f *
              (0.62f + 0.38f * std::cos(std::fmod(ang + 20.0f * pi, 2.0f * pi / 5.0f) * 5.0f - pi));
          return r - star;
        },
        [&](float, float) { return blue; });
  }
  text_mask_s office = text_or_note(font_bold, 17, "DIRECTORATE-GENERAL");
  text_mask_s office2 = text_or_note(font_regular, 15, "for Harmonised Damnation");
  draw_text(img, office, 120, 52, blue);
  draw_text(img, office2, 120, 76, blue);
  for (int x = 36; x < w - 36; ++x) img.blend(x, 124, ink, 0.8f);

  text_mask_s ref = text_or_note(font_regular, 13, "Brussels, 6.6.2066     Ref. Ares(666)6660666");
  draw_text(img, ref, 40, 138, ink);
  text_mask_s head = text_or_note(font_bold, 24, "DIRECTIVE 666/QOR");
  draw_text(img, head, 40, 176, ink);
  text_mask_s head2 = text_or_note(font_regular, 15, "on the standardisation of souls");
  draw_text(img, head2, 40, 208, ink);

  const char* lines[] = {
      "Article 1",
      "Every soul placed on the internal market",
      "shall bear the conformity mark QOR and",
      "be delivered in the approved condition.",
      "",
      "Article 2",
      "Member States shall ensure that no soul",
      "is saved without a licence issued by",
      "the competent infernal authority.",
      "",
      "Article 3",
      "Curvature of horns shall not exceed the",
      "limits laid down in Annex VI.",
      "",
      "Article 4",
      "This Directive shall enter into force",
      "on the sixth day of the sixth month and",
      "shall apply for all eternity.",
  };
  int y = 250;
  for (const char* l : lines) {
    if (*l) {
      bool art = std::string(l).rfind("Article", 0) == 0;
      text_mask_s t = text_or_note(art ? font_bold : font_regular, art ? 15 : 14, l);
      draw_text(img, t, 40, y, ink);
    }
    y += 24;
  }
  text_mask_s sign = text_or_note(font_regular, 14, "For the Commission,  the Secretary-General");
  draw_text(img, sign, 40, y + 14, ink);
  // signature scrawl
  for (int i = 0; i < 400; ++i) {
    float t = i / 400.0f;
    float x = 60.0f + t * 180.0f, yy = y + 70.0f + 14.0f * std::sin(t * 19.0f) * (1.0f - t * 0.5f) +
                                       6.0f * std::sin(t * 47.0f);
    fill_shape(
        img, int(x) - 3, int(yy) - 3, int(x) + 4, int(yy) + 4,
        [&](float px, float py) { return sd_circle(px, py, x, yy, 1.2f); },
        [&](float, float) { return rgb8(20, 30, 110, 0.5f); });
  }
  // red stamp, slightly turned
  const float stx = 350.0f, sty = 790.0f, turn = -0.3f;
  text_mask_s stamp = text_or_note(font_bold, 30, "APPROVED");
  if (stamp.w > 0) {
    float c = std::cos(turn), s = std::sin(turn);
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) {
        float dx = xx + 0.5f - stx, dy = yy + 0.5f - sty;
        float lx = c * dx + s * dy, ly = -s * dx + c * dy; // stamp's own frame
        float box = std::fabs(sd_round_rect(lx, ly, 0, 0, stamp.w * 0.5f + 14.0f,
                                            stamp.h * 0.5f + 10.0f, 6.0f)) -
                    2.5f;
        float a = cover(box);
        int tx = int(lx + stamp.w * 0.5f), ty = int(ly + stamp.h * 0.5f);
        if (tx >= 0 && ty >= 0 && tx < stamp.w && ty < stamp.h)
          a = std::max(a, stamp.a[size_t(ty) * stamp.w + tx]);
        float wear = smoothstep(0.3f, 0.55f, fbm(xx / 6.0f, yy / 6.0f, 3, 7303u));
        if (a > 0.0f) img.blend(xx, yy, rgb8(190, 20, 25, 0.85f), a * wear);
      }
  }
  return img;
}

// ---------------------------------------------------------------- direction field
//
// Red and green hold a direction ((value - 0.5) * 2), blue how strongly the
// moving bands show. The directions turn around a centre with the angle and
// the distance, so the bands form a turning spiral; inside the lettering they
// are turned half a turn, so the letters show against the bands.

image_s make_sellpointscreen() {
  const int w = 480, h = 854;
  const float cx = w * 0.5f, cy = h * 0.45f;
  image_s img(w, h);
  std::vector<float> letters(size_t(w) * h, 0.0f);
  text_mask_s l1 = text_or_note(font_bold, 64, "SELL");
  text_mask_s l2 = text_or_note(font_bold, 64, "YOUR");
  text_mask_s l3 = text_or_note(font_bold, 64, "SOUL");
  text_into_plane(letters, w, h, l1, cx, 40);
  text_into_plane(letters, w, h, l2, cx, h - 250);
  text_into_plane(letters, w, h, l3, cx, h - 170);

  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float r = std::hypot(dx, dy);
      float a = std::atan2(dy, dx);
      size_t i = size_t(y) * w + x;
      // inside the letters the bands run half a turn out of phase, so
      // the letters stay dark on light and light on dark as they move
      float phi = 6.0f * a + r * 0.045f + pi * letters[i];
      float strength = std::max(1.0f - 0.55f * smoothstep(150.0f, 520.0f, r), letters[i]);
      img.at(x, y) = rgb(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), strength);
    }
  return img;
}

} // namespace

bool make_layer_images(output_c& out) {
  bool ok = true;
  ok = out.save_image("layerit/noiseblur.jpg", make_noiseblur(), false) && ok;
  ok = out.save_image("layerit/pentagram.jpg", make_pentagram(), false) && ok;
  ok = out.save_image("layerit/satanics.png", make_satanics(), true) && ok;
  ok = out.save_image("layerit/kallo_bg.jpg", make_poster(false), false) && ok;
  ok = out.save_image("layerit/kallo_still.jpg", make_poster(true), false) && ok;
  ok = out.save_image("layerit/brusselpaper.jpg", make_brusselpaper(), false) && ok;
  ok = out.save_image("layerit/sellpointscreen.jpg", make_sellpointscreen(), false) && ok;
  return ok;
}

} // namespace gen
