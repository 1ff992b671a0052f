// reelgen: the knife video's data: the 8 x 8 frame atlas of a 64-frame loop,
// the two masks and the knife hand.
#include "compositions_draw.h"
#include "effects/sprites/atlas_frames.h"
#include "gen_common.h"

#include <cmath>
#include <string>

namespace gen {

namespace {

using namespace comp;

// Cell size: 80 x 112 pixels (16-pixel aligned for the JPEG blocks; small,
// so the atlas loads quickly). The video shows the central 80 % of a cell's
// width over its full height, which is 480 x 854 on the phone within 2 %.
// Frames are drawn at 128 x 176 and scaled down into their cells.
const int cell_w = 80, cell_h = 112;
const int draw_w = 128, draw_h = 176;
// Neutral rows at a cell's top and bottom against bleeding between cells.
const int border = 3;

// Frame k of 64, drawn into a draw_w x draw_h picture at (x0, y0): a lamp
// swinging on its cord over a figure that turns its head after it, a full
// swing per loop.
void draw_frame(image_s& img, int k, int x0, int y0) {
  const int cell_w = draw_w, cell_h = draw_h;
  const float phase = 2.0f * pi * float(k) / float(atlas::cells);
  const float swing = 0.45f * std::sin(phase);
  const int x1 = x0 + cell_w, y1 = y0 + cell_h;
  const float cx = x0 + cell_w * 0.5f;
  // pivot above the top, lamp on an arc
  const float px = cx, py = float(y0) - 10.0f, len = 95.0f;
  const float lx = px + len * std::sin(swing), ly = py + len * std::cos(swing);

  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (y < y0 + border || y >= y1 - border) {
        img.at(x, y) = rgb8(20, 18, 24);
        continue;
      }
      // the lamp's light on the back wall and the floor
      float d = std::hypot(x + 0.5f - lx, (y + 0.5f - ly) * 0.8f);
      float light = 0.45f + 1.1f * std::exp(-d * d / 2500.0f);
      bool floor = y > y0 + cell_h * 0.78f;
      rgba_s base = floor ? rgb8(110, 80, 60) : rgb8(90, 95, 140);
      img.at(x, y) = rgb(clamp01(base.r * light), clamp01(base.g * light), clamp01(base.b * light));
    }
  auto paint = [&](rgba_s c) { return [c](float, float) { return c; }; };
  // cord and lamp shade
  fill_shape(
      img, x0, y0 + border, x1, y1 - border,
      [&](float x, float y) { return sd_segment(x, y, px, py, lx, ly, 1.2f); },
      paint(rgb8(20, 20, 20)));
  fill_shape(
      img, x0, y0 + border, x1, y1 - border,
      [&](float x, float y) {
        float dx = std::sin(swing), dy = std::cos(swing);
        return sd_triangle(x, y, lx - dy * 3, ly + dx * 3, lx + 14 * dx - 14 * dy,
                           ly + 14 * dy + 14 * dx, lx + 14 * dx + 14 * dy, ly + 14 * dy - 14 * dx);
      },
      paint(rgb8(240, 200, 60)));
  // the figure: body and a head that follows the lamp
  const float fx = cx, fy = y0 + cell_h * 0.62f;
  fill_shape(
      img, x0, y0 + border, x1, y1 - border,
      [&](float x, float y) { return sd_round_rect(x, y, fx, fy + 26, 16, 30, 10); },
      paint(rgb8(25, 25, 35)));
  fill_shape(
      img, x0, y0 + border, x1, y1 - border,
      [&](float x, float y) { return sd_circle(x, y, fx, fy - 12, 12); },
      paint(rgb8(220, 180, 150)));
  const float look = 5.0f * std::sin(swing);
  for (int s = -1; s <= 1; s += 2)
    fill_shape(
        img, x0, y0 + border, x1, y1 - border,
        [&](float x, float y) { return sd_circle(x, y, fx + look + s * 4.0f, fy - 14, 1.8f); },
        paint(rgb8(10, 10, 10)));
  // the frame number, small, inside the visible part (lower left)
  text_mask_s stamp = render_text(font_bold, 16, std::to_string(k));
  if (stamp.w > 0) draw_text(img, stamp, x0 + 18, y1 - border - stamp.h - 2, rgb8(255, 255, 255));
}

image_s make_atlas() {
  image_s img(atlas::columns * cell_w, atlas::rows * cell_h);
  image_s frame(draw_w, draw_h);
  for (int cell = 0; cell < atlas::cells; ++cell) {
    draw_frame(frame, atlas::frame_of_cell(cell), 0, 0);
    const int x0 = atlas::cell_column(cell) * cell_w, y0 = atlas::cell_row(cell) * cell_h;
    const float sx = float(draw_w) / cell_w, sy = float(draw_h) / cell_h;
    for (int y = 0; y < cell_h; ++y)
      for (int x = 0; x < cell_w; ++x) {
        // the average of four bilinear samples inside the pixel's footprint
        rgba_s sum = {0, 0, 0, 0};
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) {
            rgba_s c = frame.sample((x + 0.25f + 0.5f * i) * sx, (y + 0.25f + 0.5f * j) * sy);
            sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, 1.0f};
          }
        img.at(x0 + x, y0 + y) = sum;
      }
    // the neutral rows again, sharp after the scaling
    for (int x = 0; x < cell_w; ++x)
      for (int b = 0; b < 2; ++b) {
        img.at(x0 + x, y0 + b) = rgb8(20, 18, 24);
        img.at(x0 + x, y0 + cell_h - 1 - b) = rgb8(20, 18, 24);
      }
  }
  return img;
}

// A full-picture mask: an opaque frame with a transparent window.
template <class Window, class Paint> image_s frame_mask(Window window, Paint paint) {
  const int w = 360, h = 640;
  image_s img(w, h);
  fill_shape(
      img, 0, 0, w, h, [&](float x, float y) { return -window(x, y); }, paint);
  return img;
}

image_s knife_hand() {
  const int w = 384, h = 512;
  image_s img(w, h);
  // blade pointing up, guard, handle in the fist, arm down to the bottom edge
  fill_shape(
      img, 0, 0, w, h,
      [](float x, float y) { return sd_triangle(x, y, 178, 40, 214, 210, 178, 210); },
      [](float x, float) {
        return lerp(rgb8(235, 240, 250), rgb8(140, 145, 160), clamp01((x - 178) / 36));
      });
  fill_shape(
      img, 0, 0, w, h, [](float x, float y) { return sd_round_rect(x, y, 194, 216, 44, 8, 3); },
      [](float, float) { return rgb8(60, 50, 40); });
  fill_shape(
      img, 0, 0, w, h, [](float x, float y) { return sd_round_rect(x, y, 194, 250, 14, 34, 4); },
      [](float, float) { return rgb8(90, 50, 25); });
  const rgba_s skin = rgb8(225, 180, 150), shade = rgb8(170, 120, 95);
  fill_shape(
      img, 0, 0, w, h, [](float x, float y) { return sd_segment(x, y, 200, 320, 230, 530, 44); },
      [&](float x, float) { return lerp(skin, shade, clamp01((x - 170) / 110)); });
  fill_shape(
      img, 0, 0, w, h, [](float x, float y) { return sd_round_rect(x, y, 200, 285, 56, 44, 22); },
      [&](float, float) { return skin; });
  for (int f = 0; f < 4; ++f)
    fill_shape(
        img, 0, 0, w, h,
        [f](float x, float y) {
          return sd_segment(x, y, 150, 250.0f + f * 22, 186, 250.0f + f * 22, 10);
        },
        [&](float, float) { return f % 2 ? shade : skin; });
  fill_shape(
      img, 0, 0, w, h, [](float x, float y) { return sd_segment(x, y, 232, 255, 215, 232, 11); },
      [&](float, float) { return shade; });
  return img;
}

} // namespace

bool make_atlas_video_data(output_c& out) {
  bool ok = out.save_image("layerit/puukotus/vorta.jpg", make_atlas(), false);
  // Mask of the knife: a dark curtain with a tall oval window.
  ok = out.save_image("layerit/puukotus/mask.png",
                      frame_mask(
                          [](float x, float y) {
                            return (std::hypot((x - 180) / 150, (y - 320) / 270) - 1.0f) * 150.0f;
                          },
                          [](float x, float y) {
                            float fold = 0.5f + 0.5f * std::sin(x * 0.12f + 0.02f * y);
                            return lerp(rgb8(60, 0, 8), rgb8(130, 10, 20), fold);
                          }),
                      true) &&
       ok;
  // Mask of the video: an old television set with a rounded screen.
  ok =
      out.save_image(
          "layerit/puukotus/mask2.png",
          frame_mask([](float x, float y) { return sd_round_rect(x, y, 180, 300, 150, 220, 40); },
                     [](float x, float y) {
                       float grain = fbm(x * 0.04f, y * 0.25f, 3, 611u);
                       rgba_s wood = lerp(rgb8(70, 40, 20), rgb8(120, 70, 35), grain);
                       // a knob panel below the screen
                       if (y > 545 && y < 600 &&
                           (std::hypot(x - 130, y - 572) < 14 || std::hypot(x - 230, y - 572) < 14))
                         return rgb8(200, 190, 170);
                       return wood;
                     }),
          true) &&
      ok;
  ok = out.save_image("layerit/puukotus/puukkokasi.png", knife_hand(), true) && ok;
  return ok;
}

} // namespace gen
