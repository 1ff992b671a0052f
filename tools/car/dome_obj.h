// reelgen: a small Wavefront OBJ writer for the pyramid and sky dome models.
#pragma once

#include "gen_common.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gen {

struct obj_vec3_s {
  float x, y, z;
};
inline obj_vec3_s operator+(obj_vec3_s a, obj_vec3_s b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline obj_vec3_s operator*(obj_vec3_s a, float k) { return {a.x * k, a.y * k, a.z * k}; }

// Positions and texture coordinates shared by the file; groups of triangles
// whose corners name a position and a texture coordinate (1-based in the
// file, 0-based here).
class obj_writer_c {
public:
  struct corner_s {
    int v, vt;
  };

  int vertex(obj_vec3_s p) {
    v.push_back(p);
    return int(v.size()) - 1;
  }
  int texcoord(float s, float t) {
    vt.push_back({s, t, 0.0f});
    return int(vt.size()) - 1;
  }
  void group(const std::string& name) { groups.push_back({name, {}}); }
  // A triangle of the current group, counter-clockwise on its front side.
  void triangle(corner_s a, corner_s b, corner_s c) {
    groups.back().corners.insert(groups.back().corners.end(), {a, b, c});
  }

  bool write(output_c& out, const std::string& name, const std::string& comment) const {
    if (!out.make_dirs(name)) return false;
    FILE* f = fopen(out.path(name).c_str(), "wb");
    if (!f) {
      printf("reelgen: cannot write '%s'\n", name.c_str());
      return false;
    }
    fprintf(f, "# %s\n", comment.c_str());
    for (const obj_vec3_s& p : v) fprintf(f, "v %.5f %.5f %.5f\n", p.x, p.y, p.z);
    for (const obj_vec3_s& t : vt) fprintf(f, "vt %.5f %.5f\n", t.x, t.y);
    size_t triangles = 0;
    for (const group_s& g : groups) {
      fprintf(f, "g %s\n", g.name.c_str());
      for (size_t k = 0; k < g.corners.size(); k += 3) {
        fprintf(f, "f");
        for (size_t c = k; c < k + 3; ++c)
          fprintf(f, " %d/%d", g.corners[c].v + 1, g.corners[c].vt + 1);
        fprintf(f, "\n");
      }
      triangles += g.corners.size() / 3;
    }
    bool ok = fclose(f) == 0;
    printf("reelgen: %s (%zu groups, %zu positions, %zu triangles)\n", name.c_str(), groups.size(),
           v.size(), triangles);
    return ok;
  }

private:
  struct group_s {
    std::string name;
    std::vector<corner_s> corners;
  };
  std::vector<obj_vec3_s> v, vt;
  std::vector<group_s> groups;
};

} // namespace gen
