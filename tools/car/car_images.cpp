// reelgen: pictures of the car scene's grounds and the car's light pool.
#include "car_gen.h"

namespace gen {

namespace {

// The pool of light the grounds add under the car, grey 64 where nothing
// changes. Texture s runs across the car, t (up the image) along its nose;
// the car stands at (0.5, 0.18), 0.012 texture units a world unit.
image_s light_pool() {
  const int size = 256;
  image_s img(size, size, rgb8(64, 64, 64));
  const float unit = 0.012f * size; // pixels a world unit
  const float cx = 0.5f * size, cy = (1.0f - 0.18f) * size;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float x = (px + 0.5f - cx) / unit;       // world units right of the car
      float ahead = (cy - (py + 0.5f)) / unit; // world units ahead
      // Headlight beams: from the nose, widening and fading with distance.
      float light = 0.0f;
      if (ahead > 9.0f) {
        float d = ahead - 9.0f;
        for (float lamp : {-3.5f, 3.5f}) {
          float spread = 2.0f + 0.35f * d;
          float across = (x - lamp * (1.0f + 0.01f * d)) / spread;
          light += std::exp(-across * across) * std::exp(-d / 38.0f);
        }
        // Out before the picture's edge, which the clamped texture repeats.
        light *= smoothstep(9.0f, 14.0f, ahead) * (1.0f - smoothstep(42.0f, 60.0f, ahead));
      }
      light = clamp01(light);
      // The car's shadow, 12 across and 22 long about its middle.
      float sx = x / 6.5f, sz = (ahead + 1.0f) / 12.0f;
      float shadow = clamp01(1.2f - std::sqrt(sx * sx * sx * sx + sz * sz * sz * sz) * 1.1f);
      rgba_s c = rgb8(64, 64, 64);
      c = lerp(c, rgb8(10, 10, 10), shadow);
      c = lerp(c, rgb8(160, 140, 100), light);
      img.at(px, py) = c;
    }
  // The edges stay neutral: the texture is clamped, so they cover all the ground.
  for (int i = 0; i < size; ++i) {
    img.at(i, 0) = img.at(i, size - 1) = img.at(0, i) = img.at(size - 1, i) = rgb8(64, 64, 64);
  }
  return img;
}

// Seamless concrete slabs with stains and joints.
image_s concrete() {
  const int size = 256;
  image_s img(size, size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float n = fbm(px / 32.0f, py / 32.0f, 5, 3301u, 8);
      float stain = fbm(px / 64.0f, py / 64.0f, 3, 3307u, 4);
      float g = 0.42f + 0.22f * n - 0.16f * smoothstep(0.55f, 0.8f, stain);
      float speck = float(hash2(px, py, 3313u) & 255u) / 255.0f;
      g += (speck - 0.5f) * 0.05f;
      // Joints every half tile.
      int jx = px % 128, jy = py % 128;
      if (jx < 2 || jy < 2) g *= 0.55f;
      img.at(px, py) = rgb(g, g * 0.98f, g * 0.95f);
    }
  return img;
}

// The road and the grass beside it, seamless both ways. Image x runs along
// the road; the road is a band across the image centred 38.5 % up from the
// bottom, flat from 22 % to 55 %.
image_s ground() {
  const int size = 512;
  image_s img(size, size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float t = 1.0f - (py + 0.5f) / size; // up from the bottom
      float d = std::fabs(t - 0.385f);     // across the road
      float n = fbm(px / 16.0f, py / 16.0f, 4, 5501u, 32);
      float coarse = fbm(px / 64.0f, py / 64.0f, 3, 5507u, 8);
      rgba_s grass = lerp(rgb8(52, 70, 28), rgb8(104, 118, 50), 0.6f * n + 0.4f * coarse);
      rgba_s verge = lerp(rgb8(118, 100, 70), rgb8(90, 76, 52), n);
      rgba_s asphalt = lerp(rgb8(46, 46, 50), rgb8(80, 80, 84), n);
      rgba_s c = grass;
      c = lerp(c, verge, 1.0f - smoothstep(0.15f, 0.18f, d));
      c = lerp(c, asphalt, 1.0f - smoothstep(0.12f, 0.13f, d));
      // Edge lines and a dashed centre line (six dashes a tile).
      if (std::fabs(d - 0.113f) < 0.004f) c = rgb8(220, 220, 210);
      if (d < 0.004f && (px * 6) % size < 300) c = rgb8(230, 200, 60);
      img.at(px, py) = c;
    }
  return img;
}

// White tiles with dark red lines at the edges, seamless.
image_s grid_tile() {
  const int size = 128;
  image_s img(size, size, rgb(1, 1, 1));
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      int ex = std::min(px, size - 1 - px), ey = std::min(py, size - 1 - py);
      int e = std::min(ex, ey);
      if (e < 1)
        img.at(px, py) = rgb8(90, 10, 10);
      else if (e < 2)
        img.at(px, py) = rgb8(170, 90, 90);
    }
  return img;
}

} // namespace

bool make_car_images(output_c& out) {
  bool ok = out.save_image("layerit/auto/lightshadow.jpg", light_pool(), false);
  ok = out.save_image("layerit/auto/concrete.jpg", concrete(), false) && ok;
  ok = out.save_image("layerit/ground.jpg", ground(), false) && ok;
  ok = out.save_image("layerit/gridtex.jpg", grid_tile(), false) && ok;
  return ok;
}

} // namespace gen
