// reelgen: the cross scene: an upright cross, its inverted twin, a halo ring
// and a stepped base, with normals on every corner; a sky and a fire tile.
//
// Model axes: the long axis along +y, the front +z. The cross's images are
// mapped by the x and y of the normals, so the beams get rounded normals
// that sweep over each face ("pillow" normals) instead of flat ones, and the
// triangles are kept about the same size, as the particles sample them
// evenly.
#include "models_common.h"

#include <cstdio>

namespace gen {

namespace {

const float cell = 0.3f; // triangle edge

// A box with rounded edges (radius r), centre c, half extents h, faces
// split into cells of about `cell`; normals bend over the whole face.
void add_rounded_box(mesh_s& m, glm::vec3 c, glm::vec3 h, float r) {
  glm::ivec3 n = glm::max(glm::ivec3(glm::ceil(2.0f * h / cell)), glm::ivec3(2));
  glm::vec3 inner = h - glm::vec3(r);
  glm::vec3 pillow = h * 0.35f;
  // face: axis a (normal), sign s; u along axis b, v along axis e with b x e = s * a
  for (int a = 0; a < 3; ++a)
    for (int s = -1; s <= 1; s += 2) {
      int b = (a + 1) % 3, e = (a + 2) % 3;
      if (s < 0) std::swap(b, e);
      uint32_t base = uint32_t(m.pos.size());
      for (int i = 0; i <= n[b]; ++i)
        for (int j = 0; j <= n[e]; ++j) {
          glm::vec3 q(0.0f);
          q[a] = s * h[a];
          q[b] = -h[b] + 2.0f * h[b] * i / n[b];
          q[e] = -h[e] + 2.0f * h[e] * j / n[e];
          glm::vec3 k = glm::clamp(q, -inner, inner);
          glm::vec3 dir = q - k;
          glm::vec3 face(0.0f);
          face[a] = float(s);
          glm::vec3 p = glm::length(dir) > 1e-6f ? k + glm::normalize(dir) * r : q;
          glm::vec3 nn = q - glm::clamp(q, -pillow, pillow);
          nn = glm::length(nn) > 1e-6f ? glm::normalize(nn) : face;
          m.add(c + p, glm::vec2(0.0f), nn);
        }
      for (int i = 0; i < n[b]; ++i)
        for (int j = 0; j < n[e]; ++j) {
          uint32_t k0 = base + uint32_t(i * (n[e] + 1) + j), k1 = k0 + uint32_t(n[e] + 1);
          m.triangle(k0, k1, k1 + 1);
          m.triangle(k0, k1 + 1, k0 + 1);
        }
    }
}

mesh_s make_cross(bool inverted, const char* name) {
  mesh_s m;
  m.name = name;
  add_rounded_box(m, glm::vec3(0, 1.0f, 0), glm::vec3(0.6f, 6.0f, 0.6f), 0.22f);
  add_rounded_box(m, glm::vec3(0, inverted ? -1.6f : 3.6f, 0.0f), glm::vec3(2.6f, 0.6f, 0.62f),
                  0.22f);
  return m;
}

mesh_s make_halo() {
  mesh_s m;
  m.name = "halo";
  const float R = 1.9f, r = 0.2f;
  const glm::vec3 c(0.0f, 3.6f, -0.3f);
  const int segs = 48, sides = 8;
  for (int i = 0; i <= segs; ++i) {
    float a = float(i) / segs * 2.0f * pi;
    glm::vec3 out(std::cos(a), std::sin(a), 0.0f);
    for (int j = 0; j <= sides; ++j) {
      float b = float(j) / sides * 2.0f * pi;
      glm::vec3 n = out * std::cos(b) + glm::vec3(0, 0, 1) * std::sin(b);
      m.add(c + out * R + n * r, glm::vec2(0.0f), n);
    }
  }
  for (int i = 0; i < segs; ++i)
    for (int j = 0; j < sides; ++j) {
      uint32_t k0 = uint32_t(i * (sides + 1) + j), k1 = k0 + uint32_t(sides + 1);
      m.triangle(k0, k1, k1 + 1);
      m.triangle(k0, k1 + 1, k0 + 1);
    }
  return m;
}

mesh_s make_base() {
  mesh_s m;
  m.name = "base";
  add_rounded_box(m, glm::vec3(0, -5.6f, 0), glm::vec3(1.6f, 0.6f, 1.3f), 0.2f);
  add_rounded_box(m, glm::vec3(0, -6.6f, 0), glm::vec3(2.3f, 0.45f, 1.9f), 0.2f);
  return m;
}

// Signed volume of a closed mesh (positive when its triangles face out).
float signed_volume(const mesh_s& m) {
  double v = 0.0;
  for (size_t k = 0; k + 2 < m.tri.size(); k += 3)
    v += glm::dot(m.pos[m.tri[k]], glm::cross(m.pos[m.tri[k + 1]], m.pos[m.tri[k + 2]]));
  return float(v);
}

// A square of day sky: white clouds over blue with paler wisps, the clouds
// repeating across the square's edges.
image_s make_cloud_tile() {
  const int w = 512, h = 512;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float cl = fbm(x / 64.0f, y / 64.0f, 5, 71u, 8);
      float wisps = fbm(x / 32.0f + 3.0f, y / 128.0f, 4, 72u, 16);
      glm::vec3 sky = glm::mix(glm::vec3(0.25f, 0.5f, 0.9f), glm::vec3(0.55f, 0.75f, 1.0f), wisps);
      float cover = smoothstep(0.45f, 0.7f, cl);
      glm::vec3 cloud =
          glm::mix(glm::vec3(0.75f, 0.78f, 0.85f), glm::vec3(1.0f), smoothstep(0.55f, 0.85f, cl));
      glm::vec3 c = glm::mix(sky, cloud, cover);
      img.at(x, y) = rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  return img;
}

image_s make_fire() {
  const int w = 512, h = 512;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float warp = fbm(x / 64.0f, y / 64.0f, 3, 81u, 8);
      float f = fbm(x / 32.0f + 2.0f * warp, y / 16.0f, 5, 82u, 16);
      float tongues = 0.5f + 0.5f * std::sin((x / 512.0f) * 2.0f * pi * 6.0f + 6.0f * warp);
      float heat = clamp01(0.75f * f + 0.35f * tongues - 0.15f);
      glm::vec3 c = glm::mix(glm::vec3(0.12f, 0.0f, 0.0f), glm::vec3(0.8f, 0.08f, 0.0f),
                             smoothstep(0.1f, 0.45f, heat));
      c = glm::mix(c, glm::vec3(1.0f, 0.55f, 0.05f), smoothstep(0.45f, 0.7f, heat));
      c = glm::mix(c, glm::vec3(1.0f, 0.95f, 0.6f), smoothstep(0.75f, 0.95f, heat));
      img.at(x, y) = rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  return img;
}

} // namespace

bool make_cross_data(output_c& out) {
  std::vector<mesh_s> shapes = {make_cross(true, "inverted_cross"), make_halo(),
                                make_cross(false, "cross"), make_base()};
  bool ok = true;
  for (const mesh_s& m : shapes)
    if (signed_volume(m) <= 0.0f) {
      printf("reelgen: cross shape %s faces inwards\n", m.name.c_str());
      ok = false;
    }
  ok = write_obj(out, "layerit/risti/effigy.obj", shapes, false, true) && ok;
  ok = out.save_image("layerit/risti/sky.jpg", make_cloud_tile(), false) && ok;
  ok = out.save_image("layerit/risti/helvete.jpg", make_fire(), false) && ok;
  return ok;
}

} // namespace gen
