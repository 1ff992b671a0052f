// reelgen: data of the sprite compositions: greetings, credits, titles, pairs, end wall, frame
// atlas.
//
// Every picture is drawn upright as it appears on the phone screen; sprite
// pictures have a transparent surround unless they fill the picture.
#include "compositions_draw.h"
#include "gen_common.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace gen {

bool make_atlas_video_data(output_c& out); // compositions_atlas.cpp

namespace {

using namespace comp;

// A gold star with a darker rim and a light from the upper left.
image_s gold_star(int size, int points, float inner) {
  image_s img(size, size);
  float c = size * 0.5f, r = size * 0.47f;
  fill_shape(
      img, 0, 0, size, size,
      [&](float x, float y) { return sd_star(x, y, c, c, r, points, inner); },
      [&](float, float) { return rgb8(110, 70, 8); });
  fill_shape(
      img, 0, 0, size, size,
      [&](float x, float y) { return sd_star(x, y, c, c, r, points, inner) + size * 0.035f; },
      [&](float x, float y) {
        float l = clamp01(0.5f + ((c - x) + (c - y)) / (2.0f * r));
        return lerp(rgb8(215, 150, 20), rgb8(255, 236, 140), l);
      });
  return img;
}

// ---------------------------------------------------------------- greetings

bool make_greetings(output_c& out) {
  bool ok = out.save_image("layerit/greets/star.png", gold_star(128, 5, 0.42f), true);
  const char* const names[8] = {"LAMBDA CREW",   "OWL SYNDICATE", "VOXEL MONKS", "TAPE HISS",
                                "RED SHIFT LAB", "PAPER TIGERS",  "SINE WAVERS", "MOTH & LAMP"};
  for (int i = 0; i < 8; ++i) {
    // 240 x 77 presented pixels: about 3.1 to 1.
    image_s img(512, 160);
    text_mask_s small = render_text(font_bold, 26, "greetings to");
    text_centred(img, small, 256.0f, 30.0f, rgb(1, 1, 1), 3, rgb8(10, 20, 40));
    text_mask_s name = fit_text(font_bold, 84, 480, 100, names[i]);
    text_centred(img, name, 256.0f, 100.0f, rgb(1, 1, 1), 5, rgb8(10, 20, 40));
    char path[64];
    snprintf(path, sizeof path, "layerit/greets/g%d.png", i + 1);
    ok = out.save_image(path, img, true) && ok;
  }
  return ok;
}

// ---------------------------------------------------------------- star ring and credits

const rgba_s sheet_bg = rgb8(16, 18, 44);

// A credit sheet: the same flat background at every edge, so sheets set side
// by side read as one column.
image_s credit_sheet(int w, int h) {
  image_s img(w, h, sheet_bg);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // a faint glow in the middle, fading to the flat colour well before the edges
      float dx = (x - w * 0.5f) / (w * 0.4f), dy = (y - h * 0.5f) / (h * 0.45f);
      float g = clamp01(1.0f - (dx * dx + dy * dy));
      img.at(x, y) = lerp(sheet_bg, rgb8(40, 36, 90), g * g * 0.8f);
    }
  return img;
}

image_s credit_page(const char* heading, const char* names, const char* note) {
  image_s img = credit_sheet(624, 200);
  text_centred(img, fit_text(font_bold, 52, 560, 60, heading), 312.0f, 48.0f, rgb8(255, 214, 90));
  text_centred(img, fit_text(font_bold, 40, 580, 50, names), 312.0f, 112.0f, rgb(1, 1, 1));
  text_centred(img, fit_text(font_regular, 26, 580, 34, note), 312.0f, 162.0f, rgb8(170, 180, 230));
  return img;
}

bool make_credits(output_c& out) {
  bool ok = out.save_image("layerit/eustar.png", gold_star(128, 5, 0.42f), true);
  ok = out.save_image(
           "layerit/credits2.jpg",
           credit_page("CODE", "ferrite  +  quartz", "engine, timeline and every effect"), false) &&
       ok;
  ok = out.save_image("layerit/credits.jpg",
                      credit_page("GRAPHICS", "blue moth  +  ink & rust",
                                  "every picture drawn by the generator"),
                      false) &&
       ok;
  ok = out.save_image("layerit/credits3.jpg",
                      credit_page("MUSIC", "the tin choir", "one track at 120 beats a minute"),
                      false) &&
       ok;

  // The spacer between pages: a gold rule with a star in the middle.
  image_s spacer = credit_sheet(624, 200);
  fill_shape(
      spacer, 0, 0, 624, 200,
      [](float x, float y) { return sd_round_rect(x, y, 312, 100, 230, 3, 2); },
      [](float, float) { return rgb8(200, 150, 40); });
  fill_shape(
      spacer, 0, 0, 624, 200,
      [](float x, float y) { return sd_star(x, y, 312, 100, 40, 5, 0.42f) - 6.0f; },
      [](float, float) { return sheet_bg; });
  fill_shape(
      spacer, 0, 0, 624, 200,
      [](float x, float y) { return sd_star(x, y, 312, 100, 40, 5, 0.42f); },
      [](float, float) { return rgb8(255, 210, 70); });
  ok = out.save_image("layerit/creditse.jpg", spacer, false) && ok;

  // The title beside the column: (1, 0.21), 2.68 to 1.
  image_s top = credit_sheet(536, 200);
  text_centred(top, fit_text(font_bold, 110, 500, 140, "CREDITS"), 268.0f, 100.0f,
               rgb8(255, 214, 90), 4, rgb8(90, 30, 10));
  ok = out.save_image("layerit/credits-top.jpg", top, false) && ok;
  return ok;
}

// ---------------------------------------------------------------- titles and turning star

image_s title(const char* first, const char* second, rgba_s fill, rgba_s outline) {
  // (1, 0.3): 1.875 to 1.
  image_s img(512, 273);
  text_centred(img, fit_text(font_bold, 110, 470, 120, first), 256.0f, 72.0f, fill, 6, outline);
  text_centred(img, fit_text(font_bold, 110, 490, 125, second), 256.0f, 196.0f, fill, 6, outline);
  return img;
}

bool make_titles(output_c& out) {
  bool ok = out.save_image("layerit/onenation/one_nation.png",
                           title("ONE", "NATION", rgb(1, 1, 1), rgb8(120, 0, 0)), true);
  ok = out.save_image("layerit/onenation/one_ruler.png",
                      title("ONE", "RULER", rgb8(220, 20, 20), rgb8(10, 10, 10)), true) &&
       ok;

  // A red six-pointed star of two triangles, corners transparent, as it turns.
  image_s star(256, 256);
  const float c = 128.0f, r = 120.0f;
  auto hexagram = [&](float x, float y, float grow) {
    float d = 1e9f;
    for (int k = 0; k < 2; ++k) {
      float a0 = k * pi / 3.0f;
      float ax = c + r * std::sin(a0), ay = c - r * std::cos(a0);
      float bx = c + r * std::sin(a0 + 2 * pi / 3), by = c - r * std::cos(a0 + 2 * pi / 3);
      float ex = c + r * std::sin(a0 + 4 * pi / 3), ey = c - r * std::cos(a0 + 4 * pi / 3);
      d = std::min(d, sd_triangle(x, y, ax, ay, bx, by, ex, ey));
    }
    return d - grow;
  };
  fill_shape(
      star, 0, 0, 256, 256, [&](float x, float y) { return hexagram(x, y, 0.0f); },
      [](float, float) { return rgb8(60, 0, 0); });
  fill_shape(
      star, 0, 0, 256, 256, [&](float x, float y) { return hexagram(x, y, -7.0f); },
      [&](float x, float y) {
        float l = clamp01(0.5f + ((c - x) + (c - y)) / 300.0f);
        return lerp(rgb8(150, 0, 0), rgb8(250, 40, 30), l);
      });
  ok = out.save_image("layerit/onenation/bloodystar.png", star, true) && ok;
  return ok;
}

// ---------------------------------------------------------------- numbered pairs

// A stylised figure filling a portrait picture: 0 robed with a halo, 1 horned,
// 2 crowned. Opaque, with its own background.
image_s character(int kind) {
  const int w = 360, h = 640;
  const rgba_s tops[3] = {rgb8(40, 70, 150), rgb8(120, 10, 10), rgb8(20, 90, 50)};
  const rgba_s bottoms[3] = {rgb8(8, 12, 40), rgb8(30, 0, 0), rgb8(5, 25, 12)};
  const rgba_s robes[3] = {rgb8(235, 235, 245), rgb8(25, 20, 20), rgb8(150, 40, 160)};
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = float(y) / h;
      float rays = 0.06f * std::sin(std::atan2(x - w * 0.5f, y - h * 0.3f) * 14.0f + kind);
      rgba_s c = lerp(tops[kind], bottoms[kind], v);
      img.at(x, y) = rgb(clamp01(c.r + rays), clamp01(c.g + rays), clamp01(c.b + rays));
    }
  const float cx = w * 0.5f, head_y = h * 0.3f, head_r = 52.0f;
  // halo, horns or crown behind and above the head
  if (kind == 0)
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) { return std::fabs(sd_circle(x, y, cx, head_y - 20, 86)) - 7; },
        [](float, float) { return rgb8(255, 220, 90); });
  if (kind == 1)
    for (int s = -1; s <= 1; s += 2)
      fill_shape(
          img, 0, 0, w, h,
          [&](float x, float y) {
            return sd_triangle(x, y, cx + s * 22, head_y - 30, cx + s * 58, head_y - 18,
                               cx + s * 70, head_y - 120);
          },
          [](float, float) { return rgb8(230, 210, 170); });
  // body: a robe widening downwards
  fill_shape(
      img, 0, 0, w, h,
      [&](float x, float y) {
        return sd_triangle(x, y, cx, head_y + 20, cx - 150, h + 40.0f, cx + 150, h + 40.0f);
      },
      [&](float, float y) {
        return lerp(robes[kind], rgb(0, 0, 0), clamp01((y - head_y) / h) * 0.5f);
      });
  fill_shape(
      img, 0, 0, w, h,
      [&](float x, float y) { return sd_round_rect(x, y, cx, head_y + 110, 95, 40, 30); },
      [&](float, float) { return robes[kind]; });
  // head with two eyes
  fill_shape(
      img, 0, 0, w, h, [&](float x, float y) { return sd_circle(x, y, cx, head_y, head_r); },
      [](float, float) { return rgb8(235, 195, 160); });
  for (int s = -1; s <= 1; s += 2)
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) { return sd_circle(x, y, cx + s * 18, head_y - 6, 6); },
        [kind](float, float) { return kind == 1 ? rgb8(255, 40, 0) : rgb8(20, 20, 30); });
  if (kind == 2) {
    // a crown on the head
    fill_shape(
        img, 0, 0, w, h,
        [&](float x, float y) {
          float band = sd_round_rect(x, y, cx, head_y - 52, 50, 12, 2);
          float d = band;
          for (int k = -2; k <= 2; ++k)
            d = std::min(d, sd_triangle(x, y, cx + k * 22 - 11, head_y - 60, cx + k * 22 + 11,
                                        head_y - 60, cx + k * 22, head_y - 100));
          return d;
        },
        [](float, float) { return rgb8(255, 200, 40); });
  }
  return img;
}

image_s word(const char* text, rgba_s fill, rgba_s outline) {
  // Square on the presented picture: (sc, 0.562 sc).
  image_s img(384, 384);
  text_centred(img, fit_text(font_bold, 200, 350, 300, text), 192.0f, 192.0f, fill, 8, outline);
  return img;
}

bool make_pairs(output_c& out) {
  bool ok = out.save_image("layerit/sexgod/sexgod2.png", character(0), true);
  ok = out.save_image("layerit/sexgod/sexgod3.png", character(1), true) && ok;
  ok = out.save_image("layerit/sexgod/kakka1.png", character(2), true) && ok;
  ok = out.save_image("layerit/sexgod/human.png", word("HUMAN", rgb(1, 1, 1), rgb8(20, 30, 90)),
                      true) &&
       ok;
  ok = out.save_image("layerit/sexgod/sex.png", word("SEX", rgb8(255, 60, 40), rgb8(20, 0, 0)),
                      true) &&
       ok;
  ok = out.save_image("layerit/sexgod/god.png", word("GOD", rgb8(255, 215, 60), rgb8(60, 20, 0)),
                      true) &&
       ok;
  return ok;
}

// ---------------------------------------------------------------- rising fill

bool make_rising_fill(output_c& out) {
  // 0.656 to 1, the fill quad's shape on the presented picture.
  const int w = 336, h = 512;
  auto drop = [&](float x, float y) {
    // a round bottom and a point at the top
    float body = sd_circle(x, y, w * 0.5f, h * 0.64f, w * 0.36f);
    float tip = sd_triangle(x, y, w * 0.5f, h * 0.08f, w * 0.17f, h * 0.58f, w * 0.83f, h * 0.58f);
    return std::min(body, tip);
  };
  image_s mask(w, h, rgb(0, 0, 0));
  fill_shape(mask, 0, 0, w, h, drop, [](float, float) { return rgb(1, 1, 1); });
  bool ok = out.save_image("layerit/dropperist/drop_mask.jpg", mask, false);

  // Foreground: a light glass outline of the drop, its inside transparent
  // (dark, so the fill tints it), with a highlight.
  image_s fg(w, h);
  fill_shape(
      fg, 0, 0, w, h, [&](float x, float y) { return std::fabs(drop(x, y)) - 6.0f; },
      [](float, float) { return rgb8(225, 230, 240); });
  fill_shape(
      fg, 0, 0, w, h,
      [&](float x, float y) {
        return sd_segment(x, y, w * 0.32f, h * 0.55f, w * 0.3f, h * 0.75f, 7);
      },
      [](float, float) { return rgb(1, 1, 1, 0.9f); });
  ok = out.save_image("layerit/dropperist/drop_fg.png", fg, true) && ok;

  image_s bg(w, h);
  fill_shape(
      bg, 0, 0, w, h,
      [&](float x, float y) {
        return sd_round_rect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 4, h * 0.5f - 4, 24);
      },
      [&](float x, float y) {
        float n = fbm(x * 0.02f, y * 0.02f, 4, 901u);
        return lerp(rgb8(30, 30, 40), rgb8(70, 60, 80), n);
      });
  ok = out.save_image("layerit/dropperist/drop_bg.png", bg, true) && ok;

  image_s banner(512, 116);
  text_centred(banner, fit_text(font_bold, 80, 490, 100, "THE FILL RISES"), 256, 58, rgb(1, 1, 1),
               4, rgb8(120, 0, 0));
  ok = out.save_image("layerit/dropperist/banner.png", banner, true) && ok;

  image_s unholy(320, 208);
  text_centred(unholy, fit_text(font_bold, 90, 300, 180, "UNHOLY"), 160, 104, rgb8(230, 20, 20), 5,
               rgb(0, 0, 0));
  ok = out.save_image("layerit/dropperist/unholy.png", unholy, true) && ok;
  return ok;
}

// ---------------------------------------------------------------- end wall and pictures

bool make_end_wall(output_c& out) {
  const int w = 540, h = 960;
  image_s wall(w, h);
  const int bw = 60, bh = 26;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int row = y / bh;
      int xs = x + (row & 1) * (bw / 2);
      int col = xs / bw;
      int lx = xs % bw, ly = y % bh;
      bool mortar = lx < 3 || ly < 3;
      float tone = float(hash2(col, row, 4242u) & 255u) / 255.0f;
      float grain = fbm(x * 0.08f, y * 0.08f, 3, 515u);
      rgba_s brick = lerp(rgb8(120, 45, 30), rgb8(165, 75, 50), tone);
      rgba_s c = mortar ? rgb8(150, 145, 135) : brick;
      float shade = 0.75f + 0.35f * grain;
      // darker towards the bottom, where the light does not reach
      shade *= 1.0f - 0.35f * float(y) / h;
      wall.at(x, y) = rgb(clamp01(c.r * shade), clamp01(c.g * shade), clamp01(c.b * shade));
    }
  // The message, painted on the wall a little below the middle.
  // Below the hanging pictures, and narrow enough to stay whole while the
  // wall zooms about the screen's bottom centre.
  text_mask_s the = fit_text(font_bold, 100, 260, 110, "THE");
  text_mask_s end = fit_text(font_bold, 140, 370, 150, "END");
  text_centred(wall, the, w * 0.5f, h * 0.655f, rgb8(245, 240, 225), 5, rgb8(20, 10, 10));
  text_centred(wall, end, w * 0.5f, h * 0.77f, rgb8(245, 240, 225), 6, rgb8(20, 10, 10));
  text_centred(wall, fit_text(font_regular, 28, 360, 40, "thank you for watching"), w * 0.5f,
               h * 0.87f, rgb8(255, 230, 160), 2, rgb8(20, 10, 10));
  bool ok = out.save_image("layerit/theend.jpg", wall, false);

  // A framed painting (1.28 to 1): the picture hangs from beyond the screen's
  // right edge, so its subject sits on the left.
  image_s painting(512, 400);
  fill_shape(
      painting, 0, 0, 512, 400,
      [](float x, float y) { return sd_round_rect(x, y, 256, 200, 250, 194, 6); },
      [](float x, float y) {
        float n = fbm(x * 0.05f, y * 0.05f, 3, 77u);
        return lerp(rgb8(150, 100, 30), rgb8(220, 170, 60), n);
      });
  fill_shape(
      painting, 0, 0, 512, 400,
      [](float x, float y) { return sd_round_rect(x, y, 256, 200, 214, 158, 2); },
      [](float, float y) { return lerp(rgb8(90, 140, 200), rgb8(230, 200, 150), y / 400.0f); });
  // a hill, a sun and a small figure on the left
  fill_shape(
      painting, 42, 42, 470, 358,
      [](float x, float y) { return (300.0f - 60.0f * std::sin(x * 0.012f)) - y; },
      [](float, float) { return rgb8(60, 110, 50); });
  fill_shape(
      painting, 42, 42, 470, 358, [](float x, float y) { return sd_circle(x, y, 120, 110, 36); },
      [](float, float) { return rgb8(255, 220, 80); });
  fill_shape(
      painting, 42, 42, 470, 358,
      [](float x, float y) { return sd_segment(x, y, 170, 200, 170, 250, 8); },
      [](float, float) { return rgb8(30, 20, 20); });
  fill_shape(
      painting, 42, 42, 470, 358, [](float x, float y) { return sd_circle(x, y, 170, 188, 13); },
      [](float, float) { return rgb8(30, 20, 20); });
  ok = out.save_image("layerit/figuretaulu.png", painting, true) && ok;

  // Its dark backing, a little larger (1.19 to 1).
  image_s backing(512, 430);
  fill_shape(
      backing, 0, 0, 512, 430,
      [](float x, float y) { return sd_round_rect(x, y, 256, 215, 250, 209, 10); },
      [](float, float) { return rgb8(20, 14, 10); });
  ok = out.save_image("layerit/figuretauluv.png", backing, true) && ok;
  return ok;
}

} // namespace

bool make_composition_data(output_c& out) {
  bool ok = make_greetings(out);
  ok = make_credits(out) && ok;
  ok = make_titles(out) && ok;
  ok = make_pairs(out) && ok;
  ok = make_rising_fill(out) && ok;
  ok = make_end_wall(out) && ok;
  ok = make_atlas_video_data(out) && ok;
  return ok;
}

} // namespace gen
