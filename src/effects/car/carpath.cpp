/*
 * Holds the car scene's GL-free arithmetic. The path is decoded from little-endian float records
 * and indexed by record position. It is sampled by interpolation while driving, or by a scripted
 * flight from the launch record. The camera rig turns the sample into an eye, a target and a
 * shaken view, which the car publishes or adopts. The emitter feeds particles through a sink into
 * a ring, and dirt_spawn drains the ring into dead pool slots. The ground helpers split the view
 * for the terrain shader and sample the heightmap.
 */
#include "effects/car/carpath.h"

#include "toolkit/camera.h"
#include "toolkit/resman.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------- path

static float le_float(const unsigned char* p) {
  // Assembling the bytes least significant first reads the file the same on any host byte order;
  // memcpy reinterprets the bits as a float without breaking aliasing rules.
  uint32_t bits =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

size_t car_path_decode(const unsigned char* data, size_t size, std::vector<carframe_s>& frames) {
  frames.clear();
  if (!data) return 0;
  // Only whole records count: 45 bytes give count 2 and a return of 5.
  const size_t count = size / CAR_RECORD_BYTES;
  frames.reserve(count);
  for (size_t i = 0; i < count; i++) {
    const unsigned char* p = data + i * CAR_RECORD_BYTES;
    carframe_s frame;
    frame.pos = glm::vec2(le_float(p), le_float(p + 4));
    frame.heading = le_float(p + 8);
    frame.roll = le_float(p + 12);
    frame.height = le_float(p + 16);
    frames.push_back(frame);
  }
  return size - count * CAR_RECORD_BYTES;
}

bool car_path_load(const char* file, std::vector<carframe_s>& frames) {
  // The resource line is recorded before the open, so a missing file is still listed.
  resman_c::add("data '%s'", file);
  FILE* f = fopen(file, "rb");
  if (!f) {
    printf("couldn't open car path '%s'\n", file);
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  fclose(f);
  // An empty file still clears frames and reports 0 records.
  size_t partial = car_path_decode(bytes.data(), bytes.size(), frames);
  if (partial)
    printf("car path '%s': dropped a partial record of %i bytes at the end\n", file, (int)partial);
  printf("car path '%s': %i records\n", file, (int)frames.size());
  return true;
}

car_path_index_s car_path_index(float r) {
  // NaN and infinities become 0 so that the clamp and floor always see a finite value.
  if (!std::isfinite(r)) r = 0.0f;
  r = glm::clamp(r, 0.0f, 1e6f);
  const float whole = std::floor(r);
  car_path_index_s at;
  // r = 2.25 gives idx 3 and f 0.25, mixing records 2 and 3. Any r from 369 on gives idx 370 or
  // more, which flies.
  at.idx = int(whole + 1.0f);
  at.f = r - whole;
  at.flying = at.idx > CAR_LAST_DRIVE_INDEX;
  return at;
}

bool car_path_sample(const std::vector<carframe_s>& frames, const car_path_index_s& at, float F,
                     carframe_s& frame, float& pitch) {
  const int count = (int)frames.size();
  if (!at.flying) {
    if (count < 2) return false;
    // Past the end of a short path, the last two records are mixed.
    const int idx = glm::clamp(at.idx, 1, count - 1);
    const carframe_s& a = frames[idx - 1];
    const carframe_s& b = frames[idx];
    const float f = at.f;
    frame.pos = a.pos + (b.pos - a.pos) * f;
    frame.heading = a.heading + (b.heading - a.heading) * f;
    frame.roll = a.roll + (b.roll - a.roll) * f;
    frame.height = a.height + (b.height - a.height) * f;
    return true;
  }
  if (count < 1) return false;
  if (!std::isfinite(F)) F = 0.0f;
  // A path of fewer than 371 records starts the flight from its last record.
  frame = frames[std::min(CAR_LAUNCH_RECORD, count - 1)];
  // The turn of the travel direction grows with F while 15 - 0.6F is positive, then reverses. At F
  // = 5 it adds 35 degrees; at F = 25 it subtracts 125.
  frame.heading += F * (std::max(0.0f, 15.0f - 0.6f * F) - 5.0f);
  const float a = float(double(frame.heading) * M_PI / 180.0);
  // Height climbs as 20F² and the car moves 200F along the turned direction: at F = 5 that is 500
  // up and 1000 along.
  frame.height += 20.0f * F * F;
  frame.pos += glm::vec2(std::cos(a), std::sin(a)) * 200.0f * F;
  // Applied after the position, so it turns only the heading the car is drawn with.
  frame.heading += 15.0f * F;
  // The nose pitches down linearly to -45 degrees at F = 5 and stays there.
  pitch = -45.0f * std::min(1.0f, F / 5.0f);
  return true;
}

glm::mat4 car_model_matrix(const glm::vec3& p, float pitch, float heading) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(pitch), glm::vec3(1, 0, 0));
  // Turning about -y by heading - 90 leaves heading 90 unturned.
  m = glm::rotate(m, glm::radians(heading - 90.0f), glm::vec3(0, -1, 0));
  return m;
}

// ---------------------------------------------------------------- camera

glm::mat4 car_projection() {
  return glm::infinitePerspective(glm::radians(60.0f), 1.7791667f, 1.0f) *
         glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
}

void car_shake_step(spring_c<glm::vec3>& spring, int ticks) {
  for (int i = 0; i < ticks; i++) {
    // Each tick draws its own chance: a kick of up to 0.17 per axis 60% of the time, and one of up
    // to 0.24 10% of the time. Ticks, not drawn frames, therefore set the shake's pace.
    if (glm::linearRand(0.0f, 1.0f) > 0.4f)
      spring.velocity += glm::linearRand(glm::vec3(-1.0f), glm::vec3(1.0f)) * 0.17f;
    if (glm::linearRand(0.0f, 1.0f) > 0.9f)
      spring.velocity += glm::linearRand(glm::vec3(-1.0f), glm::vec3(1.0f)) * 0.24f;
    spring.iterate(1);
  }
}

glm::mat4 car_shake_matrix(const glm::vec3& v, float jitter) {
  if (!std::isfinite(jitter)) jitter = 0.0f;
  glm::mat4 s = glm::rotate(glm::mat4(1.0f), glm::radians(jitter * v.x), glm::vec3(1, 0, 0));
  s = glm::rotate(s, glm::radians(jitter * v.y), glm::vec3(0, 1, 0));
  // The roll about the view axis is 0.3 of the other two turns.
  s = glm::rotate(s, glm::radians(0.3f * jitter * v.z), glm::vec3(0, 0, 1));
  return s;
}

void car_camera_points(const car_camera_in_s& in, const glm::vec3& p, glm::vec3& eye,
                       glm::vec3& target) {
  eye = in.eye;
  // The eye bobs by up to camfloat · 2, at 2.3 radians per unit of timeval.
  eye.y += in.camfloat * 2.0f * std::sin(2.3f * in.timeval);
  // A cammode below 0.5 looks at the car; otherwise the eye looks at the scripted target.
  target = in.cammode < 0.5f ? p : in.target;
  // p - (0, -150, 5) is p + (0, 150, -5): 150 above the car and 5 toward -z.
  const glm::vec3 follow = p - glm::vec3(0.0f, -150.0f, 5.0f);
  // A NaN mix counts as 0, the scripted eye alone; 1 puts the eye fully at the follow point.
  const float k = std::isfinite(in.camposmix) ? glm::clamp(in.camposmix, 0.0f, 1.0f) : 0.0f;
  eye = eye * (1.0f - k) + follow * k;
}

glm::mat4 car_camera_view(const car_camera_in_s& in, const glm::vec3& p, const glm::mat4& shake,
                          glm::mat4& look_at) {
  glm::vec3 eye, target;
  car_camera_points(in, p, eye, target);
  look_at_checked(look_at, eye, target, glm::vec3(0, 1, 0));
  return shake * look_at;
}

bool car_camera_publish(float cammode, glm::mat4& proj, glm::mat4& view, glm::mat4& model,
                        glm::mat4& published_proj, glm::mat4& published_view,
                        const glm::mat4& ground_model) {
  if (cammode > 1.5f) {
    proj = published_proj;
    view = published_view;
    model = ground_model;
    return false;
  }
  published_proj = proj;
  published_view = view;
  return true;
}

// ---------------------------------------------------------------- particles

bool car_dirt_stretch(int idx) {
  // The ranges are inclusive: 127-134, 173-204 and 234-254.
  return (idx >= 127 && idx <= 134) || (idx >= 173 && idx <= 204) || (idx >= 234 && idx <= 254);
}

int car_dust_count(float speed) {
  // Speed 3 or less gives 12 particles, 5.5 gives int(24.5) = 24, and 8 or more gives 37.
  if (!std::isfinite(speed)) speed = 3.0f;
  return int(5.0f * glm::clamp(speed, 3.0f, 8.0f) - 3.0f);
}

// Clamping before the cast makes values above 255 saturate instead of wrapping; the cast
// truncates, so 99.9 gives 99.
static unsigned char byte_of(float v) { return (unsigned char)int(glm::clamp(v, 0.0f, 255.0f)); }

void car_emit_speeding(float speeding, float timeval, dirt_sink_f sink) {
  for (int i = 0; i < 10; i++) {
    dirtvertex_s d;
    // The sum places the dust at (10 ± 5, 1, 30 + speeding).
    d.pos = glm::vec3(10, 2, 40) + glm::vec3(0, -1, speeding - 10) +
            glm::vec3(glm::linearRand(-5.0f, 5.0f), 0, 0);
    d.vel = glm::linearRand(glm::vec3(-12.0f), glm::vec3(12.0f)) + glm::vec3(0, 20, -80);
    const unsigned char g = byte_of(glm::linearRand(25.0f, 100.0f));
    d.col[0] = d.col[1] = d.col[2] = g;
    d.life = glm::vec4(timeval, glm::linearRand(0.1f, 0.3f), 1.0f, 0.9f);
    sink(d);
  }
}

void car_emit_tick(car_emitter_s& state, const carframe_s& frame, int idx, float timeval,
                   dirt_sink_f sink) {
  const glm::vec3 c(frame.pos.x, frame.height, frame.pos.y);
  const float ang = float(double(frame.heading) * M_PI / 180.0);
  const bool flying = idx > CAR_LAST_DRIVE_INDEX;

  if (!flying) {
    // Speed is the displacement since the previous call, measured only when the path index
    // changed, and kept until the next change.
    if (state.oldframe != idx) state.speed = glm::length(c - state.c_oldpos);
    state.oldframe = idx;
  } else {
    // This vector lies 4 units to the side, perpendicular to the heading in x-z; flames go on both
    // sides of the path.
    const glm::vec3 side = glm::vec3(-std::sin(ang), 0.0f, std::cos(ang)) * 4.0f;
    // Steps of 0.1 along the segment back to the previous call's position fill the gap a fast
    // flight leaves between calls.
    for (float t = 0.0f; t < 1.0f; t += 0.1f) {
      const glm::vec3 b = c * (1.0f - t) + state.c_oldpos * t;
      dirtvertex_s a;
      a.pos = b + side;
      a.vel = glm::linearRand(glm::vec3(-12.0f), glm::vec3(12.0f));
      const float r = glm::linearRand(0.0f, 255.0f);
      // Red, green and blue are 5, 2 and 0.5 times r, so red saturates once r reaches 51.
      a.col[0] = byte_of(5.0f * r);
      a.col[1] = byte_of(2.0f * r);
      a.col[2] = byte_of(0.5f * r);
      a.life = glm::vec4(timeval, glm::linearRand(1.0f, 2.0f), 0.0f, 0.0f);
      sink(a);
      dirtvertex_s b2 = a;
      b2.pos = b - side;
      b2.vel = glm::linearRand(glm::vec3(-12.0f), glm::vec3(12.0f));
      sink(b2);
    }
  }

  const bool brown = car_dirt_stretch(idx);
  const int n = flying ? 2 : car_dust_count(state.speed);
  // Dust starts 4 units behind the car, opposite the heading.
  const glm::vec3 base = c - glm::vec3(std::cos(ang), 0.0f, std::sin(ang)) * 4.0f;
  for (int i = 0; i < n; i++) {
    dirtvertex_s d;
    d.pos = base + glm::linearRand(glm::vec3(-4.0f), glm::vec3(4.0f));
    d.vel = glm::linearRand(glm::vec3(-42.0f), glm::vec3(42.0f)) + glm::vec3(0, 20, 0);
    const unsigned char g = byte_of(glm::linearRand(25.0f, 100.0f));
    d.col[0] = d.col[1] = d.col[2] = g;
    d.life = glm::vec4(timeval, glm::linearRand(0.5f, 1.0f), 5.0f, 0.2f);
    sink(d);
  }
  if (brown) {
    for (int i = 0; i < 2 * n; i++) {
      dirtvertex_s d;
      d.pos = base + glm::linearRand(glm::vec3(-4.0f), glm::vec3(4.0f));
      d.vel = glm::linearRand(glm::vec3(-42.0f), glm::vec3(42.0f)) + glm::vec3(0, 20, 0);
      // k is a whole number in [32, 80); blue stays at most 8.
      const float k = float(int(glm::linearRand(32.0f, 80.0f)));
      d.col[0] = byte_of(k);
      d.col[1] = byte_of(0.6f * k);
      d.col[2] = byte_of(0.1f * k);
      d.life = glm::vec4(timeval, 1.0f, 5.0f, 0.2f);
      sink(d);
    }
  }
  // Stored on every call, so the next speed and flame segment measure from here.
  state.c_oldpos = c;
}

void dirt_ring_push(dirt_ring_s& ring, const dirtvertex_s& particle) {
  // Advancing before writing keeps w on the last written slot; it wraps from 511 to 0.
  ring.w += 1;
  if (ring.w > DIRT_RING_SIZE - 1) ring.w = 0;
  ring.buffer[ring.w] = particle;
}

bool dirt_ring_empty(const dirt_ring_s& ring) { return ring.w == ring.r; }

void dirt_ring_clear(dirt_ring_s& ring) { ring.r = ring.w; }

bool dirt_ring_pop(dirt_ring_s& ring, dirtvertex_s& slot, float now) {
  if (ring.w == ring.r) return true;
  ring.r += 1;
  if (ring.r > DIRT_RING_SIZE - 1) ring.r = 0;
  slot = ring.buffer[ring.r];
  // Birth is reset to the pop time, so age counts from entering the pool, not from the emit.
  slot.life.x = now;
  return ring.w == ring.r;
}

// Negating y > 0 also counts a NaN lifetime as dead.
bool dirt_dead(const dirtvertex_s& particle, float now) {
  // Born after now: left from a run of the show whose time has since gone back.
  return !(particle.life.y > 0.0f) || now > particle.life.x + particle.life.y ||
         now < particle.life.x;
}

void dirt_pool_clear(dirt_pool_s& pool) {
  // Birth -1 with lifetime 0 fails the lifetime test, and the shader hides such slots too.
  for (dirtvertex_s& p : pool.particles) p.life = glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
}

int dirt_spawn(dirt_pool_s& pool, dirt_ring_s& ring, float now) {
  // The scan resumes after the slot visited last, so dead slots are found round-robin across
  // calls; the start slot is not checked in this call.
  const int start = pool.part_idx;
  int count = 0;
  int moved = 0;
  while (count < DIRT_SPAWN_MOVES) {
    pool.part_idx += 1;
    if (pool.part_idx > DIRT_POOL_SIZE - 1) pool.part_idx = 0;
    if (pool.part_idx == start) break;
    dirtvertex_s& slot = pool.particles[pool.part_idx];
    if (dirt_dead(slot, now)) {
      const bool was_empty = dirt_ring_empty(ring);
      // Only pops from a non-empty ring raise moved. count rises only while items remain, so the
      // 200 cap and the final emptying pop together move at most 200.
      const bool empty = dirt_ring_pop(ring, slot, now);
      if (!was_empty) moved++;
      if (empty) break;
      count++;
    }
  }
  return moved;
}

// ---------------------------------------------------------------- ground

land_camera_s land_camera(const glm::mat4& view, const glm::vec3& car_pos, float car_angle) {
  land_camera_s cam;
  glm::mat4 v = view;
  const glm::vec3 t(v[3]);
  // t is the view's translation; R^T·t expresses it before the turn, which matches because R is
  // orthonormal in a rigid view.
  cam.landmove = glm::transpose(glm::mat3(v)) * t;
  v[3] = glm::vec4(0.0f, 0.0f, 0.0f, v[3].w);
  cam.mat = v;
  cam.centerpos = glm::vec2(car_pos.x, car_pos.z);
  const double a = double(car_angle) * M_PI / 180.0;
  const float ca = float(std::cos(a)), sa = float(std::sin(a));
  // The columns are (-cos, -sin) and (-sin, cos): at angle 0 a ground offset (dx, dz) maps to
  // (-dx, dz).
  cam.centermtx = glm::mat2(glm::vec2(-ca, -sa), glm::vec2(-sa, ca));
  return cam;
}

glm::vec2 land_pool_uv(const land_camera_s& cam, const glm::vec2& ground) {
  // The car's own point maps to (0.5, 0.18); at angle 0 a point 10 units further along x maps to
  // (0.38, 0.18).
  return cam.centermtx * (ground - cam.centerpos) * 0.012f + glm::vec2(0.5f, 0.18f);
}

float light_flicker(float current, int frameskip, bool hidden) {
  if (hidden) return 0.0f;
  // A new level is drawn only on frames where ticks passed, so the flicker's pace does not follow
  // the draw rate.
  if (frameskip > 0) return glm::linearRand(0.8f, 1.0f);
  return current;
}

void sample_heightmap(SDL_Surface* surface, unsigned char heights[HEIGHTMAP_SIZE * HEIGHTMAP_SIZE],
                      bool dump) {
  // Zeroed first, so every early return leaves a flat map.
  std::memset(heights, 0, HEIGHTMAP_SIZE * HEIGHTMAP_SIZE);
  if (!surface || !surface->pixels || surface->w <= 0 || surface->h <= 0) {
    printf("no height image: the heightmap stays flat\n");
    return;
  }
  const int bpp = surface->format->BytesPerPixel;
  if (bpp < 1 || bpp > 4) {
    printf("height image of %i bytes a pixel: the heightmap stays flat\n", bpp);
    return;
  }
  SDL_LockSurface(surface);
  for (int i = 0; i < HEIGHTMAP_SIZE; i++) {
    for (int j = 0; j < HEIGHTMAP_SIZE; j++) {
      // This is nearest sampling by integer division: a 256-wide image reads x = 4j, up to 252.
      const int x = (surface->w * j) / HEIGHTMAP_SIZE;
      const int y = (surface->h * i) / HEIGHTMAP_SIZE;
      const Uint8* p = (const Uint8*)surface->pixels + y * surface->pitch + x * bpp;
      Uint32 pixel = 0;
      // Bytes are assembled low first into a value that SDL_GetRGB decodes with the surface's
      // format masks; only red becomes the height.
      for (int b = 0; b < bpp; b++) pixel |= Uint32(p[b]) << (8 * b);
      Uint8 r, g, bl;
      SDL_GetRGB(pixel, surface->format, &r, &g, &bl);
      heights[i * HEIGHTMAP_SIZE + j] = r;
      if (dump) printf("%02X ", r);
    }
    if (dump) printf("\n");
  }
  SDL_UnlockSurface(surface);
}
