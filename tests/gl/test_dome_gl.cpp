// The pyramid, the sky dome and the point cloud in a real GL context: their
// shaders build, and they draw what they should where they should, read
// back from a small design frame.
#include "gl_frame_fixture.h"

#include "effects/car/car_shared.h"
#include "effects/car/particles.h"
#include "effects/car/pyramid.h"
#include "effects/car/sky.h"
#include "effects/effects.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using glm::u8vec4;
using gltest::nothing_left_bound;

// The colour at (x, y) is near want; alpha is not compared (the pyramid's
// light scales it with the colour).
testing::AssertionResult pixel_at_is(int x, int y, u8vec4 want, int tolerance = 2) {
  u8vec4 got = gltest::read_pixel(x, y);
  got.a = want.a;
  testing::AssertionResult r = gltest::pixel_near(got, want, tolerance);
  if (!r) r << " at (" << x << ", " << y << ")";
  return r;
}

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(0, 0, 0, 255);

// Texture colours and what they look like lit at half strength, which is
// what the pyramid's light gives a flat normal map at local time 0.
const u8vec4 stone(200, 0, 0, 255), skin(0, 200, 0, 255), eyeball(0, 0, 200, 255);
const u8vec4 stone_lit(100, 0, 0, 255), skin_lit(0, 100, 0, 255), eyeball_lit(0, 0, 100, 255);
const u8vec4 sky_west(200, 150, 100, 255), sky_east(40, 220, 60, 255);

// One side of a pyramid facing -x, apex (0, 5, 0), base edge at x = -3:
// points on it are given as (across, up the slant, lift off it).
glm::vec3 side_point(float u, float w, float lift) {
  const float slant = std::sqrt(34.0f);
  return glm::vec3(-3, 0, 0) + glm::vec3(0, 0, 1) * u + glm::vec3(3, 5, 0) / slant * w +
         glm::vec3(-5, 3, 0) / slant * lift;
}
const float eye_w = 2.0f, eye_r = 0.8f;

std::string obj_v(glm::vec3 p) {
  char line[96];
  snprintf(line, sizeof line, "v %f %f %f\n", p.x, p.y, p.z);
  return line;
}

// Shapes: 0 closed lid over the eye (green skin), 1 the side (red stone),
// 2 the eyeball (blue), 3 the open lid, folded away to the eye's top edge.
// The side's texture coordinates pick the left half of simmu2.jpg, the
// lids' the right half.
std::string pyramid_obj(int shape_count) {
  std::string s;
  const float e = eye_r;
  for (glm::vec2 c :
       {glm::vec2(-e, -e), glm::vec2(e, -e), glm::vec2(e, e), glm::vec2(-e, e)}) // 1-4 closed lid
    s += obj_v(side_point(c.x * 1.1f, eye_w + c.y * 1.1f, 0.2f));
  s += obj_v(side_point(-3, 0, 0)) + obj_v(side_point(3, 0, 0)) +
       obj_v(side_point(0, std::sqrt(34.0f), 0)); // 5-7
  for (glm::vec2 c :
       {glm::vec2(-e, -e), glm::vec2(e, -e), glm::vec2(e, e), glm::vec2(-e, e)}) // 8-11 eyeball
    s += obj_v(side_point(c.x, eye_w + c.y, 0.1f));
  for (glm::vec2 c :
       {glm::vec2(-e, e), glm::vec2(e, e), glm::vec2(e, e), glm::vec2(-e, e)}) // 12-15 open lid
    s += obj_v(side_point(c.x * 1.1f, eye_w + c.y * 1.1f, 0.2f));
  s += "vt 0.25 0.5\nvt 0.75 0.5\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
  const char* groups[] = {
      "g lid_closed\nf 1/2 2/2 3/2 4/2\n",
      "g side\nf 5/1 6/1 7/1\n",
      "g eyeball\nf 8/3 9/4 10/5 11/6\n",
      "g lid_open\nf 12/2 13/2 14/2 15/2\n",
  };
  for (int i = 0; i < shape_count; i++) s += groups[i];
  return s;
}

// A cube of half-size 1 about the origin, faces counter-clockwise seen
// from inside; the far (-z) wall samples the panorama's east half, every
// other wall its west half.
const char* const sky_obj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0.25 0.5\nvt 0.75 0.5\n"
    "g sky\n"
    "f 1/2 2/2 3/2 4/2\n"  // -z
    "f 5/1 8/1 7/1 6/1\n"  // +z
    "f 1/1 4/1 8/1 5/1\n"  // -x
    "f 2/1 6/1 7/1 3/1\n"  // +x
    "f 1/1 5/1 6/1 2/1\n"  // -y
    "f 4/1 3/1 7/1 8/1\n"; // +y

// Channels: the morning goes from full to night at 10 s; the sky turns
// half round at 20 s.
const char* const script = "0  ls.morning set 1\n"
                           "10 ls.morning set 0\n"
                           "0  sky.rot    set 0\n"
                           "20 sky.rot    set 180\n"
                           "0  particles.cmix set 0\n"
                           "10 particles.cmix set 1\n";

std::string data_dir(const char* name) { return gltest::temp_dir() + "/" + name; }

// A data folder with the pyramid model of shape_count shapes.
void make_data(const char* name, int shape_count) {
  std::string dir = data_dir(name);
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/pyramidi"));
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/sky"));
  std::string p = dir + "/layerit/pyramidi/";
  using gltest::solid;
  using gltest::write_jpg;
  using gltest::write_text;
  write_jpg(p + "simmu2.jpg", 32, 32, [](int x, int) { return x < 16 ? stone : skin; });
  write_jpg(p + "muna.jpg", 16, 16, solid(eyeball));
  write_jpg(p + "normal.jpg", 16, 16, solid(u8vec4(128, 128, 255, 255)));
  write_jpg(p + "taivas.jpg", 16, 16, solid(sky_west));
  write_jpg(p + "taivas2.jpg", 16, 16, solid(sky_east));
  write_text(p + "pyramidi.obj", pyramid_obj(shape_count));
  write_jpg(dir + "/layerit/sky/dusk.jpg", 32, 16,
            [](int x, int) { return x < 16 ? sky_west : sky_east; });
  write_text(dir + "/layerit/sky/sky.obj", sky_obj);
  testfiles::write_show_script(dir, script);
}

class DomeGL : public gltest::FrameTest<W, H, FBO_DEPTH, clear_colour> {
protected:
  std::string out;

  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir("dome"), [] {
      make_data("dome", 4);
      make_data("dome_short", 2);
    });
    config::frameskip = 0;
    at_time(0.0f);
    auto_projmtx = glm::mat4(1.0f);
    auto_viewmtx = glm::mat4(1.0f);
  }
  void TearDown() override {
    // The sky sprites a load made go with the test (each test builds anew).
    eff_pyramid_c& p = *static_cast<eff_pyramid_c*>(eff_pyramid);
    ass_c::release(p.sprite_taivas);
    ass_c::release(p.sprite_taivas2);
    glDisable(GL_CULL_FACE);
    config::frameskip = 0;
    auto_projmtx = glm::mat4(1.0f);
    auto_viewmtx = glm::mat4(1.0f);
    FrameTest::TearDown();
  }

  static void enter(const char* name) { FrameTest::enter(data_dir(name)); }

  static void at_time(float t) {
    g_timeval = t;
    sync_poll(t);
  }

  // Loads the effect from the current folder; its console lines land in out.
  void load(eff_base_c* effect) { out = gltest::load_effect(effect); }

  // A first frame of the effect at the current show time: local time 0.
  static void render(eff_base_c* effect, float value) { gltest::render_first_frame(effect, value); }

  // The pixel where a point of side `side` lands, drawn with these matrices.
  static glm::ivec2 pixel_of(const glm::mat4& pvm, glm::vec3 p) {
    glm::vec4 clip = pvm * glm::vec4(p, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2((ndc + 1.0f) * 0.5f * glm::vec2(W, H));
  }
  // Where the pyramid's eye centre and a stone point below it land, for
  // side 0 turned to the camera.
  static void pyramid_points(float v, glm::ivec2& eye, glm::ivec2& stone_px) {
    glm::mat4 proj, view, model, sides[PYRAMID_SIDES];
    pyramid_camera(v, 0.0f, proj, view, model);
    pyramid_side_matrices(model, 0.0f, sides);
    const glm::mat4 pvm = proj * view * sides[0];
    eye = pixel_of(pvm, side_point(0, eye_w, 0));
    stone_px = pixel_of(pvm, side_point(0, 0.5f, 0));
  }

  // Pixels that differ from the clear colour, and whether they all pass.
  template <typename Pred> static int lit_pixels(Pred pred, int& failing) {
    int n = 0;
    failing = 0;
    for (u8vec4 p : gltest::read_pixels(0, 0, W, H))
      if (p != clear_colour) {
        n++;
        failing += !pred(p);
      }
    return n;
  }
};

eff_pyramid_c& pyramid() { return *static_cast<eff_pyramid_c*>(eff_pyramid); }
eff_sky_c& eff_sky_object() { return *static_cast<eff_sky_c*>(eff_sky); }

// Side 0 faces its own camera at rot 0: stone all round, the eyeball
// inside the open lids, the skin of the lid over it when it is shut.
TEST_F(DomeGL, PyramidShowsItsEyeOpenAndShut) {
  load(eff_pyramid);
  EXPECT_NE(out.find("Loading layerit/pyramidi/pyramidi.obj\n# of shapes : 4\n"), std::string::npos)
      << out;
  glm::ivec2 eye, stone_px;
  pyramid_points(2.0f, eye, stone_px);
  struct lid_case_s {
    float lid;
    u8vec4 eye_colour;
  } cases[] = {{0.0f, eyeball_lit}, {1.0f, skin_lit}};
  for (const lid_case_s& c : cases) {
    SCOPED_TRACE(c.lid);
    pyramid().blinks[0].value = c.lid;
    frame_start();
    glEnable(GL_CULL_FACE);
    render(eff_pyramid, 2.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(pixel_at_is(eye.x, eye.y, c.eye_colour, 6));
    EXPECT_TRUE(pixel_at_is(stone_px.x, stone_px.y, stone_lit, 6));
    EXPECT_TRUE(pixel_at_is(2, 2, clear_colour, 0));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(nothing_left_bound());
  }
}

// The light swings behind the pyramid; a lighting term a little below zero
// still leaves the stone dimly lit (its cube keeps the sign) rather than
// black.
TEST_F(DomeGL, PyramidLightKeepsNegativeTermsLit) {
  load(eff_pyramid);
  glm::ivec2 eye, stone_px;
  pyramid_points(2.0f, eye, stone_px);
  struct light_case_s {
    float t;
    u8vec4 want;
  } cases[] = {{0.0f, stone_lit}, {2.805f, u8vec4(79, 0, 0, 255)}};
  for (const light_case_s& c : cases) {
    frame_start();
    at_time(50.0f);
    pyramid().virgin = false;
    pyramid().start_time = 50.0f - c.t;
    pyramid().value = 2.0f;
    pyramid().render();
    EXPECT_TRUE(pixel_at_is(stone_px.x, stone_px.y, c.want, 5)) << "local time " << c.t;
  }
}

// From 999.5 up the pyramid stands in the car scene's picture, raised and
// doubled; below it keeps its own camera.
TEST_F(DomeGL, PyramidTakesTheCarCameraFromItsValue) {
  load(eff_pyramid);
  auto_projmtx = glm::perspective(glm::radians(50.0f), float(W) / H, 1.0f, 500.0f);
  auto_viewmtx = glm::lookAt(glm::vec3(12, 9, 40), glm::vec3(12, 9, 0), glm::vec3(0, 1, 0));
  glm::ivec2 own_eye, car_eye, stone_px;
  pyramid_points(2.0f, own_eye, stone_px);
  pyramid_points(1000.0f, car_eye, stone_px);
  ASSERT_GT(glm::length(glm::vec2(own_eye - car_eye)), 30.0f);
  struct camera_case_s {
    float v;
    bool car;
  } cases[] = {{999.4f, false}, {999.5f, true}, {5000.0f, true}};
  for (const camera_case_s& c : cases) {
    SCOPED_TRACE(c.v);
    pyramid().blinks[0].value = 0.0f;
    frame_start();
    render(eff_pyramid, c.v);
    EXPECT_TRUE(pixel_at_is(car_eye.x, car_eye.y, c.car ? eyeball_lit : clear_colour, 6));
    EXPECT_TRUE(pixel_at_is(own_eye.x, own_eye.y, c.car ? clear_colour : eyeball_lit, 6));
  }
}

// A model of two shapes draws its lid and side, says what is missing, and
// keeps the lid shut for want of an open one.
TEST_F(DomeGL, PyramidWithFewerShapesDrawsWhatItHas) {
  enter("dome_short");
  load(eff_pyramid);
  EXPECT_NE(out.find("# of shapes : 2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("eyelids stay closed"), std::string::npos) << out;
  EXPECT_NE(out.find("the model has no shape 2"), std::string::npos) << out;
  glm::ivec2 eye, stone_px;
  pyramid_points(2.0f, eye, stone_px);
  pyramid().blinks[0].value = 0.0f;
  for (int frame = 0; frame < 2; frame++) {
    frame_start();
    render(eff_pyramid, 2.0f);
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  EXPECT_TRUE(pixel_at_is(eye.x, eye.y, skin_lit, 6));
  EXPECT_TRUE(pixel_at_is(stone_px.x, stone_px.y, stone_lit, 6));
  EXPECT_TRUE(nothing_left_bound());
}

// The dome sits round the car camera's eye: its far wall is the east of
// the panorama, tinted by the morning; a turn of the camera or of the sky
// brings the west round, a move of the camera changes nothing.
TEST_F(DomeGL, SkyFollowsTheCarCameraTurnAndTheMorning) {
  load(eff_sky);
  EXPECT_NE(out.find("Loading layerit/sky/sky.obj\n# of shapes : 1\n"), std::string::npos) << out;
  const glm::mat4 ahead(1.0f);
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(300, -20, 900));
  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0));
  const u8vec4 night_east(0, 0, 30, 255); // half the blue only
  struct sky_case_s {
    const char* name;
    float time;
    glm::mat4 view;
    u8vec4 want;
  } cases[] = {
      {"morning", 0.0f, ahead, sky_east},
      {"moved", 0.0f, moved, sky_east},
      {"turned", 0.0f, turned, sky_west},
      {"night", 10.0f, ahead, night_east},
      {"sky turned", 20.0f, ahead, u8vec4(0, 0, 50, 255)},
  };
  auto_projmtx = glm::perspective(glm::radians(60.0f), float(W) / H, 1.0f, 1000.0f);
  for (const sky_case_s& c : cases) {
    SCOPED_TRACE(c.name);
    at_time(c.time);
    auto_viewmtx = c.view;
    frame_start();
    glEnable(GL_CULL_FACE); // as an earlier scene may leave it
    render(eff_sky, 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(pixel_at_is(W / 2, H / 2, c.want, 6));
    EXPECT_TRUE(pixel_at_is(20, 20, c.want, 6));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(nothing_left_bound());
  }
}

// Before the car has drawn, the camera is the identity: the dome lies far
// outside that view and nothing shows; nothing shows at drive value 0.
TEST_F(DomeGL, SkyShowsNothingWithoutACameraOrValue) {
  load(eff_sky);
  frame_start();
  render(eff_sky, 1.0f);
  EXPECT_TRUE(pixel_at_is(W / 2, H / 2, clear_colour, 0));
  auto_projmtx = glm::perspective(glm::radians(60.0f), float(W) / H, 1.0f, 1000.0f);
  frame_start();
  render(eff_sky, 0.0f);
  EXPECT_TRUE(pixel_at_is(W / 2, H / 2, clear_colour, 0));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The stream: orange points, grey ones at colour mix 1.
TEST_F(DomeGL, PointCloudIsOrangeOrGrey) {
  load(eff_particles);
  glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
  int failing = 0;
  auto orange = [](u8vec4 p) { return p.r >= p.g && p.g >= p.b && p.r > p.b; };
  auto grey = [](u8vec4 p) { return std::abs(p.r - p.g) <= 2 && std::abs(p.g - p.b) <= 2; };
  struct colour_case_s {
    float time;
    bool orange;
  } cases[] = {{3.0f, true}, {13.0f, false}};
  for (const colour_case_s& c : cases) {
    at_time(c.time);
    frame_start();
    render(eff_particles, 1.0f);
    EXPECT_GT(c.orange ? lit_pixels(orange, failing) : lit_pixels(grey, failing), W * H / 10);
    EXPECT_EQ(failing, 0) << "at " << c.time;
    EXPECT_TRUE(nothing_left_bound());
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
}

// The drive value sets how many of the points are drawn: a share of them
// below 1, all from 1 up, none for a value too small for one point or not
// a number.
TEST_F(DomeGL, PointCloudDrawsItsShareOfPoints) {
  load(eff_particles);
  GLuint query = 0;
  glGenQueries(1, &query);
  struct count_case_s {
    float v;
    GLuint points;
  } cases[] = {{1.0f, 16384},
               {0.5f, 8192},
               {7.0f, 16384},
               {1.0f / 20000.0f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 0}};
  for (const count_case_s& c : cases) {
    frame_start();
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    render(eff_particles, c.v);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint points = 12345;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &points);
    EXPECT_EQ(points, c.points) << c.v;
    EXPECT_TRUE(nothing_left_bound());
  }
  glDeleteQueries(1, &query);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---------------------------------------------------------------- reloads

testing::AssertionResult same_objects_made(const gl_objects_made_s& before) {
  const gl_objects_made_s& now = gl_objects_made;
  if (now.textures == before.textures && now.programs == before.programs &&
      now.buffers == before.buffers && now.framebuffers == before.framebuffers)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "made since: textures " << now.textures - before.textures << ", programs "
         << now.programs - before.programs << ", buffers " << now.buffers - before.buffers
         << ", framebuffers " << now.framebuffers - before.framebuffers;
}

// What a load says when it reads files: none of it on a load that reuses.
void expect_no_reading(const std::string& out) {
  for (const char* line : {"Loading ", "# of shapes", "texture bpp:"})
    EXPECT_EQ(out.find(line), std::string::npos) << line << " in:\n" << out;
}

// Driven for a while the eyes blink and wander; loaded again after a kill,
// the pyramid keeps its shader, pictures, sky sprites and buffers and makes
// no new ones, while all eight springs are back where a load puts them. It
// then draws as after its first load.
TEST_F(DomeGL, PyramidReloadStartsTheEyesAfreshWithTheSameObjects) {
  load(eff_pyramid);
  eff_pyramid_c& p = pyramid();
  const GLuint program = p.shader.program, side = p.tex_side.id, eye = p.tex_eye.id,
               normal = p.tex_normal.id;
  gfx2d_s* const sky = p.sprite_taivas;
  gfx2d_s* const sky2 = p.sprite_taivas2;
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky2, nullptr);
  const GLuint sky_tex = sky->tex->id, vbo0 = p.vbo[2], ibo0 = p.ibo[2];

  srand(21);
  config::frameskip = 2;
  for (int frame = 0; frame < 80; frame++) {
    at_time(0.04f * frame);
    frame_start();
    p.value = 2.0f;
    p.render();
  }
  config::frameskip = 0;
  bool moved = false;
  for (int i = 0; i < PYRAMID_SIDES; i++)
    moved = moved || p.blinks[i].value != 0.0f || p.eyes[i].value != glm::vec2(0.0f);
  ASSERT_TRUE(moved) << "the drive left every eye at rest";

  p.kill();
  const gl_objects_made_s before = gl_objects_made;
  load(eff_pyramid);
  EXPECT_EQ(out, "initgl of pyramid\n");
  expect_no_reading(out);
  EXPECT_TRUE(same_objects_made(before));
  EXPECT_EQ(p.shader.program, program);
  EXPECT_EQ(p.tex_side.id, side);
  EXPECT_EQ(p.tex_eye.id, eye);
  EXPECT_EQ(p.tex_normal.id, normal);
  EXPECT_EQ(p.sprite_taivas, sky);
  EXPECT_EQ(p.sprite_taivas2, sky2);
  EXPECT_EQ(sky->tex->id, sky_tex);
  EXPECT_TRUE(glIsTexture(sky_tex));
  EXPECT_EQ(p.vbo[2], vbo0);
  EXPECT_EQ(p.ibo[2], ibo0);

  for (int i = 0; i < PYRAMID_SIDES; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.blinks[i].value, 0.0f);
    EXPECT_EQ(p.blinks[i].target, 0.0f);
    EXPECT_EQ(p.blinks[i].velocity, 0.0f);
    EXPECT_EQ(p.blinks[i].stiffness, 0.1f);
    EXPECT_EQ(p.blinks[i].damping, 0.0f);
    EXPECT_EQ(p.eyes[i].value, glm::vec2(0.0f));
    EXPECT_EQ(p.eyes[i].target, glm::vec2(0.0f));
    EXPECT_EQ(p.eyes[i].velocity, glm::vec2(0.0f));
    EXPECT_EQ(p.eyes[i].stiffness, glm::vec2(0.01f));
    EXPECT_EQ(p.eyes[i].damping, glm::vec2(0.95f));
  }

  glm::ivec2 eye_px, stone_px;
  pyramid_points(2.0f, eye_px, stone_px);
  at_time(0.0f);
  frame_start();
  render(eff_pyramid, 2.0f);
  EXPECT_TRUE(pixel_at_is(eye_px.x, eye_px.y, eyeball_lit, 6));
  EXPECT_TRUE(pixel_at_is(stone_px.x, stone_px.y, stone_lit, 6));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The dome has nothing to start afresh: a second load after a kill makes
// and reads nothing and the dome looks as before.
TEST_F(DomeGL, SkyReloadMakesNothingAgain) {
  load(eff_sky);
  const GLuint program = eff_sky_object().shader.program, tex = eff_sky_object().tex_dusk.id,
               vbo = eff_sky_object().vbo[0];
  auto_projmtx = glm::perspective(glm::radians(60.0f), float(W) / H, 1.0f, 1000.0f);
  frame_start();
  render(eff_sky, 1.0f);
  EXPECT_TRUE(pixel_at_is(W / 2, H / 2, sky_east, 6));

  eff_sky->kill();
  const gl_objects_made_s before = gl_objects_made;
  load(eff_sky);
  EXPECT_EQ(out, "initgl of sky\n");
  expect_no_reading(out);
  EXPECT_TRUE(same_objects_made(before));
  EXPECT_EQ(eff_sky_object().shader.program, program);
  EXPECT_EQ(eff_sky_object().tex_dusk.id, tex);
  EXPECT_EQ(eff_sky_object().vbo[0], vbo);

  frame_start();
  render(eff_sky, 1.0f);
  EXPECT_TRUE(pixel_at_is(W / 2, H / 2, sky_east, 6));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The points of the buffer, read back.
std::vector<glm::vec3> buffer_points(GLuint vbo) {
  std::vector<glm::vec3> points(PARTICLES_COUNT);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, points.size() * sizeof(glm::vec3), points.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return points;
}

// Each load draws the next set of random points from where the random
// sequence stands and uploads them into the buffer the first load made.
TEST_F(DomeGL, PointCloudReloadDrawsNewPointsIntoItsBuffer) {
  // The two sets the sequence gives after a seed, as a load draws them.
  srand(4242);
  std::vector<glm::vec3> sets[2];
  for (std::vector<glm::vec3>& set : sets)
    for (int k = 0; k < PARTICLES_COUNT; k++)
      set.push_back(glm::linearRand(glm::vec3(-1.0f), glm::vec3(1.0f)) *
                    glm::vec3(1.0f, 2.0f, 2.0f));
  ASSERT_NE(sets[0], sets[1]);

  srand(4242);
  load(eff_particles);
  eff_particles_c& cloud = *static_cast<eff_particles_c*>(eff_particles);
  const GLuint vbo = cloud.vbo, program = cloud.shader.program;
  EXPECT_EQ(buffer_points(vbo), sets[0]);
  frame_start();
  render(eff_particles, 1.0f);

  eff_particles->kill();
  const gl_objects_made_s before = gl_objects_made;
  load(eff_particles);
  EXPECT_TRUE(same_objects_made(before));
  EXPECT_EQ(cloud.vbo, vbo);
  EXPECT_EQ(cloud.shader.program, program);
  EXPECT_EQ(std::vector<glm::vec3>(cloud.points, cloud.points + PARTICLES_COUNT), sets[1]);
  EXPECT_EQ(buffer_points(vbo), sets[1]);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

} // namespace
