// The car's recorded path, its sampler and flight, the model matrix, the
// camera rig and the particles the car emits.
#include "effects/car/carpath.h"
#include "temp_dir_test.h"
#include "toolkit/resman.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

const float nan_f = std::numeric_limits<float>::quiet_NaN();

// Little-endian bytes of records whose fields are derived from the index.
std::string path_bytes(int records, int extra_bytes = 0) {
  // Each record is five 4-byte floats, 20 bytes, in the order x, z, heading, roll, height; record
  // 3, for example, holds 30, -6, 93, 30, 1.5.
  std::string bytes;
  // Writes the bit pattern least significant byte first whatever the host's byte order, which is
  // the layout car_path_decode reads.
  auto put = [&](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; i++) bytes.push_back(char((bits >> (8 * i)) & 0xff));
  };
  for (int i = 0; i < records; i++) {
    put(10.0f * i); // x
    put(-2.0f * i); // z
    put(90.0f + i); // heading
    put(10.0f * i); // roll
    put(0.5f * i);  // height
  }
  // The filler bytes form a trailing fragment; every caller passes fewer than 20, so it never
  // completes an extra record.
  bytes.append(size_t(extra_bytes), '\x7f');
  return bytes;
}

// Decodes in memory, skipping the file loader and its stdout logging; the decoder's return value
// isn't needed here.
std::vector<carframe_s> path_of(int records) {
  std::vector<carframe_s> frames;
  const std::string bytes = path_bytes(records);
  car_path_decode((const unsigned char*)bytes.data(), bytes.size(), frames);
  return frames;
}

// TempDirTest supplies write(), which puts a file where car_path_load finds it by the same
// relative name.
class CarPathFile : public TempDirTest {};

TEST_F(CarPathFile, LoadsWholeRecordsAndDropsAPartialOne) {
  const struct {
    int records, extra;
  } cases[] = {{0, 0}, {1, 0}, {370, 0}, {371, 0}, {371, 7}, {2, 19}, {0, 5}};
  for (const auto& c : cases) {
    write("car.data", path_bytes(c.records, c.extra));
    std::vector<carframe_s> frames;
    testing::internal::CaptureStdout();
    // The load reports success even for an empty file or a lone fragment; only the "partial
    // record" line in stdout tells them apart.
    EXPECT_TRUE(car_path_load("car.data", frames));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ((int)frames.size(), c.records) << c.records << " records + " << c.extra;
    EXPECT_EQ(out.find("partial record") != std::string::npos, c.extra > 0) << out;
    if (c.records > 0) {
      const carframe_s& last = frames.back();
      // The last record checks every field's offset; with 371 records i is 370, so pos is (3700,
      // -740), heading 460, roll 3700 and height 185.
      const float i = float(c.records - 1);
      EXPECT_EQ(last.pos, glm::vec2(10.0f * i, -2.0f * i));
      EXPECT_EQ(last.heading, 90.0f + i);
      EXPECT_EQ(last.roll, 10.0f * i);
      EXPECT_EQ(last.height, 0.5f * i);
    }
  }
}

TEST_F(CarPathFile, ReadsLittleEndianFloatsWhateverTheHost) {
  // 1.5f is 0x3fc00000, -2.0f is 0xc0000000, 0.25f is 0x3e800000.
  const unsigned char record[20] = {0,    0,    0xc0, 0x3f, 0, 0, 0, 0xc0, 0,    0,
                                    0x80, 0x3e, 0,    0,    0, 0, 0, 0,    0xc0, 0x3f};
  std::vector<carframe_s> frames;
  // One whole record decodes to exactly one frame, whose fields follow the byte order of each
  // float.
  EXPECT_EQ(car_path_decode(record, sizeof record, frames), 0u);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pos, glm::vec2(1.5f, -2.0f));
  EXPECT_EQ(frames[0].heading, 0.25f);
  EXPECT_EQ(frames[0].roll, 0.0f);
  EXPECT_EQ(frames[0].height, 1.5f);
}

TEST_F(CarPathFile, ASecondLoadReplacesTheFirst) {
  write("car.data", path_bytes(371));
  std::vector<carframe_s> frames;
  testing::internal::CaptureStdout();
  car_path_load("car.data", frames);
  // The second load into the same vector must still give 371 frames, not 742, so loading replaces
  // the contents rather than appending.
  car_path_load("car.data", frames);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(frames.size(), 371u);
}

TEST_F(CarPathFile, AMissingFileKeepsThePathAndIsStillLogged) {
  // Starts with three frames so the test can show a failed load leaves them in place.
  std::vector<carframe_s> frames = path_of(3);
  // resource_list is global, so it is counted before the call; this keeps the check independent of
  // entries left by earlier tests.
  const size_t logged = resource_list.size();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(car_path_load("car.data", frames));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("couldn't open"), std::string::npos);
  EXPECT_EQ(frames.size(), 3u);
  // A failed open still appends exactly one entry, in the form data 'name'.
  ASSERT_EQ(resource_list.size(), logged + 1);
  EXPECT_EQ(resource_list.back(), "data 'car.data'");
}

// ---------------------------------------------------------------- sampler

struct sample_case {
  const char* what;
  int records;
  // r is a path position in records, passed through car_path_index; F is flight time, which only
  // matters once the position reaches the flight.
  float r, F;
  bool placed;
  // Records are 10 units apart in x, so 368.5 gives 3685, halfway between records 368 and 369.
  float x; // expected pos.x when placed: 10 units a record
};

TEST(CarPathSampler, PositionsAlongThePathAndItsEnds) {
  // Below 369 the car drives between records; from 369 up it flies from the last record, which is
  // record 370 on a full path. Negative, NaN and +infinity all map to the start, yet 1e30 flies.
  // On a 300-record path, 350 stops at x 2980 (record 298) while 369 flies from record 299 at
  // 2990. A one-record path can only fly, and an empty path is never placed.
  const sample_case cases[] = {
      {"start", 371, 0.0f, 0.0f, true, 0.0f},
      {"halfway 368 to 369", 371, 368.5f, 0.0f, true, 3685.0f},
      {"just before the flight", 371, 368.99f, 0.0f, true, 3689.9f},
      {"flight starts from record 370", 371, 369.0f, 0.0f, true, 3700.0f},
      {"negative counts as the start", 371, -0.5f, 0.0f, true, 0.0f},
      {"NaN counts as the start", 371, nan_f, 0.0f, true, 0.0f},
      {"past the end of a short path clamps", 300, 350.0f, 0.0f, true, 2980.0f},
      {"a short path flies from its last record", 300, 369.0f, 0.0f, true, 2990.0f},
      {"huge flies from the launch record", 371, 1e30f, 0.0f, true, 3700.0f},
      {"infinite counts as the start", 371, std::numeric_limits<float>::infinity(), 0.0f, true,
       0.0f},
      {"one record cannot be driven", 1, 5.0f, 0.0f, false, 0.0f},
      {"one record can fly", 1, 369.0f, 0.0f, true, 0.0f},
      {"empty path", 0, 5.0f, 0.0f, false, 0.0f},
      {"empty path, flying", 0, 400.0f, 1.0f, false, 0.0f},
  };
  for (const auto& c : cases) {
    const std::vector<carframe_s> frames = path_of(c.records);
    carframe_s frame;
    // Sentinel values: when placement fails, the sampler must leave both frame and pitch exactly
    // as they were.
    frame.pos = glm::vec2(-77.0f);
    float pitch = 3.0f;
    const bool placed = car_path_sample(frames, car_path_index(c.r), c.F, frame, pitch);
    EXPECT_EQ(placed, c.placed) << c.what;
    if (c.placed) {
      EXPECT_NEAR(frame.pos.x, c.x, 1e-3f) << c.what;
      EXPECT_TRUE(std::isfinite(frame.heading) && std::isfinite(frame.height)) << c.what;
    } else {
      EXPECT_EQ(frame.pos, glm::vec2(-77.0f)) << c.what << ": the car keeps its place";
      EXPECT_EQ(pitch, 3.0f) << c.what;
    }
  }
}

TEST(CarPathSampler, InterpolatesEveryFieldAndTheHeadingWithoutWrap) {
  std::vector<carframe_s> frames(2);
  // Only headings 350 and 10 are set, and the other fields of record 0 stay 0; halfway gives 180,
  // the plain average, so the heading is never wrapped through 360.
  frames[0].heading = 350.0f;
  frames[1].heading = 10.0f;
  frames[1].roll = 8.0f;
  frames[1].height = 4.0f;
  carframe_s frame;
  float pitch = 0.0f;
  ASSERT_TRUE(car_path_sample(frames, car_path_index(0.5f), 0.0f, frame, pitch));
  // Roll 4 and height 2 are half of record 1's 8 and 4 for the same reason.
  EXPECT_FLOAT_EQ(frame.heading, 180.0f);
  EXPECT_FLOAT_EQ(frame.roll, 4.0f);
  EXPECT_FLOAT_EQ(frame.height, 2.0f);
}

TEST(CarPathSampler, TheFlightLeavesTheLaunchRecordClimbingAndPitching) {
  const std::vector<carframe_s> frames = path_of(371);
  const carframe_s launch = frames[370];
  float last_height = launch.height;
  // Pitch is negative throughout and saturates at -45 by F = 5; the model-matrix test shows that a
  // negative pitch lifts the nose.
  for (float F : {0.5f, 1.0f, 2.0f, 5.0f, 8.0f}) {
    carframe_s frame;
    float pitch = 0.0f;
    ASSERT_TRUE(car_path_sample(frames, car_path_index(369.0f), F, frame, pitch));
    // 200 units a unit of flight time along the turned heading, climbing ever faster.
    EXPECT_NEAR(glm::length(frame.pos - launch.pos), 200.0f * F, 1e-2f * F) << F;
    // Height must rise at every step of F, not just overall.
    EXPECT_GT(frame.height, last_height) << F;
    last_height = frame.height;
    EXPECT_LT(pitch, 0.0f) << F;
    EXPECT_GE(pitch, -45.0f) << F;
    if (F >= 5.0f) {
      EXPECT_FLOAT_EQ(pitch, -45.0f);
    }
  }
}

TEST(CarPathSampler, OneSecondOfFlightTurnsTheCarOffItsLaunchHeading) {
  // The launch record 370 of path_of(): at (3700, -740), height 185, heading 460.
  const std::vector<carframe_s> frames = path_of(371);
  carframe_s frame;
  float pitch = 0.0f;
  // Position 369 is the first that flies, and F = 1 is one unit of flight time from record 370.
  ASSERT_TRUE(car_path_sample(frames, car_path_index(369.0f), 1.0f, frame, pitch));
  // It leaves along its heading turned by 15 - 0.6 - 5 = 9.4 degrees, 200 units...
  const double a = (460.0 + 9.4) * M_PI / 180.0;
  EXPECT_NEAR(frame.pos.x, 3700.0 + 200.0 * std::cos(a), 1e-2);
  EXPECT_NEAR(frame.pos.y, -740.0 + 200.0 * std::sin(a), 1e-2);
  // ...then faces 15 degrees further round, 20 units higher, the nose up 9 degrees.
  EXPECT_NEAR(frame.heading, 460.0f + 9.4f + 15.0f, 1e-3f);
  EXPECT_NEAR(frame.height, 185.0f + 20.0f, 1e-3f);
  EXPECT_NEAR(pitch, -9.0f, 1e-5f);
  // Flight leaves roll at the launch record's value.
  EXPECT_EQ(frame.roll, frames[370].roll);
}

TEST(CarModelMatrix, HeadingIsInDegreesAndTurnsTheNose) {
  const struct {
    float heading;
    // Heading h puts the nose along (cos h, 0, sin h): 0 gives +x and 90 gives +z, matching the
    // sampler's direction of travel.
    glm::vec3 nose; // where model +z points
  } cases[] = {{90.0f, {0, 0, 1}},
               {0.0f, {1, 0, 0}},
               {180.0f, {-1, 0, 0}},
               {450.0f, {0, 0, 1}},
               {-90.0f, {0, 0, -1}}};
  for (const auto& c : cases) {
    const glm::mat4 m = car_model_matrix(glm::vec3(5, 2, -3), 0.0f, c.heading);
    const glm::vec3 origin(m * glm::vec4(0, 0, 0, 1));
    // The position goes straight into the translation, unscaled.
    EXPECT_NEAR(glm::distance(origin, glm::vec3(5, 2, -3)), 0.0f, 1e-5f);
    const glm::vec3 nose(m * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(glm::distance(nose, c.nose), 0.0f, 1e-5f) << c.heading;
  }
  // A negative pitch lifts the nose of a car heading along +z.
  const glm::vec3 lifted(car_model_matrix(glm::vec3(0), -45.0f, 90.0f) * glm::vec4(0, 0, 1, 0));
  // At heading 90, a pitch of -45 tilts +z up by sin 45°, which is sqrt(0.5).
  EXPECT_NEAR(lifted.y, std::sqrt(0.5f), 1e-5f);
}

// ---------------------------------------------------------------- camera

TEST(CarCamera, TargetFollowAndPublishByMode) {
  // p is the car's position; the chase point seen in the cases is p + (0, 150, -5).
  const glm::vec3 p(10, 2, 40);
  // cammode 0 aims at the car, and modes 1 and 1.5 aim at in.target. camposmix blends in.eye
  // toward the chase point and is clamped to 0..1, with -1 and NaN acting as 0 and 2 as 1; 0.5
  // gives the midpoint of (1, 2, 3) and p + (0, 150, -5).
  const struct {
    float cammode, camposmix;
    glm::vec3 eye, target;
    bool publishes;
  } cases[] = {
      {0.0f, 0.0f, {1, 2, 3}, p, true},
      {0.0f, -1.0f, {1, 2, 3}, p, true},
      {0.0f, 1.0f, p + glm::vec3(0, 150, -5), p, true},
      {0.0f, 2.0f, p + glm::vec3(0, 150, -5), p, true},
      {1.0f, 0.0f, {1, 2, 3}, {4, 5, 6}, true},
      {1.0f, 0.5f, (glm::vec3(1, 2, 3) + p + glm::vec3(0, 150, -5)) * 0.5f, {4, 5, 6}, true},
      {1.5f, 0.0f, {1, 2, 3}, {4, 5, 6}, true},
      {2.0f, 0.0f, {1, 2, 3}, {4, 5, 6}, false},
      {0.0f, nan_f, {1, 2, 3}, p, true},
  };
  for (const auto& c : cases) {
    car_camera_in_s in;
    in.eye = glm::vec3(1, 2, 3);
    in.target = glm::vec3(4, 5, 6);
    in.cammode = c.cammode;
    in.camposmix = c.camposmix;
    glm::vec3 eye, target;
    car_camera_points(in, p, eye, target);
    EXPECT_NEAR(glm::distance(eye, c.eye), 0.0f, 1e-4f) << c.cammode << " " << c.camposmix;
    EXPECT_NEAR(glm::distance(target, c.target), 0.0f, 1e-4f) << c.cammode << " " << c.camposmix;

    // Each matrix starts distinct (scales 2 to 5) so the test can tell which ones were copied
    // where.
    glm::mat4 proj = car_projection(), view(2.0f), model(3.0f);
    glm::mat4 published_proj(4.0f), published_view(5.0f);
    const glm::mat4 ground(1.0f);
    const bool published =
        car_camera_publish(c.cammode, proj, view, model, published_proj, published_view, ground);
    EXPECT_EQ(published, c.publishes) << c.cammode;
    // When publishing, proj and view are copied out and model is left alone. At cammode 2 the copy
    // runs the other way: proj and view take the earlier published matrices, and model becomes
    // ground.
    if (c.publishes) {
      EXPECT_EQ(published_proj, car_projection());
      EXPECT_EQ(published_view, glm::mat4(2.0f));
      EXPECT_EQ(model, glm::mat4(3.0f));
    } else {
      EXPECT_EQ(proj, glm::mat4(4.0f));
      EXPECT_EQ(view, glm::mat4(5.0f));
      EXPECT_EQ(model, ground) << "the car stands at the origin";
    }
  }
}

TEST(CarCamera, TheBobFollowsTheShowTime) {
  car_camera_in_s in;
  in.cammode = 1.0f;
  in.target = glm::vec3(0, 0, -10);
  // camfloat scales a vertical bob driven by timeval; with the eye at the origin, 3 seconds of
  // samples must reach +2 and -2 in y.
  in.camfloat = 1.0f;
  glm::vec3 lowest(0), highest(0), eye, target;
  for (float t = 0.0f; t < 3.0f; t += 0.01f) {
    in.timeval = t;
    car_camera_points(in, glm::vec3(0), eye, target);
    lowest = glm::min(lowest, eye);
    highest = glm::max(highest, eye);
  }
  EXPECT_NEAR(highest.y, 2.0f, 1e-3f);
  EXPECT_NEAR(lowest.y, -2.0f, 1e-3f);
  // x never goes positive, so the bob moves only the height.
  EXPECT_EQ(highest.x, 0.0f);
}

TEST(CarCamera, ADegenerateRigKeepsThePreviousView) {
  // A default rig puts the eye, the target and the car at the origin, which gives no direction to
  // look along.
  car_camera_in_s in; // everything 0: in place at the origin, the eye on the car
  glm::mat4 look_at = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -20));
  const glm::mat4 previous = look_at;
  // look_at is passed by reference and serves both as the stored previous view and as the output.
  // A degenerate rig leaves it as it was and returns it.
  const glm::mat4 view = car_camera_view(in, glm::vec3(0), glm::mat4(1.0f), look_at);
  EXPECT_EQ(look_at, previous);
  EXPECT_EQ(view, previous);
  // Looking straight down along up is degenerate too.
  in.eye = glm::vec3(0, 100, 0);
  car_camera_view(in, glm::vec3(0), glm::mat4(1.0f), look_at);
  EXPECT_EQ(look_at, previous);
  // The chase point 5 units back is not.
  in.camposmix = 1.0f;
  car_camera_view(in, glm::vec3(0), glm::mat4(1.0f), look_at);
  EXPECT_NE(look_at, previous);
  const glm::vec4 car = look_at * glm::vec4(0, 0, 0, 1);
  // With camposmix 1 and the car at the origin, the eye sits at (0, 150, -5), so the car ends up
  // sqrt(150² + 5²) away in view space.
  EXPECT_NEAR(glm::length(glm::vec3(car)), std::sqrt(150.0f * 150.0f + 25.0f), 1e-2f);
}

TEST(CarCamera, ShakeScalesWithJitterAndStepsOnlyOnTicks) {
  spring_c<glm::vec3> spring(glm::vec3(0.0f), glm::vec3(0.003f), glm::vec3(0.91f));
  spring.value = glm::vec3(8.0f, -6.0f, 4.0f);
  // Zero jitter gives exactly identity, whatever the spring holds.
  EXPECT_EQ(car_shake_matrix(spring.value, 0.0f), glm::mat4(1.0f));
  const glm::mat4 s = car_shake_matrix(spring.value, 0.5f);
  EXPECT_NE(s, glm::mat4(1.0f));
  // A small turn: a point 10 ahead moves by about 10 * (4 degrees in radians).
  const glm::vec3 ahead(s * glm::vec4(0, 0, -10, 1));
  EXPECT_NEAR(glm::distance(ahead, glm::vec3(0, 0, -10)), 10.0f * glm::radians(5.0f), 0.2f);

  const glm::vec3 before_value = spring.value, before_velocity = spring.velocity;
  // The second argument is a tick count; zero ticks must leave value and velocity bit for bit
  // unchanged, while three ticks move the value.
  car_shake_step(spring, 0);
  EXPECT_EQ(spring.value, before_value);
  EXPECT_EQ(spring.velocity, before_velocity);
  car_shake_step(spring, 3);
  EXPECT_NE(spring.value, before_value);
}

TEST(CarCamera, AJitterThatIsNotANumberGivesNoShakeAndAFiniteCamera) {
  const glm::vec3 spring_value(8.0f, -6.0f, 4.0f);
  // NaN and both infinities must give an identity shake.
  for (float jitter :
       {nan_f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    const glm::mat4 shake = car_shake_matrix(spring_value, jitter);
    EXPECT_EQ(shake, glm::mat4(1.0f)) << jitter;
    car_camera_in_s in;
    in.eye = glm::vec3(0.0f, 30.0f, 40.0f);
    in.cammode = 1.0f;
    glm::mat4 look_at(1.0f);
    // Feeding that identity shake through the full view keeps every element finite, and the view
    // equals the look_at it also wrote.
    const glm::mat4 view = car_camera_view(in, glm::vec3(0.0f), shake, look_at);
    for (int c = 0; c < 4; c++)
      for (int r = 0; r < 4; r++) ASSERT_TRUE(std::isfinite(view[c][r])) << jitter;
    EXPECT_EQ(view, look_at) << jitter;
  }
}

// ---------------------------------------------------------------- emission

struct emitted_s {
  // Tallies of emitted vertices by kind; birth keeps the life.x of the last one seen.
  int flame = 0, grey = 0, brown = 0;
  float birth = -1.0f;
};
// count_particle is a free function with no captured state, so the tallies live in a global that
// each case resets.
emitted_s emitted;

void count_particle(dirtvertex_s& d) {
  // The classification is this test's own: life.z of 0 counts as flame, equal colour channels as
  // grey, and anything else as brown.
  if (d.life.z == 0.0f)
    emitted.flame++;
  else if (d.col[0] == d.col[1] && d.col[1] == d.col[2])
    emitted.grey++;
  else
    emitted.brown++;
  emitted.birth = d.life.x;
}

TEST(CarEmission, ParticlesPerFrameAndTick) {
  const struct {
    const char* what;
    int idx;
    float distance; // moved since the last tick
    int flame, grey, brown;
  } cases[] = {
      {"slow, off the dirt", 60, 1.0f, 0, 12, 0},
      {"slow on a brown stretch", 130, 1.0f, 0, 12, 24},
      {"fast on a brown stretch", 180, 50.0f, 0, 37, 74},
      {"first brown record", 127, 3.0f, 0, 12, 24},
      {"last brown record", 254, 8.0f, 0, 37, 74},
      {"past the stretch", 255, 8.0f, 0, 37, 0},
      {"flying", 370, 50.0f, 20, 2, 0},
  };
  for (const auto& c : cases) {
    car_emitter_s state;
    // The frame moves only along x, so the distance from this old position is exactly c.distance.
    state.c_oldpos = glm::vec3(0.0f);
    carframe_s frame;
    frame.pos = glm::vec2(c.distance, 0.0f);
    emitted = emitted_s();
    // 12.5 is the birth time every emitted particle must carry in life.x.
    car_emit_tick(state, frame, c.idx, 12.5f, count_particle);
    EXPECT_EQ(emitted.flame, c.flame) << c.what;
    EXPECT_EQ(emitted.grey, c.grey) << c.what;
    EXPECT_EQ(emitted.brown, c.brown) << c.what;
    EXPECT_EQ(emitted.birth, 12.5f) << c.what;
    // After a tick, the emitter stores the frame's position as the old position for the next tick.
    EXPECT_EQ(state.c_oldpos, glm::vec3(c.distance, 0.0f, 0.0f)) << c.what;
  }
  emitted = emitted_s();
  // A separate emitter that produces only grey particles; these arguments give exactly 10.
  car_emit_speeding(100.0f, 1.0f, count_particle);
  EXPECT_EQ(emitted.grey, 10);
  EXPECT_EQ(emitted.flame + emitted.brown, 0);
}

TEST(CarEmission, SpeedIsMeasuredWhenThePathIndexChanges) {
  car_emitter_s state;
  carframe_s frame;
  frame.pos = glm::vec2(100.0f, 0.0f);
  emitted = emitted_s();
  // The first tick sees a new index, so the distance it measures sets the speed.
  car_emit_tick(state, frame, 10, 0.0f, count_particle); // moved 100: fast
  EXPECT_EQ(emitted.grey, 37);
  // Same index, hardly moved: the speed of the last index change holds.
  emitted = emitted_s();
  car_emit_tick(state, frame, 10, 0.0f, count_particle);
  EXPECT_EQ(emitted.grey, 37);
  // A new index after standing still: slow.
  emitted = emitted_s();
  car_emit_tick(state, frame, 11, 0.0f, count_particle);
  EXPECT_EQ(emitted.grey, 12);
  // car_dust_count maps a speed to a count: NaN falls to the slow count of 12, and a huge value to
  // the fast 37.
  EXPECT_EQ(car_dust_count(nan_f), 12);
  EXPECT_EQ(car_dust_count(1e30f), 37);
}

} // namespace

namespace {

// The path the generator wrote for the show (next to the tests' build folder).
TEST(CarPathData, TheGeneratedPathIsDrivableAndEndsOnARunAlongZ) {
  std::vector<carframe_s> frames;
  FILE* f = fopen("../data/car.data", "rb");
  // The file is probed first, so a missing file skips the test instead of failing inside
  // car_path_load.
  if (!f) GTEST_SKIP() << "no generated data next to the tests";
  fclose(f);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(car_path_load("../data/car.data", frames));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("partial"), std::string::npos) << out;
  // At least 371 records, since the sampler flies from record 370.
  ASSERT_GE(frames.size(), 371u);
  EXPECT_EQ(frames[0].roll, 0.0f);
  for (size_t i = 1; i <= 370; i++) {
    const carframe_s &a = frames[i - 1], &b = frames[i];
    // Unwrapped and smooth: the sampler mixes headings with no wrap at 360.
    EXPECT_LT(std::fabs(b.heading - a.heading), 15.0f) << i;
    // The wheels turn by the distance driven.
    const float step = glm::distance(a.pos, b.pos);
    // Allows 5 percent of the step plus 0.01 for rounding in the written floats.
    EXPECT_NEAR(b.roll - a.roll, step, 0.05f * step + 0.01f) << i;
    EXPECT_GT(step, 4.0f) << i;
    EXPECT_LT(step, 12.0f) << i;
    EXPECT_LT(std::fabs(b.pos.x), 460.0f) << i;
    EXPECT_LT(std::fabs(b.pos.y), 480.0f) << i;
    EXPECT_GE(b.height, 0.0f) << i;
    EXPECT_LE(b.height, 300.0f) << i;
    // No cliffs under the car.
    EXPECT_LT(std::fabs(b.height - a.height), 0.5f * step) << i;
  }
  // The last records run straight along +z up to the terrain's far edge.
  for (size_t i = 355; i <= 370; i++) {
    // The fmod accepts 90 plus any multiple of 360, since the stored headings are unwrapped.
    EXPECT_NEAR(std::fmod(std::fabs(frames[i].heading - 90.0f), 360.0f), 0.0f, 1e-3f) << i;
    // All 16 records share record 370's x, so the final run is straight.
    EXPECT_NEAR(frames[i].pos.x, frames[370].pos.x, 1e-3f) << i;
  }
  EXPECT_GT(frames[370].pos.y, 420.0f);
}

} // namespace
