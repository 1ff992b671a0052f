// reelgen: the eyed pyramid: model, stone side, eyeball, relief and the two
// sky pictures loaded with it.
//
// The model ("layerit/pyramidi/pyramidi.obj") holds one side of a square
// pyramid, drawn four times a quarter turn apart, with an eye on it:
//   shape 0  the eyelids closed (upper and lower lid meeting in the middle)
//   shape 1  the stone side: a triangle facing -x, apex up at (0, H, 0), base
//            edge at x = -A on y = 0, and the quarter of the base under it
//   shape 2  the eyeball: a flattened dome on the side, uv 0..1 across it
//   shape 3  the eyelids open: shape 0 vertex for vertex, lids drawn back
// Faces are counter-clockwise from outside. On the side, texture u runs
// along the base (to the right seen from outside) and v up to the apex, so
// the side's picture covers the triangle (0,0) (1,0) (0.5,1) of simmu2.jpg;
// the eyelid skin and the base use the free corners above the triangle.
// The pyramid is worked out in these units and written scaled and raised up
// its axis (see `placed`).
#include "gen_common.h"

#include <cmath>

namespace gen {

namespace {

const float half_base = 3.4f;                                           // A
const float height = 5.7f;                                              // H
const float slant = std::sqrt(half_base * half_base + height * height); // side's height along it
// The eye on the side: centre up the slant, half-width and half-height.
const float eye_w = 2.39f, eye_a = 1.08f, eye_b = 0.7f;
const float eyeball_rise = 0.1f; // dome height of the eyeball over the side
const float lid_rim = 1.08f;     // lids reach a little past the eyeball
// Texture corners left free by the triangle.
const float skin_u0 = 0.03f, skin_v0 = 0.72f, skin_size = 0.25f;
const float base_u0 = 0.72f, base_v0 = 0.72f, base_size = 0.25f;

// The scene's own camera sees the pyramid's turning axis leaning 20 degrees
// away from it, and the model's origin left of the middle of the presented
// picture. Written this much larger and this far up its axis, the pyramid
// stands in the middle of the picture's width; with pyramid.y holding it in
// the lower part of the picture, the camera sees it whole and from a little
// above its base.
const float model_scale = 1.76f;
const float model_rise = 16.0f;

glm::vec3 placed(glm::vec3 p) {
  return {p.x * model_scale, p.y * model_scale + model_rise, p.z * model_scale};
}

// A point on the side: u along the base, w up the slant, lift off the side.
glm::vec3 side_point(float u, float w, float lift) {
  const glm::vec3 base_mid{-half_base, 0.0f, 0.0f};
  const glm::vec3 along{0.0f, 0.0f, 1.0f};
  const glm::vec3 up{half_base / slant, height / slant, 0.0f};
  const glm::vec3 out{-height / slant, half_base / slant, 0.0f};
  return base_mid + along * u + up * w + out * lift;
}

// Side texture coordinates of a side point.
float side_s(float u) { return (u + half_base) / (2.0f * half_base); }
float side_t(float w) { return w / slant; }

struct lid_grid_s {
  static const int across = 16, along = 4;
  std::vector<glm::vec3> closed, open;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles; // grid vertex numbers, three a triangle
};

// Upper and lower lid, each a grid from the rim (r = 0) to the lid's edge
// (r = 1). Every vertex keeps its lift in both states and the lift is above
// the eyeball wherever the lid moves over it, so the eyeball never shows
// through a lid halfway.
lid_grid_s make_lids() {
  lid_grid_s g;
  const int n = lid_grid_s::across, m = lid_grid_s::along;
  for (int lid = 0; lid < 2; ++lid) {
    const bool upper = lid == 0;
    const int first = int(g.closed.size());
    for (int j = 0; j <= m; ++j) {
      const float r = float(j) / m;
      for (int k = 0; k <= n; ++k) {
        const float s = -1.0f + 2.0f * k / n;
        const float x = s * eye_a * lid_rim;
        const float rim = lid_rim * eye_b * std::sqrt(std::max(0.0f, 1.0f - s * s));
        const float sign = upper ? 1.0f : -1.0f;
        const float closed_edge = -sign * 0.03f * eye_b;
        const float open_edge = sign * rim * (upper ? 0.80f : 0.86f);
        const float lift = 0.02f + 0.12f * std::sqrt(std::min(1.0f, r / 0.4f)) +
                           0.04f * (1.0f - s * s) - (upper ? 0.0f : 0.008f);
        g.closed.push_back(side_point(x, eye_w + mixf(sign * rim, closed_edge, r), lift));
        g.open.push_back(side_point(x, eye_w + mixf(sign * rim, open_edge, r), lift));
        g.uv.push_back({skin_u0 + skin_size * (s + 1.0f) * 0.5f, skin_v0 + skin_size * r});
      }
    }
    for (int j = 0; j < m; ++j)
      for (int k = 0; k < n; ++k) {
        const int a = first + j * (n + 1) + k, b = a + 1, c = a + n + 1, d = c + 1;
        // Upper lid rows run down the side, lower lid rows up it.
        if (upper)
          g.triangles.insert(g.triangles.end(), {a, c, d, a, d, b});
        else
          g.triangles.insert(g.triangles.end(), {a, b, d, a, d, c});
      }
  }
  return g;
}

bool write_pyramid_model(output_c& out) {
  obj_model_c obj;
  using corner = obj_model_c::corner_s;

  const lid_grid_s lids = make_lids();
  const int lid_count = int(lids.closed.size());
  std::vector<int> closed_v, open_v, lid_vt;
  for (int k = 0; k < lid_count; ++k) closed_v.push_back(obj.position(placed(lids.closed[k])));
  for (int k = 0; k < lid_count; ++k) open_v.push_back(obj.position(placed(lids.open[k])));
  for (int k = 0; k < lid_count; ++k) lid_vt.push_back(obj.texcoord(lids.uv[k]));

  // The open lids repeat the closed lids' faces with only the positions
  // swapped, so both shapes number their vertices alike.
  auto lid_group = [&](const char* name, const std::vector<int>& v) {
    obj.shape(name);
    for (size_t t = 0; t < lids.triangles.size(); t += 3) {
      int a = lids.triangles[t], b = lids.triangles[t + 1], c = lids.triangles[t + 2];
      obj.triangle({v[a], lid_vt[a]}, {v[b], lid_vt[b]}, {v[c], lid_vt[c]});
    }
  };
  lid_group("eyelid_closed", closed_v);

  obj.shape("side");
  {
    auto side_corner = [&](float u, float w) {
      return corner{obj.position(placed(side_point(u, w, 0.0f))),
                    obj.texcoord({side_s(u), side_t(w)})};
    };
    obj.triangle(side_corner(-half_base, 0.0f), side_corner(half_base, 0.0f),
                 side_corner(0.0f, slant));
    // The quarter of the base under this side, facing down.
    auto base_corner = [&](float x, float z) {
      return corner{obj.position(placed({x, 0.0f, z})),
                    obj.texcoord({base_u0 + base_size * (z + half_base) / (2.0f * half_base),
                                  base_v0 + base_size * (x + half_base) / half_base})};
    };
    obj.triangle(base_corner(-half_base, -half_base), base_corner(0.0f, 0.0f),
                 base_corner(-half_base, half_base));
  }

  obj.shape("eyeball");
  {
    const int rings = 8, segments = 32;
    auto ball_corner = [&](float rho, float phi) {
      const float cx = std::cos(phi), sy = std::sin(phi);
      const float lift = 0.01f + eyeball_rise * std::sqrt(std::max(0.0f, 1.0f - rho * rho));
      return corner{
          obj.position(placed(side_point(rho * eye_a * cx, eye_w + rho * eye_b * sy, lift))),
          obj.texcoord({0.5f + 0.5f * rho * cx, 0.5f + 0.5f * rho * sy})};
    };
    const float two_pi = 2.0f * pi;
    for (int j = 0; j < rings; ++j)
      for (int k = 0; k < segments; ++k) {
        const float r0 = float(j) / rings, r1 = float(j + 1) / rings;
        const float p0 = two_pi * k / segments, p1 = two_pi * (k + 1) / segments;
        if (j == 0) {
          obj.triangle(ball_corner(0.0f, 0.0f), ball_corner(r1, p0), ball_corner(r1, p1));
        } else {
          corner a = ball_corner(r0, p0), b = ball_corner(r1, p0), c = ball_corner(r1, p1),
                 d = ball_corner(r0, p1);
          obj.triangle(a, b, c);
          obj.triangle(a, c, d);
        }
      }
  }

  lid_group("eyelid_open", open_v);
  return obj.write(out, "layerit/pyramidi/pyramidi.obj",
                   "reelgen: eyed pyramid side (closed lids, side, eyeball, open lids)");
}

// ---------------------------------------------------------------- pictures

// Eye-space coordinates of a side point: 1 on the eyeball's rim.
float eye_rho(float u, float w) {
  const float ex = u / eye_a, ey = (w - eye_w) / eye_b;
  return std::sqrt(ex * ex + ey * ey);
}

// Stone courses: returns a joint depth 0..1 and a per-block shade.
void stone_blocks(float u, float w, float& joint, float& shade) {
  const float course = slant / 9.0f, block = 1.5f;
  const float row = std::floor(w / course);
  const float offset = std::fmod(row, 2.0f) * 0.5f * block;
  const float col = std::floor((u + offset + 10.0f) / block);
  const float fy = w / course - row, fx = (u + offset + 10.0f) / block - col;
  const float edge = std::min(std::min(fy, 1.0f - fy) * course, std::min(fx, 1.0f - fx) * block);
  joint = 1.0f - smoothstep(0.015f, 0.05f, edge);
  shade = 0.85f + 0.3f * float(hash2(int(col), int(row), 77u) >> 8) / 16777216.0f;
}

// Relief height of the side at face point (u, w): blocks, grain, the eye's
// raised ring and sunken socket, and a brow groove.
float side_relief(float u, float w) {
  float joint, shade;
  stone_blocks(u, w, joint, shade);
  float h = 0.25f * fbm(u * 3.0f, w * 3.0f, 4, 901u) - 0.8f * joint;
  const float rho = eye_rho(u, w);
  if (rho < 1.6f) {
    const float ring = smoothstep(1.1f, 1.2f, rho) * (1.0f - smoothstep(1.4f, 1.55f, rho));
    const float groove = 1.0f - smoothstep(0.0f, 0.04f, std::fabs(rho - 1.3f));
    h = h * smoothstep(1.1f, 1.6f, rho) + 0.9f * ring - 0.5f * groove -
        0.6f * (1.0f - smoothstep(1.05f, 1.15f, rho));
  }
  const float bx = u / (eye_a * 1.45f), by = (w - eye_w - 0.45f) / (eye_b * 0.9f);
  const float brow = std::sqrt(bx * bx + by * by);
  if (by > 0.0f) h -= 0.6f * (1.0f - smoothstep(0.0f, 0.06f, std::fabs(brow - 1.0f)));
  return h;
}

rgba_s side_colour(float u, float w) {
  float joint, shade;
  stone_blocks(u, w, joint, shade);
  const float grain = fbm(u * 4.0f, w * 4.0f, 5, 311u);
  rgba_s c = rgb(0.34f, 0.28f, 0.21f);
  c = lerp(c, rgb(0.25f, 0.20f, 0.15f), grain * 0.8f);
  c = {c.r * shade, c.g * shade, c.b * shade, 1.0f};
  c = lerp(c, rgb(0.20f, 0.16f, 0.13f), joint);
  const float rho = eye_rho(u, w);
  if (rho < 1.6f) {
    const float ring = smoothstep(1.1f, 1.2f, rho) * (1.0f - smoothstep(1.4f, 1.55f, rho));
    c = lerp(c, rgb(0.50f, 0.42f, 0.32f), ring * 0.8f);
    const float groove = 1.0f - smoothstep(0.0f, 0.04f, std::fabs(rho - 1.3f));
    c = lerp(c, rgb(0.18f, 0.12f, 0.10f), groove * 0.8f);
    c = lerp(c, rgb(0.22f, 0.08f, 0.05f), 1.0f - smoothstep(1.05f, 1.15f, rho)); // the socket
  }
  const float bx = u / (eye_a * 1.45f), by = (w - eye_w - 0.45f) / (eye_b * 0.9f);
  if (by > 0.0f)
    c = lerp(c, rgb(0.16f, 0.12f, 0.10f),
             0.8f *
                 (1.0f - smoothstep(0.0f, 0.06f, std::fabs(std::sqrt(bx * bx + by * by) - 1.0f))));
  return c;
}

// Skin of the lids: r from the rim (0) to the lash line (1).
rgba_s lid_colour(float s, float r) {
  rgba_s c = lerp(rgb(0.58f, 0.47f, 0.36f), rgb(0.66f, 0.50f, 0.42f), smoothstep(0.0f, 0.5f, r));
  c = lerp(c, rgb(0.40f, 0.28f, 0.22f),
           0.6f * (1.0f - smoothstep(0.0f, 0.07f, std::fabs(r - 0.45f))));
  c = lerp(c, rgb(0.05f, 0.03f, 0.03f), smoothstep(0.86f, 0.95f, r));
  const float mottled = fbm(s * 6.0f, r * 3.0f, 3, 515u);
  return lerp(c, rgb(0.45f, 0.33f, 0.27f), 0.35f * mottled);
}

// The side picture, the lid skin and the base over one texture square;
// texture t runs up (the image's first row is t = 1). The stone is stored
// light enough that the pyramid's light (0.8 to 1.9 times) shows it as warm
// sandstone, not dull grey.
image_s make_side_image(int size) {
  image_s img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = (x + 0.5f) / size, t = 1.0f - (y + 0.5f) / size;
      const float u = s * 2.0f * half_base - half_base, w = t * slant;
      const float stone_gain = 1.4f;
      rgba_s c = side_colour(u, w);
      c = {clamp01(c.r * stone_gain), clamp01(c.g * stone_gain), clamp01(c.b * stone_gain), c.a};
      if (s < skin_u0 + skin_size + 0.02f && t > skin_v0 - 0.02f)
        c = lid_colour(clamp01((s - skin_u0) / skin_size) * 2.0f - 1.0f,
                       clamp01((t - skin_v0) / skin_size));
      img.at(x, y) = c;
    }
  return img;
}

// Relief as normals (x red, y green, z blue). The pyramid's light swings
// from in front of the side to behind it and back, always from up the side
// (its x and y stay fixed), and the cube of the lighting term makes any
// normal that faces out of the side glare while the light is in front and
// go dark while it is behind. So the relief's normals are turned to lean up
// the side instead (a flat spot reads (0, 1, 0)): the light then swings
// across them and the stone stays evenly lit, about 0.8 to 1.9 times its
// colour, while the bumps still catch the light when it is in front or
// behind.
image_s make_normal_image(int size) {
  std::vector<float> h(size_t(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = (x + 0.5f) / size, t = 1.0f - (y + 0.5f) / size;
      h[size_t(y) * size + x] = side_relief(s * 2.0f * half_base - half_base, t * slant);
    }
  blur_plane(h, size, size, 1);
  image_s img(size, size);
  const float strength = 2.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto at = [&](int xx, int yy) {
        xx = (xx + size) % size;
        yy = (yy + size) % size;
        return h[size_t(yy) * size + xx];
      };
      const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
      const float dy = (at(x, y - 1) - at(x, y + 1)) * 0.5f * strength; // t runs up
      // The relief's normal with z out of the side, turned so that
      // out of the side becomes up it: (x, y, z) -> (x, z, -y).
      const float len = std::sqrt(dx * dx + dy * dy + 1.0f);
      const float nx = -dx / len, ny = 1.0f / len, nz = dy / len;
      img.at(x, y) = rgb(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, nz * 0.5f + 0.5f);
    }
  return img;
}

// Eyeball: white all round the border (the picture repeats as the eye
// looks about), a fiery iris and a black pupil in the middle.
image_s make_eyeball_image(int size) {
  image_s img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = 0.5f - (y + 0.5f) / size;
      const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      rgba_s c = rgb(0.96f, 0.94f, 0.90f);
      c = lerp(c, rgb(0.85f, 0.70f, 0.66f),
               0.5f * (1.0f - smoothstep(0.21f, 0.33f, r))); // shade near the iris
      const float streak = value_noise(a * 6.0f + 20.0f, r * 18.0f, 41u, 0);
      rgba_s iris =
          lerp(rgb(1.0f, 0.78f, 0.18f), rgb(0.75f, 0.10f, 0.03f), smoothstep(0.07f, 0.2f, r));
      iris = lerp(iris, rgb(0.35f, 0.04f, 0.02f), 0.45f * streak);
      iris = lerp(iris, rgb(0.12f, 0.02f, 0.01f), smoothstep(0.18f, 0.21f, r)); // dark limbal ring
      c = lerp(c, iris, 1.0f - smoothstep(0.205f, 0.215f, r));
      c = lerp(c, rgb(0.02f, 0.01f, 0.01f), 1.0f - smoothstep(0.075f, 0.085f, r)); // pupil
      const float hx = dx - 0.05f, hy = dy - 0.055f;
      c = lerp(c, rgb(1.0f, 1.0f, 1.0f),
               1.0f - smoothstep(0.012f, 0.022f, std::sqrt(hx * hx + hy * hy)));
      img.at(x, y) = c;
    }
  return img;
}

// A square sky: a gradient from the top colour down to the low one, and soft
// clouds of one colour.
image_s make_gradient_sky(int size, rgba_s top, rgba_s low, rgba_s cloud, uint32_t seed) {
  image_s img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = (x + 0.5f) / size, t = (y + 0.5f) / size;
      rgba_s c = lerp(top, low, t * t);
      const float n = fbm(s * 4.0f, t * 8.0f, 5, seed, 0);
      c = lerp(c, cloud, smoothstep(0.45f, 0.75f, n) * 0.85f);
      img.at(x, y) = c;
    }
  return img;
}

} // namespace

bool make_pyramid_data(output_c& out) {
  bool ok = write_pyramid_model(out);
  ok = out.save_image("layerit/pyramidi/simmu2.jpg", make_side_image(512), false) && ok;
  ok = out.save_image("layerit/pyramidi/muna.jpg", make_eyeball_image(256), false) && ok;
  ok = out.save_image("layerit/pyramidi/normal.jpg", make_normal_image(512), false) && ok;
  ok = out.save_image("layerit/pyramidi/taivas.jpg",
                      make_gradient_sky(256, rgb(0.16f, 0.30f, 0.62f), rgb(0.62f, 0.74f, 0.88f),
                                        rgb(0.95f, 0.95f, 0.97f), 1201u),
                      false) &&
       ok;
  ok = out.save_image("layerit/pyramidi/taivas2.jpg",
                      make_gradient_sky(256, rgb(0.10f, 0.08f, 0.25f), rgb(0.92f, 0.48f, 0.22f),
                                        rgb(0.45f, 0.25f, 0.35f), 1202u),
                      false) &&
       ok;
  return ok;
}

} // namespace gen
