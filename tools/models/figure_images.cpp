// reelgen: pictures of the figure scene and the flock: the scene's texture
// atlas with its normal map, the floor tiles and the dagger's texture.
//
// Pictures are painted in texture coordinates (u right, v up); the program
// loads them with their rows flipped, so v = 0 is the picture's bottom row.
#include "figure_atlas.h"
#include "figure_models.h"

#include <glm/glm.hpp>

#include <cmath>

namespace gen {

namespace {

namespace fa = figure_atlas;
namespace da = dagger_atlas;

// Paints every pixel from its texture coordinate.
template <class Paint> image_s paint_uv(int w, int h, Paint paint) {
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / float(w), v = 1.0f - (y + 0.5f) / float(h);
      img.at(x, y) = paint(u, v);
    }
  return img;
}

rgba_s scale(rgba_s c, float k) {
  return rgb(clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k));
}

// ---------------------------------------------------------------- the atlas

enum material_e {
  WOOD,
  JOINT,
  LEATHER,
  VELVET,
  BRASS,
  STAR,
  MARBLE,
  LINING,
  FACE,
  MARBLE_ROUND,
  LEATHER_SIDE,
  MARBLE_SIDE,
  NONE
};

material_e material_at(int column, int row) {
  static const material_e table[4][4] = {
      {WOOD, JOINT, LEATHER, VELVET},
      {BRASS, STAR, MARBLE, LINING},
      {FACE, MARBLE_ROUND, LEATHER_SIDE, MARBLE_SIDE},
      {NONE, NONE, NONE, NONE},
  };
  return table[row][column];
}

// Wood grain running along t, the limbs' length.
float grain(float s, float t, uint32_t seed) {
  float warp = fbm(s * 2.0f, t * 1.5f, 3, seed) * 4.0f;
  return 0.5f + 0.5f * std::sin(s * 40.0f + warp * 2.0f + 1.5f * std::sin(t * 5.0f));
}

// Baked light on a round part: s runs around it from the side that faces
// the viewer, t up it; the light comes from the upper left.
float round_light(float s, float t) {
  float facing = std::cos(2.0f * pi * (s + 0.09f));
  return 0.5f + 0.55f * std::max(facing, 0.0f) + 0.12f * facing + 0.12f * (t - 0.5f);
}

// Veins of marble: thin dark lines where a warped field crosses a level.
float veins(float s, float t, uint32_t seed) {
  float f = fbm(s * 3.0f, t * 3.0f, 5, seed) * 9.0f + s * 2.0f + t * 1.3f;
  float d = std::fabs(std::sin(f));
  return std::pow(1.0f - d, 10.0f);
}

// The star's outline as a distance (negative inside), in the star cell's
// coordinates: the star model's front as its texture coordinates lay it in
// the cell, one point straight up. sd_star measures y down the picture and
// t runs up, so t is turned over about the centre.
float star_distance(float s, float t) {
  return sd_star(s, 1.0f - t, 0.5f, 0.5f, fa::star_reach, 5, fa::star_inner / fa::star_outer);
}

rgba_s atlas_colour(material_e m, float s, float t, float u, float v) {
  switch (m) {
  case WOOD:
  case FACE: {
    float g = grain(s, t, m == WOOD ? 31u : 37u);
    float n = fbm(u * 40.0f, v * 40.0f, 3, 41u);
    rgba_s c = lerp(rgb8(218, 174, 118), rgb8(190, 140, 88), g * 0.45f + n * 0.3f);
    return scale(c, round_light(s, t) * (m == FACE ? 1.05f : 1.0f));
  }
  case JOINT: {
    float g = grain(s * 0.6f, t, 43u);
    return scale(lerp(rgb8(120, 72, 40), rgb8(88, 50, 28), g * 0.6f), round_light(s, t));
  }
  case LEATHER_SIDE:
    return scale(atlas_colour(LEATHER, s, t, u, v), 0.62f);
  case MARBLE_ROUND:
    return scale(atlas_colour(MARBLE, s, t, u, v), 0.92f * round_light(s, t));
  case MARBLE_SIDE:
    return scale(atlas_colour(MARBLE, s, t, u, v), 0.68f);
  case LEATHER: {
    float n = fbm(u * 90.0f, v * 90.0f, 3, 47u);
    float wear = fbm(u * 6.0f, v * 6.0f, 3, 53u);
    rgba_s c = lerp(rgb8(104, 26, 22), rgb8(66, 14, 12), n * 0.8f);
    c = lerp(c, rgb8(138, 52, 40), smoothstep(0.62f, 0.8f, wear) * 0.5f);
    // stitching round the panel
    float edge = std::min(std::min(s, 1.0f - s), std::min(t, 1.0f - t));
    float dash = std::fmod((s + t) * 60.0f, 1.0f) < 0.6f ? 1.0f : 0.0f;
    float stitch = (1.0f - smoothstep(0.004f, 0.008f, std::fabs(edge - 0.05f))) * dash;
    return lerp(c, rgb8(224, 196, 150), stitch * 0.9f);
  }
  case VELVET: {
    float n = fbm(u * 120.0f, v * 120.0f, 2, 59u);
    float sheen = fbm(u * 5.0f, v * 5.0f, 3, 61u);
    return lerp(rgb8(18, 22, 84), rgb8(46, 56, 150), sheen * 0.7f + n * 0.25f);
  }
  case BRASS: {
    float brush = fbm(u * 3.0f, v * 220.0f, 2, 67u);
    float band = std::pow(0.5f + 0.5f * std::sin(t * pi), 3.0f);
    return lerp(rgb8(170, 122, 40), rgb8(250, 222, 140), band * 0.8f + brush * 0.2f);
  }
  case STAR: {
    float d = star_distance(s, t);
    float r = std::sqrt((s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f));
    rgba_s c = lerp(rgb8(255, 236, 150), rgb8(232, 162, 40), clamp01(r * 2.2f));
    return d < 0.0f ? c : rgb8(200, 140, 30);
  }
  case MARBLE: {
    float cloud = fbm(u * 8.0f, v * 8.0f, 4, 71u);
    rgba_s c = lerp(rgb8(236, 232, 224), rgb8(200, 196, 190), cloud);
    return lerp(c, rgb8(96, 96, 104), veins(s, t, 73u) * 0.8f);
  }
  case LINING: {
    // quilted satin: diamonds with seams
    float a = (s + t) * 8.0f, b = (s - t) * 8.0f;
    float seam = std::min(std::fabs(a - std::round(a)), std::fabs(b - std::round(b)));
    float pillow = smoothstep(0.0f, 0.3f, seam);
    rgba_s c = lerp(rgb8(150, 120, 84), rgb8(238, 222, 190), pillow);
    return scale(c, 0.92f + 0.1f * fbm(u * 30.0f, v * 30.0f, 2, 79u));
  }
  case NONE:
    break;
  }
  return rgb8(128, 128, 128);
}

// Height of the surface relief, for the normal map.
float atlas_height(material_e m, float s, float t, float u, float v) {
  switch (m) {
  case WOOD:
  case FACE:
    return 0.08f * grain(s, t, m == WOOD ? 31u : 37u);
  case JOINT:
    return 0.0f;
  case LEATHER:
  case LEATHER_SIDE:
    return 0.9f * fbm(u * 90.0f, v * 90.0f, 3, 47u);
  case VELVET:
    return 0.4f * fbm(u * 120.0f, v * 120.0f, 2, 59u);
  case BRASS:
    return 0.04f * fbm(u * 3.0f, v * 220.0f, 2, 67u);
  case STAR: {
    // raised to the centre with grooves from it to the points and the
    // inner corners: every tenth of a turn from the point straight up
    float d = star_distance(s, t);
    if (d >= 0.0f) return 0.0f;
    float x = s - 0.5f, y = t - 0.5f;
    float a = std::atan2(x, y); // clockwise from straight up
    float half = pi / 5.0f;
    float k = std::fabs(std::fmod(std::fmod(a, half) + half, half) - half * 0.5f) / (half * 0.5f);
    float ridge = 1.0f - smoothstep(0.85f, 1.0f, k);
    return std::min(-d, 0.08f) * 6.0f - (1.0f - ridge) * 0.2f;
  }
  case MARBLE:
  case MARBLE_ROUND:
  case MARBLE_SIDE:
    return 0.05f * fbm(u * 8.0f, v * 8.0f, 4, 71u);
  case LINING: {
    float a = (s + t) * 8.0f, b = (s - t) * 8.0f;
    float seam = std::min(std::fabs(a - std::round(a)), std::fabs(b - std::round(b)));
    return smoothstep(0.0f, 0.35f, seam) * 0.6f;
  }
  case NONE:
    break;
  }
  return 0.0f;
}

// Cells of 128 pixels: about what the scene shows of them.
const int atlas_size = 512;

struct atlas_pos_s {
  material_e m;
  float s, t;
};

atlas_pos_s atlas_pos(float u, float v) {
  int column = std::min(fa::cells - 1, int(u * fa::cells));
  int row = std::min(fa::cells - 1, int(v * fa::cells));
  return {material_at(column, row), u * fa::cells - column, v * fa::cells - row};
}

} // namespace

image_s make_figure_diffuse() {
  return paint_uv(atlas_size, atlas_size, [](float u, float v) {
    atlas_pos_s p = atlas_pos(u, v);
    return atlas_colour(p.m, p.s, p.t, u, v);
  });
}

image_s make_figure_normals() {
  const int n = atlas_size;
  const float du = 1.0f / n;
  return paint_uv(n, n, [&](float u, float v) {
    atlas_pos_s p = atlas_pos(u, v);
    // slopes from neighbouring heights inside the same cell
    float ds = du * fa::cells;
    float hx0 = atlas_height(p.m, p.s - ds, p.t, u - du, v);
    float hx1 = atlas_height(p.m, p.s + ds, p.t, u + du, v);
    float hy0 = atlas_height(p.m, p.s, p.t - ds, u, v - du);
    float hy1 = atlas_height(p.m, p.s, p.t + ds, u, v + du);
    const float strength = 24.0f;
    glm::vec3 nrm =
        glm::normalize(glm::vec3(-(hx1 - hx0) * strength, -(hy1 - hy0) * strength, 1.0f));
    return rgb(nrm.x * 0.5f + 0.5f, nrm.y * 0.5f + 0.5f, nrm.z * 0.5f + 0.5f);
  });
}

image_s make_floor_tiles() {
  // 2 x 2 marble tiles, dark and light like a chequerboard, with grout
  return paint_uv(512, 512, [](float u, float v) {
    int tx = int(u * 2.0f), ty = int(v * 2.0f);
    float s = u * 2.0f - tx, t = v * 2.0f - ty;
    bool dark = (tx + ty) % 2 == 0;
    uint32_t seed = 83u + uint32_t(tx * 2 + ty) * 7u;
    float cloud = fbm(s * 5.0f, t * 5.0f, 4, seed);
    float vein = veins(s * 0.8f, t * 0.8f, seed + 3u);
    rgba_s c = dark ? lerp(rgb8(34, 40, 38), rgb8(18, 22, 22), cloud)
                    : lerp(rgb8(222, 214, 196), rgb8(186, 178, 164), cloud);
    c = lerp(c, dark ? rgb8(150, 158, 150) : rgb8(120, 112, 104), vein * 0.6f);
    float edge = std::min(std::min(s, 1.0f - s), std::min(t, 1.0f - t));
    float grout = 1.0f - smoothstep(0.006f, 0.012f, edge);
    return lerp(c, rgb8(70, 64, 58), grout);
  });
}

image_s make_dagger_texture() {
  // The texture is unlit in its scene, so the round parts carry a baked
  // highlight along one side.
  return paint_uv(256, 256, [](float u, float v) {
    auto inside = [&](const uv_rect_s& r) {
      return u >= r.u0 - 0.01f && u <= r.u1 + 0.01f && v >= r.v0 - 0.01f && v <= r.v1 + 0.01f;
    };
    auto local = [&](const uv_rect_s& r) {
      return glm::vec2(clamp01((u - r.u0) / (r.u1 - r.u0)), clamp01((v - r.v0) / (r.v1 - r.v0)));
    };
    if (inside(da::blade)) {
      glm::vec2 p = local(da::blade);
      // around: edge at s 0, 0.5, 1; spine at 0.25 and 0.75
      float q = std::fmod(p.x * 4.0f, 2.0f);
      float to_spine = q < 1.0f ? q : 2.0f - q; // 0 at the edge, 1 at the spine
      bool front = p.x < 0.5f;
      float base = front ? 0.78f : 0.58f;
      float bevel = 1.0f - smoothstep(0.0f, 0.25f, to_spine);
      float fuller = std::exp(-std::pow((to_spine - 0.8f) / 0.06f, 2.0f));
      float k = base + 0.2f * bevel - 0.35f * fuller - 0.08f * p.y;
      k += 0.04f * (fbm(p.x * 4.0f, p.y * 40.0f, 2, 97u) - 0.5f);
      return rgb(clamp01(k * 0.92f), clamp01(k * 0.95f), clamp01(k * 1.02f));
    }
    if (inside(da::gold)) {
      glm::vec2 p = local(da::gold);
      float light = 0.55f + 0.45f * std::cos(2.0f * pi * (p.x - 0.15f));
      return lerp(rgb8(110, 70, 16), rgb8(252, 214, 110), light);
    }
    glm::vec2 p = local(da::grip);
    float light = 0.5f + 0.5f * std::cos(2.0f * pi * (p.x - 0.15f));
    float wrap = 0.5f + 0.5f * std::sin((p.x * 1.0f + p.y * 6.0f) * 2.0f * pi);
    rgba_s c = lerp(rgb8(30, 18, 12), rgb8(96, 60, 36), light * 0.7f + wrap * 0.3f);
    return c;
  });
}

} // namespace gen
