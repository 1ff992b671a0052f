// reelgen: the hand (two poses), its skin, its normal maps and its captions.
//
// Model axes: fingers along +y, the palm facing +z, the back of the hand -z.
// Every part is a closed tube with rounded ends and its own rectangle of the
// skin texture: the distal finger parts carry the nails on their back.
#include "models_common.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>

namespace gen {

namespace {

// Atlas of the skin texture: 5 x 4 rectangles.
glm::vec4 slot_rect(int slot) {
  float u0 = (slot % 5) * 0.2f, v0 = (slot / 5) * 0.25f;
  return glm::vec4(u0 + 0.01f, v0 + 0.01f, u0 + 0.19f, v0 + 0.24f);
}

// Signed volume of a closed mesh (positive when its triangles face out).
float signed_volume(const mesh_s& m) {
  double v = 0.0;
  for (size_t k = 0; k + 2 < m.tri.size(); k += 3)
    v += glm::dot(m.pos[m.tri[k]], glm::cross(m.pos[m.tri[k + 1]], m.pos[m.tri[k + 2]]));
  return float(v);
}

void face_outward(mesh_s& m) {
  if (signed_volume(m) < 0.0f)
    for (size_t k = 0; k + 2 < m.tri.size(); k += 3) std::swap(m.tri[k + 1], m.tri[k + 2]);
}

// A closed tube from a to b with rounded ends, cross-section radii r.x
// (along `side`) and r.y (along the back direction), texture rectangle of
// atlas slot `slot` (u round the tube starting at the back, v along it).
mesh_s tube(glm::vec3 a, glm::vec3 b, glm::vec2 r, glm::vec3 back, int slot) {
  mesh_s m;
  glm::vec3 w = glm::normalize(b - a);
  glm::vec3 e1 = glm::normalize(back - w * glm::dot(back, w));
  glm::vec3 e2 = glm::cross(w, e1);
  const int rings = 14, segs = 14;
  const float len = glm::length(b - a);
  const float cap = std::min(r.x, r.y);
  glm::vec4 rect = slot_rect(slot);
  for (int i = 0; i <= rings; ++i) {
    // profile: a quarter circle, the straight part, a quarter circle
    float s = float(i) / rings;
    float along, scale;
    if (s < 0.25f) {
      float ang = (1.0f - s / 0.25f) * pi * 0.5f;
      along = -cap * std::sin(ang);
      scale = std::cos(ang);
    } else if (s > 0.75f) {
      float ang = (s - 0.75f) / 0.25f * pi * 0.5f;
      along = len + cap * std::sin(ang);
      scale = std::cos(ang);
    } else {
      along = (s - 0.25f) / 0.5f * len;
      scale = 1.0f;
    }
    scale = std::max(scale, 0.0f);
    for (int j = 0; j <= segs; ++j) {
      float ang = float(j) / segs * 2.0f * pi;
      glm::vec3 radial = e1 * (std::cos(ang) * r.y) + e2 * (std::sin(ang) * r.x);
      glm::vec3 p = a + w * along + radial * scale;
      glm::vec2 t(mixf(rect.x, rect.z, float(j) / segs), mixf(rect.y, rect.w, s));
      m.add(p, t);
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      uint32_t k0 = uint32_t(i * (segs + 1) + j), k1 = k0 + 1, k2 = k0 + segs + 1, k3 = k2 + 1;
      if (i > 0) m.triangle(k0, k1, k3);
      if (i < rings - 1) m.triangle(k0, k3, k2);
    }
  face_outward(m);
  return m;
}

struct finger_s {
  float x, length, radius, spread; // base x on the palm's top, spread in degrees
  int slot;                        // first of its three atlas slots
};

const finger_s fingers[4] = {
    {-1.2f, 3.1f, 0.36f, 7.0f, 0},   // index
    {-0.4f, 3.4f, 0.38f, 2.0f, 3},   // middle
    {0.42f, 3.15f, 0.36f, -3.0f, 6}, // ring
    {1.22f, 2.55f, 0.31f, -9.0f, 9}, // little
};

// A finger: three parts, each bent by curl[k] degrees towards the palm.
void add_finger(mesh_s& hand, const finger_s& f, const float curl[3]) {
  const float share[3] = {0.45f, 0.31f, 0.24f};
  glm::vec3 p(f.x, 0.35f, 0.0f);
  glm::mat4 frame = glm::rotate(glm::mat4(1.0f), glm::radians(f.spread), glm::vec3(0, 0, 1));
  for (int k = 0; k < 3; ++k) {
    frame = frame * glm::rotate(glm::mat4(1.0f), glm::radians(curl[k]), glm::vec3(1, 0, 0));
    glm::vec3 dir = glm::vec3(frame * glm::vec4(0, 1, 0, 0));
    glm::vec3 back = glm::vec3(frame * glm::vec4(0, 0, -1, 0));
    glm::vec3 q = p + dir * (f.length * share[k]);
    float r = f.radius * (1.0f - 0.08f * k);
    hand.append(tube(p, q, glm::vec2(r, r * 0.9f), back, f.slot + k));
    p = q;
  }
}

mesh_s make_hand(bool horns) {
  mesh_s hand;
  // palm and wrist
  hand.append(tube(glm::vec3(0, -2.75f, 0), glm::vec3(0, -0.2f, 0), glm::vec2(1.65f, 0.55f),
                   glm::vec3(0, 0, -1), 15));
  hand.append(tube(glm::vec3(0, -5.4f, 0), glm::vec3(0, -3.1f, 0), glm::vec2(1.15f, 0.75f),
                   glm::vec3(0, 0, -1), 16));
  for (int f = 0; f < 4; ++f) {
    bool folded = horns && (f == 1 || f == 2);
    const float open[3] = {6.0f, 5.0f, 4.0f};
    const float fold[3] = {85.0f, 95.0f, 70.0f};
    add_finger(hand, fingers[f], folded ? fold : open);
  }
  // thumb: out to the side when open, across the folded fingers for the gesture
  glm::vec3 base(-1.45f, -2.2f, 0.25f);
  glm::vec3 d1 = horns ? glm::normalize(glm::vec3(0.35f, 0.8f, 0.7f))
                       : glm::normalize(glm::vec3(-0.75f, 0.65f, 0.3f));
  glm::vec3 d2 = horns ? glm::normalize(glm::vec3(0.95f, 0.25f, 0.35f))
                       : glm::normalize(glm::vec3(-0.35f, 0.95f, 0.2f));
  glm::vec3 m1 = base + d1 * 1.6f;
  glm::vec3 tip = m1 + d2 * 1.25f;
  hand.append(tube(base, m1, glm::vec2(0.46f, 0.42f), glm::vec3(0, 0, -1), 12));
  hand.append(tube(m1, tip, glm::vec2(0.38f, 0.35f), glm::vec3(0.3f, 0, -1), 13));
  return hand;
}

image_s make_skin() {
  const int w = 512, h = 512;
  image_s img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = 1.0f - (y + 0.5f) / h; // texture v = 0 is the bottom row
      int slot = std::min(int(u / 0.2f), 4) + 5 * std::min(int(v / 0.25f), 3);
      float su = std::fmod(u, 0.2f) / 0.2f, sv = std::fmod(v, 0.25f) / 0.25f;
      float n = fbm(x / 24.0f, y / 24.0f, 4, 41u, 0);
      float fine = value_noise(x / 2.5f, y / 2.5f, 42u, 0);
      glm::vec3 c = glm::mix(glm::vec3(0.86f, 0.64f, 0.52f), glm::vec3(0.74f, 0.50f, 0.40f), n);
      c *= 0.95f + 0.07f * fine;
      // knuckle creases across the finger parts, on the palm side (u about 0.5)
      bool finger = slot < 12;
      if (finger || slot == 12 || slot == 13) {
        float palm_side = 1.0f - smoothstep(0.15f, 0.3f, std::fabs(su - 0.5f));
        float crease = std::min(std::fabs(sv - 0.3f), std::fabs(sv - 0.7f));
        c *= 1.0f - 0.35f * palm_side * (1.0f - smoothstep(0.01f, 0.035f, crease));
        // wrinkles over the knuckles on the back
        float back = 1.0f - smoothstep(0.12f, 0.3f, std::min(su, 1.0f - su));
        float wr = std::fabs(std::sin(sv * 70.0f)) *
                   (1.0f - smoothstep(0.0f, 0.12f, std::fabs(sv - 0.22f)));
        c *= 1.0f - 0.15f * back * wr;
      }
      // nails on the back of the distal parts
      bool distal = (finger && slot % 3 == 2) || slot == 13;
      if (distal) {
        float du = std::min(su, 1.0f - su); // 0 at the back
        float nail = std::max((du - 0.13f) / 0.13f, std::fabs(sv - 0.72f) / 0.2f);
        if (nail < 1.0f) {
          float edge = smoothstep(0.8f, 1.0f, nail);
          glm::vec3 nc = glm::mix(glm::vec3(0.96f, 0.80f, 0.76f), glm::vec3(0.99f, 0.95f, 0.90f),
                                  smoothstep(0.55f, 0.9f, sv));
          c = glm::mix(nc, c * 0.8f, edge);
        }
      }
      // palm lines
      if (slot == 15) {
        float l1 = std::fabs(sv - 0.62f - 0.08f * std::sin(su * 5.0f));
        float l2 = std::fabs(sv - 0.45f + 0.2f * (su - 0.5f));
        float palm_side = 1.0f - smoothstep(0.2f, 0.35f, std::fabs(su - 0.5f));
        c *= 1.0f - 0.3f * palm_side * (1.0f - smoothstep(0.005f, 0.02f, std::min(l1, l2)));
      }
      img.at(x, y) = rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  return img;
}

image_s make_caption(int w, int h, const char* line1, const char* line2) {
  image_s img(w, h);
  const char* lines[2] = {line1, line2};
  int count = line2 ? 2 : 1;
  for (int l = 0; l < count; ++l) {
    text_mask_s m = render_text(font_bold, 58, lines[l]);
    if (m.w == 0) continue;
    float cy = h * (count == 1 ? 0.5f : (l == 0 ? 0.3f : 0.7f));
    int x0 = int(w * 0.5f - m.w * 0.5f), y0 = int(cy - m.h * 0.5f);
    // dark red glow, black outline, bone-white letters
    image_s glow(w, h);
    draw_text(glow, m, x0, y0, rgb(0.7f, 0.0f, 0.0f));
    blur(glow, 6);
    for (size_t k = 0; k < img.px.size(); ++k) img.blend(int(k % w), int(k / w), glow.px[k], 1.0f);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= 9) draw_text(img, m, x0 + dx, y0 + dy, rgb(0.05f, 0.0f, 0.0f));
    draw_text(img, m, x0, y0, rgb(0.96f, 0.92f, 0.82f));
  }
  return img;
}

} // namespace

bool make_hand_data(output_c& out) {
  mesh_s open = make_hand(false), horns = make_hand(true);
  open.name = "hand_open";
  horns.name = "hand_horns";
  bool ok = write_obj(out, "layerit/hand/hand.obj", {open, horns}, true, false);
  ok = out.save_image("layerit/hand/handutex.jpg", make_skin(), false) && ok;
  image_s n0 = normal_map(256, 256, 3.0f, [](int x, int y) {
    return 0.7f * fbm(x / 16.0f, y / 16.0f, 4, 51u, 16) +
           0.3f * value_noise(x / 4.0f, y / 4.0f, 52u, 64);
  });
  image_s n1 = normal_map(256, 256, 2.0f, [](int x, int y) {
    float wr = 0.5f + 0.5f * std::sin(y / 256.0f * 2.0f * pi * 24.0f +
                                      3.0f * fbm(x / 32.0f, y / 32.0f, 3, 53u, 8));
    return 0.25f * wr + 0.75f * fbm(x / 16.0f, y / 16.0f, 4, 54u, 16);
  });
  ok = out.save_image("layerit/hand/normal_0.jpg", n0, false) && ok;
  ok = out.save_image("layerit/hand/normal_1.jpg", n1, false) && ok;
  ok = out.save_image("layerit/hand/text_0.png", make_caption(512, 228, "RAISE YOUR", "HAND"),
                      true) &&
       ok;
  ok = out.save_image("layerit/hand/text_1.png", make_caption(512, 272, "SWEAR", "ALLEGIANCE"),
                      true) &&
       ok;
  return ok;
}

} // namespace gen
