// reelgen: the sky dome around the car scene: a sphere seen from inside and
// a dusk panorama wrapped round it.
//
// "layerit/sky/sky.obj": one shape, a UV sphere of radius 52 about the
// origin (the show scales it by 60, beyond every ground vertex), y up,
// 48 segments round and 24 from pole to pole, the seam's vertices doubled
// so texture u runs 0..1 once round (turning from +x towards +z, which is
// to the right seen from inside) and v from 0 at the nadir to 1 at the
// zenith. Faces are counter-clockwise seen from inside.
//
// "layerit/sky/dusk.jpg": 1024x512 equirectangular panorama, seamless
// left to right: the horizon across the middle, a low sun, clouds lit from
// below, stars at the top and dark hills below.
#include "gen_common.h"

#include <cmath>

namespace gen {

namespace {

bool write_sky_model(output_c& out) {
  const int around = 48, up = 24;
  const float radius = 52.0f;
  obj_model_c obj;
  std::vector<int> v, vt;
  for (int j = 0; j <= up; ++j) {
    const float lat = -0.5f * pi + pi * j / up;
    for (int i = 0; i <= around; ++i) {
      const float lon = 2.0f * pi * (i % around) / around;
      const bool pole = j == 0 || j == up;
      const glm::vec3 p =
          pole ? glm::vec3{0.0f, j == 0 ? -radius : radius, 0.0f}
               : glm::vec3{radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat),
                           radius * std::cos(lat) * std::sin(lon)};
      v.push_back(obj.position(p));
      // A pole vertex takes the middle of its segment's u.
      vt.push_back(obj.texcoord({(i + (pole ? 0.5f : 0.0f)) / around, float(j) / up}));
    }
  }
  auto corner = [&](int i, int j) {
    const int k = j * (around + 1) + i;
    return obj_model_c::corner_s{v[k], vt[k]};
  };
  obj.shape("sky");
  for (int j = 0; j < up; ++j)
    for (int i = 0; i < around; ++i) {
      // Along the circle then up is counter-clockwise seen from inside.
      if (j > 0) obj.triangle(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
      if (j < up - 1) obj.triangle(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
    }
  return obj.write(out, "layerit/sky/sky.obj", "reelgen: sky dome, radius 52, faces inward");
}

// Horizon height of the hills at u (0..1 round), in radians of elevation.
float hills(float u) {
  return 0.02f + 0.12f * smoothstep(0.3f, 0.9f, value_noise(u * 7.0f, 0.5f, 4401u, 7)) +
         0.025f * value_noise(u * 28.0f, 0.5f, 4402u, 28);
}

image_s make_dusk_panorama(int w, int h) {
  image_s img(w, h);
  const float sun_u = 0.30f, sun_e = 0.10f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const float e = (0.5f - (y + 0.5f) / h) * pi; // elevation, up positive
      float du = u - sun_u;
      du -= std::floor(du + 0.5f);
      const float sun_dist = std::sqrt(du * du * 4.0f * pi * pi + (e - sun_e) * (e - sun_e));

      rgba_s c;
      if (e < hills(u)) {
        // Hills: near black, a faint rim of light along their crest.
        const float crest = 1.0f - smoothstep(0.0f, 0.02f, hills(u) - e);
        c = lerp(rgb(0.03f, 0.025f, 0.05f), rgb(0.18f, 0.08f, 0.08f), crest * 0.6f);
      } else {
        const float t = clamp01(e / (0.5f * pi));
        c = lerp(rgb(1.00f, 0.58f, 0.24f), rgb(0.88f, 0.36f, 0.34f), smoothstep(0.0f, 0.12f, t));
        c = lerp(c, rgb(0.36f, 0.20f, 0.45f), smoothstep(0.10f, 0.40f, t));
        c = lerp(c, rgb(0.06f, 0.07f, 0.20f), smoothstep(0.35f, 0.85f, t));
        // Glow round the sun.
        const float glow = std::exp(-sun_dist * sun_dist * 6.0f);
        c = lerp(c, rgb(1.0f, 0.80f, 0.45f), 0.7f * glow);
        // Clouds in a band above the horizon, lit from below near the sun.
        const float n = fbm(u * 8.0f, e * 6.0f + 3.0f, 5, 4410u, 8);
        const float band = smoothstep(0.04f, 0.12f, e) * (1.0f - smoothstep(0.35f, 0.6f, e));
        const float cloud = smoothstep(0.50f, 0.70f, n) * band;
        const rgba_s lit =
            lerp(rgb(0.30f, 0.16f, 0.30f), rgb(1.0f, 0.55f, 0.30f), 0.3f + 0.7f * glow);
        c = lerp(c, lit, 0.85f * cloud);
        // Stars high up.
        if (t > 0.45f) {
          const uint32_t hsh = hash2(x, y, 4420u);
          if ((hsh & 1023u) < 3u) {
            const float b =
                smoothstep(0.45f, 0.8f, t) * (0.5f + 0.5f * float((hsh >> 10) & 255u) / 255.0f);
            c = lerp(c, rgb(1.0f, 1.0f, 0.95f), b);
          }
        }
        // The sun itself, half set.
        c = lerp(c, rgb(1.0f, 0.92f, 0.70f), 1.0f - smoothstep(0.025f, 0.035f, sun_dist));
      }
      img.at(x, y) = c;
    }
  return img;
}

} // namespace

bool make_sky_dome_data(output_c& out) {
  bool ok = write_sky_model(out);
  ok = out.save_image("layerit/sky/dusk.jpg", make_dusk_panorama(1024, 512), false) && ok;
  return ok;
}

} // namespace gen
