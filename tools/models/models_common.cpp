// reelgen: helpers of the model scenes' data.
#include "models_common.h"

namespace gen {

// Merges meshes, writes shapes as an OBJ model, and builds smooth 3D value noise with its fractal
// sum. append shifts the other mesh's triangle indices by this mesh's old vertex count, so
// triangle 0 1 2 appended to a 10-vertex mesh becomes 10 11 12. write_obj likewise offsets each
// shape by the positions already in the model.
void mesh_s::append(const mesh_s& m) {
  uint32_t base = uint32_t(pos.size());
  pos.insert(pos.end(), m.pos.begin(), m.pos.end());
  uv.insert(uv.end(), m.uv.begin(), m.uv.end());
  nrm.insert(nrm.end(), m.nrm.begin(), m.nrm.end());
  for (uint32_t i : m.tri) tri.push_back(base + i);
}

bool write_obj(output_c& out, const std::string& name, const std::vector<mesh_s>& shapes,
               bool with_uv, bool with_normals) {
  obj_model_c model;
  for (const mesh_s& m : shapes) {
    // Each vertex brings its own position, texture coordinate and normal, all
    // under the vertex's number.
    model.shape(m.name);
    // Positions, coordinates and normals are pushed in step, so one index names all three; this
    // needs uv and nrm as long as pos when they are enabled.
    const int base = int(model.position_count());
    for (const glm::vec3& p : m.pos) model.position(p);
    if (with_uv)
      for (const glm::vec2& t : m.uv) model.texcoord(t);
    if (with_normals)
      for (const glm::vec3& n : m.nrm) model.normal(glm::normalize(n));
    auto corner = [&](uint32_t k) {
      const int i = base + int(k);
      return obj_model_c::corner_s{i, with_uv ? i : -1, with_normals ? i : -1};
    };
    // A trailing one or two indices short of a full triangle are skipped.
    for (size_t k = 0; k + 2 < m.tri.size(); k += 3)
      model.triangle(corner(m.tri[k]), corner(m.tri[k + 1]), corner(m.tri[k + 2]));
  }
  return model.write(out, name, "reelgen model: " + std::to_string(shapes.size()) + " shapes");
}

static float lattice(int x, int y, int z, uint32_t seed) {
  // x and z fold into one hashed value while y stays separate; the low 24 bits scale to [0, 1].
  uint32_t h = hash2(int(uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u), y, seed);
  return float(h & 0xffffff) / 16777215.0f;
}

float noise3(glm::vec3 p, uint32_t seed) {
  glm::vec3 f = glm::floor(p);
  glm::vec3 t = p - f;
  // The smoothstep fade 3t² − 2t³ gives a zero slope at the cell edges; t = 0.25 becomes 0.15625.
  t = t * t * (3.0f - 2.0f * t);
  int x = int(f.x), y = int(f.y), z = int(f.z);
  float c[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) c[i][j][k] = lattice(x + i, y + j, z + k, seed);
  float x00 = mixf(c[0][0][0], c[1][0][0], t.x), x10 = mixf(c[0][1][0], c[1][1][0], t.x);
  float x01 = mixf(c[0][0][1], c[1][0][1], t.x), x11 = mixf(c[0][1][1], c[1][1][1], t.x);
  return mixf(mixf(x00, x10, t.y), mixf(x01, x11, t.y), t.z);
}

float fbm3(glm::vec3 p, int octaves, uint32_t seed) {
  float sum = 0.0f, amp = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise3(p, seed + uint32_t(o) * 101u);
    total += amp;
    amp *= 0.5f;
    p = p * 2.03f + glm::vec3(17.1f, 5.3f, 9.7f);
  }
  // Dividing by the summed amplitudes keeps the result in [0, 1]; three octaves give a total of
  // 1.75.
  return sum / total;
}

} // namespace gen
