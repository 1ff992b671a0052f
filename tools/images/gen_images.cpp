// reelgen: the show's pictures (splash screenshot, phone frame, overlay, sprite images).
#include "gen_common.h"

#include <cstdio>

namespace gen {

namespace {

// ---------------------------------------------------------------- splash: a phone home screen

struct app_s {
  const char* label;
  const char* glyph; // a symbol of the system font
  rgba_s top, bottom;
};

void draw_app_icon(image_s& img, const app_s& app, float cx, float top, float size, bool label) {
  // hs is the half side and cy the vertical centre; every shape below is placed from these two.
  float hs = size * 0.5f, cy = top + hs, rad = size * 0.23f;

  // soft drop shadow
  image_s shadow(int(size) + 24, int(size) + 24);
  // The shadow picture is 24 px larger than the icon in each direction, giving 12 px of margin on
  // every side so the blur of 6 has room to spread before the picture's edge.
  fill_shape(
      shadow, 0, 0, shadow.w, shadow.h,
      [&](float x, float y) {
        // The rounded square is centred in the shadow picture itself, not in img; the copy loop
        // below moves it into place.
        return sd_round_rect(x, y, shadow.w * 0.5f, shadow.h * 0.5f, hs, hs, rad);
      },
      [](float, float) { return rgb(0, 0, 0, 0.55f); });
  blur(shadow, 6);
  // Copies the blurred shadow centred on the icon, shifted 3 px down so it falls below the body.
  // It is blended with each shadow pixel's own colour and a weight of 1.
  for (int y = 0; y < shadow.h; ++y)
    for (int x = 0; x < shadow.w; ++x)
      img.blend(int(cx - shadow.w * 0.5f) + x, int(cy - shadow.h * 0.5f) + y + 3, shadow.at(x, y),
                1.0f);

  // body with a vertical gradient and a glossy upper half
  fill_shape(
      img, int(cx - hs) - 2, int(top) - 2, int(cx + hs) + 3, int(top + size) + 3,
      [&](float x, float y) { return sd_round_rect(x, y, cx, cy, hs, hs, rad); },
      [&](float x, float y) {
        // t runs from 0 at the icon's top edge to 1 at its bottom; the clamp keeps the padded
        // pixels outside the body in range.
        float t = clamp01((y - top) / size);
        rgba_s c = lerp(app.top, app.bottom, t);
        float gloss = y < cy - size * 0.05f ? 0.10f * (1.0f - t * 1.6f) : 0.0f;
        // The signed distance is negative inside, so smoothstep(-3, 0, d) rises from 0 at 3 px
        // inside the outline to 1 at the edge. This adds up to 0.18 of brightness as a light rim.
        float rim = smoothstep(-3.0f, 0.0f, sd_round_rect(x, y, cx, cy, hs, hs, rad)) * 0.18f;
        // The three channels are clamped because gloss and rim together can push a bright gradient
        // colour past 1.
        return rgb(clamp01(c.r + gloss + rim), clamp01(c.g + gloss + rim),
                   clamp01(c.b + gloss + rim));
      });

  // white symbol
  text_mask_s g = render_text(font_regular, int(size * 0.56f), app.glyph);
  // A zero-width mask means nothing was rendered for the glyph, so both the shadow and the white
  // glyph are skipped.
  if (g.w > 0) {
    // The dark copy is offset 1 px right and 2 px down and drawn first, so the white glyph lands
    // on top of it.
    draw_text(img, g, int(cx - g.w * 0.5f) + 1, int(cy - g.h * 0.5f) + 2, rgb(0, 0, 0, 0.25f));
    draw_text(img, g, int(cx - g.w * 0.5f), int(cy - g.h * 0.5f), rgb(1, 1, 1, 0.97f));
  }
  // Only the grid passes true here; the dock icons are drawn without labels.
  if (label) {
    text_mask_s t = render_text(font_regular, 12, app.label);
    if (t.w > 0) {
      // The label is centred under the icon, 5 px below the body's bottom edge.
      int tx = int(cx - t.w * 0.5f), ty = int(top + size + 5);
      draw_text(img, t, tx + 1, ty + 1, rgb(0, 0, 0, 0.6f));
      draw_text(img, t, tx, ty, rgb(1, 1, 1));
    }
  }
}

// The phone's home screen, drawn upright as the phone shows it (portrait).
image_s make_portrait_home_screen() {
  // Built upright at 480x854; make_home_screen turns it into the 854x480 file.
  const int w = 480, h = 854;
  image_s img(w, h);

  // wallpaper: dusk gradient with soft light ribbons
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      // d blends along the diagonal toward the lower right. At the bottom-right corner u*0.55 +
      // v*0.6 reaches 1.15 and is clamped to 1.
      float d = clamp01(u * 0.55f + v * 0.6f);
      rgba_s c = lerp(rgb8(16, 20, 64), rgb8(112, 28, 86), d);
      // Because d never passes 1, the orange weight peaks at smoothstep(0.75, 1.15, 1) * 0.55,
      // which is about 0.68 * 0.55, or 0.38. The orange therefore only tints the corner and never
      // replaces the dusk colour.
      c = lerp(c, rgb8(232, 96, 64), smoothstep(0.75f, 1.15f, d) * 0.55f);
      // A Gaussian glow centred at u = 0.78, v = 0.2, narrower vertically (14) than horizontally
      // (9).
      float glow = std::exp(-((u - 0.78f) * (u - 0.78f) * 9.0f + (v - 0.2f) * (v - 0.2f) * 14.0f));
      // r1 and r2 are vertical distances from two wavy curves near v = 0.62 and v = 0.70. The
      // Gaussians on the next lines turn them into thin light ribbons, and the second ribbon is
      // narrower because of its larger factor.
      float r1 = v - (0.62f + 0.09f * std::sin(u * 5.2f + 0.6f) + 0.04f * std::sin(u * 13.0f));
      float r2 = v - (0.70f + 0.07f * std::sin(u * 4.1f + 2.2f));
      float band = 0.22f * std::exp(-r1 * r1 * 260.0f) + 0.14f * std::exp(-r2 * r2 * 500.0f);
      // Subtracting 0.5 lets this low-amplitude grain both darken and lighten the wallpaper.
      float n = fbm(u * 6.0f, v * 4.0f, 4, 11u) - 0.5f;
      c.r = clamp01(c.r + glow * 0.22f + band * 0.9f + n * 0.03f);
      c.g = clamp01(c.g + glow * 0.12f + band * 0.6f + n * 0.03f);
      c.b = clamp01(c.b + glow * 0.20f + band * 1.0f + n * 0.03f);
      img.at(x, y) = c;
    }

  // status bar
  const int bar = 26;
  // Darkens the top 26 rows toward black by 38 % so the white status text stands out.
  for (int y = 0; y < bar; ++y)
    for (int x = 0; x < w; ++x) img.blend(x, y, rgb(0, 0, 0), 0.38f);
  text_mask_s carrier = render_text(font_regular, 13, "QOR mobile");
  draw_text(img, carrier, 12, (bar - carrier.h) / 2, rgb(1, 1, 1, 0.9f));
  text_mask_s clock = render_text(font_bold, 15, "23:59");
  draw_text(img, clock, (w - clock.w) / 2, (bar - clock.h) / 2, rgb(1, 1, 1));
  // Four signal bars, 6 px apart starting at x = w - 150, with heights 4, 7, 10 and 13 px. Each is
  // centred at 19 - hgt/2, so all their bottoms sit on y = 19.
  for (int i = 0; i < 4; ++i) { // signal bars
    float x0 = w - 150.0f + i * 6.0f, hgt = 4.0f + i * 3.0f;
    fill_shape(
        img, int(x0) - 1, int(19 - hgt) - 1, int(x0) + 6, 21,
        [&](float x, float y) {
          return sd_round_rect(x, y, x0 + 2.0f, 19.0f - hgt * 0.5f, 2.0f, hgt * 0.5f, 0.8f);
        },
        [](float, float) { return rgb(1, 1, 1, 0.95f); });
  }
  text_mask_s pct = render_text(font_regular, 12, "66%");
  draw_text(img, pct, w - 100, (bar - pct.h) / 2, rgb(1, 1, 1, 0.9f));
  fill_shape(
      img, w - 66, 4, w - 30, 23, // battery outline and charge
      [&](float x, float y) {
        // The battery body spans w-62..w-36. max(o, -(o+1.6)) is negative only where -1.6 < o < 0,
        // so only a 1.6 px ring inside the outline is filled and the middle stays open.
        float o = sd_round_rect(x, y, w - 49.0f, 13.0f, 13.0f, 6.5f, 2.5f);
        return std::max(o, -(o + 1.6f));
      },
      [](float, float) { return rgb(1, 1, 1, 0.95f); });
  // The terminal nub starts at w-36, exactly where the body's right edge ends, so the two join.
  fill_shape(
      img, w - 36, 9, w - 32, 18,
      [&](float x, float y) { return sd_round_rect(x, y, w - 34.5f, 13.0f, 1.5f, 3.0f, 1.0f); },
      [](float, float) { return rgb(1, 1, 1, 0.95f); });
  // The green charge rectangle spans w-61..w-47, so it fills the left part of the hollow body.
  fill_shape(
      img, w - 64, 6, w - 40, 21,
      [&](float x, float y) { return sd_round_rect(x, y, w - 54.0f, 13.0f, 7.0f, 4.0f, 1.0f); },
      [](float, float) { return rgb8(120, 230, 120); });

  // app grid
  static const app_s apps[] = {
      {"Phone", "\xE2\x98\x8E", rgb8(96, 220, 110), rgb8(22, 150, 60)},
      {"Messages", "\xE2\x9C\x89", rgb8(120, 200, 255), rgb8(30, 110, 230)},
      {"Camera", "\xE2\x97\x89", rgb8(150, 150, 160), rgb8(60, 60, 70)},
      {"Photos", "\xE2\x9C\xBF", rgb8(255, 200, 90), rgb8(240, 90, 60)},
      {"Music", "\xE2\x99\xAB", rgb8(255, 110, 150), rgb8(200, 20, 70)},
      {"Maps", "\xE2\x9E\xA4", rgb8(140, 230, 190), rgb8(40, 150, 120)},
      {"Clock", "\xE2\x97\xB7", rgb8(70, 70, 80), rgb8(15, 15, 20)},
      {"Weather", "\xE2\x98\x80", rgb8(110, 190, 255), rgb8(250, 170, 60)},
      {"Notes", "\xE2\x9C\x8E", rgb8(255, 235, 120), rgb8(230, 180, 40)},
      {"Calendar", "\xE2\x98\xB7", rgb8(255, 120, 110), rgb8(200, 40, 40)},
      {"Settings", "\xE2\x9A\x99", rgb8(170, 175, 185), rgb8(90, 95, 110)},
      {"Store", "\xE2\x98\x85", rgb8(130, 170, 255), rgb8(80, 60, 210)},
      {"Browser", "\xE2\x98\xBC", rgb8(110, 220, 255), rgb8(20, 120, 200)},
      {"Video", "\xE2\x96\xB6", rgb8(255, 140, 80), rgb8(210, 50, 30)},
      {"Contacts", "\xE2\x98\xBA", rgb8(200, 170, 140), rgb8(130, 95, 70)},
      {"Files", "\xE2\x96\xA4", rgb8(120, 160, 255), rgb8(40, 80, 200)},
      {"Games", "\xE2\x99\xA0", rgb8(200, 120, 255), rgb8(110, 30, 200)},
      {"Radio", "\xE2\x99\xAA", rgb8(255, 180, 120), rgb8(200, 100, 40)},
  };
  const int cols = 4, rows = 4;
  const float icon = 62.0f, cell_w = 112.0f, cell_h = 128.0f;
  // left is the first column's centre: (480 - 4*112)/2 + 56 = 72. The columns are then centred at
  // 72, 184, 296 and 408, and the rows start at y = 70, 198, 326 and 454.
  const float left = (w - cols * cell_w) * 0.5f + cell_w * 0.5f, top = 70.0f;
  // Entries are taken row by row as r*cols + c, so the grid shows the array's first 16 entries in
  // order.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      draw_app_icon(img, apps[r * cols + c], left + c * cell_w, top + r * cell_h, icon, true);

  // page dots
  for (int i = 0; i < 3; ++i) {
    // Three dots centred at x = 226, 240 and 254; the first is the bright one (alpha 0.95 against
    // 0.4).
    float cx = w * 0.5f + (i - 1) * 14.0f;
    fill_shape(
        img, int(cx) - 5, 643, int(cx) + 6, 655,
        [&](float x, float y) { return sd_circle(x, y, cx, 649.0f, 3.2f); },
        [&](float, float) { return rgb(1, 1, 1, i == 0 ? 0.95f : 0.4f); });
  }

  // dock
  const float dock_top = 730.0f, dock_h = 100.0f;
  // A translucent rounded panel spanning x 20..460 and y 730..830. Its white alpha falls from 0.20
  // at the top to 0.12 at the bottom.
  fill_shape(
      img, 10, int(dock_top) - 1, w - 10, int(dock_top + dock_h) + 1,
      [&](float x, float y) {
        return sd_round_rect(x, y, w * 0.5f, dock_top + dock_h * 0.5f, w * 0.5f - 20.0f,
                             dock_h * 0.5f, 22.0f);
      },
      [&](float, float y) { return rgb(1, 1, 1, 0.20f - 0.08f * (y - dock_top) / dock_h); });
  static const app_s dock[] = {
      {"Phone", "\xE2\x98\x8E", rgb8(96, 220, 110), rgb8(22, 150, 60)},
      {"Messages", "\xE2\x9C\x89", rgb8(120, 200, 255), rgb8(30, 110, 230)},
      {"Browser", "\xE2\x98\xBC", rgb8(110, 220, 255), rgb8(20, 120, 200)},
      {"Music", "\xE2\x99\xAB", rgb8(255, 110, 150), rgb8(200, 20, 70)},
  };
  // Dock icons are 110 px apart around the middle, centred at x = 75, 185, 295 and 405, with their
  // tops at y = 748.
  for (int i = 0; i < 4; ++i)
    draw_app_icon(img, dock[i], w * 0.5f + (i - 1.5f) * 110.0f, dock_top + 18.0f, 60.0f, false);
  return img;
}

// The splash file holds the design frame (854x480), which the program shows
// turned a quarter clockwise: the home screen goes in turned a quarter
// counter-clockwise, the phone's top at the file's left.
image_s make_home_screen() {
  image_s portrait = make_portrait_home_screen();
  // The width and height are swapped, so the 480x854 portrait becomes an 854x480 picture.
  image_s img(portrait.h, portrait.w);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.at(x, y) = portrait.at(portrait.w - 1 - y, x);
  return img;
}

// ---------------------------------------------------------------- the phone frame

// Wooden desk top seen in perspective below the horizon.
rgba_s desk(float x, float y, float horizon) {
  // Clamping dy to at least 1 avoids dividing by zero on or above the horizon.
  float dy = std::max(y - horizon, 1.0f);
  // z is 1 at 260 px below the horizon and grows without bound as rows approach it.
  float z = 260.0f / dy;               // distance into the scene
  // This reduces to (x - 960) / dy, so lines of constant u converge on x = 960 at the horizon,
  // giving the perspective.
  float u = (x - 960.0f) * z / 260.0f; // across the desk
  // Each plank is 1/1.6 desk units wide; grain_u is the position across the current plank, from 0
  // to 1.
  float plank = std::floor(u * 1.6f);
  float grain_u = u * 1.6f - plank;
  // A hash of the plank index gives each plank its own shade between 0.85 and 1.15. ps % 97 below
  // also shifts that plank's ring noise, so neighbouring planks differ.
  uint32_t ps = hash2(int(plank), 3, 91u);
  float shade = 0.85f + 0.3f * float(ps & 0xff) / 255.0f;
  float rings =
      std::sin((z * 6.0f + fbm(grain_u * 3.0f, z * 0.6f + float(ps % 97), 4, 17u) * 7.0f) * 3.0f);
  float fine = fbm(grain_u * 40.0f, z * 4.0f, 3, 23u);
  float v = 0.55f + 0.12f * rings + 0.25f * (fine - 0.5f);
  v *= shade;
  // The outer 1.2 % on each side of a plank is darkened to 45 %, which draws the seams.
  if (grain_u < 0.012f || grain_u > 0.988f) v *= 0.45f; // gaps between planks
  rgba_s c = rgb(0.30f * v, 0.17f * v, 0.09f * v);
  // fade reaches 0 once z ≥ 1/0.18 (dy below about 47 px). Because of the 0.25 floor on the next
  // lines, the far desk keeps a quarter of its light rather than going black.
  float fade = clamp01(1.0f - z * 0.18f); // far desk falls into darkness
  // A horizontal Gaussian with a sigma of 600 px centred on x = 960 scales the light from about
  // 0.35 at the far sides up to 1.25 in the middle.
  float light = 0.35f + 0.9f * std::exp(-((x - 960.0f) * (x - 960.0f)) / (2.0f * 600.0f * 600.0f));
  float k = (0.25f + 0.75f * fade) * light;
  return rgb(c.r * k, c.g * k, c.b * k);
}

// Builds the 1920x1080 scene as successive layers: wall and desk, a shadow, side buttons, the
// body, then the screen strip, which is written over the body, and finally the bezel details. Each
// later step covers the earlier ones, so the order matters.
image_s make_phone_frame() {
  const int w = 1920, h = 1080;
  const float horizon = 690.0f;
  image_s img(w, h);

  // background: dim wall with a red lamp glow, desk below
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      if (y < horizon) {
        // The lamp glow is centred at u = 0.5, v = 0.35 and is mostly red, which the channel
        // weights below show.
        float glow = std::exp(-((u - 0.5f) * (u - 0.5f) * 5.0f + (v - 0.35f) * (v - 0.35f) * 6.0f));
        float n = fbm(u * 8.0f, v * 5.0f, 5, 31u);
        float base = 0.035f + 0.05f * n;
        img.at(x, y) =
            rgb(base + glow * 0.22f, base * 0.8f + glow * 0.05f, base * 0.9f + glow * 0.05f);
      } else {
        // The desk is sampled at the pixel centre (+0.5).
        img.at(x, y) = desk(x + 0.5f, y + 0.5f, horizon);
      }
    }
  // desk edge highlight at the horizon
  for (int x = 0; x < w; ++x)
    for (int y = int(horizon) - 2; y < int(horizon) + 3; ++y)
      img.blend(x, y, rgb(0.5f, 0.3f, 0.2f), 0.25f);

  // phone geometry: the screen is the centred strip 656..1264, the body frames it
  const float cx = 960.0f, screen_hw = 304.0f, bezel = 38.0f;
  // The body spans x 618..1302. With a half height of 760 around y = 540 it reaches from -220 to
  // 1300, so its top, bottom and rounded corners fall outside the picture.
  const float body_hw = screen_hw + bezel, body_hh = 760.0f, radius = 90.0f;

  // shadow on the wall and desk
  {
    // The shadow is the body's shape moved 34 px right and 20 px down, blurred by 40 and then
    // blended over the whole background.
    image_s sh(w, h);
    fill_shape(
        sh, 0, 0, w, h,
        [&](float x, float y) {
          return sd_round_rect(x, y, cx + 34.0f, 560.0f, body_hw, body_hh, radius);
        },
        [](float, float) { return rgb(0, 0, 0, 0.75f); });
    blur(sh, 40);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.blend(x, y, sh.at(x, y), 1.0f);
  }

  // side buttons (drawn first, the body covers their inner half)
  auto button = [&](float bx, float y0, float y1) {
    fill_shape(
        img, int(bx) - 12, int(y0) - 2, int(bx) + 12, int(y1) + 2,
        [&](float x, float y) {
          return sd_round_rect(x, y, bx, (y0 + y1) * 0.5f, 8.0f, (y1 - y0) * 0.5f, 4.0f);
        },
        [&](float x, float) {
          float t = clamp01((x - bx + 8.0f) / 16.0f);
          float s = 0.10f + 0.22f * std::sin(t * pi);
          return rgb(s, s, s * 1.08f);
        });
  };
  // The button centres sit 2 px outside the body edge (616 against 618), so about 10 px of each 16
  // px button stays visible past the body.
  button(cx - body_hw - 2.0f, 250.0f, 360.0f); // volume up
  button(cx - body_hw - 2.0f, 390.0f, 500.0f); // volume down
  button(cx + body_hw + 2.0f, 300.0f, 420.0f); // power

  // body: metal rim, glossy black bezel
  fill_shape(
      img, int(cx - body_hw) - 2, 0, int(cx + body_hw) + 3, h,
      [&](float x, float y) { return sd_round_rect(x, y, cx, 540.0f, body_hw, body_hh, radius); },
      [&](float x, float y) {
        // edge depends only on x, so the rim is drawn as vertical bands down the left and right
        // sides.
        float edge = body_hw - std::fabs(x - cx); // distance from the outer edge
        rgba_s c;
        if (edge < 7.0f) { // brushed metal rim with a bright crest
          float t = edge / 7.0f;
          // sin² over the 7 px rim peaks 3.5 px in, which forms the bright crest.
          float crest = std::pow(std::sin(t * pi), 2.0f);
          // vgrad is brightest at mid-height, where sin(pi * y/h) peaks, and 0.6 at the top and
          // bottom rows.
          float vgrad = 0.6f + 0.4f * std::sin(y / float(h) * pi);
          float s = (0.18f + 0.55f * crest) * vgrad;
          c = rgb(s, s, s * 1.05f);
        } else { // glass over the black bezel, a bright bevel where it meets the rim
          float gloss = 0.5f + 0.5f * std::sin(y / float(h) * pi * 1.3f + 0.4f);
          float s =
              0.05f + 0.035f * gloss + 0.16f * std::exp(-(edge - 7.0f) * (edge - 7.0f) / 2.0f);
          c = rgb(s, s, s * 1.15f);
        }
        // diagonal reflection streak across the glass
        float streak = (x - cx) * 0.55f + (y - 300.0f);
        float refl =
            0.16f * std::exp(-streak * streak / (2.0f * 90.0f * 90.0f)) +
            0.05f * std::exp(-(streak - 620.0f) * (streak - 620.0f) / (2.0f * 30.0f * 30.0f));
        // The reflection is added only on the glass, so the metal rim keeps its own shading.
        if (edge >= 7.0f) {
          c.r += refl;
          c.g += refl;
          c.b += refl * 1.1f;
        }
        return c;
      });

  // screen: dark glass, with a thin black gasket against the bezel
  for (int y = 0; y < h; ++y)
    for (int x = int(cx - screen_hw) - 3; x < int(cx + screen_hw) + 3; ++x) {
      bool inner = x >= int(cx - screen_hw) && x < int(cx + screen_hw);
      float v = y / float(h);
      img.at(x, y) = inner ? rgb(0.01f + 0.012f * v, 0.01f + 0.012f * v, 0.015f + 0.02f * v)
                           : rgb(0.0f, 0.0f, 0.0f);
    }

  // small details on the bezel: sensor dot near the left edge, speaker slot on the right
  fill_shape(
      img, int(cx - body_hw + 16), 528, int(cx - body_hw + 34), 552,
      [&](float x, float y) { return sd_circle(x, y, cx - body_hw + 24.0f, 540.0f, 5.5f); },
      [&](float x, float y) {
        float d = std::hypot(x - (cx - body_hw + 22.5f), y - 538.5f);
        return rgb(0.05f + 0.25f * std::exp(-d * d / 3.0f), 0.06f + 0.2f * std::exp(-d * d / 3.0f),
                   0.12f);
      });
  // A 7 px wide, 120 px tall slot centred at x = 1279 in the right bezel.
  fill_shape(
      img, int(cx + body_hw - 32), 470, int(cx + body_hw - 14), 612,
      [&](float x, float y) {
        return sd_round_rect(x, y, cx + body_hw - 23.0f, 540.0f, 3.5f, 60.0f, 3.5f);
      },
      [](float, float) { return rgb(0.015f, 0.015f, 0.02f); });
  return img;
}

// ---------------------------------------------------------------- overlay

image_s make_overlay() {
  const int w = 854, h = 480;
  // The overlay is worked out as one grey value per pixel, then blurred and written out as grey
  // RGB.
  std::vector<float> p(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // The horizontal distance is multiplied by the aspect ratio (854/480, about 1.78), so both
      // distances are measured in picture heights.
      float ex = std::min(u, 1.0f - u) * (w / float(h)), ey = std::min(v, 1.0f - v);
      float edge = std::min(ex, ey); // distance to the nearest border in heights
      // The border darkening is 0.24 at the frame edge and falls to 0 at 0.38 heights in.
      float border = 0.24f * (1.0f - smoothstep(0.0f, 0.38f, edge));
      // The vertical offset is stretched by 1.25, which makes the vignette slightly stronger at
      // the top and bottom than at the same distance sideways.
      float dx = u - 0.5f, dy = (v - 0.5f) * 1.25f;
      float vign = 0.14f * smoothstep(0.25f, 0.8f, std::sqrt(dx * dx + dy * dy));
      // Adds a little extra toward the top half (v < 0.5) and the right side (u > 0.6).
      float lin = 0.05f * smoothstep(0.5f, 0.0f, v) + 0.03f * smoothstep(0.6f, 1.0f, u);
      p[size_t(y) * w + x] = border + vign + lin;
    }
  // The blur of 24 softens the layered ramps before the values are clamped to 0..1.
  blur_plane(p, w, h, 24);
  image_s img(w, h);
  for (size_t i = 0; i < p.size(); ++i) {
    float g = clamp01(p[i]);
    img.px[i] = rgb(g, g, g);
  }
  return img;
}

// ---------------------------------------------------------------- grunge background

image_s make_grunge() {
  const int n = 1024;
  image_s img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = x / float(n), v = y / float(n);
      float tone = fbm(u * 4.0f, v * 4.0f, 6, 101u, 4);
      float stain = fbm(u * 2.5f + 7.0f, v * 2.5f, 5, 202u);
      // ring is a narrow Gaussian around stain = 0.56 with a width of 0.018, which draws thin dark
      // contour lines. inside, on the next line, covers the blot interiors from 0.52 to 0.60.
      float ring = std::exp(-std::pow((stain - 0.56f) / 0.018f, 2.0f));
      float inside = smoothstep(0.52f, 0.60f, stain);
      float rust = fbm(u * 9.0f, v * 9.0f, 4, 303u);
      // The low 16 bits of a per-pixel hash, scaled to -0.5..0.5, give grain that changes from one
      // pixel to the next.
      float grain = float(hash2(x, y, 404u) & 0xffff) / 65535.0f - 0.5f;
      float pores = smoothstep(0.72f, 0.8f, fbm(u * 60.0f, v * 60.0f, 2, 505u));

      // The base lightness is 0.13, moved up or down by 0.14 as tone moves away from 0.5.
      float l = 0.13f + 0.14f * (tone - 0.5f) * 2.0f;
      l *= 1.0f - 0.35f * inside;
      l -= 0.05f * ring;
      l += grain * 0.035f;
      l -= pores * 0.06f;
      // Rust tints only the red channel and is halved inside blots.
      float r = l * 1.05f + 0.04f * smoothstep(0.55f, 0.75f, rust) * (1.0f - inside * 0.5f);
      float g = l * 0.95f;
      float b = l * 0.85f;
      r += 0.05f * inside *
           smoothstep(0.6f, 0.75f, stain); // old red stain in the middle of the blots
      img.at(x, y) = rgb(clamp01(r), clamp01(g), clamp01(b));
    }

  // One fixed-seed generator feeds the scratches, cracks and speckles in that order. Changing how
  // many values an earlier pass draws shifts every later pass.
  rng_c rng(0x51ee7u);
  // scratches: thin slightly bent strokes, mostly light, some dark
  for (int i = 0; i < 260; ++i) {
    float x0 = rng.range(0, n), y0 = rng.range(0, n);
    float ang = rng.range(0, pi), len = rng.range(15.0f, 220.0f);
    // ang is always drawn first, but 60 % of scratches then replace it with 0.35 ± 0.25 rad,
    // giving a shared scrape direction.
    if (rng.f() < 0.6f) ang = 0.35f + rng.range(-0.25f, 0.25f); // a common direction, as if scraped
    float bend = rng.range(-0.3f, 0.3f);
    float hw = rng.range(0.35f, 1.1f);
    bool dark = rng.f() < 0.3f;
    float alpha = rng.range(0.08f, 0.3f);
    rgba_s col = dark ? rgb(0.02f, 0.015f, 0.01f, alpha) : rgb(0.55f, 0.5f, 0.45f, alpha);
    // Each scratch is six straight pieces of len/6. The direction turns by bend/6 after each
    // piece, so the whole stroke turns by bend.
    const int segs = 6;
    float px = x0, py = y0, a = ang;
    for (int s = 0; s < segs; ++s) {
      float nx = px + std::cos(a) * len / segs, ny = py + std::sin(a) * len / segs;
      float ax = px, ay = py;
      // The fill box is the segment's bounds padded by 3 px on the low side and 4 on the high
      // side. That covers the half width (at most 1.1 px) plus the antialiased edge.
      fill_shape(
          img, int(std::min(ax, nx) - 3), int(std::min(ay, ny) - 3), int(std::max(ax, nx) + 4),
          int(std::max(ay, ny) + 4),
          [&](float x, float y) { return sd_segment(x, y, ax, ay, nx, ny, hw); },
          [&](float, float) { return col; });
      px = nx;
      py = ny;
      a += bend / segs;
    }
  }
  // cracks: dark random walks
  for (int i = 0; i < 14; ++i) {
    float px = rng.range(0, n), py = rng.range(0, n), a = rng.range(0, 2 * pi);
    int steps = rng.irange(20, 60);
    for (int s = 0; s < steps; ++s) {
      float step = rng.range(4.0f, 12.0f);
      a += rng.range(-0.7f, 0.7f);
      float nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
      // The half width tapers from 1.2 px at the first step to about 0.3 px at the last.
      float hw = 0.9f * (1.0f - s / float(steps)) + 0.3f;
      float ax = px, ay = py;
      fill_shape(
          img, int(std::min(ax, nx) - 3), int(std::min(ay, ny) - 3), int(std::max(ax, nx) + 4),
          int(std::max(ay, ny) + 4),
          [&](float x, float y) { return sd_segment(x, y, ax, ay, nx, ny, hw); },
          [](float, float) { return rgb(0.01f, 0.01f, 0.008f, 0.7f); });
      px = nx;
      py = ny;
    }
  }
  // speckles and drops
  for (int i = 0; i < 900; ++i) {
    float x = rng.range(0, n), y = rng.range(0, n),
          r = rng.f() < 0.95f ? rng.range(0.5f, 1.8f) : rng.range(3.0f, 9.0f);
    // Only drops can satisfy r > 2.5, and for small speckles rng.f() is not called, so fewer
    // random values are drawn. 60 % of drops are red.
    bool red = r > 2.5f && rng.f() < 0.6f;
    rgba_s c =
        red ? rgb(0.22f, 0.02f, 0.02f, 0.6f)
            : (rng.f() < 0.5f ? rgb(0.0f, 0.0f, 0.0f, 0.5f) : rgb(0.45f, 0.42f, 0.38f, 0.35f));
    fill_shape(
        img, int(x - r - 2), int(y - r - 2), int(x + r + 3), int(y + r + 3),
        [&](float px, float py) { return sd_circle(px, py, x, y, r); },
        [&](float, float) { return c; });
  }
  return img;
}

// ---------------------------------------------------------------- group logo

// Disc dilation of a coverage mask.
std::vector<float> dilate(const std::vector<float>& m, int w, int h, int r) {
  // This is a max filter over a disc of radius r. The disc offsets are listed once, and each
  // output pixel takes the largest input value under them, so the cost is w*h times the number of
  // offsets.
  std::vector<float> out(m.size(), 0.0f);
  std::vector<std::pair<int, int>> offs;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx * dx + dy * dy <= r * r) offs.emplace_back(dx, dy);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0.0f;
      for (auto& o : offs) {
        int xx = x + o.first, yy = y + o.second;
        // Offsets falling outside the picture are skipped, so pixels near the edges take the
        // maximum only over the part of the disc that lies inside.
        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
        best = std::max(best, m[size_t(yy) * w + xx]);
        // Once a full-coverage pixel is found, the remaining offsets are skipped; for a mask in
        // 0..1 this cannot change the result.
        if (best >= 1.0f) break;
      }
      out[size_t(y) * w + x] = best;
    }
  return out;
}

// 2.25:1, the shape the logo is drawn at: the full width of the presented
// picture and a quarter of its height.
image_s make_logo() {
  const int w = 576, h = 256;
  image_s img(w, h);
  text_mask_s t = render_text(font_bold, 170, "QOR");
  std::vector<float> m(size_t(w) * h, 0.0f);
  // If nothing rendered, m stays all zero. Then the halo, edge and face below all have zero
  // weight, and the logo comes out fully transparent.
  if (t.w > 0) {
    // place the glyphs' inked box in the middle
    int minx = t.w, maxx = -1, miny = t.h, maxy = -1;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x)
        if (t.a[size_t(y) * t.w + x] > 0.0f) {
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
          miny = std::min(miny, y);
          maxy = std::max(maxy, y);
        }
    // For example, ink spanning columns 10..409 (400 wide) gives ox = (576 - 400)/2 - 10 = 78,
    // putting the ink at 88..487. Pixels moved outside the picture are dropped by the check below.
    int ox = (w - (maxx - minx + 1)) / 2 - minx, oy = (h - (maxy - miny + 1)) / 2 - miny;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        int xx = x + ox, yy = y + oy;
        if (xx >= 0 && yy >= 0 && xx < w && yy < h)
          m[size_t(yy) * w + xx] = t.a[size_t(y) * t.w + x];
      }
  }
  // The dark outline is the glyphs widened by 7 px. The halo is a wider 10 px dilation blurred by
  // 26. The lightly blurred copy serves as a height map for the bevel.
  std::vector<float> outline = dilate(m, w, h, 7);
  std::vector<float> glow = dilate(m, w, h, 10);
  blur_plane(glow, w, h, 26);
  std::vector<float> bump = m;
  blur_plane(bump, w, h, 6);

  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = size_t(y) * w + x;
      rgba_s& p = img.at(x, y);
      // Each pixel first gets the red halo, with an alpha of at most 0.85; the dark edge is then
      // blended on with the outline's coverage.
      p = rgb(0.55f, 0.0f, 0.0f, clamp01(glow[i] * 1.1f) * 0.85f); // red halo
      img.blend(x, y, rgb(0.06f, 0.0f, 0.0f), outline[i]);         // dark edge
      // Pixels outside the glyphs keep only the halo and dark edge.
      if (m[i] <= 0.0f) continue;
      // bevelled face: light from the upper left on the blurred glyph height
      float gx = bump[i + (x + 1 < w ? 1 : 0)] - bump[i - (x > 0 ? 1 : 0)];
      float gy = bump[i + (y + 1 < h ? size_t(w) : 0)] - bump[i - (y > 0 ? size_t(w) : 0)];
      // A flat face gets 0.55. Where the height rises toward the lower right (the upper-left edges
      // of strokes), gx + gy is positive and brightens the face, so light seems to come from the
      // upper left.
      float light = clamp01(0.55f + 3.2f * (gx + gy));
      float v = y / float(h);
      // The face colour runs from cream above 30 % of the height to deep red below 75 %.
      rgba_s face = lerp(rgb8(250, 238, 225), rgb8(170, 12, 12), smoothstep(0.3f, 0.75f, v));
      float k = 0.55f + 0.75f * light;
      // The face is blended with the glyph coverage, so the antialiased glyph edges mix into the
      // dark outline.
      img.blend(x, y, rgb(clamp01(face.r * k), clamp01(face.g * k), clamp01(face.b * k)), m[i]);
    }
  return img;
}

// ---------------------------------------------------------------- banner under the logo

// A 5:1 strip that slides in under the group logo: "PRESENTS" between two
// inverted crosses, on a smouldering band that fades out at its ends.
image_s make_ulk() {
  const int w = 640, h = 128;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = x / float(w), v = y / float(h);
      // Alpha fades in over the first and last 12 % of the width (about 77 px).
      float ends = smoothstep(0.0f, 0.12f, u) * smoothstep(0.0f, 0.12f, 1.0f - u);
      // Alpha also fades over 10 %..30 % of the height from the top and from the bottom, leaving a
      // horizontal band.
      float band = smoothstep(0.1f, 0.3f, v) * smoothstep(0.1f, 0.3f, 1.0f - v);
      float n = fbm(u * 14.0f, v * 3.0f, 4, 71u);
      img.at(x, y) = rgb(0.18f + 0.25f * n, 0.01f, 0.01f, ends * band * (0.75f + 0.25f * n));
    }
  // A vertical beam spanning y 28..100 joined with a crossbar at y = 78, below the middle, which
  // makes the cross stand inverted.
  auto cross = [](float x, float y, float cx) {
    float beam = sd_round_rect(x, y, cx, 64.0f, 6.0f, 36.0f, 1.5f);
    float bar = sd_round_rect(x, y, cx, 78.0f, 20.0f, 6.0f, 1.5f);
    return std::min(beam, bar);
  };
  // The two cross centres are mirror images about the middle: 640 - 92 = 548.
  for (float cx : {92.0f, 548.0f}) {
    image_s glow(w, h);
    // Taking 5 px off the distance grows the shape by 5 px. That grown shape, blurred by 8, is the
    // red glow blended under each cross.
    fill_shape(
        glow, 0, 0, w, h, [&](float x, float y) { return cross(x, y, cx) - 5.0f; },
        [](float, float) { return rgb(0.9f, 0.05f, 0.0f, 0.7f); });
    blur(glow, 8);
    // i % w and i / w turn the row-major index back into x and y.
    for (size_t i = 0; i < img.px.size(); ++i) img.blend(int(i % w), int(i / w), glow.px[i], 1.0f);
    fill_shape(
        img, 0, 0, w, h, [&](float x, float y) { return cross(x, y, cx); },
        [](float, float y) { return rgb(clamp01(0.95f - y / 400.0f), 0.12f, 0.06f); });
  }
  text_mask_s title = render_text(font_bold, 54, "PRESENTS");
  // A dark copy of the word, offset 2 px right and 3 px down, is drawn first as its shadow.
  draw_text(img, title, (w - title.w) / 2 + 2, (h - title.h) / 2 + 3, rgb(0, 0, 0, 0.8f));
  draw_text(img, title, (w - title.w) / 2, (h - title.h) / 2, rgb(0.96f, 0.9f, 0.82f));
  return img;
}

} // namespace

bool make_images(output_c& out) {
  bool ok = true;
  // Writing && ok on the right means save_image is called before ok is tested, so each picture is
  // still attempted after an earlier one fails. The function returns false if any save failed.
  ok = out.save_image("n9_shot.png", make_home_screen(), false) && ok;
  ok = out.save_image("layerit/pcpuhelin.jpg", make_phone_frame(), false) && ok;
  ok = out.save_image("layerit/linearbluroverlay.jpg", make_overlay(), false) && ok;
  ok = out.save_image("layerit/grungetausta.jpg", make_grunge(), false) && ok;
  // Only the logo and the banner pass true, and they are the two pictures here built with
  // transparent pixels.
  ok = out.save_image("layerit/qor.png", make_logo(), true) && ok;
  ok = out.save_image("layerit/ulk.png", make_ulk(), true) && ok;
  return ok;
}

} // namespace gen
