// The blood splatters, the stained flag and the sprite compositions drawn in
// a real context, on small pictures made by the tests, and read back.
#include "gl_fixture.h"

#include "effects/blood.h"
#include "effects/effects.h"
#include "effects/layers/euflag.h"
#include "effects/sprites/portrait.h"
#include "lineup.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <string>

namespace {

using glm::u8vec4;

const u8vec4 blue(0, 0, 255, 255), red(255, 0, 0, 255), yellow(255, 255, 0, 255),
    white(255, 255, 255, 255), green(0, 255, 0, 255);

// An n x n picture (a PNG) whose four quarters have the colours tl, tr, bl,
// br (as seen in an image viewer, row 0 at the top).
void save_quarters(const char* file, u8vec4 tl, u8vec4 tr, u8vec4 bl, u8vec4 br, int n = 8) {
  gltest::write_png(file, n, n, gltest::quarters(n, n, tl, tr, bl, br));
}

// Runs each test inside a data folder of its own pictures, since the effects
// open their files by relative path.
class EffectsGL : public gltest::FolderTest {
protected:
  void SetUp() override {
    FolderTest::SetUp();
    enter_new("effects", {"layerit/portrait"});
  }

  static void clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// ---------------------------------------------------------------------------
// Blood: splats are added onto the blood picture; above 2 the picture is
// cleared first.

class BloodGL : public EffectsGL {
protected:
  static eff_blood_c* blood() { return static_cast<eff_blood_c*>(eff_blood); }
  static fbo_c* target;

  void SetUp() override {
    EffectsGL::SetUp();
    // A restart starts afresh the blood of the show's line-up.
    set_lineup(show_lineup());
    static bool loaded = false;
    if (!loaded) {
      // Red at half alpha everywhere: every cell is translucent.
      gltest::write_png("layerit/blood.png", 16, 16, gltest::solid(u8vec4(255, 0, 0, 128)));
      gltest::stdout_of([] { blood()->initgl(); });
      target = gltest::make_target(854, 480, FBO_PLAIN);
      loaded = true;
    }
    target->bind();
    clear(0, 0, 0, 0);
  }

  // One splat at (x, y) with half-size s.
  void add_splat(float x, float y, float s, int image = 0) {
    sprite_s sprite;
    sprite.gfx = &blood()->splat[image];
    sprite.mtx = glm::mat2(s);
    sprite.origin = glm::vec3(x, y, 0.0f);
    sprite.color = glm::vec4(1.0f);
    blood()->renderer.add(sprite);
  }
};
fbo_c* BloodGL::target = nullptr;

TEST_F(BloodGL, SplatsAddUpAndTheBatchEmpties) {
  for (int image = 0; image < 4; image++) {
    SCOPED_TRACE("splat image " + std::to_string(image));
    clear(0, 0, 0, 0);
    add_splat(0.0f, 0.0f, 0.5f, image);
    blood()->value = 1.0f;
    blood()->draw();
    EXPECT_EQ(blood()->renderer.count, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    const u8vec4 once = gltest::read_pixel(427, 240);
    EXPECT_GT(once.r, 40);
    EXPECT_GT(once.a, 100);
    EXPECT_TRUE(gltest::pixel_near(once, u8vec4(once.r, 0, 0, once.a)));
    EXPECT_TRUE(gltest::pixel_at_is(20, 20, u8vec4(0, 0, 0, 0)));

    // a second splat on the same spot adds its colour and alpha
    add_splat(0.0f, 0.0f, 0.5f, image);
    blood()->draw();
    EXPECT_TRUE(gltest::pixel_at_is(427, 240, u8vec4(2 * once.r, 0, 0, 2 * once.a), 3));
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(BloodGL, AboveTwoStartsFromACleanPicture) {
  struct {
    float value;
    bool left_kept;
  } cases[] = {{1.0f, true}, {2.0f, true}, {2.5f, false}};
  for (auto& c : cases) {
    SCOPED_TRACE("drive value " + std::to_string(c.value));
    clear(0, 0, 0, 0);
    add_splat(-0.6f, 0.0f, 0.2f);
    blood()->value = 1.0f;
    blood()->draw();
    const u8vec4 splat = gltest::read_pixel(170, 240);
    EXPECT_GT(splat.a, 100);
    add_splat(0.6f, 0.0f, 0.2f);
    blood()->value = c.value;
    blood()->draw();
    EXPECT_TRUE(gltest::pixel_at_is(170, 240, c.left_kept ? splat : u8vec4(0)));
    EXPECT_TRUE(gltest::pixel_at_is(683, 240, splat));
  }
}

// A restart of the show: the blood picture is cleared and the drops emptied,
// with the renderer and its images kept and the caller's framebuffer,
// viewport and clear colour left as they were. It prints nothing.
TEST_F(BloodGL, ARestartClearsThePictureAndEmptiesTheDropsAndChangesNothingElse) {
  blood()->built = true; // loaded at the launch (SetUp)
  fbo_c* const saved_blood_fbo = blood_fbo;
  blood_fbo = gltest::make_target(854, 480, FBO_PLAIN);
  blood_fbo->bind();
  clear(0, 0, 0, 0);
  add_splat(0.0f, 0.0f, 0.5f);
  blood()->value = 1.0f;
  blood()->draw();
  ASSERT_GT(gltest::read_pixel(427, 240).a, 100);

  // Drops in the air, a spray under way, and a splat waiting in the batch.
  blood_sim_c& sim = blood()->sim;
  for (int k : {0, 7, 99}) {
    sim.splatters[k].active = true;
    sim.splatters[k].pos = glm::vec3(0.1f * k, 0.2f, 0.5f);
    sim.splatters[k].vel = glm::vec3(0.0f, 0.0f, -0.1f);
    sim.splatters[k].size = 0.3f;
  }
  sim.lastframe = 4711;
  sim.mouse_last_active = true;
  sim.mpos_o = glm::vec2(0.3f, -0.2f);
  add_splat(0.5f, 0.5f, 0.2f);

  // The caller's target.
  target->bind();
  glViewport(3, 5, 200, 100);
  glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
  const gl_objects_made_s made = gl_objects_made;
  const GLuint program = blood()->renderer.shader.program;
  const GLuint image = blood()->splat[0].tex->id;

  EXPECT_EQ(gltest::stdout_of([] { restart_blood(); }), "");

  GLint bound = -1, viewport[4] = {};
  GLfloat clear_colour[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_colour);
  EXPECT_EQ((GLuint)bound, target->fbo);
  EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]),
            glm::ivec4(3, 5, 200, 100));
  EXPECT_EQ(glm::vec4(clear_colour[0], clear_colour[1], clear_colour[2], clear_colour[3]),
            glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));

  EXPECT_EQ(sim.active_count(), 0);
  EXPECT_EQ(sim.lastframe, -1);
  EXPECT_FALSE(sim.mouse_last_active);
  EXPECT_EQ(sim.mpos_o, glm::vec2(0.0f));
  EXPECT_EQ(blood()->renderer.count, 0);
  EXPECT_TRUE(blood()->built);
  EXPECT_EQ(blood()->renderer.shader.program, program);
  for (const gfx2d_s& g : blood()->splat) EXPECT_EQ(g.tex->id, image);
  EXPECT_EQ(gl_objects_made.textures, made.textures);
  EXPECT_EQ(gl_objects_made.programs, made.programs);

  blood_fbo->bind();
  int left = 0;
  for (u8vec4 p : gltest::read_pixels(0, 0, 854, 480)) left += p != u8vec4(0);
  EXPECT_EQ(left, 0) << "pixels of the earlier run's blood left";
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  gltest::delete_target(blood_fbo);
  blood_fbo = saved_blood_fbo;
}

// A restart before the launch has loaded the blood (or made its picture)
// builds nothing and clears nothing.
TEST_F(BloodGL, ARestartBeforeTheBloodIsLoadedMakesNothing) {
  fbo_c* const saved_blood_fbo = blood_fbo;
  blood_fbo = nullptr;
  blood()->built = false;
  const gl_objects_made_s made = gl_objects_made;
  const GLuint program = blood()->renderer.shader.program;
  EXPECT_EQ(gltest::stdout_of([] { restart_blood(); }), "");
  EXPECT_FALSE(blood()->built);
  EXPECT_EQ(blood()->renderer.shader.program, program);
  EXPECT_EQ(gl_objects_made.textures, made.textures);
  EXPECT_EQ(gl_objects_made.programs, made.programs);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  blood_fbo = saved_blood_fbo;
}

// ---------------------------------------------------------------------------
// Flag: the fabric turned upright, stained where the blood picture has alpha,
// faded by the drive value.

class FlagGL : public EffectsGL {
protected:
  static eff_euflag_c* flag() { return static_cast<eff_euflag_c*>(eff_euflag); }
  static fbo_c* target;
  static fbo_c* blood_picture;

  void SetUp() override {
    EffectsGL::SetUp();
    static bool loaded = false;
    if (!loaded) {
      // the texture loader reads the file by its content, so a PNG will do
      save_quarters("layerit/eufabric.jpg", blue, red, yellow, white);
      gltest::stdout_of([] { flag()->initgl(); });
      target = gltest::make_target(64, 64, FBO_PLAIN);
      blood_picture = gltest::make_target(854, 480, FBO_PLAIN);
      loaded = true;
    }
    euflagbloodtex = blood_picture->tex;
  }

  // Blood alpha a on the right half of the blood picture, none on the left.
  void stain_right_half(float a) {
    blood_picture->bind();
    clear(0, 0, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(427, 0, 427, 480);
    clear(0, 0, 0, a);
    glDisable(GL_SCISSOR_TEST);
  }

  void draw_flag(float value) {
    target->bind();
    clear(0, 1, 0, 1);
    flag()->value = value;
    flag()->draw();
  }
};
fbo_c* FlagGL::target = nullptr;
fbo_c* FlagGL::blood_picture = nullptr;

TEST_F(FlagGL, FabricIsTurnedUprightForThePresentedPicture) {
  stain_right_half(0.0f);
  draw_flag(1.0f);
  // The picture's top lies along the frame's left edge, its left side along
  // the frame's bottom.
  EXPECT_TRUE(gltest::pixel_at_is(16, 16, blue));
  EXPECT_TRUE(gltest::pixel_at_is(16, 48, red));
  EXPECT_TRUE(gltest::pixel_at_is(48, 16, yellow));
  EXPECT_TRUE(gltest::pixel_at_is(48, 48, white));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FlagGL, BloodStainsTheMirroredSideAndTheDriveValueFades) {
  struct {
    float blood, fade;
    u8vec4 stained, clean; // at (16, 16) under the blood, (48, 16) away from it
  } cases[] = {
      // blood 1: pure stain (0.55 - 0.2, 0.04, 0.04)
      {1.0f, 1.0f, u8vec4(89, 10, 10, 255), yellow},
      // from 1/1.3 up the stain is pure: (0.55 - 0.16, 0.04, 0.04)
      {0.8f, 1.0f, u8vec4(99, 10, 10, 255), yellow},
      // blood 0.4: mix(blue, (0.47, 0.04, 0.04), 0.52)
      {0.4f, 1.0f, u8vec4(62, 5, 128, 255), yellow},
      // half faded over the green background
      {1.0f, 0.5f, u8vec4(45, 133, 5, 191), u8vec4(128, 255, 0, 191)},
      // nothing at all at 0
      {1.0f, 0.0f, green, green},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("blood " + std::to_string(c.blood) + " fade " + std::to_string(c.fade));
    stain_right_half(c.blood);
    draw_flag(c.fade);
    // the blood picture is sampled mirrored along the frame's x
    EXPECT_TRUE(gltest::pixel_at_is(16, 16, c.stained, 4));
    EXPECT_TRUE(gltest::pixel_at_is(48, 16, c.clean, 4));
  }
}

// ---------------------------------------------------------------------------
// Sprite compositions: a picture-filling sprite stands upright on the
// presented picture through the family's matrix.

TEST_F(EffectsGL, PortraitFillsTheFrameUpright) {
  // large enough that every cell of its 16x16 grid covers pixels
  save_quarters("layerit/portrait/portrait.png", blue, red, yellow, white, 64);
  testing::internal::CaptureStdout();
  assManager.renderer.initgl();
  eff_portrait->initgl();
  testing::internal::GetCapturedStdout();
  fbo_c* target = gltest::make_target(64, 64, FBO_PLAIN);
  target->bind();
  clear(0, 1, 0, 1);

  assManager.flush();
  eff_portrait->value = 1.0f;
  eff_portrait->draw();
  assManager.draw();
  assManager.flush();

  EXPECT_TRUE(gltest::pixel_at_is(16, 16, blue));
  EXPECT_TRUE(gltest::pixel_at_is(16, 48, red));
  EXPECT_TRUE(gltest::pixel_at_is(48, 16, yellow));
  EXPECT_TRUE(gltest::pixel_at_is(48, 48, white));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  delete target;
}

} // namespace
