// reelgen: noise, drawing, text, picture and model helpers.
#include "gen_common.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <map>

namespace gen {

// ---------------------------------------------------------------- noise

uint32_t hash2(int x, int y, uint32_t seed) {
  // Multiplies each input by its own odd constant and XORs them, then runs three
  // xorshift-and-multiply rounds to spread the bits; the same (x, y, seed) always gives the same
  // value, so the noise and the dither repeat from run to run.
  uint32_t h = seed * 0x27d4eb2du ^ uint32_t(x) * 0x85ebca6bu ^ uint32_t(y) * 0xc2b2ae35u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

static float lattice(int x, int y, uint32_t seed, int period) {
  if (period > 0) {
    // C++ remainder keeps the sign of x, so adding the period and taking the remainder again gives
    // 0..period-1; with period 7, x = -1 gives -1, then 6, then 6, and x = 7 reads the same
    // lattice value as x = 0, which is what makes the noise tile.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  // The top 24 bits scaled by 2^-24 give a value in [0, 1), at most (2^24 - 1) / 2^24.
  return float(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float value_noise(float x, float y, uint32_t seed, int period) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  // Quintic fade 6t^5 - 15t^4 + 10t^3: its slope and curvature are zero at 0 and 1, so
  // neighbouring cells join without creases; t = 0.5 stays 0.5.
  tx = tx * tx * tx * (tx * (tx * 6.0f - 15.0f) + 10.0f);
  ty = ty * ty * ty * (ty * (ty * 6.0f - 15.0f) + 10.0f);
  // With a period, ix + 1 on the last cell wraps to 0 inside lattice, so the right edge blends
  // towards the left edge's values.
  float a = lattice(ix, iy, seed, period), b = lattice(ix + 1, iy, seed, period);
  float c = lattice(ix, iy + 1, seed, period), d = lattice(ix + 1, iy + 1, seed, period);
  return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}

float fbm(float x, float y, int octaves, uint32_t seed, int period) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave hashes with its own seed offset (i * 1013), so the finer octaves are not
    // rescaled copies of the first.
    sum += amp * value_noise(x, y, seed + uint32_t(i) * 1013u, period);
    norm += amp;
    amp *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    // The period doubles with the frequency, so every octave wraps at the same distance in the
    // caller's units; hills() calls this path with a frequency of 7 and a period of 7, which wraps
    // once per u = 1.
    if (period > 0) period *= 2;
  }
  // Dividing by the summed amplitudes keeps the result in [0, 1]; five octaves give norm = 1 + 0.5
  // + 0.25 + 0.125 + 0.0625 = 1.9375.
  return sum / norm;
}

// ---------------------------------------------------------------- images

rgba_s image_s::sample(float x, float y) const {
  // The half-pixel shift makes a pixel centre land exactly on a lattice point: sample(2.5, 3.5)
  // gives x0 = 2, y0 = 3, tx = ty = 0, and returns at(2, 3) unchanged.
  x -= 0.5f;
  y -= 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  int x0 = int(fx), y0 = int(fy);
  float tx = x - fx, ty = y - fy;
  auto get = [&](int xx, int yy) {
    // Clamped reads repeat the edge pixels outside the image instead of reading past the buffer.
    xx = std::min(std::max(xx, 0), w - 1);
    yy = std::min(std::max(yy, 0), h - 1);
    return at(xx, yy);
  };
  return lerp(lerp(get(x0, y0), get(x0 + 1, y0), tx),
              lerp(get(x0, y0 + 1), get(x0 + 1, y0 + 1), tx), ty);
}

float sd_round_rect(float px, float py, float cx, float cy, float hw, float hh, float radius) {
  // q measures how far the point lies beyond a box shrunk by the corner radius; with centre (0,
  // 0), hw = hh = 10, radius 2 and point (15, 0), qx = 7 and qy = -8, so the distance is 7 + 0 - 2
  // = 5, five pixels outside the edge at x = 10.
  float qx = std::fabs(px - cx) - (hw - radius);
  float qy = std::fabs(py - cy) - (hh - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sd_circle(float px, float py, float cx, float cy, float r) {
  return std::hypot(px - cx, py - cy) - r;
}

float sd_segment(float px, float py, float ax, float ay, float bx, float by, float half_width) {
  float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  float len2 = bax * bax + bay * bay;
  // t is the projection onto the segment clamped to its ends; a zero-length segment takes t = 0,
  // which turns the shape into a disc round a.
  float t = len2 > 0.0f ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
  return std::hypot(pax - bax * t, pay - bay * t) - half_width;
}

float sd_star(float px, float py, float cx, float cy, float r, int points, float inner,
              float turn) {
  // y is flipped because image rows run downward, so atan2(x, y) measures the angle from straight
  // up, turning clockwise on screen, which matches the clockwise turn.
  float x = px - cx, y = -(py - cy);
  // fold into one point's sector, mirrored about its axis
  float ang = std::atan2(x, y) - turn;
  const float sector = 2.0f * pi / float(points);
  // fmod keeps the sign of its argument, so adding 8 pi keeps the argument positive for the angles
  // atan2 returns and modest turns; the result lies in [-sector/2, sector/2), and fabs then
  // mirrors it onto one half of the point.
  ang = std::fmod(ang + sector * 0.5f + 8.0f * pi, sector) - sector * 0.5f;
  ang = std::fabs(ang);
  float len = std::sqrt(x * x + y * y);
  // The folded point is rebuilt in a frame where the current point's tip sits at (0, r) on the y
  // axis.
  float qx = len * std::sin(ang), qy = len * std::cos(ang);
  // edge from the tip (0, r) to the inner corner at half a sector
  float ax = 0.0f, ay = r;
  // The inner corner sits at half a sector from the tip; a five-point star has 72 degree sectors,
  // which puts the corner at 36 degrees and at radius r * inner.
  float bx = r * inner * std::sin(sector * 0.5f), by = r * inner * std::cos(sector * 0.5f);
  float ex = bx - ax, ey = by - ay;
  float t = clamp01(((qx - ax) * ex + (qy - ay) * ey) / (ex * ex + ey * ey));
  float dx = qx - (ax + ex * t), dy = qy - (ay + ey * t);
  float d = std::sqrt(dx * dx + dy * dy);
  // inside when on the centre's side of the edge
  float side = (qx - ax) * ey - (qy - ay) * ex;
  return side > 0.0f ? -d : d;
}

// One box pass along rows (stride 1) or columns (stride w), clamped edges.
static void box_pass(std::vector<float>& p, int w, int h, int r, bool rows) {
  int n = rows ? w : h, lines = rows ? h : w;
  // Each line is copied first because the pass overwrites p in place while the sliding window
  // still needs the unblurred values.
  std::vector<float> line(static_cast<size_t>(n));
  // Clamping always puts 2r + 1 samples in the window, so this single factor gives a true mean,
  // even at the edges.
  float inv = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) { return rows ? size_t(l) * w + i : size_t(i) * w + l; };
    for (int i = 0; i < n; ++i) line[size_t(i)] = p[idx(i)];
    float sum = 0.0f;
    // The first window covers -r..r with clamped indices, so line[0] counts r + 1 times; with r =
    // 1 the sum is line0 + line0 + line1.
    for (int i = -r; i <= r; ++i) sum += line[size_t(std::min(std::max(i, 0), n - 1))];
    for (int i = 0; i < n; ++i) {
      p[idx(i)] = sum * inv;
      // The window slides by adding the sample that enters at i + r + 1 and removing the one that
      // leaves at i - r, which costs the same per pixel whatever r is.
      sum += line[size_t(std::min(i + r + 1, n - 1))] - line[size_t(std::max(i - r, 0))];
    }
  }
}

void blur_plane(std::vector<float>& p, int w, int h, int radius) {
  if (radius <= 0) return;
  // Three box passes of width 2r + 1 approximate a Gaussian; radius 6 gives r = 3 and boxes 7
  // wide, and radius 1 still gives r = 1.
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    box_pass(p, w, h, r, true);
    box_pass(p, w, h, r, false);
  }
}

void blur(image_s& img, int radius) {
  // Blur premultiplied colour so transparent pixels do not bleed their colour.
  size_t n = img.px.size();
  std::vector<float> ch[4];
  for (auto& c : ch) c.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const rgba_s& p = img.px[i];
    ch[0][i] = p.r * p.a;
    ch[1][i] = p.g * p.a;
    ch[2][i] = p.b * p.a;
    ch[3][i] = p.a;
  }
  for (auto& c : ch) blur_plane(c, img.w, img.h, radius);
  for (size_t i = 0; i < n; ++i) {
    float a = ch[3][i];
    rgba_s& p = img.px[i];
    p.a = a;
    // Where the blurred alpha is near zero, the old colour is kept rather than divided by a tiny
    // value.
    if (a > 1e-6f) {
      p.r = ch[0][i] / a;
      p.g = ch[1][i] / a;
      p.b = ch[2][i] / a;
    }
  }
}

// ---------------------------------------------------------------- text

const char* const font_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const font_regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

static bool ttf_ready = false;
// Fonts are cached by (file, size) and held until text_quit, which must run after the last
// render_text and before TTF_Quit can be called.
static std::map<std::pair<std::string, int>, TTF_Font*> fonts;

bool text_init() {
  if (TTF_Init() != 0) {
    printf("reelgen: font library failed: %s\n", TTF_GetError());
    return false;
  }
  ttf_ready = true;
  return true;
}

void text_quit() {
  for (auto& f : fonts)
    if (f.second) TTF_CloseFont(f.second);
  fonts.clear();
  if (ttf_ready) TTF_Quit();
  ttf_ready = false;
}

text_mask_s render_text(const std::string& font_file, int size, const std::string& text) {
  text_mask_s m;
  // Without text_init, or for empty text, the result is an empty 0x0 mask, which draw_text then
  // draws as nothing.
  if (!ttf_ready || text.empty()) return m;
  auto key = std::make_pair(font_file, size);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    TTF_Font* f = TTF_OpenFont(font_file.c_str(), size);
    if (!f)
      printf("reelgen: cannot open font '%s': %s (text left out)\n", font_file.c_str(),
             TTF_GetError());
    else
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A font that failed to open is also cached, as null, so its message prints once and later
    // calls return an empty mask straight away.
    it = fonts.emplace(key, f).first;
  }
  if (!it->second) return m;
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(it->second, text.c_str(), white);
  if (!s) return m;
  // RGBA32 fixes the byte order as R, G, B, A, so byte 3 of every pixel is alpha whatever format
  // the renderer returned.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return m;
  m.w = c->w;
  m.h = c->h;
  m.a.resize(size_t(m.w) * m.h);
  for (int y = 0; y < m.h; ++y) {
    // Rows are stepped by pitch because a surface row can be longer than w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch;
    // Only alpha is kept: the text was rendered in white, so alpha alone is the coverage.
    for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = row[x * 4 + 3] / 255.0f;
  }
  SDL_FreeSurface(c);
  return m;
}

void draw_text(image_s& img, const text_mask_s& m, int x, int y, rgba_s c) {
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      float a = m.a[size_t(j) * m.w + i];
      if (a > 0.0f) img.blend(x + i, y + j, c, a);
    }
}

// ---------------------------------------------------------------- output

// Ordered dither of about half a step, fixed per pixel, so gradients do not band.
static uint8_t quantise(float v, int x, int y, int ch) {
  // The low 8 bits of the hash map to [-0.45, 0.45] of a step, with a separate seed per channel;
  // for v = 0.5 the value 127.5 + d rounds to 127 or 128, depending on the pixel.
  float d = (float(hash2(x, y, 77u + uint32_t(ch)) & 0xffu) / 255.0f - 0.5f) * 0.9f;
  float q = clamp01(v) * 255.0f + d;
  int i = int(std::lround(q));
  return uint8_t(std::min(std::max(i, 0), 255));
}

static SDL_Surface* to_surface(const image_s& img, bool with_alpha, bool alpha_as_grey) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, with_alpha ? 32 : 24,
                                     with_alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  int bpp = with_alpha ? 4 : 3;
  for (int y = 0; y < img.h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    for (int x = 0; x < img.w; ++x) {
      const rgba_s& p = img.at(x, y);
      uint8_t* o = row + x * bpp;
      // The alpha picture stores undithered alpha as grey in all three channels; colour is
      // dithered and alpha is not.
      if (alpha_as_grey) {
        uint8_t a = uint8_t(std::lround(clamp01(p.a) * 255.0f));
        o[0] = o[1] = o[2] = a;
      } else {
        o[0] = quantise(p.r, x, y, 0);
        o[1] = quantise(p.g, x, y, 1);
        o[2] = quantise(p.b, x, y, 2);
        if (with_alpha) o[3] = uint8_t(std::lround(clamp01(p.a) * 255.0f));
      }
    }
  }
  return s;
}

bool write_png(const std::string& file, const image_s& img, bool with_alpha) {
  SDL_Surface* s = to_surface(img, with_alpha, false);
  bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) printf("reelgen: cannot write '%s': %s\n", file.c_str(), SDL_GetError());
  // SDL_FreeSurface does nothing on null, so this line also runs after a failed surface creation.
  SDL_FreeSurface(s);
  return ok;
}

bool write_jpg(const std::string& file, const image_s& img, int quality) {
  SDL_Surface* s = to_surface(img, false, false);
  bool ok = s && IMG_SaveJPG(s, file.c_str(), quality) == 0;
  if (!ok) printf("reelgen: cannot write '%s': %s\n", file.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

static bool write_alpha_png(const std::string& file, const image_s& img) {
  SDL_Surface* s = to_surface(img, false, true);
  bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) printf("reelgen: cannot write '%s': %s\n", file.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool output_c::make_dirs(const std::string& rel) const {
  // The folder is the parent of the full path: main's "layerit/" gives root/layerit, and
  // "layerit/sky/dusk.jpg" gives root/layerit/sky.
  std::filesystem::path p = std::filesystem::path(path(rel)).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (ec) printf("reelgen: cannot make folder '%s': %s\n", p.c_str(), ec.message().c_str());
  return !ec;
}

bool output_c::save_image(const std::string& name, const image_s& img, bool with_alpha) {
  // One picture, one writer: a second save would replace the first unseen.
  for (const auto& a : assets)
    if (a.first == name + "_v") {
      printf("reelgen: '%s' is written twice\n", name.c_str());
      return false;
    }
  if (!make_dirs(name)) return false;
  // The ".jpg" match is case-sensitive; a JPEG is written at quality 92 and drops alpha, and any
  // other name becomes a PNG.
  bool jpg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
  bool ok = jpg ? write_jpg(path(name), img, 92) : write_png(path(name), img, with_alpha);

  // Processed pair: "layerit/qor.png" -> processed/layerit_qor_v.png and _a.png.
  std::string stem = name.substr(0, name.rfind('.'));
  std::replace(stem.begin(), stem.end(), '/', '_');
  std::string v = "processed/" + stem + "_v.png";
  if (!make_dirs(v)) return false;
  ok = write_png(path(v), img, false) && ok;
  // The pair is recorded even if a write failed; that failure is carried back in ok.
  assets.emplace_back(name + "_v", v);
  if (with_alpha) {
    std::string a = "processed/" + stem + "_a.png";
    ok = write_alpha_png(path(a), img) && ok;
    assets.emplace_back(name + "_a", a);
  }
  printf("reelgen: %s (%dx%d)\n", name.c_str(), img.w, img.h);
  return ok;
}

// ---------------------------------------------------------------- models

void obj_model_c::shape(const std::string& name) {
  // The list sizes at this moment mark where the new shape's entries start in write().
  shapes.push_back({name, v.size(), vt.size(), vn.size(), {}});
}

void obj_model_c::triangle(const corner_s& a, const corner_s& b, const corner_s& c) {
  // A triangle made before any shape opens an unnamed shape.
  if (shapes.empty()) shape("");
  shapes.back().corners.insert(shapes.back().corners.end(), {a, b, c});
}

size_t obj_model_c::triangle_count() const {
  size_t n = 0;
  for (const shape_s& s : shapes) n += s.corners.size() / 3;
  return n;
}

bool obj_model_c::write(output_c& out, const std::string& name, const std::string& comment) const {
  if (!out.make_dirs(name)) return false;
  FILE* f = fopen(out.path(name).c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", name.c_str());
    return false;
  }
  // The list entries from the given sizes up to the next shape's (or the end).
  auto entries = [&](size_t next_shape, size_t v0, size_t vt0, size_t vn0) {
    // The last shape's entries run to the ends of the lists.
    const bool last = next_shape >= shapes.size();
    const size_t v1 = last ? v.size() : shapes[next_shape].v0;
    const size_t vt1 = last ? vt.size() : shapes[next_shape].vt0;
    const size_t vn1 = last ? vn.size() : shapes[next_shape].vn0;
    for (size_t i = v0; i < v1; ++i) fprintf(f, "v %.9g %.9g %.9g\n", v[i].x, v[i].y, v[i].z);
    for (size_t i = vt0; i < vt1; ++i) fprintf(f, "vt %.9g %.9g\n", vt[i].x, vt[i].y);
    for (size_t i = vn0; i < vn1; ++i) fprintf(f, "vn %.9g %.9g %.9g\n", vn[i].x, vn[i].y, vn[i].z);
  };
  fprintf(f, "# %s\n", comment.c_str());
  // Entries made before the first shape come first; with no shapes at all this writes every list
  // and no faces.
  entries(0, 0, 0, 0);
  for (size_t k = 0; k < shapes.size(); ++k) {
    const shape_s& s = shapes[k];
    fprintf(f, "o %s\n", s.name.c_str());
    entries(k + 1, s.v0, s.vt0, s.vn0);
    // Only whole triangles are written.
    for (size_t t = 0; t + 2 < s.corners.size(); t += 3) {
      fputs("f", f);
      for (size_t c = t; c < t + 3; ++c) {
        const corner_s& q = s.corners[c];
        fprintf(f, " %d", q.v + 1);
        // The corner becomes v, v/vt, v//vn or v/vt/vn, with indices shifted to the file's 1-based
        // form.
        if (q.vt >= 0)
          fprintf(f, "/%d", q.vt + 1);
        else if (q.vn >= 0)
          fputs("/", f);
        if (q.vn >= 0) fprintf(f, "/%d", q.vn + 1);
      }
      fputs("\n", f);
    }
  }
  // The result of fclose is checked because buffered write errors can show up only when the file
  // is closed.
  bool ok = fclose(f) == 0;
  if (!ok) printf("reelgen: cannot write '%s'\n", name.c_str());
  printf("reelgen: %s (%zu shapes, %zu positions, %zu triangles)\n", name.c_str(), shapes.size(),
         v.size(), triangle_count());
  return ok;
}

bool output_c::write_asset_list() const {
  std::string file = path("assets.txt");
  FILE* f = fopen(file.c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", file.c_str());
    return false;
  }
  // One "key=file" line per saved picture, in the order they were saved.
  for (const auto& a : assets) fprintf(f, "%s=%s\n", a.first.c_str(), a.second.c_str());
  return fclose(f) == 0;
}

} // namespace gen
