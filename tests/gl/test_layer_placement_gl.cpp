// Where the full-screen layers land: the depth each one writes, the turned
// mapping of the pentagram title, and a second load that reuses what the
// first one built.
#include "gl_fixture.h"
#include "runtime/timeline.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

using glm::u8vec4;

const int W = 128, H = 72; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);
const u8vec4 plain(90, 160, 30, 255), noise_colour(200, 100, 50, 255), red(255, 0, 0, 255),
    black(0, 0, 0, 255);

std::string data_dir() { return gltest::temp_dir() + "/layer_placement"; }

// Every picture the layers open, one colour each (the loader reads a file by
// its content, so PNG serves for every name); the pentagram red on its upper
// left quarter and black elsewhere.
void make_data() {
  static bool made = false;
  if (made)
    return;
  made = true;
  const std::string l = data_dir() + "/layerit/";
  for (const char* sub : {"onenation", "relic", "pyramidi", "lisko", "maapallo", "mouth"}) {
    std::string mk = "mkdir -p '" + l + sub + "'";
    ASSERT_EQ(system(mk.c_str()), 0);
  }
  const char* const solid_files[] = {
      "onenation/bg.jpg", "onenation/burn.jpg",  "relic/tausta.jpg",       "relic/relic.png",
      "relic/rontgen.jpg", "whirlpic3.jpg",      "pyramidi/taivas3.jpg",   "whirlpic2.jpg",
      "lisko/tausta.jpg",  "maapallo/onenation.png", "maapallo/oneruler.png", "whirlpic.jpg",
      "visage.jpg",        "unholy.jpg",         "mouth/mouth.jpg",        "mouth/mouthnormal.jpg",
      "kallo_bg.jpg",      "kallo_still.jpg",    "brusselpaper.jpg",       "sellpointscreen.jpg",
      "satanics.png",      "grungetausta.jpg",   "eufabric.jpg",           "blood.png"};
  for (const char* name : solid_files) {
    SDL_Surface* s = gltest::make_rgba_surface(8, 8, [](int, int) { return plain; });
    EXPECT_EQ(IMG_SavePNG(s, (l + name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  SDL_Surface* noise = gltest::make_rgba_surface(8, 8, [](int, int) { return noise_colour; });
  EXPECT_EQ(IMG_SavePNG(noise, (l + "noiseblur.jpg").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(noise);
  SDL_Surface* pentagram =
      gltest::make_rgba_surface(32, 32, [](int x, int y) { return x < 16 && y < 16 ? red : black; });
  EXPECT_EQ(IMG_SavePNG(pentagram, (l + "pentagram.jpg").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(pentagram);

  FILE* f = fopen((data_dir() + "/showrun.script").c_str(), "w");
  ASSERT_NE(f, nullptr);
  for (const char* name : {"penta.rotate", "penta.twist", "penta.fade1", "penta.fade2",
                           "penta.fade3", "penta.bgchange"})
    fprintf(f, "0 %s set 0\n", name);
  fclose(f);
  if (!config::desktop_img) {
    SDL_Surface* shot = gltest::make_rgba_surface(16, 9, [](int, int) { return plain; });
    config::desktop_img = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
  }
}

void set_channel(const char* name, float value) {
  for (int i = 0; i < keyframe_cache_count; i++)
    if (strcmp(keyframe_caches[i].name, name) == 0) {
      keyframe_caches[i].value = value;
      return;
    }
  ADD_FAILURE() << "no channel " << name;
}

class LayerPlacementGL : public gltest::GLTest {
protected:
  static fbo_c* target;
  char saved_cwd[PATH_MAX] = {};

  void SetUp() override {
    gltest::GLTest::SetUp();
    ASSERT_NE(getcwd(saved_cwd, sizeof saved_cwd), nullptr);
    make_data();
    ASSERT_EQ(chdir(data_dir().c_str()), 0);
    testing::internal::CaptureStdout();
    load_script_file("showrun.script");
    if (!target)
      target = new fbo_c(W, H, FBO_DEPTH | FBO_STENCIL);
    testing::internal::GetCapturedStdout();
    g_timeval = 0.0f;
    euflagbloodtex = 0;
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(chdir(saved_cwd), 0);
  }

  // Loads the effect (built afresh, since the fixture forgot what was built);
  // the load finds all of its pictures.
  static void load(eff_base_c* effect) {
    testing::internal::CaptureStdout();
    effect->initgl_o();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("couldn't load"), std::string::npos) << out;
  }

  // The frame start of the timeline, with the stencil all 1 for the readers.
  static void frame_start() {
    target->bind();
    reset_frame_state();
    glClearColor(clear_colour.r / 255.0f, clear_colour.g / 255.0f, clear_colour.b / 255.0f, 1);
    glClearStencil(1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
  }

  static void render(eff_base_c* effect, float value) {
    effect->virgin = true;
    effect->value = value;
    effect->render();
  }

  static int px(float x) { return std::min(W - 1, int((x + 1.0f) * 0.5f * W)); }
  static int py(float y) { return std::min(H - 1, int((y + 1.0f) * 0.5f * H)); }
};

fbo_c* LayerPlacementGL::target = nullptr;

// Each layer writes the constant depth its vertex shader gives (window depth
// (z + 1) / 2 under the default depth range); the two that switch the depth
// test off write none. Read where the layer surely draws: the frame's centre,
// or the loading bar's strip.
TEST_F(LayerPlacementGL, EachLayerWritesItsOwnDepth) {
  const float none = 1.0f; // the cleared depth
  struct {
    const char* name;
    eff_base_c** effect;
    float value, x, y, z;
  } cases[] = {
      {"liskoback", &eff_liskoback, 1.0f, 0.0f, 0.0f, none},
      {"heavenback", &eff_heavenback, 1.0f, 0.0f, 0.0f, 0.999f},
      {"suomi", &eff_suomi, 2.0f, 0.0f, 0.0f, 0.99f},
      {"visage", &eff_visage, 1.0f, 0.0f, 0.0f, none},
      {"mouth", &eff_mouth, 1.0f, 0.0f, 0.0f, 0.99f},
      {"shaderrotate", &eff_shaderrotate, 1.0f, 0.0f, 0.0f, 0.99f},
      {"voteqor", &eff_voteqor, 1.0f, 0.0f, 0.0f, 0.99f},
      {"sellpointscreen", &eff_sellpointscreen, 1.0f, 0.0f, 0.0f, 0.999f},
      {"relic", &eff_relic, 1.0f, 0.0f, 0.0f, 0.0f},
      {"brussels", &eff_brussels, 1.0f, 0.0f, 0.0f, -0.999f},
      {"extendfade", &eff_extendfade, 1.0f, 0.0f, 0.0f, 0.99f},
      {"firstscreen", &eff_firstscreen, 1.0f, 0.0f, 0.0f, 0.9f},
      {"satanics", &eff_satanics, 1.0f, 0.85f, 0.0f, 0.0f},
      {"euflag", &eff_euflag, 1.0f, 0.0f, 0.0f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(*c.effect);
    frame_start();
    render(*c.effect, c.value);
    // It drew there...
    EXPECT_FALSE(gltest::pixel_near(gltest::read_pixel(px(c.x), py(c.y)), clear_colour, 0));
    // ...at its depth.
    float depth = -1.0f;
    glReadPixels(px(c.x), py(c.y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    const float want = c.z == none ? none : (c.z + 1.0f) * 0.5f;
    EXPECT_NEAR(depth, want, 1e-5f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }
}

// The pentagram lies unturned at "penta.rotate" 0 (its s along the frame's x,
// stretched by 1.78) and upright on the turned screen at a quarter turn (s
// along the frame's y, t against its x), like the other layers. Its red,
// weighed by "penta.fade1", takes green, blue and alpha off the noise.
TEST_F(LayerPlacementGL, PentagramTurnsWithItsChannel) {
  load(eff_firstscreen);
  set_channel("penta.fade1", 1.0f);
  const u8vec4 star(noise_colour.r, 0, 0, 0); // under the pentagram's red quarter
  struct {
    float rotate;
    glm::vec2 red_at; // the frame quarter showing the picture's upper left
  } cases[] = {{0.0f, {-0.5f, 0.5f}}, {1.5707964f, {-0.5f, -0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotate);
    set_channel("penta.rotate", c.rotate);
    frame_start();
    render(eff_firstscreen, 1.0f);
    for (glm::vec2 p : {glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, -0.5f),
                        glm::vec2(0.5f, -0.5f)}) {
      SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
      EXPECT_TRUE(gltest::pixel_at_is(px(p.x), py(p.y), p == c.red_at ? star : noise_colour, 3));
    }
  }
  set_channel("penta.rotate", 0.0f);
  set_channel("penta.fade1", 0.0f);
}

// A second load (after a kill, or a restart of the show) makes no program,
// texture or framebuffer and reads no picture: it reuses the first load's.
TEST_F(LayerPlacementGL, ASecondLoadMakesNothing) {
  eff_base_c** const effects[] = {
      &eff_liskoback, &eff_heavenback, &eff_suomi,       &eff_visage,     &eff_mouth,
      &eff_shaderrotate, &eff_voteqor, &eff_sellpointscreen, &eff_relic,  &eff_brussels,
      &eff_extendfade, &eff_firstscreen, &eff_satanics,  &eff_euflag,     &eff_ash,
      &eff_pentast,    &eff_blood};
  for (eff_base_c** e : effects) {
    eff_base_c* effect = *e;
    SCOPED_TRACE(effect->name());
    load(effect);
    effect->kill();
    const gl_objects_made_s made = gl_objects_made;
    testing::internal::CaptureStdout();
    effect->initgl_o();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gl_objects_made.programs, made.programs);
    EXPECT_EQ(gl_objects_made.textures, made.textures);
    EXPECT_EQ(gl_objects_made.framebuffers, made.framebuffers);
    EXPECT_EQ(gl_objects_made.buffers, made.buffers);
    EXPECT_EQ(out.find("texture bpp"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("initgl of " + std::string(effect->name()) + "\n", 0), 0u) << out;
  }
}

} // namespace
