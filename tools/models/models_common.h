// reelgen: helpers of the model scenes' data (meshes, OBJ output, 3D noise).
#pragma once

#include "gen_common.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// One shape of an OBJ model: vertices with the attributes the scene reads,
// triangles counter-clockwise seen from outside.
struct mesh_s {
  std::string name;
  std::vector<glm::vec3> pos;
  std::vector<glm::vec2> uv;  // empty, or one per vertex
  std::vector<glm::vec3> nrm; // empty, or one per vertex
  std::vector<uint32_t> tri;  // three per triangle

  uint32_t add(glm::vec3 p, glm::vec2 t = glm::vec2(0.0f),
               glm::vec3 n = glm::vec3(0.0f, 0.0f, 1.0f)) {
    pos.push_back(p);
    uv.push_back(t);
    nrm.push_back(n);
    return uint32_t(pos.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    tri.push_back(a);
    tri.push_back(b);
    tri.push_back(c);
  }
  // Appends another mesh (its vertices and triangles) to this one.
  void append(const mesh_s& m);
};

// Writes the shapes as the OBJ model `name` of the data folder, a shape each,
// every face corner naming a texture coordinate (with_uv) and/or a normal
// (with_normals, written at unit length); triangles only, no materials.
bool write_obj(output_c& out, const std::string& name, const std::vector<mesh_s>& shapes,
               bool with_uv, bool with_normals);

// Smooth 3D value noise in [0, 1] and its fractal sum.
float noise3(glm::vec3 p, uint32_t seed);
float fbm3(glm::vec3 p, int octaves, uint32_t seed);

// A tangent-space normal map (flat is (128, 128, 255)) from a height field
// h(x, y) over the image in pixels; strength scales the slopes.
template <class Height> image_s normal_map(int w, int h, float strength, Height height) {
  std::vector<float> hf(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) hf[size_t(y) * w + x] = height(x, y);
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto at = [&](int xx, int yy) { return hf[size_t((yy + h) % h) * w + size_t((xx + w) % w)]; };
      float dx = (at(x + 1, y) - at(x - 1, y)) * strength;
      float dy = (at(x, y - 1) - at(x, y + 1)) * strength;
      glm::vec3 n = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
      img.at(x, y) = rgb(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f);
    }
  return img;
}

// The model scenes' parts, each writing its own files.
bool make_skull_data(output_c& out);
bool make_hand_data(output_c& out);
bool make_globe_data(output_c& out);
bool make_cross_data(output_c& out);

} // namespace gen
