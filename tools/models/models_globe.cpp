// reelgen: the globe: three globes and a ring of raised letters around them,
// and two world maps.
//
// Model axes: poles on +-y. Shapes 0 to 2 are globes of rising detail
// (shape 1, the coarsest, is shown first); shape 3 is the text ring, its
// triangles ordered letter by letter so that it can be revealed from the
// first letter on. The letters take their colour from the polar ice of the
// map (the top rows), so they come out white.
#include "models_common.h"

#include <cstdio>

namespace gen {

namespace {

const float globe_radius = 9.0f;

mesh_s make_globe(int segs, int rings, const char* name) {
  mesh_s m;
  m.name = name;
  for (int i = 0; i <= rings; ++i) {
    float v = float(i) / rings;
    float phi = (v - 0.5f) * pi;
    for (int j = 0; j <= segs; ++j) {
      float u = float(j) / segs;
      float th = u * 2.0f * pi;
      glm::vec3 p = globe_radius * glm::vec3(std::cos(phi) * std::sin(th), std::sin(phi),
                                             std::cos(phi) * std::cos(th));
      m.add(p, glm::vec2(u, v));
    }
  }
  // Seen from outside, u grows to the right and v upwards: counter-clockwise
  // is (i, j), (i, j + 1), (i + 1, j + 1).
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      uint32_t k0 = uint32_t(i * (segs + 1) + j), k1 = k0 + 1, k2 = k0 + segs + 1, k3 = k2 + 1;
      if (i > 0) m.triangle(k0, k1, k3);
      if (i < rings - 1) m.triangle(k0, k3, k2);
    }
  return m;
}

// A box bent round the y axis: s along the ring (arc length at radius R),
// y up, d radial; corners (s0, y0, d0) .. (s1, y1, d1).
void add_bent_box(mesh_s& m, float R, float s0, float s1, float y0, float y1, float d0, float d1,
                  glm::vec2 uv) {
  auto at = [&](float s, float y, float d) {
    float a = s / R;
    float r = R + d;
    return m.add(glm::vec3(r * std::sin(a), y, r * std::cos(a)), uv);
  };
  // corners: bit 0 s, bit 1 y, bit 2 d (outwards)
  uint32_t c[8];
  for (int k = 0; k < 8; ++k) c[k] = at(k & 1 ? s1 : s0, k & 2 ? y1 : y0, k & 4 ? d1 : d0);
  auto quad = [&](int a, int b, int cc, int d) {
    m.triangle(c[a], c[b], c[cc]);
    m.triangle(c[a], c[cc], c[d]);
  };
  // Seen from outside (+d) the s axis runs to the right and y up.
  quad(4, 5, 7, 6); // outer face
  quad(1, 0, 2, 3); // inner face
  quad(0, 1, 5, 4); // bottom
  quad(6, 7, 3, 2); // top
  quad(0, 4, 6, 2); // start side
  quad(5, 1, 3, 7); // end side
}

mesh_s make_text_ring(const char* text, int pixel_size, int cell, size_t max_indices) {
  mesh_s m;
  m.name = "text_ring";
  const float R = 13.0f;
  const float height = 3.6f;
  // letters laid out along the ring from s = 0
  std::vector<text_mask_s> letters;
  float total = 0.0f;
  int glyph_h = 0;
  for (const char* p = text; *p; ++p) {
    letters.push_back(render_text(font_bold, pixel_size, std::string(1, *p)));
    glyph_h = std::max(glyph_h, letters.back().h);
  }
  if (glyph_h == 0) return m;
  float unit = height / glyph_h; // model units per pixel
  for (const text_mask_s& l : letters) total += l.w * unit;
  float stretch = 2.0f * pi * R / total; // the text closes the ring
  float s = 0.0f;
  for (const text_mask_s& l : letters) {
    // rows of cells, runs of covered cells merged across rows with equal spans
    int rows = (l.h + cell - 1) / cell, cols = (l.w + cell - 1) / cell;
    std::vector<char> on(size_t(rows) * cols, 0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        float sum = 0.0f;
        int n = 0;
        for (int y = r * cell; y < std::min((r + 1) * cell, l.h); ++y)
          for (int x = c * cell; x < std::min((c + 1) * cell, l.w); ++x, ++n)
            sum += l.a[size_t(y) * l.w + x];
        on[size_t(r) * cols + c] = n > 0 && sum / n > 0.5f;
      }
    struct run_s {
      int c0, c1, r0, r1;
    };
    std::vector<run_s> runs, open;
    for (int r = 0; r < rows; ++r) {
      std::vector<run_s> now;
      for (int c = 0; c < cols;) {
        if (!on[size_t(r) * cols + c]) {
          ++c;
          continue;
        }
        int c0 = c;
        while (c < cols && on[size_t(r) * cols + c]) ++c;
        now.push_back({c0, c, r, r + 1});
      }
      std::vector<run_s> next;
      for (run_s& n : now) {
        bool merged = false;
        for (run_s& o : open)
          if (o.c0 == n.c0 && o.c1 == n.c1 && o.r1 == r) {
            o.r1 = r + 1;
            next.push_back(o);
            o.c0 = -1;
            merged = true;
            break;
          }
        if (!merged) next.push_back(n);
      }
      for (run_s& o : open)
        if (o.c0 >= 0) runs.push_back(o);
      open = next;
    }
    runs.insert(runs.end(), open.begin(), open.end());
    for (const run_s& r : runs) {
      float sa = s + r.c0 * cell * unit * stretch,
            sb = s + std::min(r.c1 * cell, l.w) * unit * stretch;
      float ytop = height * 0.5f - r.r0 * cell * unit,
            ybot = height * 0.5f - std::min(r.r1 * cell, l.h) * unit;
      float u = (sa + sb) * 0.5f / (2.0f * pi * R);
      add_bent_box(m, R, sa, sb, ybot, ytop, -0.35f, 0.35f, glm::vec2(u, 0.985f));
    }
    s += l.w * unit * stretch;
  }
  if (m.tri.size() > max_indices) {
    printf("reelgen: text ring of %zu indices is too long\n", m.tri.size());
    return mesh_s();
  }
  return m;
}

// Land where a 3D noise over the sphere is high; seamless since it is read
// on the sphere itself.
float land(glm::vec3 d) {
  float n = fbm3(d * 1.8f + glm::vec3(3.0f), 5, 61u);
  float detail = fbm3(d * 6.0f, 3, 62u);
  return n + 0.12f * (detail - 0.5f);
}

image_s make_map(bool stylised) {
  const int w = 1024, h = 512;
  image_s img(w, h);
  for (int y = 0; y < h; ++y) {
    float v = 1.0f - (y + 0.5f) / h; // texture v = 0 is the bottom row
    float phi = (v - 0.5f) * pi;
    for (int x = 0; x < w; ++x) {
      float th = (x + 0.5f) / w * 2.0f * pi;
      glm::vec3 d(std::cos(phi) * std::sin(th), std::sin(phi), std::cos(phi) * std::cos(th));
      float l = land(d);
      float lat = std::fabs(phi) / (0.5f * pi);
      bool ice = lat > 0.82f || (lat > 0.7f && l > 0.5f);
      glm::vec3 c;
      if (stylised) {
        // a propaganda map: red lands on a black sea, gold coasts
        float coast = std::fabs(l - 0.52f);
        if (l > 0.52f)
          c = glm::mix(glm::vec3(0.75f, 0.08f, 0.05f), glm::vec3(0.45f, 0.02f, 0.02f),
                       smoothstep(0.52f, 0.7f, l));
        else
          c = glm::mix(glm::vec3(0.04f, 0.03f, 0.05f), glm::vec3(0.12f, 0.05f, 0.08f),
                       smoothstep(0.3f, 0.52f, l));
        c = glm::mix(glm::vec3(1.0f, 0.8f, 0.25f), c, smoothstep(0.004f, 0.012f, coast));
        float grid = std::min(std::fabs(std::fmod(th / pi * 180.0f + 360.0f, 30.0f) - 15.0f),
                              std::fabs(std::fmod(phi / pi * 180.0f + 360.0f, 30.0f) - 15.0f));
        if (grid > 14.6f) c = glm::mix(c, glm::vec3(1.0f, 0.8f, 0.25f), 0.5f);
        if (ice) c = glm::vec3(0.95f, 0.9f, 0.8f);
      } else {
        if (l > 0.52f) {
          float hgt = smoothstep(0.52f, 0.75f, l);
          float dry = fbm3(d * 3.0f, 3, 63u);
          glm::vec3 green(0.16f, 0.42f, 0.14f), desert(0.72f, 0.62f, 0.38f),
              rock(0.45f, 0.38f, 0.3f);
          c = glm::mix(green, desert, smoothstep(0.5f, 0.65f, dry) * (1.0f - lat));
          c = glm::mix(c, rock, smoothstep(0.6f, 1.0f, hgt));
        } else {
          float depth = smoothstep(0.52f, 0.25f, l);
          c = glm::mix(glm::vec3(0.12f, 0.38f, 0.62f), glm::vec3(0.03f, 0.1f, 0.32f), depth);
        }
        if (ice) c = glm::vec3(0.94f, 0.96f, 0.98f);
        // a few clouds
        float cl = fbm3(d * 4.0f + glm::vec3(9.0f), 4, 64u);
        c = glm::mix(c, glm::vec3(1.0f), 0.7f * smoothstep(0.62f, 0.8f, cl));
      }
      img.at(x, y) = rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  }
  return img;
}

} // namespace

bool make_globe_data(output_c& out) {
  std::vector<mesh_s> shapes;
  shapes.push_back(make_globe(24, 12, "globe_mid"));
  shapes.push_back(make_globe(12, 6, "globe_coarse"));
  shapes.push_back(make_globe(48, 24, "globe_fine"));
  mesh_s ring = make_text_ring("ONE WORLD - ONE RULER - ", 30, 2, 32767);
  if (ring.tri.empty()) ring = make_text_ring("ONE WORLD - ONE RULER - ", 30, 3, 32767);
  shapes.push_back(ring);
  bool ok = !ring.tri.empty();
  ok = write_obj(out, "layerit/maapallo/maapallo.obj", shapes, true, false) && ok;
  printf("reelgen: text ring of %zu triangles\n", ring.tri.size() / 3);
  ok = out.save_image("layerit/maapallo/maapallo.jpg", make_map(false), false) && ok;
  ok = out.save_image("layerit/maapallo/maapallo2.jpg", make_map(true), false) && ok;
  return ok;
}

} // namespace gen
