// reelgen: textured triangle meshes for OBJ models.
#include "figure_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace gen {

// Faces always go into the last group, so a group collects every face added until the next call.
void obj_mesh_c::group(const std::string& name) { groups.push_back({name, {}}); }

// The point is placed by the current xf before it is stored, so positions are in placed space.
// Positions and uvs grow together, so the returned index names both.
int obj_mesh_c::vertex(const glm::vec3& p, const glm::vec2& uv) {
  positions.push_back(glm::vec3(xf * glm::vec4(p, 1.0f)));
  uvs.push_back(uv);
  return int(positions.size()) - 1;
}

// Adds the triangle to the last group, opening an unnamed group if none exists. If cross(b - a, c
// - a) points away from `out`, the triangle is stored as a, c, b, so its normal faces the hint.
void obj_mesh_c::face(int a, int b, int c, const glm::vec3& out) {
  if (groups.empty()) group("");
  const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
  // Triangles with near-zero area have no usable facing, so they are dropped and leave no indices
  // behind.
  if (glm::dot(n, n) < 1e-16f) return;
  std::vector<int>& tris = groups.back().tris;
  if (glm::dot(n, out) >= 0.0f)
    tris.insert(tris.end(), {a, b, c});
  else
    tris.insert(tris.end(), {a, c, b});
}

// The quad is split along the diagonal a–c, and one hint orients both halves.
void obj_mesh_c::quad(int a, int b, int c, int d, const glm::vec3& out) {
  face(a, b, c, out);
  face(a, c, d, out);
}

size_t obj_mesh_c::triangle_count(size_t g) const { return groups[g].tris.size() / 3; }

// Counts the distinct indices that the group's triangles use. Vertices of dropped faces are not
// counted.
size_t obj_mesh_c::vertex_count(size_t g) const {
  return std::set<int>(groups[g].tris.begin(), groups[g].tris.end()).size();
}

// Sums a · (b × c) over the triangles in double precision. For a closed group this is six times
// its signed volume, and it is positive when the faces wind outward.
double obj_mesh_c::signed_volume(size_t g) const {
  double v = 0.0;
  const std::vector<int>& t = groups[g].tris;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    glm::dvec3 a(positions[t[i]]), b(positions[t[i + 1]]), c(positions[t[i + 2]]);
    v += glm::dot(a, glm::cross(b, c));
  }
  return v;
}

// Writes each position and uv once, in order, then each group as a shape. Every corner uses one
// index for both position and texcoord, which relies on vertex() keeping the two arrays parallel.
obj_model_c obj_mesh_c::model() const {
  obj_model_c m;
  for (const glm::vec3& p : positions) m.position(p);
  for (const glm::vec2& t : uvs) m.texcoord(t);
  for (const group_s& g : groups) {
    m.shape(g.name);
    for (size_t i = 0; i + 2 < g.tris.size(); i += 3) {
      int a = g.tris[i], b = g.tris[i + 1], c = g.tris[i + 2];
      m.triangle({a, a}, {b, b}, {c, c});
    }
  }
  return m;
}

// Each ring must have as many points as rings[0]. Each ring gets n + 1 vertices, and the last
// repeats point 0 with s = 1, so the texture has a seam instead of running back from near 1 to 0.
// With n = 8, vertex 8 sits on point 0 at s = 1.
void add_loft(obj_mesh_c& m, const std::vector<ring_s>& rings, const uv_rect_s& r,
              const loft_caps_s& caps) {
  if (rings.size() < 2) return;
  const size_t n = rings[0].points.size();
  std::vector<std::vector<int>> ids(rings.size());
  for (size_t k = 0; k < rings.size(); ++k)
    for (size_t i = 0; i <= n; ++i)
      ids[k].push_back(m.vertex(rings[k].points[i % n], r.at(float(i) / float(n), rings[k].t)));
  // The hints are taken in the placed space, where the faces are tested.
  auto placed = [&](const glm::vec3& p) { return glm::vec3(m.xf * glm::vec4(p, 1.0f)); };

  // Each quad's outward hint runs from the midpoint of the two ring centres to the quad's centre.
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const glm::vec3 axis = placed((rings[k].centre + rings[k + 1].centre) * 0.5f);
    for (size_t i = 0; i < n; ++i) {
      int a = ids[k][i], b = ids[k][i + 1], c = ids[k + 1][i + 1], d = ids[k + 1][i];
      glm::vec3 mid = (m.position(a) + m.position(b) + m.position(c) + m.position(d)) * 0.25f;
      m.quad(a, b, c, d, mid - axis);
    }
  }

  // Fans ring k to an apex. Every triangle gets its own apex vertex, with s at the middle of its
  // segment. A tip's t lies half a ring step beyond the ring's t. Example: ring t 0.1 and inner
  // 0.2 give tt 0.05; an end ring at 0.9 with inner 0.8 gives 0.95.
  auto cap = [&](size_t k, size_t inner, bool tip, const glm::vec3& point) {
    const ring_s& ring = rings[k];
    const float dt = rings[inner].t - ring.t;
    const float tt = tip ? std::min(1.0f, std::max(0.0f, ring.t - dt * 0.5f)) : ring.t;
    const glm::vec3 apex = tip ? point : ring.centre;
    const glm::vec3 inside = placed(rings[inner].centre);
    const glm::vec3 axis_out = placed(ring.centre) - inside;
    for (size_t i = 0; i < n; ++i) {
      int p = m.vertex(apex, r.at((float(i) + 0.5f) / float(n), tt));
      int a = ids[k][i], b = ids[k][i + 1];
      glm::vec3 centroid = (m.position(p) + m.position(a) + m.position(b)) / 3.0f;
      m.face(p, a, b, tip ? centroid - inside : axis_out);
    }
  };
  if (caps.cap_start) cap(0, 1, caps.start_tip, caps.start_point);
  if (caps.cap_end) cap(rings.size() - 1, rings.size() - 2, caps.end_tip, caps.end_point);
}

// The first point is at angle -pi/2, which is (cx, y, cz + rz), toward +z. The next points turn
// toward +x.
ring_s circle_ring(int n, float rx, float rz, float y, float t, float cx, float cz) {
  ring_s ring;
  for (int i = 0; i < n; ++i) {
    float a = -0.5f * pi + 2.0f * pi * float(i) / float(n);
    ring.points.push_back({cx + rx * std::cos(a), y, cz - rz * std::sin(a)});
  }
  ring.centre = {cx, y, cz};
  ring.t = t;
  return ring;
}

// Latitudes run from k = 1 to rings - 1, so the poles get tip caps instead of rings. With rings =
// 4 the rings sit at -45°, 0° and 45°, with t of 0.25, 0.5 and 0.75. Below rings = 3 there is a
// single ring, and add_loft adds nothing.
void add_ellipsoid(obj_mesh_c& m, glm::vec3 c, glm::vec3 r, int around, int rings,
                   const uv_rect_s& uv) {
  std::vector<ring_s> loft;
  for (int k = 1; k < rings; ++k) {
    float phi = -0.5f * pi + pi * float(k) / float(rings);
    ring_s ring = circle_ring(around, r.x * std::cos(phi), r.z * std::cos(phi),
                              c.y + r.y * std::sin(phi), float(k) / float(rings), c.x, c.z);
    loft.push_back(ring);
  }
  loft_caps_s caps;
  caps.start_tip = caps.end_tip = true;
  caps.start_point = c - glm::vec3(0, r.y, 0);
  caps.end_point = c + glm::vec3(0, r.y, 0);
  add_loft(m, loft, uv, caps);
}

void add_limb(obj_mesh_c& m, glm::vec3 a, glm::vec3 b, float ra, float rb, int around,
              const uv_rect_s& uv) {
  // Putting the lower end first makes t grow upward.
  if (b.y < a.y) {
    std::swap(a, b);
    std::swap(ra, rb);
  }
  const glm::vec3 axis = b - a;
  const float len = glm::length(axis);
  if (len <= 0.0f) return;
  const glm::vec3 y = axis / len;
  // the ring's first point toward +z, or toward +y for a limb along z
  glm::vec3 toward = std::fabs(y.z) < 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 z = glm::normalize(toward - y * glm::dot(y, toward));
  const glm::vec3 x = glm::cross(y, z);
  glm::mat4 local(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(a, 1));

  // profile: a dome of radius ra below 0, the taper, a dome of rb above len
  std::vector<std::pair<float, float>> profile; // (radius, height)
  // The domes get rings at ±30° and ±60°. The taper gets rings at 0, 1/3, 2/3 and 1 of len.
  // Example: with ra = 1, len = 4 and rb = 1, total is 6, so the ring at height 0 gets t = (0 + 1)
  // / 6.
  for (int k = 1; k <= 2; ++k) {
    float phi = -0.5f * pi + pi / 6.0f * float(k);
    profile.push_back({ra * std::cos(phi), ra * std::sin(phi)});
  }
  for (int k = 0; k <= 3; ++k) {
    float f = float(k) / 3.0f;
    profile.push_back({ra + (rb - ra) * f, len * f});
  }
  for (int k = 1; k <= 2; ++k) {
    float phi = pi / 6.0f * float(k);
    profile.push_back({rb * std::cos(phi), len + rb * std::sin(phi)});
  }
  const float total = ra + len + rb;
  std::vector<ring_s> loft;
  for (const auto& pr : profile)
    loft.push_back(circle_ring(around, pr.first, pr.first, pr.second, (pr.second + ra) / total));

  // The limb frame is composed into xf so that vertex() and add_loft's hints both see it. The
  // saved xf is restored afterward.
  const glm::mat4 saved = m.xf;
  m.xf = saved * local;
  loft_caps_s caps;
  caps.start_tip = caps.end_tip = true;
  caps.start_point = glm::vec3(0, -ra, 0);
  caps.end_point = glm::vec3(0, len + rb, 0);
  add_loft(m, loft, uv, caps);
  m.xf = saved;
}

void add_box(obj_mesh_c& m, glm::vec3 lo, glm::vec3 hi, const uv_rect_s& uv) {
  const uv_rect_s all[6] = {uv, uv, uv, uv, uv, uv};
  add_box(m, lo, hi, all);
}

// Sides take uvs in the order front, back, right, left, top and bottom. Each side has its own four
// vertices, p0 at the rect's (0, 0) corner, and an outward hint from the placed box centre.
void add_box(obj_mesh_c& m, glm::vec3 lo, glm::vec3 hi, const uv_rect_s (&uvs)[6]) {
  int next = 0;
  const glm::vec3 c = (lo + hi) * 0.5f;
  auto side = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    const uv_rect_s& uv = uvs[next++];
    int a = m.vertex(p0, uv.at(0, 0)), b = m.vertex(p1, uv.at(1, 0));
    int d = m.vertex(p2, uv.at(1, 1)), e = m.vertex(p3, uv.at(0, 1));
    glm::vec3 mid = (m.position(a) + m.position(b) + m.position(d) + m.position(e)) * 0.25f;
    m.quad(a, b, d, e, mid - glm::vec3(m.xf * glm::vec4(c, 1.0f)));
  };
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  side({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}); // front (+z)
  side({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}); // back
  side({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}); // right
  side({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}); // left
  side({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}); // top
  side({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}); // bottom
}

} // namespace gen
