// Where the full-screen layers land: the depth each one writes, the turned
// mapping of the pentagram title, and a second load that reuses what the
// first one built.
#include "gl_frame_fixture.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <string>

namespace {

using glm::u8vec4;
using gltest::set_channel;

const int W = 128, H = 72; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);
const u8vec4 plain(90, 160, 30, 255), noise_colour(200, 100, 50, 255), red(255, 0, 0, 255),
    black(0, 0, 0, 255);

std::string data_dir() { return gltest::temp_dir() + "/layer_placement"; }

// Every picture the layers open, one colour each (the loader reads a file by
// its content, so PNG serves for every name); the pentagram red on its upper
// left quarter and black elsewhere.
void make_data() {
  const std::string l = data_dir() + "/layerit/";
  for (const char* sub : {"onenation", "relic", "pyramidi", "lisko", "maapallo", "mouth"})
    ASSERT_TRUE(gltest::make_folder(l + sub));
  const char* const solid_files[] = {"onenation/bg.jpg",
                                     "onenation/burn.jpg",
                                     "relic/tausta.jpg",
                                     "relic/relic.png",
                                     "relic/rontgen.jpg",
                                     "whirlpic3.jpg",
                                     "pyramidi/taivas3.jpg",
                                     "whirlpic2.jpg",
                                     "lisko/tausta.jpg",
                                     "maapallo/onenation.png",
                                     "maapallo/oneruler.png",
                                     "whirlpic.jpg",
                                     "visage.jpg",
                                     "unholy.jpg",
                                     "mouth/mouth.jpg",
                                     "mouth/mouthnormal.jpg",
                                     "kallo_bg.jpg",
                                     "kallo_still.jpg",
                                     "brusselpaper.jpg",
                                     "sellpointscreen.jpg",
                                     "satanics.png",
                                     "grungetausta.jpg",
                                     "eufabric.jpg",
                                     "blood.png"};
  for (const char* name : solid_files) gltest::write_png(l + name, 8, 8, gltest::solid(plain));
  gltest::write_png(l + "noiseblur.jpg", 8, 8, gltest::solid(noise_colour));
  gltest::write_png(l + "pentagram.jpg", 32, 32,
                    [](int x, int y) { return x < 16 && y < 16 ? red : black; });

  const std::string script =
      gltest::channels_at_zero({"penta.rotate", "penta.twist", "penta.fade1", "penta.fade2",
                                "penta.fade3", "penta.bgchange"});
  ASSERT_TRUE(testfiles::write_show_script(data_dir(), script));
  if (!config::desktop_img) {
    SDL_Surface* shot = gltest::make_rgba_surface(16, 9, gltest::solid(plain));
    config::desktop_img = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
  }
}

class LayerPlacementGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour> {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir(), make_data);
    g_timeval = 0.0f;
    euflagbloodtex = 0;
  }

  // Loads the effect (built afresh, since the fixture forgot what was built);
  // the load finds all of its pictures.
  static void load(eff_base_c* effect) { gltest::load_effect(effect); }

  // The frame start of the timeline, with the stencil all 1 for the readers.
  static void frame_start() { FrameTest::frame_start(1); }

  static void render(eff_base_c* effect, float value) { gltest::render_first_frame(effect, value); }
};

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
    const float depth = gltest::read_depth(px(c.x), py(c.y));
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
      &eff_liskoback,    &eff_heavenback,  &eff_suomi,           &eff_visage, &eff_mouth,
      &eff_shaderrotate, &eff_voteqor,     &eff_sellpointscreen, &eff_relic,  &eff_brussels,
      &eff_extendfade,   &eff_firstscreen, &eff_satanics,        &eff_euflag, &eff_ash,
      &eff_pentast,      &eff_blood};
  for (eff_base_c** e : effects) {
    eff_base_c* effect = *e;
    SCOPED_TRACE(effect->name());
    load(effect);
    effect->kill();
    const gl_objects_made_s made = gl_objects_made;
    const std::string out = gltest::load_quietly(effect);
    EXPECT_EQ(gl_objects_made.programs, made.programs);
    EXPECT_EQ(gl_objects_made.textures, made.textures);
    EXPECT_EQ(gl_objects_made.framebuffers, made.framebuffers);
    EXPECT_EQ(gl_objects_made.buffers, made.buffers);
    EXPECT_EQ(out.find("texture bpp"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("initgl of " + std::string(effect->name()) + "\n", 0), 0u) << out;
  }
}

} // namespace
