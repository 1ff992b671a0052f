// The three stage effects: launch splash, overlay composite and the
// presentation pass that turns the picture a quarter clockwise.
#include "gl_fixture.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "runtime/overlay.h"
#include "runtime/rotatescreen.h"
#include "runtime/screenshot.h"
#include "runtime/system.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

namespace {

class StageTest : public gltest::FolderTest {
protected:
  void SetUp() override {
    FolderTest::SetUp();
    enter_new("stages", {"layerit"});
  }

  // Writes an image file (PNG data; the loader goes by content, not name).
  static void write_image(const char* path, int w, int h, glm::u8vec4 colour) {
    gltest::write_png(path, w, h, gltest::solid(colour));
  }

  // Presents the design picture `picture` as the presentation pass does into
  // a window of window_w x window_h, drawing into `screen` for reading back.
  static void present(GLuint picture, fbo_c& screen, int window_w, int window_h) {
    rottex = picture;
    SDL_SetWindowSize(gltest::window, window_w, window_h);
    window = gltest::window;
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, screen.size.x, screen.size.y);
    glClearColor(1, 0, 1, 1); // magenta: anything left undrawn shows
    glClear(GL_COLOR_BUFFER_BIT);
    eff_rotatescreen->render();
    SDL_SetWindowSize(gltest::window, 64, 64);
    window = nullptr;
  }

  static void load_channels(const char* text) { gltest::load_channels(text); }
};

const glm::u8vec4 white(255, 255, 255, 255);
const glm::u8vec4 black(0, 0, 0, 255);

} // namespace

TEST_F(StageTest, SplashShowsTheStartUpPictureUpright) {
  // Start-up picture: red in its top-left quarter, blue elsewhere.
  config::desktop_img =
      SDL_CreateRGBSurface(0, 854, 480, 24, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  SDL_FillRect(config::desktop_img, nullptr, SDL_MapRGB(config::desktop_img->format, 0, 0, 255));
  SDL_Rect quarter{0, 0, 427, 240};
  SDL_FillRect(config::desktop_img, &quarter, SDL_MapRGB(config::desktop_img->format, 255, 0, 0));

  fbo_c target(854, 480, FBO_PLAIN);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, 854, 480);
  eff_screenshot->initgl();
  eff_screenshot->render(); // draws at drive value 0: the splash makes no test
  EXPECT_TRUE(gltest::pixel_at_is(50, 430, glm::u8vec4(255, 0, 0, 255), 3)); // top left
  EXPECT_TRUE(gltest::pixel_at_is(800, 430, glm::u8vec4(0, 0, 255, 255), 3));
  EXPECT_TRUE(gltest::pixel_at_is(50, 50, glm::u8vec4(0, 0, 255, 255), 3));
}

TEST_F(StageTest, PresentationTurnsTheDesignFrameAQuarterClockwise) {
  write_image("layerit/pcpuhelin.jpg", 192, 108, glm::u8vec4(0, 255, 0, 255));
  eff_rotatescreen->initgl_o();

  // Design picture: black with a white top-left quarter.
  fbo_c picture(1708, 960, FBO_PLAIN);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
  glViewport(0, 0, 1708, 960);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 480, 854, 480);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  // The portrait window of the windowed mode: the picture fills it.
  fbo_c screen(480, 854, FBO_PLAIN);
  present(picture.tex, screen, 480, 854);

  // The design's top-left lands at the window's top right; nothing of the
  // frame picture (green) shows.
  EXPECT_TRUE(gltest::pixel_at_is(400, 800, white, 3));
  EXPECT_TRUE(gltest::pixel_at_is(300, 500, white, 3));
  EXPECT_TRUE(gltest::pixel_at_is(80, 800, black, 3));
  EXPECT_TRUE(gltest::pixel_at_is(400, 50, black, 3));
  EXPECT_TRUE(gltest::pixel_at_is(80, 50, black, 3));
  EXPECT_TRUE(gltest::pixel_at_is(2, 427, black, 3));
  EXPECT_TRUE(gltest::pixel_at_is(477, 600, white, 3));

  // A 16:9 window shows the frame picture around a centred strip.
  present(picture.tex, screen, 1920 / 4, 1080 / 4);
  EXPECT_TRUE(gltest::pixel_at_is(20, 400, glm::u8vec4(0, 255, 0, 255), 3));
  EXPECT_TRUE(gltest::pixel_at_is(460, 400, glm::u8vec4(0, 255, 0, 255), 3));
}

TEST_F(StageTest, PresentationGainBrightensMidGreys) {
  write_image("layerit/pcpuhelin.jpg", 16, 9, glm::u8vec4(0, 0, 0, 255));
  eff_rotatescreen->initgl_o();
  fbo_c picture(64, 64, FBO_PLAIN);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  fbo_c screen(48, 85, FBO_PLAIN);
  present(picture.tex, screen, 480, 854);
  // 1.2 * 0.5^1.2 = 0.522
  EXPECT_TRUE(gltest::pixel_at_is(24, 42, glm::u8vec4(133, 133, 133, 255), 3));
}

TEST_F(StageTest, OverlayCompositesWithVignetteGainOverlayAndFlash) {
  write_image("layerit/linearbluroverlay.jpg", 64, 64, glm::u8vec4(51, 51, 51, 255));
  eff_overlay->initgl_o();

  fbo_c main_picture(256, 256, FBO_PLAIN);
  glBindFramebuffer(GL_FRAMEBUFFER, main_picture.fbo);
  glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  eff_overlay_tex2 = main_picture.tex;

  fbo_c target(256, 256, FBO_PLAIN);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, 256, 256);

  struct {
    const char* channels;
    float drive;
    glm::u8vec4 centre;
  } cases[] = {
      // centre: 1.5 * 1 * 0.4 - 1 * 0.2 = 0.4; alpha 1.5 - 1 (the overlay's)
      {"0 .fade set 1\n0 .flash set 0\n", 1.0f, {102, 102, 102, 127}},
      // half the gain, half the overlay at drive 0.5: 0.3 - 0.1 = 0.2
      {"0 .fade set 0.5\n0 .flash set 0\n", 0.5f, {51, 51, 51, 63}},
      // a full flash turns everything white
      {"0 .fade set 1\n0 .flash set 1\n", 1.0f, {255, 255, 255, 255}},
  };
  for (auto& c : cases) {
    load_channels(c.channels);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    eff_overlay->value = c.drive;
    eff_overlay->render();
    EXPECT_TRUE(gltest::pixel_at_is(128, 128, c.centre, 3)) << c.channels;
  }

  // The vignette halves the gain towards the corners: 1.5*0.4*0.505 - 0.2.
  load_channels("0 .fade set 1\n0 .flash set 0\n");
  glClear(GL_COLOR_BUFFER_BIT);
  eff_overlay->value = 1.0f;
  eff_overlay->render();
  glm::u8vec4 corner = gltest::read_pixel(0, 0);
  EXPECT_NEAR(corner.r, 255 * (1.5f * 0.4f * 0.505f - 0.2f), 4.0f);

  // Drive value 0: no draw at all.
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  eff_overlay->value = 0.0f;
  eff_overlay->render();
  EXPECT_TRUE(gltest::pixel_at_is(128, 128, glm::u8vec4(0, 0, 255, 255), 1));
}

// A second load of a stage effect makes nothing: it keeps the program and the
// picture of the first, reads no file again and still draws it. The splash,
// which the launch builds without initgl_o, is loaded through initgl.
TEST_F(StageTest, ASecondLoadMakesNothing) {
  write_image("layerit/pcpuhelin.jpg", 16, 9, glm::u8vec4(0, 255, 0, 255));
  write_image("layerit/linearbluroverlay.jpg", 16, 16, glm::u8vec4(0, 0, 0, 255));
  config::desktop_img =
      SDL_CreateRGBSurface(0, 854, 480, 24, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  SDL_FillRect(config::desktop_img, nullptr, SDL_MapRGB(config::desktop_img->format, 255, 0, 0));
  load_channels("0 .fade set 1\n0 .flash set 0\n");

  auto* overlay = static_cast<eff_overlay_c*>(eff_overlay);
  auto* rotate = static_cast<eff_rotatescreen_c*>(eff_rotatescreen);
  auto* splash = static_cast<eff_screenshot_c*>(eff_screenshot);
  fbo_c picture(64, 64, FBO_PLAIN); // the overlay's main picture and the presented one: red
  glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  eff_overlay_tex2 = picture.tex;
  fbo_c screen(48, 85, FBO_PLAIN);

  struct {
    const char* name;
    eff_base_c* effect;
    bool through_initgl_o;
    const shader_c& shader;
    const texture_c& image;
    void (*draw)(fbo_c& screen, GLuint picture);
  } cases[] = {
      {"overlay", overlay, true, overlay->shader, overlay->overlay_tex,
       [](fbo_c& target, GLuint) {
         glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
         glViewport(0, 0, target.size.x, target.size.y);
         eff_overlay->value = 1.0f;
         eff_overlay->render();
       }},
      {"rotatescreen", rotate, true, rotate->shader, rotate->frame_tex,
       [](fbo_c& target, GLuint shown) { present(shown, target, 480, 854); }},
      {"screenshot", splash, false, splash->shader, splash->tex,
       [](fbo_c& target, GLuint) {
         glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
         glViewport(0, 0, target.size.x, target.size.y);
         eff_screenshot->render();
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto load = [&] {
      return gltest::stdout_of([&] {
        if (c.through_initgl_o)
          c.effect->initgl_o();
        else
          c.effect->initgl();
      });
    };
    // The screen cleared to blue, then the effect's picture over it.
    const auto drawn = [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
      glClearColor(0, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      c.draw(screen, picture.tex);
      return gltest::read_pixel(24, 42);
    };
    load();
    const GLuint program = c.shader.program, image = c.image.id;
    ASSERT_NE(program, 0u);
    ASSERT_NE(image, 0u);
    const glm::u8vec4 first = drawn();
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.b, 50);

    const gl_objects_made_s made = gl_objects_made;
    const std::string out = load();
    EXPECT_EQ(out, c.through_initgl_o ? "initgl of " + std::string(c.name) + "\n" : "");
    EXPECT_EQ(gl_objects_made.programs, made.programs);
    EXPECT_EQ(gl_objects_made.textures, made.textures);
    EXPECT_EQ(c.shader.program, program);
    EXPECT_EQ(c.image.id, image);
    EXPECT_TRUE(gltest::pixel_near(drawn(), first, 1));
  }
  SDL_FreeSurface(config::desktop_img);
  config::desktop_img = nullptr;
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
