// The car scene's arithmetic, kept apart from GL so that it can be tested:
// the recorded path and its decoder, the path sampler and the flight, the
// car's model matrix, the camera rig with its shake, the particle emitter,
// the particle ring and pool, the terrain's split camera and light pool, the
// light flicker and the terrain heightmap sampler.
#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "toolkit/spring.h"

// ---------------------------------------------------------------- path

// One record of "car.data": five little-endian float32 values.
struct carframe_s {
  glm::vec2 pos = glm::vec2(0.0f); // ground position: world x and world z
  float heading = 0.0f;            // degrees; travel direction (cos h, sin h) in world (x, z)
  float roll = 0.0f;               // wheel travel in world units
  float height = 0.0f;             // ground height; the car's origin is drawn 2 above it
};
static_assert(sizeof(carframe_s) == 20, "a path record is 20 bytes");

constexpr int CAR_RECORD_BYTES = 20;
constexpr int CAR_LAST_DRIVE_INDEX = 369; // path indices above this fly
constexpr int CAR_LAUNCH_RECORD = 370;    // the flight starts from this record

// Decodes consecutive 20-byte records into frames, replacing what it held.
// Returns the number of trailing bytes of a partial record, which are dropped.
size_t car_path_decode(const unsigned char* data, size_t size, std::vector<carframe_s>& frames);

// Records the resource line "data '<file>'" and reads the file into frames
// (replacing them). A file that cannot be opened leaves frames as they were;
// a trailing partial record is dropped with a message. Returns whether the
// file was read.
bool car_path_load(const char* file, std::vector<carframe_s>& frames);

// Where path position r (in records) lies: idx = floor(r) + 1 and the
// fraction f. A non-finite r counts as 0; r is clamped to [0, 1e6] first.
struct car_path_index_s {
  int idx;
  float f;
  bool flying; // idx > 369
};
car_path_index_s car_path_index(float r);

// Sets frame for path position r, or for flight time F once r reaches the
// flight, and pitch (degrees) while flying. Driving mixes records idx - 1 and
// idx, idx clamped to [1, count - 1]; the flight starts from record 370 (the
// last record of a shorter path). With fewer than two records (none for the
// flight) frame and pitch keep their values and false is returned.
bool car_path_sample(const std::vector<carframe_s>& frames, const car_path_index_s& at, float F,
                     carframe_s& frame, float& pitch);

// The car's model matrix at p, nose pitched by pitch degrees about world x
// and turned to the heading (degrees): model +z points along the heading.
glm::mat4 car_model_matrix(const glm::vec3& p, float pitch, float heading);

// ---------------------------------------------------------------- camera

// The car scene's projection: 60 degrees, 854/480, near plane 1, no far
// plane, turned a quarter about the view axis for the turned presentation.
glm::mat4 car_projection();

// One camera-shake step per tick: random kicks on the spring's velocity,
// then one spring step.
void car_shake_step(spring_c<glm::vec3>& spring, int ticks);
// The shake turn from the spring's value v, scaled by jitter (degrees); a
// jitter that is not a number counts as 0.
glm::mat4 car_shake_matrix(const glm::vec3& v, float jitter);

struct car_camera_in_s {
  glm::vec3 eye = glm::vec3(0.0f);    // auto.camx, auto.camy, auto.camz
  glm::vec3 target = glm::vec3(0.0f); // auto.camtx, auto.camty, auto.camtz
  float cammode = 0.0f;
  float camfloat = 0.0f;
  float camposmix = 0.0f;
  float timeval = 0.0f; // show time, for the eye's bob
};

// Eye and look target of the rig for car position p.
void car_camera_points(const car_camera_in_s& in, const glm::vec3& p, glm::vec3& eye,
                       glm::vec3& target);

// The rig's camera: look_at becomes lookAt(eye, target, +y) unless that is
// degenerate (then it keeps its previous finite view); returns shake · look_at.
glm::mat4 car_camera_view(const car_camera_in_s& in, const glm::vec3& p, const glm::mat4& shake,
                          glm::mat4& look_at);

// Publish or adopt: with cammode above 1.5 the car takes the published
// projection and view and the ground's model matrix (returns false);
// otherwise it publishes its projection and view (returns true).
bool car_camera_publish(float cammode, glm::mat4& proj, glm::mat4& view, glm::mat4& model,
                        glm::mat4& published_proj, glm::mat4& published_view,
                        const glm::mat4& ground_model);

// ---------------------------------------------------------------- particles

// One particle, and the vertex layout of the point arrays (stride 44).
struct dirtvertex_s {
  glm::vec3 pos = glm::vec3(0.0f); // start position
  glm::vec3 vel = glm::vec3(0.0f); // world units per second
  unsigned char col[3] = {0, 0, 0};
  unsigned char pad = 0;
  glm::vec4 life = glm::vec4(0.0f); // birth, lifetime, wobble amplitude, wobble frequency
};
static_assert(sizeof(dirtvertex_s) == 44, "a particle is 44 bytes");

// Where the car's particles go (lp_spawn in the show).
typedef void (*dirt_sink_f)(dirtvertex_s& particle);

// Emitter state of the car, kept from frame to frame.
struct car_emitter_s {
  float speed = 0.0f; // distance moved in the tick the path index last changed
  int oldframe = -1;
  glm::vec3 c_oldpos = glm::vec3(0.0f);
};

// Path indices whose segment throws brown dirt.
bool car_dirt_stretch(int idx);
// Grey dust particles per tick for a speed (12 to 37; a non-finite speed counts as slow).
int car_dust_count(float speed);
// Ten dust particles of the speeding car (one drawn frame).
void car_emit_speeding(float speeding, float timeval, dirt_sink_f sink);
// One tick of dust, dirt and flames for the car at frame on path index idx.
void car_emit_tick(car_emitter_s& state, const carframe_s& frame, int idx, float timeval,
                   dirt_sink_f sink);

constexpr int DIRT_RING_SIZE = 512;
constexpr int DIRT_POOL_SIZE = 6000;
constexpr int DIRT_SPAWN_MOVES = 200;

// Queue of particles on their way from the car to the pool. Both indices
// point at the slot last written or read; equal indices read as empty, so a
// producer that laps the consumer loses what was waiting.
struct dirt_ring_s {
  dirtvertex_s buffer[DIRT_RING_SIZE];
  int w = 0;
  int r = 0;
};
void dirt_ring_push(dirt_ring_s& ring, const dirtvertex_s& particle);
bool dirt_ring_empty(const dirt_ring_s& ring);
// Drops whatever is waiting: the ring reads as empty.
void dirt_ring_clear(dirt_ring_s& ring);
// Moves the oldest queued particle into slot, born at now. Returns true when
// the ring is empty afterwards or was empty (then nothing is moved).
bool dirt_ring_pop(dirt_ring_s& ring, dirtvertex_s& slot, float now);

struct dirt_pool_s {
  dirtvertex_s particles[DIRT_POOL_SIZE];
  int part_idx = 0; // slot visited last
};
// A particle is dead when now is past its birth + lifetime, before its birth
// (the show's time went back), or it has no lifetime.
bool dirt_dead(const dirtvertex_s& particle, float now);
// Every particle dead and hidden: birth -1, no lifetime.
void dirt_pool_clear(dirt_pool_s& pool);
// Fills dead slots from the ring, at most 200 a call; stops at an empty ring
// or after a full lap of the pool. Returns the particles moved.
int dirt_spawn(dirt_pool_s& pool, dirt_ring_s& ring, float now);

// ---------------------------------------------------------------- ground

// The terrain's camera and light-pool uniforms.
struct land_camera_s {
  glm::mat4 mat = glm::mat4(1.0f);      // the view without its translation
  glm::vec3 landmove = glm::vec3(0.0f); // the translation, moved before the turn
  glm::vec2 centerpos = glm::vec2(0.0f);
  glm::mat2 centermtx = glm::mat2(1.0f);
};
// pmat · mat · (w + landmove) equals pmat · view · w for a rigid view.
land_camera_s land_camera(const glm::mat4& view, const glm::vec3& car_pos, float car_angle);
// Texture coordinate of the light pool under world ground point (x, z), as the
// terrain's vertex shader computes it.
glm::vec2 land_pool_uv(const land_camera_s& cam, const glm::vec2& ground);

// Light flicker: hidden gives 0; a frame with ticks draws 0.8 to 1; else the
// value is kept.
float light_flicker(float current, int frameskip, bool hidden);

constexpr int HEIGHTMAP_SIZE = 64;
// Samples the red bytes of a 32-bit surface (red in the lowest byte) at 64 x 64
// points into heights, row i from surface row height·i/64, and prints each
// row as "%02X " values when dump is set. A null or unsuitable surface leaves
// zeros and a message.
void sample_heightmap(SDL_Surface* surface, unsigned char heights[HEIGHTMAP_SIZE * HEIGHTMAP_SIZE],
                      bool dump);
