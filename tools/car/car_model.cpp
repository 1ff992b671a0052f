// reelgen: the car model and its texture atlases.
//
// Model space: +z is the nose, +y up, the origin at axle height. The body is
// lofted through cross-sections along z; the tire is one wheel about the
// origin with its axle along x, radius 2 and 1.6 wide, drawn four times.
// Both shapes index one atlas (rows from the top):
//   side view of the body   u 0.02..0.68, rows 0.02..0.45
//   top view of the body    u 0.02..0.68, rows 0.52..0.97
//   tread                   u 0.74..0.98, rows 0.02..0.45
//   wheel face              a disc about (0.86, 0.75) of radius 0.11
#include "car_gen.h"

#include <cstdio>

namespace gen {

namespace {

// Atlas position: u across, v as image rows from the top.
using uv_s = glm::vec2;

// The car's triangles, each corner a position and a texture coordinate of its own.
class obj_c {
public:
  obj_model_c model;

  void group(const char* name) { model.shape(name); }

  // One triangle, wound counter-clockwise as seen from the side `outward` points to.
  void tri(glm::vec3 a, uv_s ta, glm::vec3 b, uv_s tb, glm::vec3 c, uv_s tc, glm::vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
      std::swap(b, c);
      std::swap(tb, tc);
    }
    auto corner = [&](glm::vec3 p, uv_s t) {
      return obj_model_c::corner_s{model.position(p), model.texcoord({t.x, 1.0f - t.y})};
    };
    const obj_model_c::corner_s ca = corner(a, ta), cb = corner(b, tb), cc = corner(c, tc);
    model.triangle(ca, cb, cc);
  }
  void quad(glm::vec3 a, uv_s ta, glm::vec3 b, uv_s tb, glm::vec3 c, uv_s tc, glm::vec3 d, uv_s td,
            glm::vec3 outward) {
    tri(a, ta, b, tb, c, tc, outward);
    tri(a, ta, c, tc, d, td, outward);
  }
};

// Cross-sections of the body from the tail to the nose.
struct station_s {
  float z;
  float bottom_w, bottom_y; // half width and height of the underside
  float belt_w, belt_y;     // the widest line, along the flanks
  float top_w, top_y;       // roof, hood or trunk lid
};
const station_s stations[] = {
    {-11.0f, 3.6f, -0.4f, 4.6f, 1.6f, 4.0f, 2.3f}, {-10.4f, 4.0f, -1.0f, 5.0f, 2.0f, 4.5f, 2.9f},
    {-6.2f, 4.0f, -1.0f, 5.0f, 2.0f, 4.5f, 3.1f},  {-3.8f, 4.0f, -1.0f, 5.0f, 2.1f, 3.5f, 4.9f},
    {1.0f, 4.0f, -1.0f, 5.0f, 2.1f, 3.5f, 4.9f},   {3.8f, 4.0f, -1.0f, 5.0f, 2.0f, 4.5f, 3.0f},
    {8.6f, 4.0f, -0.8f, 4.9f, 1.8f, 4.3f, 2.5f},   {9.5f, 3.4f, -0.3f, 4.2f, 1.1f, 3.6f, 1.7f},
};
const int station_count = int(sizeof(stations) / sizeof(stations[0]));

const float body_z0 = -11.2f, body_z1 = 9.7f;
float atlas_u(float z) { return 0.02f + 0.66f * (z - body_z0) / (body_z1 - body_z0); }
uv_s side_uv(float y, float z) { return {atlas_u(z), 0.02f + 0.43f * (5.2f - y) / 6.7f}; }
uv_s top_uv(float x, float z) { return {atlas_u(z), 0.52f + 0.45f * (x + 5.5f) / 11.0f}; }

// Loop of a section, counter-clockwise seen from the nose.
void section(const station_s& s, glm::vec3 p[6]) {
  p[0] = {-s.bottom_w, s.bottom_y, s.z};
  p[1] = {s.bottom_w, s.bottom_y, s.z};
  p[2] = {s.belt_w, s.belt_y, s.z};
  p[3] = {s.top_w, s.top_y, s.z};
  p[4] = {-s.top_w, s.top_y, s.z};
  p[5] = {-s.belt_w, s.belt_y, s.z};
}

void body(obj_c& obj) {
  obj.group("body");
  for (int k = 0; k + 1 < station_count; ++k) {
    glm::vec3 a[6], b[6];
    section(stations[k], a);
    section(stations[k + 1], b);
    float zc = 0.5f * (stations[k].z + stations[k + 1].z);
    for (int e = 0; e < 6; ++e) {
      int f = (e + 1) % 6;
      glm::vec3 mid = {0.25f * (a[e].x + a[f].x + b[e].x + b[f].x),
                       0.25f * (a[e].y + a[f].y + b[e].y + b[f].y), zc};
      glm::vec3 outward = mid - glm::vec3{0.0f, 2.0f, zc};
      // Roof and underside use the top view, the flanks the side view.
      bool flat = (e == 0 || e == 3);
      auto uv = [&](glm::vec3 p) {
        return flat ? top_uv(e == 0 ? -p.x : p.x, p.z) : side_uv(p.y, p.z);
      };
      obj.quad(a[e], uv(a[e]), a[f], uv(a[f]), b[f], uv(b[f]), b[e], uv(b[e]), outward);
    }
  }
  // Tail and nose caps, painted like the flanks.
  for (int end = 0; end < 2; ++end) {
    glm::vec3 p[6];
    section(stations[end == 0 ? 0 : station_count - 1], p);
    glm::vec3 outward = {0.0f, 0.0f, end == 0 ? -1.0f : 1.0f};
    for (int i = 1; i + 1 < 6; ++i)
      obj.tri(p[0], side_uv(p[0].y, p[0].z), p[i], side_uv(p[i].y, p[i].z), p[i + 1],
              side_uv(p[i + 1].y, p[i + 1].z), outward);
  }
}

void tire(obj_c& obj) {
  obj.group("tire");
  const int segments = 28;
  const float radius = 2.0f, half = 0.8f, hub = 1.25f;
  auto ring = [&](int i, float r, float x) {
    float a = 2.0f * pi * i / segments;
    return glm::vec3{x, r * std::cos(a), r * std::sin(a)};
  };
  for (int i = 0; i < segments; ++i) {
    float v0 = 0.02f + 0.43f * i / segments, v1 = 0.02f + 0.43f * (i + 1) / segments;
    glm::vec3 a = ring(i, radius, -half), b = ring(i, radius, half), c = ring(i + 1, radius, half),
              d = ring(i + 1, radius, -half);
    glm::vec3 mid = ring(i, radius, 0.0f);
    obj.quad(a, {0.74f, v0}, b, {0.98f, v0}, c, {0.98f, v1}, d, {0.74f, v1}, mid);
    // Faces: a rubber rim round a hub disc, both sides.
    for (int side = -1; side <= 1; side += 2) {
      float x = side * half;
      glm::vec3 outward = {float(side), 0.0f, 0.0f};
      auto face_uv = [&](int k, float r) {
        float ang = 2.0f * pi * k / segments;
        return uv_s{0.86f + 0.11f * (r / radius) * std::cos(ang),
                    0.75f + 0.11f * (r / radius) * std::sin(ang)};
      };
      obj.quad(ring(i, radius, x), face_uv(i, radius), ring(i + 1, radius, x),
               face_uv(i + 1, radius), ring(i + 1, hub, x * 1.05f), face_uv(i + 1, hub),
               ring(i, hub, x * 1.05f), face_uv(i, hub), outward);
      obj.tri(glm::vec3{x * 1.1f, 0.0f, 0.0f}, uv_s{0.86f, 0.75f}, ring(i, hub, x * 1.05f),
              face_uv(i, hub), ring(i + 1, hub, x * 1.05f), face_uv(i + 1, hub), outward);
    }
  }
}

// Atlas in pixels: a region's fractions times the size.
struct atlas_s {
  image_s diffuse, normal, specular;
  explicit atlas_s(int size)
      : diffuse(size, size, rgb8(20, 8, 10)), normal(size, size, rgb8(128, 128, 255)),
        specular(size, size, rgb8(40, 40, 40)) {}
};

// Body z and y (or x) at an atlas pixel of the side (or top) view.
float pixel_z(float u) { return body_z0 + (u - 0.02f) / 0.66f * (body_z1 - body_z0); }

void paint_atlas(atlas_s& at) {
  const int size = at.diffuse.w;
  const rgba_s paint_dark = rgb8(38, 6, 10), paint_light = rgb8(150, 20, 26);
  const rgba_s glass = rgb8(24, 30, 44), chrome = rgb8(210, 210, 220), rubber = rgb8(26, 24, 24);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float u = (px + 0.5f) / size, v = (py + 0.5f) / size;
      rgba_s c = rgb8(20, 8, 10);
      float spec = 0.15f;
      float nx = 0.0f, ny = 0.0f; // normal tilt
      float noise = fbm(px / 24.0f, py / 24.0f, 3, 515u);
      if (u < 0.7f && v < 0.48f) {
        // Side view: y from the row.
        float y = 5.2f - (v - 0.02f) / 0.43f * 6.7f, z = pixel_z(u);
        c = lerp(paint_dark, paint_light, clamp01((y + 1.0f) / 6.0f) * 0.8f + 0.2f * noise);
        spec = 0.3f;
        bool cabin = z > -5.4f && z < 2.8f;
        if (cabin && y > 2.4f && y < 4.7f) {
          c = glass;
          spec = 0.6f;
          if (std::fabs(z - (-1.3f)) < 0.15f) c = rgb8(30, 30, 34); // pillar
        }
        if (std::fabs(y - 0.7f) < 0.18f) {
          c = chrome;
          spec = 0.75f;
        }
        // Door seams.
        for (float seam : {-5.6f, -1.3f, 3.0f})
          if (std::fabs(z - seam) < 0.08f && y < 2.3f) {
            c = lerp(c, rgb8(8, 2, 3), 0.8f);
            nx = z < seam ? 0.4f : -0.4f;
          }
        // Lamps at both ends.
        if (z > 9.0f && y > 0.9f && y < 1.8f) c = rgb8(255, 244, 200);
        if (z < -10.6f && y > 1.0f && y < 2.2f) c = rgb8(220, 20, 16);
      } else if (u < 0.7f && v >= 0.5f) {
        // Top view: x from the row.
        float x = (v - 0.52f) / 0.45f * 11.0f - 5.5f, z = pixel_z(u);
        c = lerp(paint_dark, paint_light, 0.55f + 0.3f * noise - 0.05f * std::fabs(x));
        spec = 0.3f;
        // Windscreen and rear window on the sloped parts, a stripe down the middle.
        if ((z > 1.2f && z < 3.6f) || (z > -6.0f && z < -4.0f)) {
          c = glass;
          spec = 0.6f;
        } else if (std::fabs(x) < 0.9f) {
          c = lerp(c, rgb8(230, 230, 235), 0.85f);
        }
        if (std::fabs(z - 3.7f) < 0.1f || std::fabs(z + 6.1f) < 0.1f) ny = 0.4f; // panel seams
      } else if (u >= 0.72f && v < 0.48f) {
        // Tread: blocks across the tire.
        c = rubber;
        spec = 0.08f;
        float row = std::fmod(v * 80.0f, 1.0f);
        if (row < 0.3f) {
          c = rgb8(12, 12, 12);
          ny = 0.5f;
        }
      } else {
        // Wheel face: rubber sidewall, chrome rim, five spokes.
        float dx = u - 0.86f, dy = v - 0.75f;
        float r = std::sqrt(dx * dx + dy * dy) / 0.11f;
        float ang = std::atan2(dy, dx);
        c = rubber;
        spec = 0.08f;
        if (r < 0.62f) {
          c = rgb8(60, 60, 66);
          spec = 0.6f;
          float spoke = std::cos(5.0f * ang);
          if (spoke > 0.55f || r < 0.18f) {
            c = chrome;
            spec = 0.75f;
          }
        } else if (r < 0.7f) {
          c = chrome;
          spec = 0.75f;
        }
      }
      at.diffuse.at(px, py) = c;
      float s = clamp01(spec);
      at.specular.at(px, py) = rgb(s, s, s);
      // The shader reads green as x and red as y.
      at.normal.at(px, py) = rgb(0.5f + 0.5f * ny, 0.5f + 0.5f * nx, 1.0f);
    }
}

} // namespace

bool make_car_model(output_c& out) {
  obj_c obj;
  body(obj);
  tire(obj);
  bool ok =
      obj.model.write(out, "layerit/auto/demoniauto.obj", "reelgen: the car, body and one tire");

  atlas_s atlas(512);
  paint_atlas(atlas);
  ok = out.save_image("layerit/auto/diffuse.jpg", atlas.diffuse, false) && ok;
  ok = out.save_image("layerit/auto/normal.jpg", atlas.normal, false) && ok;
  ok = out.save_image("layerit/auto/specular.jpg", atlas.specular, false) && ok;
  return ok;
}

} // namespace gen
