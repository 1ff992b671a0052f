// The skull, hand, globe, cross and cross particle scenes drawn in a real GL
// context from the generated data: their shaders build, each draws its
// model where the scene puts it and leaves no buffers bound or attribute
// arrays enabled; models that are missing draw nothing. The cross's light
// where it faces away, and the cross cloud's brightness, point size and
// scatter, are read back from small hand-made fixtures.
#include "gl_fixture.h"

#include "effects/effects.h"
#include "effects/models/hand.h"
#include "effects/models/maapallo.h"
#include "effects/models/particles2.h"
#include "effects/models/risti.h"
#include "effects/models/skull.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using glm::u8vec4;

const int W = 428, H = 240; // the design frame's shape

struct channels_s {
  float skull_time = 0.0f;
  float gesture = 0.0f;
  float angle = 0.0f;
  float mode = 0.0f;
  float det = 1.0f;
  float rp = 0.0f;
};

// Loads a script holding these channel values at time 0. The channels keep
// their order, so handles resolved earlier still name the same channel.
void set_channels(const channels_s& c) {
  std::ostringstream rows;
  rows << "0 skull.time set " << c.skull_time << "\n0 skull.slow set 0\n"
       << "0 hand.gesture set " << c.gesture << "\n0 maapallo.angle set " << c.angle
       << "\n0 maapallo.time set 0\n0 risti.mode set " << c.mode << "\n0 particles2.det set "
       << c.det << "\n0 particles2.rp set " << c.rp << "\n";
  gltest::load_channels(rows.str());
}

struct picture_s {
  std::vector<u8vec4> px;
  u8vec4 at(int x, int y) const { return px[(size_t)y * W + x]; }
  bool lit(int x, int y) const {
    u8vec4 p = at(x, y);
    return p.r + p.g + p.b > 30;
  }
  // Share of lit pixels in the box [x0, x1) x [y0, y1).
  float coverage(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += lit(x, y);
    return float(n) / float((x1 - x0) * (y1 - y0));
  }
  float coverage() const { return coverage(0, 0, W, H); }
};

class ModelScenesGL : public gltest::FolderTest {
protected:
  void SetUp() override {
    FolderTest::SetUp();
    // The tests run in <build>/tests; the generated data is <build>/data.
    enter(data_dir());
    target = gltest::make_target(W, H, FBO_DEPTH);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    set_channels(channels_s());
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gltest::delete_target(target);
    assManager.flush();
    FolderTest::TearDown();
  }
  virtual const char* data_dir() { return "../data"; }

  void load(eff_base_c* effect) { log = gltest::load_quietly(effect); }

  void clear() { gltest::start_model_frame(target); }

  // One frame of the effect at drive value `value` and local time t.
  picture_s draw(eff_base_c* effect, float t = 0.0f, bool clear_first = true, float value = 1.0f) {
    if (clear_first) clear();
    log += gltest::draw_at(effect, value, t);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    expect_clean();
    picture_s p;
    p.px = gltest::read_pixels(0, 0, W, H);
    return p;
  }

  // No buffer bound, no attribute array enabled, culling off again.
  void expect_clean() {
    EXPECT_TRUE(gltest::nothing_left_bound());
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
  }

  fbo_c* target = nullptr;
  std::string log;
};

// The window's picture is the design frame turned a quarter clockwise:
// design x from 0 to W runs from the top of the presented picture down.

TEST_F(ModelScenesGL, SkullStandsWholeThenFliesApart) {
  load(eff_skull);
  EXPECT_NE(log.find("# of shapes : 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Loading skull number 9\n"), std::string::npos);
  set_channels(channels_s());
  picture_s whole = draw(eff_skull);
  EXPECT_FLOAT_EQ(skull_explosion_time, 0.0f);
  EXPECT_GT(whole.coverage(), 0.15f);
  EXPECT_GT(whole.coverage(W / 2 - 20, H / 2 - 20, W / 2 + 20, H / 2 + 20), 0.9f)
      << "the skull is in the middle";
  EXPECT_EQ(whole.coverage(0, 0, 20, 20), 0.0f);
  // bone: light, warm
  u8vec4 c = whole.at(W / 2 - 40, H / 2);
  EXPECT_GT(c.r, 110);
  EXPECT_GE(c.r, c.b);

  channels_s late;
  late.skull_time = 2.2f;
  set_channels(late);
  picture_s gone = draw(eff_skull);
  EXPECT_FLOAT_EQ(skull_explosion_time, 1.1f);
  EXPECT_LT(gone.coverage(), 0.03f) << "the pieces are out of the picture";

  testing::internal::CaptureStdout();
  eff_skull->kill();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(static_cast<eff_skull_c*>(eff_skull)->vbo[0], 0u);
}

TEST_F(ModelScenesGL, HandTurnsInItsTwoPosesBetweenTheCaptions) {
  load(eff_hand);
  EXPECT_NE(log.find("# of shapes : 2\n"), std::string::npos) << log;
  assManager.flush();
  picture_s open = draw(eff_hand, 0.0f);
  EXPECT_GT(open.coverage(), 0.08f);
  // fingers up (design -x): the wrist runs out at the bottom of the picture,
  // the finger tips stay clear of its top
  EXPECT_EQ(open.coverage(0, 0, W / 12, H), 0.0f);
  EXPECT_GT(open.coverage(W / 6, 0, W / 3, H), 0.03f);
  EXPECT_GT(open.coverage(W - 4, 0, W, H), 0.1f);
  ASSERT_EQ(assManager.queued.size(), 2u);
  EXPECT_FLOAT_EQ(assManager.queued[0].origin.z, 0.98f);
  EXPECT_LT(assManager.queued[0].origin.x, 0.0f) << "first caption above";
  EXPECT_FLOAT_EQ(assManager.queued[1].origin.z, 0.1f);
  EXPECT_GT(assManager.queued[1].origin.x, 0.0f) << "second caption below";

  channels_s horns;
  horns.gesture = 1.0f;
  set_channels(horns);
  picture_s gesture = draw(eff_hand, 0.0f);
  int differ = 0;
  for (size_t k = 0; k < open.px.size(); k++)
    differ += open.lit(k % W, k / W) != gesture.lit(k % W, k / W);
  EXPECT_GT(differ, W * H / 50) << "the second pose is another shape";
  GLint unit1 = 0;
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit1);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ((GLuint)unit1, static_cast<eff_hand_c*>(eff_hand)->tex_normal1.id);

  testing::internal::CaptureStdout();
  eff_hand->kill();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(static_cast<eff_hand_c*>(eff_hand)->text0, nullptr);
}

TEST_F(ModelScenesGL, GlobeSitsHighAndRevealsItsLetters) {
  load(eff_maapallo);
  EXPECT_NE(log.find("# of shapes : 4\n"), std::string::npos) << log;
  picture_s first = draw(eff_maapallo);
  // the camera puts the globe in the upper part of the picture (design -x)
  EXPECT_GT(first.coverage(0, 0, W / 2, H), 0.15f);
  EXPECT_EQ(first.coverage(W * 3 / 4, 0, W, H), 0.0f);

  // From 0 to 1000 in one frame: the letters are partly spelt; at 1400
  // nearly all of them. The ring reaches out past the globe.
  channels_s c;
  c.angle = 800.0f;
  set_channels(c);
  picture_s some = draw(eff_maapallo);
  EXPECT_EQ(static_cast<eff_maapallo_c*>(eff_maapallo)->state.stage, 3);
  c.angle = 1439.0f;
  set_channels(c);
  picture_s most = draw(eff_maapallo);
  EXPECT_GT(most.coverage(), some.coverage());
  c.angle = 1500.0f;
  set_channels(c);
  draw(eff_maapallo);
  EXPECT_EQ(static_cast<eff_maapallo_c*>(eff_maapallo)->state.stage, 4);

  // Lowering the angle keeps the stage; the show starting over does not.
  c.angle = 0.0f;
  set_channels(c);
  g_timeval = 170.0f;
  draw(eff_maapallo);
  EXPECT_EQ(static_cast<eff_maapallo_c*>(eff_maapallo)->state.stage, 4);
  g_timeval = 1.0f;
  picture_s again = draw(eff_maapallo);
  EXPECT_EQ(static_cast<eff_maapallo_c*>(eff_maapallo)->state.stage, 0);
  EXPECT_GT(again.coverage(0, 0, W / 2, H), 0.15f);
}

// Where the normal map faces away from the light, the light term darkens
// the texel instead of blacking it out (a cube of a negative number).
TEST_F(ModelScenesGL, HandLightFacingAwayDarkensWithoutBlackingOut) {
  shader_c shader{};
  testing::internal::CaptureStdout();
  shader.init(modelscene_vertex_source, hand_fragment_source);
  auto one_pixel = [](glm::u8vec4 c) {
    SDL_Surface* s = gltest::make_rgba_surface(1, 1, [&](int, int) { return c; });
    texture_c t{};
    t.fromsurface(s, TEX_RGBA);
    SDL_FreeSurface(s);
    return t;
  };
  texture_c white = one_pixel(u8vec4(255, 255, 255, 255));
  texture_c away = one_pixel(u8vec4(0, 255, 0, 255)); // n = (-0.5, 0.5, -0.5): l = -1
  testing::internal::GetCapturedStdout();
  clear();
  glDisable(GL_DEPTH_TEST);
  shader.use();
  shader.texture("tex", 0, white);
  shader.texture("normal", 1, away);
  glUniform1f(shader.uniform("time"), 0.0f);
  const glm::mat4 identity(1.0f);
  for (const char* name : {"projectionMatrix", "viewMatrix", "modelMatrix"})
    glUniformMatrix4fv(shader.uniform(name), 1, GL_FALSE, &identity[0][0]);
  const float quad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
  const GLushort indices[] = {0, 1, 2, 0, 2, 3};
  shader.array("in_pos", 3, GL_FLOAT, 20, quad);
  shader.array("in_Color", 2, GL_FLOAT, 20, quad + 3);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
  shader.array("in_pos", 0, GL_FLOAT, 0, nullptr);
  shader.array("in_Color", 0, GL_FLOAT, 0, nullptr);
  // n.r stays -0.5 (cos 0), so n points straight away from the light: l = -1,
  // and 0.5 l^3 takes half of the white (an undefined cube would give black)
  EXPECT_TRUE(gltest::pixel_at_is(W / 2, H / 2, u8vec4(128, 128, 128, 128), 3));
  glDeleteTextures(1, &white.id);
  glDeleteTextures(1, &away.id);
  glDeleteProgram(shader.program);
}

TEST_F(ModelScenesGL, CrossAndItsCloudTurnTogether) {
  load(eff_risti);
  EXPECT_NE(log.find("# of ristishapes : 4\n"), std::string::npos) << log;
  ASSERT_EQ(ristishapes.size(), 4u);
  picture_s sky = draw(eff_risti, 1.0f);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) EXPECT_FLOAT_EQ(risti_mtx[c][r], risti_matrix(1.0f)[c][r]);
  // the beam runs down the middle of the picture (along design x)
  EXPECT_GT(sky.coverage(W / 4, H / 2 - 3, W * 3 / 4, H / 2 + 3), 0.9f);
  EXPECT_EQ(sky.coverage(0, 0, 10, 10), 0.0f);
  u8vec4 blue = sky.at(W / 2, H / 2);
  EXPECT_GT(blue.b, blue.r) << "the sky image";
  GLint unit1 = 0;
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit1);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ((GLuint)unit1, static_cast<eff_risti_c*>(eff_risti)->tex_normal0.id);

  channels_s hell;
  hell.mode = 1.0f;
  set_channels(hell);
  picture_s fire = draw(eff_risti, 1.0f);
  u8vec4 red = fire.at(W / 2, H / 2);
  EXPECT_GT(red.r, red.b) << "the fire image";

  load(eff_particles2);
  EXPECT_NE(log.find("vbo creation with 40002 points\n"), std::string::npos) << log;
  clear();
  picture_s cloud = draw(eff_particles2, 0.0f, false);
  EXPECT_GT(cloud.coverage(W / 4, H / 2 - 10, W * 3 / 4, H / 2 + 10), 0.3f) << "points on the beam";
  EXPECT_EQ(cloud.coverage(0, 0, 10, 10), 0.0f);
  u8vec4 point = cloud.at(W / 2, H / 2);
  if (cloud.lit(W / 2, H / 2)) {
    EXPECT_GE(point.b, point.r);
  }

  channels_s none;
  none.det = 0.0f;
  set_channels(none);
  clear();
  picture_s empty = draw(eff_particles2, 0.0f, false);
  EXPECT_EQ(empty.coverage(), 0.0f);
}

// The cross's light is cubed where it faces away too: a normal of (0, 1, 0)
// lies at -1/sqrt(3) to the light, and 0.5 + l^3 leaves 0.31 of the white
// sky (an undefined cube of a negative number would give black).
TEST_F(ModelScenesGL, CrossLitFacingAwayKeepsAThirdOfItsImage) {
  const std::string dir = gltest::temp_dir() + "/cross_light";
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/risti"));
  ASSERT_TRUE(gltest::make_folder(dir + "/layerit/hand"));
  for (const char* name : {"/layerit/risti/sky.jpg", "/layerit/risti/helvete.jpg",
                           "/layerit/hand/normal_0.jpg", "/layerit/hand/normal_1.jpg"})
    ASSERT_TRUE(gltest::write_jpg(dir + name, 8, 8, gltest::solid(u8vec4(255))));
  // Four shapes, each the same square facing the camera, every corner's
  // normal (0, 1, 0).
  std::string obj = "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvn 0 1 0\n";
  for (int k = 0; k < 4; k++) obj += "g s" + std::to_string(k) + "\nf 1//1 2//1 3//1 4//1\n";
  gltest::write_text(dir + "/layerit/risti/effigy.obj", obj);
  ASSERT_EQ(chdir(dir.c_str()), 0);

  const glm::mat4 saved_mtx = risti_mtx;
  eff_risti_c cross;
  load(&cross);
  ASSERT_NE(log.find("# of ristishapes : 4\n"), std::string::npos) << log;
  picture_s p = draw(&cross, 0.0f);
  EXPECT_TRUE(gltest::pixel_near(p.at(W / 2, H / 2), u8vec4(78, 78, 78, 255), 3));
  EXPECT_EQ(p.at(2, 2), u8vec4(0, 0, 0, 0)); // only the square is drawn

  risti_mtx = saved_mtx;
  glDeleteProgram(cross.shader.program);
  for (texture_c* t : {&cross.tex_sky, &cross.tex_hell, &cross.tex_normal0, &cross.tex_normal1})
    t->kill();
  cross.DeleteBuffers();
}

// A cross point cloud of hand-placed points, drawn with a transform that
// leaves x and y as they are (clip w 4, clip z the point's own z).
class CrossCloudGL : public ModelScenesGL {
protected:
  eff_particles2_c cloud;
  glm::mat4 saved_mtx;
  const u8vec4 grey{64, 64, 64, 255};

  void SetUp() override {
    ModelScenesGL::SetUp();
    saved_mtx = risti_mtx;
    risti_mtx = glm::mat4(1.0f);
    risti_mtx[0][0] = risti_mtx[1][1] = risti_mtx[3][3] = 4.0f;
  }
  void TearDown() override {
    risti_mtx = saved_mtx;
    glDeleteBuffers(1, &cloud.vbo);
    glDeleteProgram(cloud.shader.program);
    ModelScenesGL::TearDown();
  }
  void load_points(std::vector<glm::vec4> points) {
    cloud.points = std::move(points);
    load(&cloud);
    ASSERT_EQ(cloud.count, (int)cloud.points.size());
  }
  picture_s draw_on_grey(float value, float rp) {
    channels_s c;
    c.rp = rp;
    set_channels(c);
    clear();
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return draw(&cloud, 0.0f, false, value);
  }
  // The pixel of a frame position.
  static glm::ivec2 pixel(float x, float y) {
    return {int((x + 1.0f) * 0.5f * W), int((y + 1.0f) * 0.5f * H)};
  }
  // Pixels in the row through a point's pixel, within 8 of it, that are not
  // the background.
  int width(const picture_s& p, glm::ivec2 at) const {
    int n = 0;
    for (int x = at.x - 8; x <= at.x + 8; x++) n += p.at(x, at.y) != grey;
    return n;
  }
  // Mean position of the non-background pixels with frame x in [x0, x1).
  glm::vec2 centre(const picture_s& p, float x0, float x1) const {
    glm::vec2 sum(0.0f);
    int n = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        const float fx = (x + 0.5f) / W * 2.0f - 1.0f;
        if (fx < x0 || fx >= x1 || p.at(x, y) == grey) continue;
        sum += glm::vec2(x + 0.5f, y + 0.5f);
        n++;
      }
    return n ? sum / float(n) : glm::vec2(-1.0f);
  }
};

// The drive value scales the colour; depth dims it: full brightness and 9
// pixels at clip z 1 or less, half and 6 pixels at 2, black and 3 pixels
// at 3 or more.
TEST_F(CrossCloudGL, DriveValueAndDepthSetBrightnessAndSize) {
  load_points({{-0.5f, 0.5f, 0.0f, 0.0f}, {0.5f, -0.5f, 2.0f, 0.0f}, {0.5f, 0.5f, 3.5f, 0.0f}});
  const picture_s p = draw_on_grey(0.8f, 0.0f);
  const struct {
    glm::vec2 at;
    u8vec4 colour;
    int size;
  } cases[] = {
      {{-0.5f, 0.5f}, u8vec4(143, 163, 204, 0), 9}, // (0.7, 0.8, 1) x 0.8
      {{0.5f, -0.5f}, u8vec4(71, 82, 102, 0), 6},
      {{0.5f, 0.5f}, u8vec4(0, 0, 0, 0), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "point at " << c.at.x << ", " << c.at.y);
    const glm::ivec2 at = pixel(c.at.x, c.at.y);
    EXPECT_TRUE(gltest::pixel_near(p.at(at.x, at.y), c.colour, 3));
    EXPECT_NEAR(width(p, at), c.size, 1);
  }
}

// "particles2.rp" pushes each point along a direction its own coordinates
// choose and lifts it by 0.05 rp^2: a point at the origin with w giving
// sin(52.34 w) = 1 goes 0.4 rp along +x; one at x = -0.5 goes
// 0.4 (sin(-0.5 * 33.22) + sin(-0.5 * 63.22)) rp along +y.
TEST_F(CrossCloudGL, ScatterFollowsEachPointsOwnDirectionAndLifts) {
  const float w = 1.5707963f / 52.34f;
  load_points({{0.0f, 0.0f, 0.0f, w}, {-0.5f, 0.0f, 0.0f, 0.0f}});
  const float dy = 0.4f * (std::sin(-0.5f * 33.22f) + std::sin(-0.5f * 63.22f));
  for (float rp : {0.0f, 0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "rp " << rp);
    const picture_s p = draw_on_grey(1.0f, rp);
    const float lift = 0.05f * rp * rp;
    const glm::vec2 along_x = centre(p, -0.25f, 1.0f), along_y = centre(p, -1.0f, -0.25f);
    const glm::vec2 want_x((0.4f * rp + 1.0f) * 0.5f * W, (lift + 1.0f) * 0.5f * H);
    const glm::vec2 want_y((-0.5f + 1.0f) * 0.5f * W, (dy * rp + lift + 1.0f) * 0.5f * H);
    EXPECT_NEAR(along_x.x, want_x.x, 1.0f);
    EXPECT_NEAR(along_x.y, want_x.y, 1.0f);
    EXPECT_NEAR(along_y.x, want_y.x, 1.0f);
    EXPECT_NEAR(along_y.y, want_y.y, 1.0f);
  }
}

// Without their models the scenes load, say so and draw nothing.
class ModelScenesWithoutDataGL : public ModelScenesGL {
protected:
  const char* data_dir() override { return gltest::temp_dir().c_str(); }
};

TEST_F(ModelScenesWithoutDataGL, MissingModelsDrawNothing) {
  testing::internal::CaptureStderr();
  for (eff_base_c* effect : {eff_skull, eff_hand, eff_maapallo, eff_risti}) {
    load(effect);
    picture_s p = draw(effect, 0.5f);
    EXPECT_EQ(p.coverage(), 0.0f) << effect->name();
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Cannot open file [layerit/skull/auki.obj]"), std::string::npos) << err;
  static_cast<eff_particles2_c*>(eff_particles2)->points.clear(); // as at start-up
  load(eff_particles2);
  EXPECT_NE(log.find("vbo creation with 0 points"), std::string::npos) << log;
  picture_s p = draw(eff_particles2);
  EXPECT_EQ(p.coverage(), 0.0f);

  testing::internal::CaptureStdout();
  eff_hand->kill(); // its captions
  testing::internal::GetCapturedStdout();
}

} // namespace
