// The figure scene in a real GL context: its shaders build, each state
// value draws its shapes where the placements put them, the stars hold
// their formation only at exactly 1, and a kill or a short model draws what
// is left without failing.
#include "gl_frame_fixture.h"

#include "effects/models/figure.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"

#include <cstdio>
#include <string>

namespace {

using glm::u8vec4;

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);

// Colours of the diffuse texture's eight columns; the shapes' texture
// coordinates pick one each.
const u8vec4 column_colour[8] = {{255, 0, 0, 255},     {0, 255, 0, 255},   {0, 0, 255, 255},
                                 {255, 255, 0, 255},   {255, 0, 255, 255}, {0, 255, 255, 255},
                                 {255, 255, 255, 255}, {0, 0, 0, 255}};
enum { CASE_OPEN = 0, LID = 1, CASE_CLOSED = 2, PROP = 3, FIGURE = 4, STAR = 5 }; // columns
const u8vec4 floor_colour(200, 200, 200, 255);

// Model-space square of half-size h at (x, y, z) facing +z, coloured by
// column c: four "v" lines, then "vt" and "f" lines using base (the count of
// vertices before it).
std::string square(float x, float y, float z, float h, int c, int base) {
  char text[512];
  const float u = (c + 0.5f) / 8.0f;
  snprintf(text, sizeof text,
           "v %g %g %g\nv %g %g %g\nv %g %g %g\nv %g %g %g\n"
           "vt %g 0.5\nf %d/%d %d/%d %d/%d %d/%d\n",
           x - h, y - h, z, x + h, y - h, z, x + h, y + h, z, x - h, y + h, z, u, base + 1,
           base / 4 + 1, base + 2, base / 4 + 1, base + 3, base / 4 + 1, base + 4, base / 4 + 1);
  return text;
}

// Model-space cube of half-size h at (x, y, z) coloured by column c.
std::string cube(float x, float y, float z, float h, int c, int base_v, int base_t) {
  std::string s;
  char line[128];
  for (int i = 0; i < 8; i++) {
    snprintf(line, sizeof line, "v %g %g %g\n", x + ((i & 1) ? h : -h), y + ((i & 2) ? h : -h),
             z + ((i & 4) ? h : -h));
    s += line;
  }
  snprintf(line, sizeof line, "vt %g 0.5\n", (c + 0.5f) / 8.0f);
  s += line;
  // faces counter-clockwise from outside: corners by bit (x 1, y 2, z 4)
  const int faces[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7},
                           {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    const int t = base_t + 1;
    snprintf(line, sizeof line, "f %d/%d %d/%d %d/%d %d/%d\n", base_v + f[0] + 1, t,
             base_v + f[1] + 1, t, base_v + f[2] + 1, t, base_v + f[3] + 1, t);
    s += line;
  }
  return s;
}

// The test model, every shape facing the test camera (looking along -z from
// 5 units in front of the placed shapes). `shapes` limits it to the first n.
std::string test_model(int shapes) {
  std::string s;
  int v = 0, t = 0;
  auto add_square = [&](const char* name, float x, float y, float z, float h, int c) {
    s += std::string("g ") + name + "\n" + square(x, y, z, h, c, v);
    v += 4;
    t += 1;
  };
  const char* names[] = {"case_open", "lid", "case_closed", "prop", "floor", "figure", "star"};
  for (int i = 0; i < shapes; i++) {
    switch (i) {
    case 0:
      add_square(names[i], -0.6f, 0.4f, 0.0f, 0.2f, CASE_OPEN);
      break;
    case 1:
      add_square(names[i], 0.6f, -0.5f, 0.0f, 0.15f, LID);
      break; // about the hinge
    case 2:
      add_square(names[i], 0.0f, 1.0f, 0.0f, 0.2f, CASE_CLOSED);
      break;
    case 3:
      add_square(names[i], 0.6f, 1.0f, 0.0f, 0.2f, PROP);
      break;
    case 4:
      add_square(names[i], 0.0f, 1.0f, -1.0f, 6.0f, 0);
      break; // floor texture
    case 5:
      add_square(names[i], -0.6f, 1.6f, 0.0f, 0.2f, FIGURE);
      break;
    case 6:
      s += std::string("g ") + names[i] + "\n" + cube(0.0f, 0.0f, 0.0f, 0.05f, STAR, v, t);
      v += 8;
      t += 1;
      break;
    }
  }
  return s;
}

// A data folder with the scene's pictures and a model of `shapes` shapes.
std::string make_data(const char* name, int shapes) {
  const std::string dir = gltest::temp_dir() + "/" + name;
  EXPECT_TRUE(gltest::make_folder(dir + "/layerit/boids"));
  const std::string b = dir + "/layerit/boids/";
  gltest::write_jpg(b + "mannequin_d.jpg", 256, 16,
                    [](int x, int) { return column_colour[x / 32]; });
  gltest::write_jpg(b + "mannequin_n.jpg", 16, 16, gltest::solid(u8vec4(128, 128, 255, 255)));
  gltest::write_jpg(b + "lattia.jpg", 16, 16, gltest::solid(floor_colour));
  gltest::write_text(b + "mannequin.obj", test_model(shapes));
  return dir;
}

class FigureGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour> {
protected:
  eff_figure_c figure;
  std::string output; // standard output of the last load

  void TearDown() override {
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    FrameTest::TearDown();
  }

  void load(const char* name, int shapes = 7) {
    ASSERT_NO_FATAL_FAILURE(enter(make_data(name, shapes)));
    output = gltest::load_effect(&figure);
  }

  // The camera 5 units in front of the placed shapes, looking straight at
  // them; the light makes the shapes' colours come out as they are and the
  // floor at 0.6 of its own.
  static void channels(float state, float avaus = 0.0f) {
    char text[1024];
    snprintf(text, sizeof text,
             "0 figure.camposx set 2\n0 figure.camposz set -5\n"
             "0 figure.camtarx set 2\n0 figure.camtarz set -10\n"
             "0 figure.light set 1.4\n0 figure.lento set 0\n"
             "0 figure.state set %.9g\n0 figure.avaus set %g\n",
             state, avaus);
    gltest::load_channels(text);
  }

  void render(float value) {
    frame_start();
    g_timeval = 3.0f;
    gltest::render_first_frame(&figure, value);
  }

  // The design-frame pixel where a placed shape's model point shows: the
  // placed frame puts model (x, y, z) at world (3 - y, x - 0.1, z - 10); the
  // camera turns world -x up the picture (design -x) and +y to the
  // picture's right (design +y).
  static glm::ivec2 placed_pixel(float x, float y, float z) {
    const float d = 5.0f - z, t = std::tan(glm::radians(32.5f));
    const float view_up = y - 1.0f, view_right = x - 0.1f;
    const float nx = -view_up / d / t, ny = view_right / d / (0.5620609f * t);
    return {int((nx + 1.0f) * 0.5f * W), int((ny + 1.0f) * 0.5f * H)};
  }
  static u8vec4 placed_at(float x, float y, float z = 0.0f) {
    const glm::ivec2 p = placed_pixel(x, y, z);
    return gltest::read_pixel(p.x, p.y);
  }
  // The pixel of a world point.
  static u8vec4 world_at(glm::vec3 w) { return placed_at(w.y + 0.1f, 3.0f - w.x, w.z + 10.0f); }

  static bool near(u8vec4 a, u8vec4 b, int tol = 12) { return gltest::colour_near(a, b, tol); }

  // Stars seen on their slots of the formation grid.
  static int stars_on_grid() {
    const float x[3] = {1.0f, 1.05f, 1.1f}, z[3] = {-9.6f, -9.5f, -9.4f};
    const float y[5] = {-0.275f, -0.135f, 0.005f, 0.145f, 0.285f};
    int n = 0;
    for (int k = 0; k < 15; k++)
      n += near(world_at({x[k / 5], y[k % 5], z[k / 5]}), column_colour[STAR]);
    return n;
  }
};

TEST_F(FigureGL, EachStateDrawsItsShapesOverTheFloor) {
  load("figure_full");
  const u8vec4 floor_lit(120, 120, 120, 255); // 200 x (2 - 1.4)
  struct case_s {
    float state;
    bool open, closed, figure_and_prop;
  } cases[] = {
      {0.0f, false, true, false}, {0.7f, false, true, false},  {-0.7f, false, true, false},
      {1.0f, true, false, false}, {1.5f, true, false, false},  {2.0f, false, false, true},
      {2.5f, false, false, true}, {3.0f, false, false, false}, {-1.0f, false, false, false},
  };
  for (const case_s& c : cases) {
    channels(c.state);
    render(1.0f);
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    EXPECT_TRUE(near(placed_at(-0.6f, 0.4f), c.open ? column_colour[CASE_OPEN] : floor_lit));
    // the lid's square about its hinge (0.1, 2.137, 0.3147) of the placed frame
    EXPECT_TRUE(near(placed_at(0.7f, 1.637f, 0.3147f), c.open ? column_colour[LID] : floor_lit));
    EXPECT_TRUE(near(placed_at(0.0f, 1.0f), c.closed ? column_colour[CASE_CLOSED] : floor_lit));
    EXPECT_TRUE(
        near(placed_at(-0.6f, 1.6f), c.figure_and_prop ? column_colour[FIGURE] : floor_lit));
    EXPECT_TRUE(near(placed_at(0.6f, 1.0f), c.figure_and_prop ? column_colour[PROP] : floor_lit));
    EXPECT_TRUE(near(placed_at(-2.0f, 3.5f, -1.0f), floor_lit)); // the floor, always
  }
}

TEST_F(FigureGL, StarsHoldTheirFormationOnlyAtExactlyOne) {
  load("figure_stars");
  channels(1.0f);
  render(1.0f);
  EXPECT_EQ(stars_on_grid(), 15);
  channels(1.5f); // the state-1 picture, but the stars circle
  render(1.0f);
  EXPECT_LE(stars_on_grid(), 3);
  int star_pixels = 0;
  for (u8vec4 p : gltest::read_pixels(0, 0, W, H)) star_pixels += near(p, column_colour[STAR]);
  EXPECT_GT(star_pixels, 0);
}

TEST_F(FigureGL, LidOpensByDegreesAboutItsHinge) {
  load("figure_lid");
  channels(1.0f, -60.0f);
  render(1.0f);
  // -60 degrees swings the square, 0.5 below the hinge, up toward the
  // viewer: to 0.25 below it and 0.433 in front
  EXPECT_FALSE(near(placed_at(0.7f, 1.637f, 0.3147f), column_colour[LID]));
  EXPECT_TRUE(near(placed_at(0.7f, 1.887f, 0.7477f), column_colour[LID]));
}

TEST_F(FigureGL, DrawLeavesDepthAndCullingOnAndNothingBound) {
  load("figure_state");
  channels(2.0f);
  render(1.0f);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(gltest::buffers_unbound());
  EXPECT_TRUE(gltest::arrays_disabled());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FigureGL, DriveValueZeroDrawsNothing) {
  load("figure_zero");
  channels(2.0f);
  render(0.0f);
  for (u8vec4 p : gltest::read_pixels(0, 0, W, H)) ASSERT_EQ(p, clear_colour);
}

TEST_F(FigureGL, AfterAKillNothingIsDrawn) {
  load("figure_kill");
  channels(1.0f);
  figure.kill();
  testing::internal::CaptureStdout();
  render(1.0f);
  testing::internal::GetCapturedStdout();
  for (u8vec4 p : gltest::read_pixels(0, 0, W, H)) ASSERT_EQ(p, clear_colour);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FigureGL, ModelWithFewerShapesDrawsWhatItHasAndSaysSo) {
  load("figure_short", 3); // the open case, the lid and the closed case
  EXPECT_NE(output.find("figure: the model has 3 of its 7 shapes"), std::string::npos) << output;
  channels(1.0f);
  testing::internal::CaptureStdout();
  render(1.0f);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(near(placed_at(-0.6f, 0.4f), column_colour[CASE_OPEN]));
  EXPECT_EQ(placed_at(-2.0f, 3.5f, -1.0f), clear_colour); // no floor
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

} // namespace
