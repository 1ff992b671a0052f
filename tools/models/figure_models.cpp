// reelgen: the models of the figure scene and the flock.
//
// The figure scene's shapes are modelled y up with +z toward its camera,
// the floor at y = 0; the scene stands them up the picture. Its numbers tie
// the model to the scene's fixed placements: the lid's hinge lies at
// (0.1, 2.137, 0.3147) of the placed shapes, and the star grid's three
// rows sit 1.9 to 2.0 above the floor at z 0.4 to 0.6, x -0.175 to 0.385.
#include "figure_models.h"

#include "figure_atlas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>

namespace gen {

namespace {

namespace fa = figure_atlas;
namespace da = dagger_atlas;

// The case: outside x X0..X1, z Z0..Z1 (Z0 the hinge side), bottom YB. Its
// opening slopes from the hinge (YR) down to the front (YF), so the viewer
// sees every row of stars over the front wall; the lid is a wedge that
// closes it flat on top.
const float X0 = -0.3f, X1 = 0.5f, Z0 = 0.3147f, Z1 = 0.7647f, YB = 1.78f, YR = 2.137f, YF = 1.95f;
const float wall = 0.03f;
const glm::vec3 hinge(0.1f, YR, Z0);
const float lid_top = 0.09f; // above the hinge

float rim_y(float z) { return YR + (YF - YR) * (z - Z0) / (Z1 - Z0); }

// The tray the stars lie on: sloping down toward the front, just under
// the stars' centres.
float tray_y(float z) { return 1.985f - 0.5f * (z - 0.4f) - 0.03f; }

// Sides of a slab: lit front and top, darker elsewhere.
const uv_rect_s slab_sides[6] = {fa::marble,      fa::marble_side, fa::marble_side,
                                 fa::marble_side, fa::marble,      fa::marble_side};

// A solid from a convex outline in the y-z plane (points (z, y), in order
// round it) between x0 and x1. Faces toward the viewer or up take `lit`,
// the others `side`.
void add_prism(obj_mesh_c& m, const std::vector<glm::vec2>& outline, float x0, float x1,
               const uv_rect_s& lit, const uv_rect_s& side) {
  glm::vec2 centre(0.0f);
  for (const glm::vec2& p : outline) centre += p;
  centre /= float(outline.size());
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    glm::vec2 mid = (a + b) * 0.5f - centre;
    glm::vec2 edge = glm::normalize(b - a);
    glm::vec2 normal(edge.y, -edge.x);
    if (glm::dot(normal, mid) < 0.0f) normal = -normal;
    const uv_rect_s& r = (normal.x > 0.6f || normal.y > 0.6f) ? lit : side;
    m.quad(m.vertex({x0, a.y, a.x}, r.at(0, 0)), m.vertex({x1, a.y, a.x}, r.at(1, 0)),
           m.vertex({x1, b.y, b.x}, r.at(1, 1)), m.vertex({x0, b.y, b.x}, r.at(0, 1)),
           {0.0f, normal.y, normal.x});
  }
  for (float x : {x0, x1}) {
    std::vector<int> ids;
    glm::vec2 lo = outline[0], hi = outline[0];
    for (const glm::vec2& p : outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    for (const glm::vec2& p : outline)
      ids.push_back(m.vertex({x, p.y, p.x},
                             side.at((p.x - lo.x) / (hi.x - lo.x), (p.y - lo.y) / (hi.y - lo.y))));
    for (size_t i = 1; i + 1 < n; ++i)
      m.face(ids[0], ids[i], ids[i + 1], {x == x0 ? -1.0f : 1.0f, 0, 0});
  }
}

// A display stand under the case: base, round column and top plate.
void add_stand(obj_mesh_c& m) {
  const float cx = 0.1f, cz = 0.54f;
  add_box(m, {cx - 0.36f, 0.0f, cz - 0.36f}, {cx + 0.36f, 0.07f, cz + 0.36f}, slab_sides);
  add_box(m, {cx - 0.3f, 0.07f, cz - 0.3f}, {cx + 0.3f, 0.12f, cz + 0.3f}, slab_sides);
  std::vector<ring_s> column;
  const float heights[] = {0.12f, 0.2f, 0.4f, 0.8f, 1.2f, 1.5f, 1.6f, 1.68f};
  const float radii[] = {0.2f, 0.15f, 0.13f, 0.12f, 0.115f, 0.12f, 0.15f, 0.2f};
  for (int k = 0; k < 8; ++k)
    column.push_back(circle_ring(24, radii[k], radii[k], heights[k], heights[k] / 1.68f, cx, cz));
  loft_caps_s open;
  open.cap_start = open.cap_end = false;
  add_loft(m, column, fa::marble_round, open);
  add_box(m, {X0 - 0.06f, 1.68f, Z0 - 0.06f}, {X1 + 0.06f, YB, Z1 + 0.06f}, slab_sides);
}

// Handle and the clasps' lower halves on the case's front.
void add_fittings(obj_mesh_c& m) {
  add_box(m, {-0.17f, YF - 0.07f, Z1}, {-0.09f, YF - 0.004f, Z1 + 0.015f}, fa::brass);
  add_box(m, {0.29f, YF - 0.07f, Z1}, {0.37f, YF - 0.004f, Z1 + 0.015f}, fa::brass);
  // handle: two posts and a bar
  add_box(m, {-0.01f, 1.83f, Z1}, {0.02f, 1.86f, Z1 + 0.06f}, fa::brass);
  add_box(m, {0.18f, 1.83f, Z1}, {0.21f, 1.86f, Z1 + 0.06f}, fa::brass);
  add_box(m, {-0.02f, 1.825f, Z1 + 0.045f}, {0.22f, 1.865f, Z1 + 0.085f}, fa::leather);
  // brass bands along the front and the back of the rim
  add_box(m, {X0 - 0.006f, YF - 0.022f, Z1}, {X1 + 0.006f, YF - 0.004f, Z1 + 0.006f}, fa::brass);
  add_box(m, {X0 - 0.006f, YR - 0.022f, Z0 - 0.006f}, {X1 + 0.006f, YR - 0.004f, Z0}, fa::brass);
}

// Shape 0: the open case, its walls, the sloping rim and the velvet tray,
// on its stand.
void add_open_case(obj_mesh_c& m) {
  add_stand(m);
  const float ix0 = X0 + wall, ix1 = X1 - wall, iz0 = Z0 + wall, iz1 = Z1 - wall;
  auto v = [&](float x, float y, float z, const uv_rect_s& r, float s, float t) {
    return m.vertex({x, y, z}, r.at(s, t));
  };
  const uv_rect_s& L = fa::leather;
  const uv_rect_s& D = fa::leather_side;
  const float t_back = (YR - YB) / 0.45f, t_front = (YF - YB) / 0.45f;
  // outside walls and bottom
  m.quad(v(X0, YB, Z1, L, 0, 0), v(X1, YB, Z1, L, 1, 0), v(X1, YF, Z1, L, 1, t_front),
         v(X0, YF, Z1, L, 0, t_front), {0, 0, 1});
  m.quad(v(X0, YB, Z0, D, 0, 0), v(X1, YB, Z0, D, 1, 0), v(X1, YR, Z0, D, 1, t_back),
         v(X0, YR, Z0, D, 0, t_back), {0, 0, -1});
  for (float x : {X0, X1}) {
    const glm::vec3 out(x == X0 ? -1.0f : 1.0f, 0, 0);
    m.quad(v(x, YB, Z0, D, 0, 0), v(x, YB, Z1, D, 0.56f, 0), v(x, YF, Z1, D, 0.56f, t_front),
           v(x, YR, Z0, D, 0, t_back), out);
  }
  m.quad(v(X0, YB, Z0, D, 0, 0), v(X1, YB, Z0, D, 1, 0), v(X1, YB, Z1, D, 1, 0.56f),
         v(X0, YB, Z1, D, 0, 0.56f), {0, -1, 0});
  // rim: four strips between the outer and the inner outline, on the slope
  const uv_rect_s& B = fa::brass;
  const glm::vec3 up(0, 1, 0);
  m.quad(v(X0, YF, Z1, B, 0, 0), v(X1, YF, Z1, B, 1, 0), v(ix1, rim_y(iz1), iz1, B, 1, 1),
         v(ix0, rim_y(iz1), iz1, B, 0, 1), up);
  m.quad(v(X0, YR, Z0, B, 0, 0), v(X1, YR, Z0, B, 1, 0), v(ix1, rim_y(iz0), iz0, B, 1, 1),
         v(ix0, rim_y(iz0), iz0, B, 0, 1), up);
  for (float x : {X0, X1}) {
    const float ix = x == X0 ? ix0 : ix1;
    m.quad(v(x, YR, Z0, B, 0, 0), v(x, YF, Z1, B, 1, 0), v(ix, rim_y(iz1), iz1, B, 1, 1),
           v(ix, rim_y(iz0), iz0, B, 0, 1), up);
  }
  // inside walls, facing in, from the tray up to the rim
  const uv_rect_s& V = fa::velvet;
  const float t0 = tray_y(iz0), t1 = tray_y(iz1), r0 = rim_y(iz0), r1 = rim_y(iz1);
  m.quad(v(ix0, t1, iz1, V, 0, 0), v(ix1, t1, iz1, V, 1, 0), v(ix1, r1, iz1, V, 1, 0.3f),
         v(ix0, r1, iz1, V, 0, 0.3f), {0, 0, -1});
  m.quad(v(ix0, t0, iz0, V, 0, 0), v(ix1, t0, iz0, V, 1, 0), v(ix1, r0, iz0, V, 1, 0.3f),
         v(ix0, r0, iz0, V, 0, 0.3f), {0, 0, 1});
  for (float ix : {ix0, ix1}) {
    const glm::vec3 in(ix == ix0 ? 1.0f : -1.0f, 0, 0);
    m.quad(v(ix, t0, iz0, V, 0, 0), v(ix, t1, iz1, V, 0.5f, 0), v(ix, r1, iz1, V, 0.5f, 0.3f),
           v(ix, r0, iz0, V, 0, 0.3f), in);
  }
  // the tray
  m.quad(v(ix0, t0, iz0, V, 0, 1), v(ix1, t0, iz0, V, 1, 1), v(ix1, t1, iz1, V, 1, 0.5f),
         v(ix0, t1, iz1, V, 0, 0.5f), {0, 1, 0.5f});
  add_fittings(m);
}

// The lid about its hinge: a wedge whose underside (quilted lining) fits
// the sloping rim and whose top is flat, with the clasps' upper halves.
void add_lid_wedge(obj_mesh_c& m) {
  const float depth = Z1 - Z0, drop = YF - YR;
  const std::vector<glm::vec2> outline = {
      {0.0f, 0.0f}, {depth, drop}, {depth, lid_top}, {0.0f, lid_top}};
  add_prism(m, outline, X0 - hinge.x, X1 - hinge.x, fa::leather, fa::leather_side);
  // the lining, a hair under the underside
  const float hx0 = X0 - hinge.x + 0.02f, hx1 = X1 - hinge.x - 0.02f, e = 0.002f;
  auto under = [&](float z) { return drop * z / depth - e; };
  const float za = 0.02f, zb = depth - 0.02f;
  m.quad(m.vertex({hx0, under(za), za}, fa::lining.at(0, 1)),
         m.vertex({hx1, under(za), za}, fa::lining.at(1, 1)),
         m.vertex({hx1, under(zb), zb}, fa::lining.at(1, 0)),
         m.vertex({hx0, under(zb), zb}, fa::lining.at(0, 0)), {0, -1, -0.4f});
  for (float x : {-0.27f, 0.19f})
    add_box(m, {x, drop, depth}, {x + 0.08f, drop + 0.05f, depth + 0.015f}, fa::brass);
  add_box(m, {X0 - hinge.x + 0.02f, lid_top - 0.02f, depth},
          {X1 - hinge.x - 0.02f, lid_top - 0.005f, depth + 0.006f}, fa::brass);
}

// Shape 1: the lid alone (closed at angle 0).
void add_lid(obj_mesh_c& m) { add_lid_wedge(m); }

// Shape 2: the closed case on its stand.
void add_closed_case(obj_mesh_c& m) {
  add_stand(m);
  add_prism(m, {{Z0, YB}, {Z1, YB}, {Z1, YF}, {Z0, YR}}, X0, X1, fa::leather, fa::leather_side);
  const glm::mat4 saved = m.xf;
  m.xf = glm::translate(saved, hinge);
  add_lid_wedge(m);
  m.xf = saved;
  add_fittings(m);
}

// Shape 3: the round plinth the mannequin stands on (top at 0.2).
void add_plinth(obj_mesh_c& m) {
  const float cx = 0.1f, cz = 0.3f;
  std::vector<ring_s> rings;
  const float heights[] = {0.0f, 0.05f, 0.07f, 0.16f, 0.18f, 0.2f};
  const float radii[] = {0.55f, 0.55f, 0.5f, 0.48f, 0.5f, 0.5f};
  for (int k = 0; k < 6; ++k)
    rings.push_back(
        circle_ring(40, radii[k], radii[k], heights[k], 0.2f + heights[k] * 3.0f, cx, cz));
  loft_caps_s caps;
  caps.cap_end = false;
  add_loft(m, rings, fa::marble_round, caps);
  // a flat top in plain marble
  const ring_s& top = rings.back();
  const float r = radii[5];
  auto uv = [&](const glm::vec3& p) {
    return fa::marble.at(0.5f + 0.5f * (p.x - cx) / r, 0.5f - 0.5f * (p.z - cz) / r);
  };
  const int centre = m.vertex(top.centre, uv(top.centre));
  std::vector<int> rim;
  for (const glm::vec3& p : top.points) rim.push_back(m.vertex(p, uv(p)));
  for (size_t i = 0; i < rim.size(); ++i)
    m.face(centre, rim[i], rim[(i + 1) % rim.size()], {0, 1, 0});
}

// Shape 4: the floor, a square 24 units wide; its texture repeats every 1.5.
void add_floor(obj_mesh_c& m) {
  const float h = 12.0f, cx = 0.1f, cz = 0.3f, tile = 1.5f;
  auto v = [&](float x, float z) {
    return m.vertex({cx + x, 0.0f, cz + z}, {x / tile, -z / tile});
  };
  m.quad(v(-h, -h), v(h, -h), v(h, h), v(-h, h), {0, 1, 0});
}

// Shape 5: a jointed wooden mannequin, 1.8 tall, arms raised, standing on
// the plinth (feet at 0.2) at its centre.
void add_mannequin(obj_mesh_c& m) {
  const glm::mat4 saved = m.xf;
  m.xf = glm::translate(saved, glm::vec3(0.1f, 0.0f, 0.3f));
  const uv_rect_s& W = fa::wood;
  const uv_rect_s& J = fa::joint;
  add_ellipsoid(m, {0.0f, 1.87f, 0.0f}, {0.095f, 0.125f, 0.105f}, 20, 12, fa::face); // head
  add_limb(m, {0.0f, 1.66f, 0.0f}, {0.0f, 1.76f, 0.0f}, 0.038f, 0.034f, 12, W);      // neck
  add_ellipsoid(m, {0.0f, 1.45f, 0.0f}, {0.19f, 0.2f, 0.115f}, 20, 12, W);           // chest
  add_ellipsoid(m, {0.0f, 1.215f, 0.0f}, {0.075f, 0.075f, 0.075f}, 14, 8, J);        // waist
  add_ellipsoid(m, {0.0f, 1.07f, 0.0f}, {0.165f, 0.11f, 0.105f}, 20, 10, W);         // pelvis
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder(0.235f * side, 1.57f, 0.0f), elbow(0.47f * side, 1.68f, 0.03f);
    const glm::vec3 wrist(0.7f * side, 1.8f, 0.06f);
    add_ellipsoid(m, shoulder, glm::vec3(0.055f), 14, 8, J);
    add_limb(m, shoulder, elbow, 0.046f, 0.036f, 12, W);
    add_ellipsoid(m, elbow, glm::vec3(0.04f), 12, 8, J);
    add_limb(m, elbow, wrist, 0.035f, 0.027f, 12, W);
    add_ellipsoid(m, wrist, glm::vec3(0.028f), 10, 6, J);
    // a paddle hand along the forearm's line
    const glm::vec3 hand = wrist + glm::normalize(wrist - elbow) * 0.075f;
    add_limb(m, wrist + glm::normalize(wrist - elbow) * 0.03f, hand, 0.03f, 0.026f, 10, W);

    const glm::vec3 hip(0.09f * side, 0.99f, 0.0f), knee(0.105f * side, 0.6f, 0.025f);
    const glm::vec3 ankle(0.1f * side, 0.27f, 0.0f);
    add_ellipsoid(m, hip, glm::vec3(0.06f), 14, 8, J);
    add_limb(m, hip, knee, 0.066f, 0.048f, 14, W);
    add_ellipsoid(m, knee, glm::vec3(0.047f), 12, 8, J);
    add_limb(m, knee, ankle, 0.046f, 0.032f, 14, W);
    add_ellipsoid(m, ankle, glm::vec3(0.032f), 10, 6, J);
    add_ellipsoid(m, {0.1f * side, 0.23f, 0.055f}, {0.045f, 0.03f, 0.1f}, 12, 8, W); // foot
  }
  m.xf = saved;
}

// Shape 6: a five-pointed star 0.12 across, raised to a point front and
// back, facing +z with a point up.
void add_star(obj_mesh_c& m) {
  const float outer = fa::star_outer, inner = fa::star_inner, apex = 0.016f;
  const uv_rect_s& S = fa::star;
  auto uv = [&](float x, float y) {
    return S.at(0.5f + fa::star_reach * x / outer, 0.5f + fa::star_reach * y / outer);
  };
  std::vector<int> rim;
  std::vector<glm::vec3> rim_pos;
  for (int i = 0; i < 10; ++i) {
    float a = pi * 0.5f + pi * 0.2f * float(i);
    float r = (i % 2 == 0) ? outer : inner;
    glm::vec3 p(r * std::cos(a), r * std::sin(a), 0.0f);
    rim.push_back(m.vertex(p, uv(p.x, p.y)));
    rim_pos.push_back(p);
  }
  int front = m.vertex({0, 0, apex}, uv(0, 0)), back = m.vertex({0, 0, -apex}, uv(0, 0));
  for (int i = 0; i < 10; ++i) {
    int a = rim[i], b = rim[(i + 1) % 10];
    glm::vec3 mid = (rim_pos[i] + rim_pos[(i + 1) % 10]) * 0.5f;
    m.face(front, a, b, mid + glm::vec3(0, 0, 0.01f));
    m.face(back, a, b, mid - glm::vec3(0, 0, 0.01f));
  }
}

// Checks one group: a closed solid faces out and no group passes the
// 16-bit vertex range.
bool check_group(const obj_mesh_c& m, size_t g, const char* file, bool closed) {
  bool ok = m.vertex_count(g) <= 65536 && m.triangle_count(g) > 0;
  if (closed && !(m.signed_volume(g) > 0.0)) ok = false;
  if (!ok)
    printf("reelgen: %s group %zu is malformed (%zu vertices, volume %g)\n", file, g,
           m.vertex_count(g), m.signed_volume(g));
  return ok;
}

} // namespace

bool write_mannequin_obj(output_c& out) {
  obj_mesh_c m;
  m.group("case_open");
  add_open_case(m);
  m.group("lid");
  add_lid(m);
  m.group("case_closed");
  add_closed_case(m);
  m.group("plinth");
  add_plinth(m);
  m.group("floor");
  add_floor(m);
  m.group("mannequin");
  add_mannequin(m);
  m.group("star");
  add_star(m);

  bool ok = true;
  const bool closed[] = {false, true, true, true, false, true, true};
  for (size_t g = 0; g < m.group_count(); ++g)
    ok = check_group(m, g, "mannequin.obj", closed[g]) && ok;
  return m.model().write(out, "layerit/boids/mannequin.obj",
                         "reelgen: the figure scene: open case, lid, closed case, plinth, floor, "
                         "mannequin, star") &&
         ok;
}

bool write_dagger_obj(output_c& out) {
  obj_mesh_c m;
  m.group("dagger");

  // blade: a leaf-shaped diamond section from the guard (y 0.25) to the
  // tip (y -1), around s: edge, spine, edge, spine
  const float ys[] = {0.25f, 0.05f, -0.25f, -0.5f, -0.7f, -0.85f, -0.94f};
  const float ws[] = {0.085f, 0.105f, 0.1f, 0.085f, 0.06f, 0.035f, 0.016f};
  const float ts[] = {0.026f, 0.026f, 0.023f, 0.019f, 0.014f, 0.01f, 0.006f};
  std::vector<ring_s> blade;
  for (int k = 0; k < 7; ++k) {
    ring_s r;
    r.points = {
        {ws[k], ys[k], 0.0f}, {0.0f, ys[k], ts[k]}, {-ws[k], ys[k], 0.0f}, {0.0f, ys[k], -ts[k]}};
    r.centre = {0.0f, ys[k], 0.0f};
    r.t = (0.25f - ys[k]) / 1.25f;
    blade.push_back(r);
  }
  loft_caps_s blade_caps;
  blade_caps.end_tip = true;
  blade_caps.end_point = {0.0f, -1.0f, 0.0f};
  add_loft(m, blade, da::blade, blade_caps);

  // crossguard: a bar along x curving toward the blade at its ends
  std::vector<ring_s> guard;
  const int steps = 6;
  for (int k = 0; k <= steps; ++k) {
    float x = -0.17f + 0.34f * float(k) / float(steps);
    float f = x / 0.17f;
    float cy = 0.285f - 0.05f * f * f;
    float r = 0.028f - 0.008f * f * f;
    ring_s ring;
    for (int i = 0; i < 6; ++i) {
      float a = 2.0f * pi * float(i) / 6.0f;
      ring.points.push_back({x, cy + r * std::cos(a), r * std::sin(a)});
    }
    ring.centre = {x, cy, 0.0f};
    ring.t = float(k) / float(steps);
    guard.push_back(ring);
  }
  add_loft(m, guard, da::gold, loft_caps_s());
  add_box(m, {-0.045f, 0.245f, -0.038f}, {0.045f, 0.33f, 0.038f}, da::gold);

  // grip: a ridged wrap from the guard to the pommel
  std::vector<ring_s> grip;
  for (int k = 0; k <= 8; ++k) {
    float y = 0.33f + 0.46f * float(k) / 8.0f;
    float r = (k % 2 == 0 ? 0.038f : 0.044f) + 0.004f * std::sin(pi * float(k) / 8.0f);
    grip.push_back(circle_ring(8, r, r, y, float(k) / 8.0f));
  }
  add_loft(m, grip, da::grip, loft_caps_s());

  // pommel
  add_ellipsoid(m, {0.0f, 0.85f, 0.0f}, {0.058f, 0.065f, 0.058f}, 8, 6, da::gold);

  bool ok = check_group(m, 0, "tikari.obj", true);
  return m.model().write(out, "layerit/boids/tikari.obj", "reelgen: a dagger, tip along -y") && ok;
}

} // namespace gen
