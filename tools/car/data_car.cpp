// reelgen: data of the car scene: car, path, terrain, garage.
//
// The path comes first: a spline through fixed waypoints over the 1024 x 1024
// terrain, resampled into 371 evenly spaced records, the last ones on a
// straight run along +z towards the terrain's edge, where the car takes off.
// The terrain's height image is low along the path and rises into mountains
// away from it; its colour image shows the worn track and the brown dirt
// where the car throws dirt. The path's heights are read back from the saved
// height image, sampled the way the terrain's mesh shows it.
#include "car_gen.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace gen {

namespace {

struct p2_s {
  float x, z;
};

const float land_half = 512.0f;      // the terrain spans -512 .. 512 in x and z
const float land_height = 300.0f;    // height of a white texel
const int path_records = 371;        // 0..369 drive, 370 is the launch
const int height_size = 256;         // height image, pixels a side
const int colour_size = 512;         // colour image, pixels a side
const int mesh_cells = 64;           // the terrain mesh's cells a side
const float straight_end_z = 470.0f; // where the run to the edge ends

// Waypoints of the drive; the last two share x so the spline ends heading +z.
const p2_s waypoints[] = {{-420, 380}, {-390, 120}, {-410, -180}, {-250, -400}, {0, -330},
                          {250, -420}, {420, -280}, {400, -60},   {220, 10},    {40, -60},
                          {-90, 30},   {-50, 160},  {40, 230},    {40, 320}};
const int waypoint_count = int(sizeof(waypoints) / sizeof(waypoints[0]));

// Record ranges that throw brown dirt: the path index idx mixes records idx-1 and idx.
const int dirt_ranges[3][2] = {{126, 134}, {172, 204}, {233, 254}};

float catmull(float p0, float p1, float p2, float p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The drive as a dense polyline: the spline, then the straight run.
std::vector<p2_s> dense_path() {
  std::vector<p2_s> pts;
  pts.push_back({2 * waypoints[0].x - waypoints[1].x, 2 * waypoints[0].z - waypoints[1].z});
  for (const p2_s& p : waypoints) pts.push_back(p);
  const p2_s& last = waypoints[waypoint_count - 1];
  pts.push_back({last.x, straight_end_z + 30.0f});

  std::vector<p2_s> dense;
  const int steps = 400;
  for (size_t i = 1; i + 2 < pts.size(); ++i)
    for (int k = 0; k < steps; ++k) {
      float t = float(k) / steps;
      dense.push_back({catmull(pts[i - 1].x, pts[i].x, pts[i + 1].x, pts[i + 2].x, t),
                       catmull(pts[i - 1].z, pts[i].z, pts[i + 1].z, pts[i + 2].z, t)});
    }
  for (float z = last.z; z <= straight_end_z + 0.01f; z += 1.0f) dense.push_back({last.x, z});
  return dense;
}

struct record_s {
  float x, z, heading, roll, height;
};

// Evenly spaced records along the polyline with unwrapped headings (degrees)
// and the arc length as wheel travel.
std::vector<record_s> resample(const std::vector<p2_s>& dense) {
  std::vector<double> acc(dense.size(), 0.0);
  for (size_t i = 1; i < dense.size(); ++i)
    acc[i] = acc[i - 1] +
             std::hypot(double(dense[i].x - dense[i - 1].x), double(dense[i].z - dense[i - 1].z));
  const double total = acc.back();
  std::vector<record_s> recs;
  size_t seg = 1;
  double prev_heading = 0.0;
  for (int r = 0; r < path_records; ++r) {
    double s = total * r / (path_records - 1);
    while (seg + 1 < dense.size() && acc[seg] < s) ++seg;
    double len = acc[seg] - acc[seg - 1];
    double f = len > 0 ? (s - acc[seg - 1]) / len : 0.0;
    const p2_s& a = dense[seg - 1];
    const p2_s& b = dense[seg];
    record_s rec;
    rec.x = float(a.x + (b.x - a.x) * f);
    rec.z = float(a.z + (b.z - a.z) * f);
    // Direction over a few metres around the point, so kinks between
    // polyline pieces do not show.
    size_t i0 = seg >= 4 ? seg - 4 : 0, i1 = std::min(dense.size() - 1, seg + 3);
    double h = std::atan2(double(dense[i1].z - dense[i0].z), double(dense[i1].x - dense[i0].x)) *
               180.0 / pi_d;
    if (r > 0) {
      while (h - prev_heading > 180.0) h -= 360.0;
      while (h - prev_heading < -180.0) h += 360.0;
    }
    prev_heading = h;
    rec.heading = float(h);
    rec.roll = float(s);
    rec.height = 0.0f;
    recs.push_back(rec);
  }
  // The run to the edge heads exactly along +z.
  const p2_s& last = waypoints[waypoint_count - 1];
  for (record_s& rec : recs)
    if (rec.z > last.z && std::fabs(rec.x - last.x) < 0.01f)
      rec.heading = float(90.0 + 360.0 * std::round((rec.heading - 90.0) / 360.0));
  return recs;
}

float seg_dist(float px, float pz, const record_s& a, const record_s& b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  float l2 = dx * dx + dz * dz;
  float t = l2 > 0 ? clamp01(((px - a.x) * dx + (pz - a.z) * dz) / l2) : 0.0f;
  float ex = a.x + dx * t - px, ez = a.z + dz * t - pz;
  return std::sqrt(ex * ex + ez * ez);
}

// Distance from (x, z) to the path between records first and last.
float path_dist(const std::vector<record_s>& recs, float x, float z, int first = 0, int last = -1) {
  if (last < 0) last = int(recs.size()) - 1;
  float best = 1e9f;
  for (int i = first; i < last; ++i) {
    const record_s& a = recs[i];
    // Cheap reject: records are under 10 apart.
    float bx = std::fabs(a.x - x), bz = std::fabs(a.z - z);
    if (bx > best + 10.0f || bz > best + 10.0f) continue;
    best = std::min(best, seg_dist(x, z, a, recs[i + 1]));
  }
  return best;
}

float base_height(float x, float z) {
  return 35.0f + 45.0f * fbm(x / 300.0f + 7.3f, z / 300.0f + 2.1f, 3, 811u);
}

float terrain_height(const std::vector<record_s>& recs, float x, float z) {
  float d = path_dist(recs, x, z);
  float rise = smoothstep(50.0f, 220.0f, d);
  float peaks = 0.35f + 0.65f * fbm(x / 170.0f + 1.7f, z / 170.0f + 9.2f, 3, 977u);
  float h = base_height(x, z) + 200.0f * rise * peaks;
  return std::min(std::max(h, 0.0f), land_height - 4.0f);
}

// World (x, z) of the centre of pixel (px, py) of a size x size terrain image;
// image rows run along +z from the top.
p2_s pixel_world(int px, int py, int size) {
  return {((px + 0.5f) / size - 0.5f) * 2.0f * land_half,
          ((py + 0.5f) / size - 0.5f) * 2.0f * land_half};
}

// Red of a decoded image at continuous pixel coordinates (centres at +0.5),
// bilinear with clamped edges: what the GPU reads from the texture.
float surface_red(SDL_Surface* s, float x, float y) {
  auto texel = [s](int px, int py) {
    px = std::min(std::max(px, 0), s->w - 1);
    py = std::min(std::max(py, 0), s->h - 1);
    const Uint8* p = (const Uint8*)s->pixels + py * s->pitch + px * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return float(r);
  };
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  float top = mixf(texel(x0, y0), texel(x0 + 1, y0), fx);
  float bottom = mixf(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx);
  return mixf(top, bottom, fy);
}

// The terrain mesh's surface height at (x, z): heights fetched at the grid's
// vertices, linear over each cell's two triangles (split between its
// (j, i+1) and (j+1, i) corners).
struct mesh_heights_s {
  std::vector<float> h; // (cells+1)^2 vertex heights, row i along z
  float vertex(int i, int j) const { return h[size_t(i) * (mesh_cells + 1) + j]; }
  float at(float x, float z) const {
    float cell = 2.0f * land_half / mesh_cells;
    float gx = (x + land_half) / cell, gz = (z + land_half) / cell;
    int j = std::min(std::max(int(std::floor(gx)), 0), mesh_cells - 1);
    int i = std::min(std::max(int(std::floor(gz)), 0), mesh_cells - 1);
    float fx = clamp01(gx - j), fz = clamp01(gz - i);
    float h00 = vertex(i, j), h10 = vertex(i, j + 1), h01 = vertex(i + 1, j),
          h11 = vertex(i + 1, j + 1);
    if (fx + fz <= 1.0f) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
    return h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
  }
};

bool mesh_from_image(const std::string& file, mesh_heights_s& mesh) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    printf("reelgen: cannot read back '%s': %s\n", file.c_str(), IMG_GetError());
    return false;
  }
  SDL_LockSurface(s);
  mesh.h.assign(size_t(mesh_cells + 1) * (mesh_cells + 1), 0.0f);
  for (int i = 0; i <= mesh_cells; ++i)
    for (int j = 0; j <= mesh_cells; ++j) {
      float x = -land_half + 2.0f * land_half * j / mesh_cells;
      float z = -land_half + 2.0f * land_half * i / mesh_cells;
      float u = x / (2.0f * land_half) + 0.5f, row = (z / (2.0f * land_half) + 0.5f);
      mesh.h[size_t(i) * (mesh_cells + 1) + j] =
          surface_red(s, u * s->w, row * s->h) / 255.0f * land_height;
    }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

image_s height_image(const std::vector<record_s>& recs) {
  image_s img(height_size, height_size, rgb(0, 0, 0));
  for (int py = 0; py < height_size; ++py)
    for (int px = 0; px < height_size; ++px) {
      p2_s w = pixel_world(px, py, height_size);
      float g = terrain_height(recs, w.x, w.z) / land_height;
      img.at(px, py) = rgb(g, g, g);
    }
  blur(img, 2);
  return img;
}

image_s colour_image(const std::vector<record_s>& recs, const image_s& heights) {
  image_s img(colour_size, colour_size, rgb(0, 0, 0));
  const rgba_s rock_low = rgb8(96, 38, 26), rock_high = rgb8(214, 132, 86);
  const rgba_s track = rgb8(120, 92, 70), dirt = rgb8(150, 96, 44);
  const float scale = float(heights.w) / colour_size;
  for (int py = 0; py < colour_size; ++py)
    for (int px = 0; px < colour_size; ++px) {
      p2_s w = pixel_world(px, py, colour_size);
      float h = heights.sample((px + 0.5f) * scale, (py + 0.5f) * scale).r;
      float grain = fbm(w.x / 9.0f, w.z / 9.0f, 3, 431u);
      float strata = 0.5f + 0.5f * std::sin(h * 40.0f + grain * 3.0f);
      rgba_s c = lerp(rock_low, rock_high, clamp01(h * 1.6f + 0.15f));
      c = lerp(c, rgb8(70, 24, 18), 0.25f * strata);
      c = lerp(c, rgb8(40, 20, 16), 0.3f * (1.0f - grain));
      float d = path_dist(recs, w.x, w.z);
      // The worn track, with two darker ruts.
      float on_track = 1.0f - smoothstep(6.0f, 9.0f, d);
      if (on_track > 0.0f) {
        float rut = 1.0f - smoothstep(0.8f, 1.8f, std::fabs(d - 4.5f));
        rgba_s t = lerp(track, rgb8(70, 52, 40), 0.5f * rut);
        t = lerp(t, rgb8(90, 70, 55), 0.4f * (1.0f - grain));
        c = lerp(c, t, on_track);
      }
      // Brown dirt where the car throws it.
      for (const auto& r : dirt_ranges) {
        float dd = path_dist(recs, w.x, w.z, r[0], r[1]);
        float patch = 1.0f - smoothstep(10.0f + 8.0f * grain, 20.0f + 8.0f * grain, dd);
        if (patch > 0.0f) {
          rgba_s m = lerp(dirt, rgb8(110, 66, 30), fbm(w.x / 5.0f, w.z / 5.0f, 2, 2207u));
          c = lerp(c, m, patch);
        }
      }
      c.a = 1.0f;
      img.at(px, py) = c;
    }
  return img;
}

void put_le_float(std::vector<unsigned char>& bytes, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)(bits >> (8 * i)));
}

bool write_path(const std::string& file, const std::vector<record_s>& recs) {
  std::vector<unsigned char> bytes;
  for (const record_s& r : recs) {
    put_le_float(bytes, r.x);
    put_le_float(bytes, r.z);
    put_le_float(bytes, r.heading);
    put_le_float(bytes, r.roll);
    put_le_float(bytes, r.height);
  }
  FILE* f = fopen(file.c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", file.c_str());
    return false;
  }
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = fclose(f) == 0 && ok;
  printf("reelgen: car.data (%d records)\n", int(recs.size()));
  return ok;
}

} // namespace

bool make_car_data(output_c& out) {
  bool ok = make_car_model(out);
  ok = make_car_images(out) && ok;

  std::vector<record_s> recs = resample(dense_path());
  image_s heights = height_image(recs);
  ok = out.save_image("layerit/satanland.jpg", heights, false) && ok;
  ok = out.save_image("layerit/satanlandtex.jpg", colour_image(recs, heights), false) && ok;

  mesh_heights_s mesh;
  if (mesh_from_image(out.path("layerit/satanland.jpg"), mesh)) {
    for (record_s& r : recs) r.height = mesh.at(r.x, r.z);
  } else {
    ok = false;
  }
  float worst_turn = 0.0f;
  for (size_t i = 1; i < recs.size(); ++i)
    worst_turn = std::max(worst_turn, std::fabs(recs[i].heading - recs[i - 1].heading));
  printf("reelgen: car path %.0f units, turns at most %.1f degrees a record\n", recs.back().roll,
         worst_turn);
  ok = write_path(out.path("car.data"), recs) && ok;
  return ok;
}

} // namespace gen
