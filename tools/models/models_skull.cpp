// reelgen: the exploding skull: its model, its textures and the compiled-in
// explosion table, all from one run so the table's vertex order is the
// model's.
//
// The skull is a star-shaped surface around a centre, found by marching rays
// through a signed distance field (cranium, face, jaw and cheekbones joined
// smoothly, eye sockets and nose carved out), on a latitude/longitude grid.
// The grid's cells are split into pieces; every piece is a closed shell of
// its own (outer skin, inner skin, walls along its edges) with its own
// vertices, so the pieces can fly apart without showing open backs.
//
// Model axes: x across, y from the face (-y) to the back, z up.
#include "models_common.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace gen {

namespace {

const int skull_vertices = 4334; // records per chunk of the table
const int table_chunks = 11;
const int poses = 11;     // pose 0 intact .. pose 10
const float shell = 2.2f; // thickness of the bone

float sd_ellipsoid(glm::vec3 p, glm::vec3 c, glm::vec3 r) {
  glm::vec3 q = (p - c) / r;
  float k0 = glm::length(q);
  float k1 = glm::length(q / r);
  return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, std::min(r.y, r.z));
}

float smin(float a, float b, float k) {
  float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return mixf(b, a, h) - k * h * (1.0f - h);
}

// The skull before the cavities are carved.
float sd_hull(glm::vec3 p) {
  float d = sd_ellipsoid(p, glm::vec3(0, 4, 7), glm::vec3(16.5f, 20.5f, 17.5f)); // cranium
  d = smin(d, sd_ellipsoid(p, glm::vec3(0, -9, -3), glm::vec3(13.5f, 11.0f, 13.0f)), 5.0f);  // face
  d = smin(d, sd_ellipsoid(p, glm::vec3(0, -10, -15), glm::vec3(10.5f, 10.0f, 7.5f)), 4.0f); // jaw
  d = smin(d, sd_ellipsoid(p, glm::vec3(0, -17, -18), glm::vec3(6.0f, 4.0f, 4.0f)), 3.0f);   // chin
  for (float s : {-1.0f, 1.0f})
    d = smin(d, sd_ellipsoid(p, glm::vec3(12.5f * s, -8, -4), glm::vec3(4.5f, 6.0f, 3.5f)),
             3.0f); // cheekbones
  d = smin(d, sd_ellipsoid(p, glm::vec3(0, -16, 6), glm::vec3(13.0f, 5.0f, 4.0f)), 3.0f); // brow
  return d;
}

float sd_skull(glm::vec3 p) {
  float d = sd_hull(p);
  for (float s : {-1.0f, 1.0f})
    d = std::max(d, -sd_ellipsoid(p, glm::vec3(6.3f * s, -20.5f, 1.0f),
                                  glm::vec3(5.0f, 6.0f, 4.6f))); // sockets
  d = std::max(d, -sd_ellipsoid(p, glm::vec3(0, -22, -7.5f), glm::vec3(2.6f, 5.0f, 4.0f))); // nose
  return d;
}

const glm::vec3 centre(0.0f, -1.0f, -2.0f); // inside, every ray from it meets the surface once

// Distance from the centre to the surface of field f along direction d.
template <class F> float march(F f, glm::vec3 d) {
  float r = 0.0f;
  while (r < 80.0f && f(centre + r * d) < 0.0f) r += 0.25f;
  float lo = std::max(r - 0.25f, 0.0f), hi = r;
  for (int i = 0; i < 24; ++i) {
    float m = 0.5f * (lo + hi);
    (f(centre + m * d) < 0.0f ? lo : hi) = m;
  }
  return 0.5f * (lo + hi);
}

// Direction of texture coordinate (u, v): u runs round the skull from the
// back (u = 0) through the face (u = 0.5), v from the bottom to the top.
// The back's angle is the float just under a quarter turn: the grid, the
// model and the explosion table are all laid out from it.
const float back_angle = 1.5707963f;
glm::vec3 direction(float u, float v) {
  float theta = u * (2.0f * pi) + back_angle;
  float phi = (v - 0.5f) * pi;
  return glm::vec3(std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi));
}

// Texture rows: the outer skin in the upper part, the inner bone below.
float outer_v(float v) { return 0.52f + 0.46f * v; }
float inner_v(float v) { return 0.02f + 0.46f * v; }

// ------------------------------------------------------------------ the pieces

struct grid_s {
  int nl = 0, nt = 0;     // latitude and longitude cells
  std::vector<int> piece; // per cell
  int pieces = 0;
  int cell(int i, int j) const { return i * nt + ((j % nt) + nt) % nt; }
};

// Cell neighbours across its boundary edges and the edges themselves, in
// counter-clockwise order seen from outside. Grid vertex (i, j) with
// i in 0..nl, j in 0..nt; the poles use (0, j) and (nl, j) of the cell's j.
struct edge_s {
  int a_i, a_j, b_i, b_j;
  int neighbour; // cell index, or -1
};

std::vector<edge_s> cell_edges(const grid_s& g, int i, int j) {
  std::vector<edge_s> e;
  int jl = j - 1, jr = j + 1;
  if (i == 0) {
    e.push_back({0, j, 1, j + 1, g.cell(0, jr)});
    e.push_back({1, j + 1, 1, j, g.cell(1, j)});
    e.push_back({1, j, 0, j, g.cell(0, jl)});
  } else if (i == g.nl - 1) {
    e.push_back({i, j, i, j + 1, g.cell(i - 1, j)});
    e.push_back({i, j + 1, g.nl, j, g.cell(i, jr)});
    e.push_back({g.nl, j, i, j, g.cell(i, jl)});
  } else {
    e.push_back({i, j, i, j + 1, g.cell(i - 1, j)});
    e.push_back({i, j + 1, i + 1, j + 1, g.cell(i, jr)});
    e.push_back({i + 1, j + 1, i + 1, j, g.cell(i + 1, j)});
    e.push_back({i + 1, j, i, j, g.cell(i, jl)});
  }
  return e;
}

// The cell's triangles as grid vertices (pole cells have one).
std::vector<glm::ivec2> cell_corners(const grid_s& g, int i, int j) {
  if (i == 0) return {{0, j}, {1, j + 1}, {1, j}};
  if (i == g.nl - 1) return {{i, j}, {i, j + 1}, {g.nl, j}};
  return {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i, j}, {i + 1, j + 1}, {i + 1, j}};
}

glm::vec3 cell_direction(const grid_s& g, int i, int j) {
  return direction((j + 0.5f) / g.nt, (i + 0.5f) / g.nl);
}

grid_s split_grid(int nl, int nt, const std::vector<glm::vec3>& seeds) {
  grid_s g;
  g.nl = nl;
  g.nt = nt;
  g.piece.assign(size_t(nl) * nt, 0);
  std::vector<int> used(seeds.size(), -1);
  for (int i = 0; i < nl; ++i)
    for (int j = 0; j < nt; ++j) {
      glm::vec3 d = cell_direction(g, i, j);
      int best = 0;
      for (size_t s = 1; s < seeds.size(); ++s)
        if (glm::dot(d, seeds[s]) > glm::dot(d, seeds[best])) best = int(s);
      if (used[best] < 0) used[best] = g.pieces++;
      g.piece[g.cell(i, j)] = used[best];
    }
  return g;
}

// A vertex of the pieces: grid vertex, outer or inner skin, and whether it
// is a wall's own copy.
using vkey = std::tuple<int, int, int, int, int>; // piece, i, j, inner, copy

struct build_s {
  std::vector<vkey> tri; // three keys per triangle, in drawing order
  int base_vertices = 0; // without wall copies
  int copyable = 0;      // wall corners that may get a copy
};

// The triangle list of all pieces; the wall corners listed in `copies`
// use their own vertex.
build_s build_pieces(const grid_s& g, int copies) {
  build_s b;
  std::map<vkey, bool> split;
  std::vector<std::vector<glm::ivec2>> cells_of(g.pieces);
  for (int i = 0; i < g.nl; ++i)
    for (int j = 0; j < g.nt; ++j) cells_of[g.piece[g.cell(i, j)]].push_back({i, j});
  for (int p = 0; p < g.pieces; ++p) {
    for (const glm::ivec2& c : cells_of[p])
      for (const glm::ivec2& v : cell_corners(g, c.x, c.y)) b.tri.push_back({p, v.x, v.y, 0, 0});
    for (const glm::ivec2& c : cells_of[p]) {
      std::vector<glm::ivec2> v = cell_corners(g, c.x, c.y);
      for (size_t k = 0; k < v.size(); k += 3) {
        b.tri.push_back({p, v[k].x, v[k].y, 1, 0});
        b.tri.push_back({p, v[k + 2].x, v[k + 2].y, 1, 0});
        b.tri.push_back({p, v[k + 1].x, v[k + 1].y, 1, 0});
      }
    }
    for (const glm::ivec2& c : cells_of[p])
      for (const edge_s& e : cell_edges(g, c.x, c.y)) {
        if (e.neighbour >= 0 && g.piece[e.neighbour] == p) continue;
        vkey ao{p, e.a_i, e.a_j, 0, 0}, bo{p, e.b_i, e.b_j, 0, 0};
        vkey ai{p, e.a_i, e.a_j, 1, 0}, bi{p, e.b_i, e.b_j, 1, 0};
        vkey* corners[4] = {&ao, &bo, &ai, &bi};
        for (vkey* k : corners) {
          vkey copy = *k;
          std::get<4>(copy) = 1;
          auto it = split.find(copy);
          if (it == split.end()) {
            b.copyable++;
            bool take = copies > 0;
            if (take) copies--;
            it = split.emplace(copy, take).first;
          }
          if (it->second) *k = copy;
        }
        b.tri.insert(b.tri.end(), {ao, ai, bi, ao, bi, bo});
      }
  }
  std::map<vkey, int> seen;
  for (const vkey& k : b.tri)
    if (std::get<4>(k) == 0) seen.emplace(k, 0);
  b.base_vertices = int(seen.size());
  return b;
}

std::vector<glm::vec3> piece_seeds(rng_c& rng, int n) {
  std::vector<glm::vec3> s;
  for (int k = 0; k < n; ++k) {
    float z = 1.0f - 2.0f * (k + 0.5f) / n;
    float a = k * 2.3999632f + rng.range(-0.25f, 0.25f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    s.push_back(
        glm::normalize(glm::vec3(r * std::cos(a), r * std::sin(a), z + rng.range(-0.08f, 0.08f))));
  }
  return s;
}

// ------------------------------------------------------------------ texture

glm::vec3 field_normal(glm::vec3 p) {
  const float e = 0.2f;
  return glm::normalize(
      glm::vec3(sd_skull(p + glm::vec3(e, 0, 0)) - sd_skull(p - glm::vec3(e, 0, 0)),
                sd_skull(p + glm::vec3(0, e, 0)) - sd_skull(p - glm::vec3(0, e, 0)),
                sd_skull(p + glm::vec3(0, 0, e)) - sd_skull(p - glm::vec3(0, 0, e))));
}

rgba_s bone_colour(glm::vec3 d) {
  float r = march(sd_skull, d);
  float rh = march(sd_hull, d);
  glm::vec3 p = centre + r * d;
  glm::vec3 n = field_normal(p);
  float grain = fbm3(p * 0.35f, 4, 11u);
  float dirt = fbm3(p * 0.08f, 3, 12u);
  glm::vec3 c = glm::mix(glm::vec3(0.94f, 0.90f, 0.79f), glm::vec3(0.80f, 0.72f, 0.55f), grain);
  c = glm::mix(c, glm::vec3(0.45f, 0.36f, 0.24f), smoothstep(0.55f, 0.8f, dirt) * 0.6f);
  // hairline cracks
  float crack = std::fabs(fbm3(p * 0.12f, 3, 13u) - 0.5f);
  c *= 1.0f - 0.45f * (1.0f - smoothstep(0.004f, 0.014f, crack));
  // sutures over the top of the cranium
  if (p.z > 8.0f) {
    float sx = std::fabs(p.x - 1.5f * (noise3(p * 0.5f, 14u) - 0.5f));
    float sy = std::fabs(p.y - 10.0f - 1.5f * (noise3(p * 0.5f, 15u) - 0.5f));
    float line = std::min(sx, sy);
    c *= 1.0f - 0.5f * (1.0f - smoothstep(0.15f, 0.45f, line));
  }
  // teeth: a row along the front of the jaw
  if (p.y < -10.0f && p.z < -9.0f && p.z > -17.5f && std::fabs(p.x) < 9.0f) {
    float gap = std::fabs(std::fmod(p.x + 40.0f, 1.7f) - 0.85f);
    float bite = std::fabs(p.z + 13.3f);
    glm::vec3 tooth = glm::vec3(0.97f, 0.94f, 0.84f);
    c = glm::mix(c, tooth, 0.6f);
    c *= 1.0f -
         0.75f * (1.0f - smoothstep(0.08f, 0.3f, gap)) * (1.0f - smoothstep(2.5f, 3.8f, bite));
    c *= 1.0f - 0.85f * (1.0f - smoothstep(0.2f, 0.6f, bite));
  }
  glm::vec3 light = glm::normalize(glm::vec3(-0.3f, -0.8f, 0.7f));
  float shade = 0.5f + 0.6f * std::max(0.0f, glm::dot(n, light));
  c *= std::min(shade, 1.05f);
  // cavities go dark with their depth
  float depth = rh - r;
  c *= 1.0f - 0.93f * smoothstep(0.3f, 4.0f, depth);
  return rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
}

rgba_s inner_colour(glm::vec3 d) {
  glm::vec3 p = d * 20.0f;
  float pores = noise3(p * 1.3f, 21u);
  float tone = fbm3(p * 0.2f, 3, 22u);
  glm::vec3 c = glm::mix(glm::vec3(0.78f, 0.62f, 0.42f), glm::vec3(0.58f, 0.42f, 0.28f), tone);
  c *= 0.7f + 0.3f * smoothstep(0.3f, 0.6f, pores);
  return rgb(c.x, c.y, c.z);
}

bool make_skull_textures(output_c& out) {
  const int w = 512, h = 512;
  image_s tex(w, h);
  for (int y = 0; y < h; ++y) {
    // the texture loader turns rows over: texture v = 0 is the image's bottom row
    float vt = 1.0f - (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w;
      if (vt >= 0.5f) {
        float v = clamp01((vt - 0.52f) / 0.46f);
        tex.at(x, y) = bone_colour(direction(u, v));
      } else {
        float v = clamp01((vt - 0.02f) / 0.46f);
        tex.at(x, y) = inner_colour(direction(u, v));
      }
    }
  }
  bool ok = out.save_image("layerit/skull/texture.jpg", tex, false);
  image_s nm =
      normal_map(256, 256, 2.5f, [](int x, int y) { return fbm(x / 32.0f, y / 32.0f, 4, 31u, 8); });
  ok = out.save_image("layerit/skull/normal.jpg", nm, false) && ok;
  return ok;
}

// ------------------------------------------------------------------ explosion

struct piece_motion_s {
  glm::vec3 centroid;
  glm::vec3 dir;      // flight direction
  glm::vec3 axis;     // tumbling axis
  float speed, accel; // units per pose, per pose squared
  float spin;         // radians per pose
  bool cracks;        // moves in the first segment
  glm::vec3 crack_shift;
  float crack_turn;
};

glm::vec3 pose_of(const piece_motion_s& m, glm::vec3 x, int pose) {
  if (pose == 0 || (pose == 1 && !m.cracks)) return x;
  float tau = float(pose - 1);
  float angle = (m.cracks ? m.crack_turn : 0.0f) + m.spin * tau;
  glm::vec3 shift = (m.cracks ? m.crack_shift : glm::vec3(0.0f)) +
                    m.dir * (m.speed * tau + 0.5f * m.accel * tau * tau);
  glm::mat4 r = glm::rotate(glm::mat4(1.0f), angle, m.axis);
  return glm::vec3(r * glm::vec4(x - m.centroid, 1.0f)) + m.centroid + shift;
}

bool write_table(const std::string& file, const std::vector<std::vector<glm::vec3>>& pose,
                 const std::vector<glm::vec2>& uv) {
  std::string tmp = file + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", tmp.c_str());
    return false;
  }
  const int n = int(uv.size());
  fprintf(f,
          "// Made by reelgen with layerit/skull/auki.obj: the skull's explosion,\n"
          "// %d chunks of %d records (start position, end position, texture coordinate).\n",
          table_chunks, n);
  fprintf(f, "extern const float obj[%d];\nconst float obj[%d] = {\n", table_chunks * n * 8,
          table_chunks * n * 8);
  for (int c = 0; c < table_chunks; ++c)
    for (int k = 0; k < n; ++k) {
      if (c == table_chunks - 1) {
        fputs("0,0,0,0,0,0,0,0,\n", f);
        continue;
      }
      const glm::vec3& a = pose[c][k];
      const glm::vec3& b = pose[c + 1][k];
      fprintf(f, "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,\n", a.x, a.y, a.z, b.x, b.y, b.z,
              uv[k].x, uv[k].y);
    }
  fputs("};\n", f);
  bool ok = fclose(f) == 0;
  // Replace the table only when it changed, so the program is not rebuilt for nothing.
  std::string old_text, new_text;
  auto slurp = [](const std::string& path, std::string& s) {
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) return false;
    char buf[65536];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, in)) > 0) s.append(buf, got);
    fclose(in);
    return true;
  };
  if (ok && slurp(file, old_text) && slurp(tmp, new_text) && old_text == new_text) {
    remove(tmp.c_str());
  } else if (ok) {
    ok = rename(tmp.c_str(), file.c_str()) == 0;
  }
  printf("reelgen: %s (explosion table, %d vertices)%s\n", file.c_str(), n, ok ? "" : " FAILED");
  return ok;
}

} // namespace

bool make_skull_data(output_c& out) {
  bool ok = make_skull_textures(out);
  rng_c rng(0x5c011u);
  std::vector<glm::vec3> seeds = piece_seeds(rng, 56);

  // The finest grid whose pieces need at most the table's vertices, the
  // rest made up by walls that get vertices of their own.
  grid_s grid;
  build_s built;
  int best = -1;
  for (int nl = 14; nl <= 40; ++nl)
    for (int nt = 2 * nl - 4; nt <= 2 * nl + 8; nt += 2) {
      grid_s g = split_grid(nl, nt, seeds);
      build_s b = build_pieces(g, 0);
      int missing = skull_vertices - b.base_vertices;
      if (missing < 0 || missing > b.copyable) continue;
      if (b.base_vertices > best) {
        best = b.base_vertices;
        grid = g;
      }
    }
  if (best < 0) {
    printf("reelgen: no skull grid fits %d vertices\n", skull_vertices);
    return false;
  }
  built = build_pieces(grid, skull_vertices - best);

  // Surface radii of the grid vertices.
  std::vector<float> radius(size_t(grid.nl + 1) * (grid.nt + 1));
  auto grid_uv = [&](int i, int j, bool pole_cell) {
    float u = pole_cell ? (j + 0.5f) / grid.nt : float(j) / grid.nt;
    return glm::vec2(u, float(i) / grid.nl);
  };
  for (int i = 0; i <= grid.nl; ++i)
    for (int j = 0; j <= grid.nt; ++j)
      radius[size_t(i) * (grid.nt + 1) + j] =
          march(sd_skull, direction(float(j) / grid.nt, float(i) / grid.nl));

  // Number the vertices by first use, as the model loader does.
  std::map<vkey, int> number;
  std::vector<vkey> order;
  for (const vkey& k : built.tri)
    if (number.emplace(k, int(order.size())).second) order.push_back(k);
  if (int(order.size()) != skull_vertices) {
    printf("reelgen: skull has %zu vertices, not %d\n", order.size(), skull_vertices);
    return false;
  }
  std::vector<glm::vec3> pos(order.size());
  std::vector<glm::vec2> uv(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    int i = std::get<1>(order[k]), j = std::get<2>(order[k]);
    bool inner = std::get<3>(order[k]) != 0;
    bool pole = i == 0 || i == grid.nl;
    glm::vec2 t = grid_uv(i, j, pole);
    // The seam's two columns and each pole's vertices share one position.
    int jj = j % grid.nt;
    glm::vec3 d =
        pole ? glm::vec3(0.0f, 0.0f, i == 0 ? -1.0f : 1.0f) : direction(float(jj) / grid.nt, t.y);
    float r = pole ? march(sd_skull, d) : radius[size_t(i) * (grid.nt + 1) + jj];
    pos[k] = centre + (inner ? r - shell : r) * d;
    uv[k] = glm::vec2(t.x, inner ? inner_v(t.y) : outer_v(t.y));
  }
  // Centre the skull on the origin.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& p : pos) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec3 mid = 0.5f * (lo + hi);
  for (glm::vec3& p : pos) p -= mid;

  // Motion of the pieces.
  std::vector<piece_motion_s> motion(grid.pieces);
  std::vector<int> count(grid.pieces, 0);
  for (size_t k = 0; k < order.size(); ++k) {
    int p = std::get<0>(order[k]);
    motion[p].centroid += pos[k];
    count[p]++;
  }
  const glm::vec3 crack_from =
      glm::normalize(glm::vec3(-0.35f, -0.75f, 0.55f)); // upper left of the brow
  std::vector<std::pair<float, int>> by_crack;
  for (int p = 0; p < grid.pieces; ++p) {
    piece_motion_s& m = motion[p];
    m.centroid /= float(std::max(count[p], 1));
    glm::vec3 out_dir =
        glm::length(m.centroid) > 1e-3f ? glm::normalize(m.centroid) : glm::vec3(0, 0, 1);
    m.dir = glm::normalize(out_dir + glm::vec3(rng.range(-0.3f, 0.3f), rng.range(-0.3f, 0.3f),
                                               rng.range(-0.3f, 0.3f)));
    m.axis = glm::normalize(
        glm::vec3(rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)) +
        glm::vec3(0.01f));
    float s = rng.range(0.6f, 1.0f);
    m.speed = 7.0f * s;
    m.accel = 4.2f * s;
    m.spin = rng.range(0.3f, 0.9f) * (rng.f() < 0.5f ? -1.0f : 1.0f);
    by_crack.push_back({-glm::dot(out_dir, crack_from), p});
  }
  std::sort(by_crack.begin(), by_crack.end());
  int cracked = 0;
  for (const auto& e : by_crack) {
    // about a sixth of the vertices, the pieces nearest the crack's start
    if (cracked + count[e.second] > int(skull_vertices * 0.19f)) continue;
    piece_motion_s& m = motion[e.second];
    m.cracks = true;
    float closeness = clamp01(-e.first);
    m.crack_shift = m.dir * (1.2f + 3.8f * closeness);
    m.crack_turn = rng.range(-0.08f, 0.08f);
    cracked += count[e.second];
  }

  std::vector<std::vector<glm::vec3>> pose(poses, std::vector<glm::vec3>(order.size()));
  for (int q = 0; q < poses; ++q)
    for (size_t k = 0; k < order.size(); ++k)
      pose[q][k] = pose_of(motion[std::get<0>(order[k])], pos[k], q);

  // The model: vertex k is written k-th, with its own position and
  // texture coordinate, so the loader numbers it k.
  obj_model_c model;
  model.shape("skull");
  for (size_t k = 0; k < order.size(); ++k) model.position(pos[k]);
  for (size_t k = 0; k < order.size(); ++k) model.texcoord(uv[k]);
  for (size_t t = 0; t + 2 < built.tri.size(); t += 3) {
    int a = number[built.tri[t]], b = number[built.tri[t + 1]], c = number[built.tri[t + 2]];
    model.triangle({a, a}, {b, b}, {c, c});
  }
  ok = model.write(out, "layerit/skull/auki.obj",
                   "reelgen model: a skull in " + std::to_string(grid.pieces) + " pieces") &&
       ok;
  printf("reelgen: the skull: %d pieces, grid %dx%d, %d vertices cracking first\n", grid.pieces,
         grid.nl, grid.nt, cracked);

  const char* table = getenv("REELGEN_EXPLOSION_TABLE");
  if (table && *table) ok = write_table(table, pose, uv) && ok;
  return ok;
}

} // namespace gen
