// reelgen: shared helpers of the data generator (numbers, noise, drawing, text,
// pictures and models out).
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// ---------------------------------------------------------------- numbers

// pi: in double for the music's phase sums, as a float everywhere else.
constexpr double pi_d = 3.14159265358979323846;
constexpr float pi = float(pi_d);

// Small deterministic generator (splitmix64): every run gives the same bytes.
class rng_c {
public:
  explicit rng_c(uint64_t seed) : state(seed) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // uniform in [0, 1)
  float f() { return float(next() >> 40) * (1.0f / 16777216.0f); }
  // uniform in [a, b)
  float range(float a, float b) { return a + (b - a) * f(); }
  int irange(int lo, int hi_inclusive) {
    return lo + int(next() % uint64_t(hi_inclusive - lo + 1));
  }

private:
  uint64_t state;
};

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

uint32_t hash2(int x, int y, uint32_t seed);
// Value noise in [0, 1] with smooth interpolation; period > 0 makes it tile.
float value_noise(float x, float y, uint32_t seed, int period = 0);
// Fractal sum of value noise, normalised to [0, 1].
float fbm(float x, float y, int octaves, uint32_t seed, int period = 0);

// ---------------------------------------------------------------- colours and images

struct rgba_s {
  float r, g, b, a;
};
inline rgba_s rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
inline rgba_s rgb8(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
inline rgba_s lerp(const rgba_s& x, const rgba_s& y, float t) {
  return {mixf(x.r, y.r, t), mixf(x.g, y.g, t), mixf(x.b, y.b, t), mixf(x.a, y.a, t)};
}

// Float image with straight (not premultiplied) alpha, rows from the top.
struct image_s {
  int w = 0, h = 0;
  std::vector<rgba_s> px;

  image_s() = default;
  image_s(int width, int height, rgba_s fill = {0, 0, 0, 0})
      : w(width), h(height), px(size_t(width) * height, fill) {}
  rgba_s& at(int x, int y) { return px[size_t(y) * w + x]; }
  const rgba_s& at(int x, int y) const { return px[size_t(y) * w + x]; }
  // bilinear read with clamped edges, (x, y) in pixel units, pixel centres at +0.5
  rgba_s sample(float x, float y) const;
  // source-over blend of colour c with extra coverage cov
  void blend(int x, int y, rgba_s c, float cov) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float sa = clamp01(c.a * cov);
    if (sa <= 0.0f) return;
    rgba_s& d = at(x, y);
    float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) return;
    float k = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * k) / oa;
    d.g = (c.g * sa + d.g * k) / oa;
    d.b = (c.b * sa + d.b * k) / oa;
    d.a = oa;
  }
};

// Anti-aliased fill of a shape given by a signed distance in pixels (negative inside),
// coloured per pixel. Only the box [x0, x1) x [y0, y1) is visited.
template <class Dist, class Paint>
void fill_shape(image_s& img, int x0, int y0, int x1, int y1, Dist dist, Paint paint) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, img.w);
  y1 = std::min(y1, img.h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float cov = clamp01(0.5f - dist(px, py));
      if (cov > 0.0f) img.blend(x, y, paint(px, py), cov);
    }
}

// Signed distances (pixels).
float sd_round_rect(float px, float py, float cx, float cy, float hw, float hh, float radius);
float sd_circle(float px, float py, float cx, float cy, float r);
float sd_segment(float px, float py, float ax, float ay, float bx, float by, float half_width);
// A star of `points` points about (cx, cy): outer radius r, inner corners at r * inner,
// one point straight up when turn is 0, turned clockwise by `turn` radians.
float sd_star(float px, float py, float cx, float cy, float r, int points, float inner,
              float turn = 0.0f);

// Separable blur (three box passes, roughly Gaussian) of all four channels.
void blur(image_s& img, int radius);
// Blur of one float plane.
void blur_plane(std::vector<float>& p, int w, int h, int radius);

// ---------------------------------------------------------------- text

struct text_mask_s {
  int w = 0, h = 0;
  std::vector<float> a; // coverage 0..1, rows from the top
};

// Starts the font library; false (with a message) when it cannot.
bool text_init();
void text_quit();
// Renders UTF-8 text with a TrueType font at a pixel size; empty mask when the font is missing.
text_mask_s render_text(const std::string& font_file, int size, const std::string& text);
// Blends a text mask at (x, y) (top-left) with a colour.
void draw_text(image_s& img, const text_mask_s& m, int x, int y, rgba_s c);
// Fonts the generator uses, from the system's font package.
extern const char* const font_bold;
extern const char* const font_regular;

// ---------------------------------------------------------------- output

// The data folder being written and the processed-asset list that goes with it.
class output_c {
public:
  explicit output_c(const std::string& root_dir) : root(root_dir) {}
  const std::string& dir() const { return root; }
  std::string path(const std::string& rel) const { return root + "/" + rel; }

  // Writes an image under its program name (".png" or ".jpg" by extension) and its
  // processed pair for the "--usehax" switch; with_alpha adds the alpha file.
  bool save_image(const std::string& name, const image_s& img, bool with_alpha);
  // Writes "assets.txt" with every pair saved so far.
  bool write_asset_list() const;
  // Makes the folder of a relative path.
  bool make_dirs(const std::string& rel) const;

private:
  std::string root;
  std::vector<std::pair<std::string, std::string>> assets; // key, processed file
};

// A Wavefront OBJ model as the show's model loader reads it: positions, texture
// coordinates and normals in lists shared by the whole file, and named shapes of
// triangles whose corners pick from those lists (0-based here, 1-based in the file).
// The file holds each shape's "o" line, the list entries made while it was the
// current shape (those made before the first shape come first), then its faces.
// Every number is written with nine significant digits, which read back as the very
// float the generator made.
class obj_model_c {
public:
  // A triangle corner: a position and, when not -1, a texture coordinate and a normal.
  struct corner_s {
    int v, vt = -1, vn = -1;
  };

  int position(const glm::vec3& p) { return add(v, p); }
  int texcoord(const glm::vec2& t) { return add(vt, t); }
  int normal(const glm::vec3& n) { return add(vn, n); }
  // Starts a shape; the list entries and triangles that follow belong to it.
  void shape(const std::string& name);
  // A triangle of the current shape, counter-clockwise on its front side.
  void triangle(const corner_s& a, const corner_s& b, const corner_s& c);

  size_t position_count() const { return v.size(); }
  size_t triangle_count() const;

  // Writes the model to `name` in the data folder, headed by a "# comment" line.
  bool write(output_c& out, const std::string& name, const std::string& comment) const;

private:
  template <class V> static int add(std::vector<V>& list, const V& x) {
    list.push_back(x);
    return int(list.size()) - 1;
  }
  struct shape_s {
    std::string name;
    size_t v0, vt0, vn0;           // list sizes when the shape began
    std::vector<corner_s> corners; // three a triangle
  };
  std::vector<glm::vec3> v, vn;
  std::vector<glm::vec2> vt;
  std::vector<shape_s> shapes;
};

// Writes an image file as 24-bit RGB (alpha dropped) or 32-bit RGBA.
bool write_png(const std::string& file, const image_s& img, bool with_alpha);
bool write_jpg(const std::string& file, const image_s& img, int quality);

// ---------------------------------------------------------------- the generators

// Each writes its own files (the music its one file) and says what failed.
bool make_music(const std::string& file);   // music/gen_music.cpp
bool make_images(output_c& out);            // images/gen_images.cpp
bool make_layer_images(output_c& out);      // layers/images_layers.cpp
bool make_sprite_images(output_c& out);     // sprites/images_sprites.cpp
bool make_layer_family_data(output_c& out); // layers/data_layers.cpp
bool make_model_scene_data(output_c& out);  // models/data_models.cpp
bool make_figure_flock_data(output_c& out); // models/data_figure.cpp
bool make_composition_data(output_c& out);  // sprites/data_compositions.cpp
bool make_car_data(output_c& out);          // car/data_car.cpp
bool make_dome_data(output_c& out);         // car/data_dome.cpp

} // namespace gen
