// reelgen: a small builder of textured triangle meshes for the OBJ models of
// the figure scene and the flock.
//
// Every face corner carries a position and a texture coordinate ("f v/vt"),
// faces are triangles, and each triangle is emitted counter-clockwise seen
// from the side its outward hint points to, so the fronts face out of the
// solid. Each group becomes one of the model's shapes.
#pragma once

#include "gen_common.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace gen {

// A rectangle of a texture atlas in texture coordinates; at(s, t) maps the
// unit square into it (s across, t up).
struct uv_rect_s {
  float u0, v0, u1, v1;
  glm::vec2 at(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

class obj_mesh_c {
public:
  // Starts a new group; the following faces belong to it.
  void group(const std::string& name);
  // A vertex (position and texture coordinate, one index for both),
  // placed through the current transform `xf`.
  int vertex(const glm::vec3& p, const glm::vec2& uv);
  // A triangle of vertices a, b, c facing the side `out` points to (in
  // the vertices' transformed space); degenerate triangles are dropped.
  void face(int a, int b, int c, const glm::vec3& out);
  // Two triangles a b c and a c d facing out.
  void quad(int a, int b, int c, int d, const glm::vec3& out);

  glm::vec3 position(int i) const { return positions[(size_t)i]; }
  // Positions placed through this matrix from now on.
  glm::mat4 xf = glm::mat4(1.0f);

  // Triangles and distinct vertices of a group, for checks.
  size_t triangle_count(size_t group) const;
  size_t vertex_count(size_t group) const;
  size_t group_count() const { return groups.size(); }
  // Six times the signed volume the group's triangles enclose: positive
  // when a closed surface faces out.
  double signed_volume(size_t group) const;

  // The mesh as an OBJ model, a shape per group.
  obj_model_c model() const;

private:
  struct group_s {
    std::string name;
    std::vector<int> tris; // three vertex indices a triangle
  };
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uvs;
  std::vector<group_s> groups;
};

// One cross-section of a loft: points around a closed loop (counted the
// same way in every ring), its centre and its texture row t.
struct ring_s {
  std::vector<glm::vec3> points;
  glm::vec3 centre;
  float t;
};

// A surface through the rings, the loop's texture running from s = 0 to 1
// around each ring (its first point repeated at s = 1). The ends are closed
// by a fan to a point: `start_tip` / `end_tip` when given, else the ring's
// centre; open ends stay open when cap is false.
struct loft_caps_s {
  bool cap_start = true, cap_end = true;
  bool start_tip = false, end_tip = false;
  glm::vec3 start_point{0.0f}, end_point{0.0f};
};
void add_loft(obj_mesh_c& m, const std::vector<ring_s>& rings, const uv_rect_s& r,
              const loft_caps_s& caps);

// A ring of n points on an ellipse of radii (rx, rz) about the y axis at
// height y, centre offset (cx, cz). The first point lies toward +z (the
// viewer of the figure scene) and the ring runs on toward +x, so a
// texture's s = 0 faces the viewer and s = 0.25 the right.
ring_s circle_ring(int n, float rx, float rz, float y, float t, float cx = 0.0f, float cz = 0.0f);

// An ellipsoid with centre c and radii r, of `around` x `rings` cells.
void add_ellipsoid(obj_mesh_c& m, glm::vec3 c, glm::vec3 r, int around, int rings,
                   const uv_rect_s& uv);
// A tapered round limb from a (radius ra) to b (radius rb), with rounded
// ends; `around` cells around. Its texture runs up the limb (t from the
// lower end) and around it from the side facing +z, as on a ring.
void add_limb(obj_mesh_c& m, glm::vec3 a, glm::vec3 b, float ra, float rb, int around,
              const uv_rect_s& uv);
// An axis-aligned box between corners lo and hi, each side mapped over the
// whole rectangle.
void add_box(obj_mesh_c& m, glm::vec3 lo, glm::vec3 hi, const uv_rect_s& uv);
// The same with a rectangle per side: front (+z), back, right (+x), left,
// top (+y), bottom.
void add_box(obj_mesh_c& m, glm::vec3 lo, glm::vec3 hi, const uv_rect_s (&uv)[6]);

} // namespace gen
