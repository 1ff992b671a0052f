// reelgen: helpers of the model scenes' data.
#include "models_common.h"

#include <cstdio>

namespace gen {

void mesh_s::append(const mesh_s& m) {
  uint32_t base = uint32_t(pos.size());
  pos.insert(pos.end(), m.pos.begin(), m.pos.end());
  uv.insert(uv.end(), m.uv.begin(), m.uv.end());
  nrm.insert(nrm.end(), m.nrm.begin(), m.nrm.end());
  for (uint32_t i : m.tri) tri.push_back(base + i);
}

bool write_obj(const std::string& file, const std::vector<mesh_s>& shapes, bool with_uv,
               bool with_normals) {
  FILE* f = fopen(file.c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", file.c_str());
    return false;
  }
  fprintf(f, "# reelgen model: %zu shapes\n", shapes.size());
  size_t base = 1;
  for (const mesh_s& m : shapes) {
    fprintf(f, "o %s\n", m.name.c_str());
    for (const glm::vec3& p : m.pos) fprintf(f, "v %.6g %.6g %.6g\n", p.x, p.y, p.z);
    if (with_uv)
      for (const glm::vec2& t : m.uv) fprintf(f, "vt %.6g %.6g\n", t.x, t.y);
    if (with_normals)
      for (const glm::vec3& n : m.nrm) {
        glm::vec3 u = glm::normalize(n);
        fprintf(f, "vn %.6g %.6g %.6g\n", u.x, u.y, u.z);
      }
    for (size_t k = 0; k + 2 < m.tri.size(); k += 3) {
      fputs("f", f);
      for (int c = 0; c < 3; ++c) {
        size_t i = base + m.tri[k + c];
        if (with_uv && with_normals)
          fprintf(f, " %zu/%zu/%zu", i, i, i);
        else if (with_uv)
          fprintf(f, " %zu/%zu", i, i);
        else if (with_normals)
          fprintf(f, " %zu//%zu", i, i);
        else
          fprintf(f, " %zu", i);
      }
      fputs("\n", f);
    }
    base += m.pos.size();
  }
  bool ok = fclose(f) == 0;
  printf("reelgen: %s (%zu shapes)\n", file.c_str(), shapes.size());
  return ok;
}

static float lattice(int x, int y, int z, uint32_t seed) {
  uint32_t h = hash2(int(uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u), y, seed);
  return float(h & 0xffffff) / 16777215.0f;
}

float noise3(glm::vec3 p, uint32_t seed) {
  glm::vec3 f = glm::floor(p);
  glm::vec3 t = p - f;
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
  return sum / total;
}

} // namespace gen
