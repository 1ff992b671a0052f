// The layer family in a real GL context: every program builds, the mask
// writers mark the stencil that the flag and the paper read, and each layer
// draws its picture where it belongs at a typical drive value.
#include "gl_frame_fixture.h"

#include "effects/effects.h"
#include "effects/layers/ash.h"
#include "effects/layers/infinitebobs.h"
#include "effects/layers/pentast.h"
#include "effects/layers/relic.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

using glm::u8vec4;
using gltest::arrays_disabled;
using gltest::layer_case_s;
using gltest::pixel_at_is;
using gltest::set_channel;

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);

const u8vec4 red(255, 0, 0, 255), yellow(255, 255, 0, 255), blue(0, 0, 255, 255),
    white(255, 255, 255, 255), green(0, 200, 0, 255);

// Upright picture in four coloured quarters: red upper left, yellow upper
// right, blue lower left, white lower right.
auto quarters(int w, int h) { return gltest::quarters(w, h, red, yellow, blue, white); }

// The channels the family reads, each set directly by the tests.
const char* const channels[] = {"ash.droppos", "pentast.z",     "suomi.ss",   "suomi.burn",
                                "relic.zoom",  "maapallo.mode", "mouth.move", "mouth.flicker",
                                "visage.sat",  "visage.eyes"};

std::string data_dir() { return gltest::temp_dir() + "/layer_family"; }

void make_data() {
  const std::string dir = data_dir(), l = dir + "/layerit/";
  for (const char* sub : {"onenation", "relic", "pyramidi", "lisko", "maapallo", "mouth"})
    ASSERT_TRUE(gltest::make_folder(l + sub));
  using gltest::solid;
  using gltest::write_jpg;
  using gltest::write_png;
  // Flag: the picture's left half red, its right half blue; burn map grey 0.5.
  write_jpg(l + "onenation/bg.jpg", 64, 64,
            [](int x, int) { return x < 32 ? u8vec4(220, 0, 0, 255) : u8vec4(0, 0, 220, 255); });
  write_jpg(l + "onenation/burn.jpg", 16, 16, solid(u8vec4(128, 128, 128, 255)));
  // X-ray: the body covers everything.
  write_jpg(l + "relic/tausta.jpg", 16, 16, solid(u8vec4(40, 80, 40, 255)));
  write_png(l + "relic/relic.png", 16, 16, solid(u8vec4(100, 50, 20, 255)));
  write_jpg(l + "relic/rontgen.jpg", 16, 16, solid(u8vec4(0, 0, 200, 255)));
  write_jpg(l + "whirlpic3.jpg", 16, 16, solid(white));
  // Sky in quarters; rays: a white disc of radius 0.1 in the middle, black around.
  write_jpg(l + "pyramidi/taivas3.jpg", 48, 86, quarters(48, 86));
  write_jpg(l + "whirlpic2.jpg", 64, 64, [](int x, int y) {
    return std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) < 6.4f ? white : u8vec4(0, 0, 0, 255);
  });
  // Logos: the first transparent on the picture's left half and green on the
  // right; the second blue all over. Background white, rays' red 0.5.
  write_jpg(l + "lisko/tausta.jpg", 16, 16, solid(white));
  write_png(l + "maapallo/onenation.png", 64, 64,
            [](int x, int) { return x < 32 ? u8vec4(0, 0, 0, 0) : green; });
  write_png(l + "maapallo/oneruler.png", 16, 16, solid(u8vec4(0, 0, 200, 255)));
  write_jpg(l + "whirlpic.jpg", 16, 16, solid(u8vec4(128, 0, 0, 255)));
  // Mouth: one colour, flat normals.
  write_jpg(l + "mouth/mouth.jpg", 24, 24, solid(u8vec4(200, 100, 50, 255)));
  write_jpg(l + "mouth/mouthnormal.jpg", 24, 24, solid(u8vec4(128, 128, 255, 255)));
  // Face: red 0 on the picture's left half and 1 on its right, green 1, blue
  // (the eyes) 1 on its upper half. Pattern: red and green 1.
  write_jpg(l + "visage.jpg", 64, 64,
            [](int x, int y) { return u8vec4(x < 32 ? 0 : 255, 255, y < 32 ? 255 : 0, 255); });
  write_jpg(l + "unholy.jpg", 16, 16, solid(u8vec4(255, 255, 0, 255)));
  write_jpg(l + "onenationoneruler.jpg", 16, 16, solid(u8vec4(40, 100, 160, 255)));
  write_jpg(l + "brusselpaper.jpg", 16, 16, solid(white));

  ASSERT_TRUE(testfiles::write_show_script(dir, gltest::channels_at_zero(channels)));
}

class LayerFamilyGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour, 8> {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir(), make_data);
    g_timeval = 0.0f;
    set_channel("ash.droppos", 0.5f); // every shard whole
    set_channel("suomi.burn", 1.0f);  // nothing burns
  }

  // Builds an effect once for the whole run; the build logs no missing image.
  static void load(eff_base_c* effect) { load_once(effect); }

  static void render(eff_base_c* effect, float value) {
    load(effect);
    gltest::render_first_frame(effect, value);
  }

  static std::vector<unsigned char> read_stencil() { return gltest::read_stencils(0, 0, W, H); }
  // Share of stencil-marked pixels in the columns of design x from x0 to x1.
  static float marked_share(const std::vector<unsigned char>& s, float x0, float x1) {
    int marked = 0, total = 0;
    for (int y = 0; y < H; y++)
      for (int x = px(x0); x < px(x1); x++) {
        marked += s[(size_t)y * W + x] == 1;
        total++;
      }
    return total ? float(marked) / total : 0.0f;
  }

  static void stencil_everywhere() {
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
  }
};

const layer_case_s family[] = {
    {"suomi", &eff_suomi, 2.0f},
    {"relic", &eff_relic, 1.0f},
    {"heavenback", &eff_heavenback, 1.0f},
    {"liskoback", &eff_liskoback, 1.0f},
    {"mouth", &eff_mouth, 1.0f},
    {"visage", &eff_visage, 1.0f},
    {"shaderrotate", &eff_shaderrotate, 1.0f},
};

TEST_F(LayerFamilyGL, EveryLayerBuildsDrawsAndDisablesItsArrays) {
  for (const layer_case_s& c : family) {
    SCOPED_TRACE(c.name);
    frame_start();
    stencil_everywhere(); // the flag's mask
    render(*c.effect, c.value);
    EXPECT_GT(changed_pixels(), W * H / 2);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(arrays_disabled());
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  }
}

TEST_F(LayerFamilyGL, ZeroOrNegativeDriveDrawsNothingAndTouchesNoState) {
  std::vector<layer_case_s> all(std::begin(family), std::end(family));
  all.push_back({"ash", &eff_ash, 1.0f});
  all.push_back({"pentast", &eff_pentast, 1.0f});
  for (const layer_case_s& c : all) {
    {
      for (float value : {0.0f, -1.0f}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(value));
        load(*c.effect);
        frame_start();
        stencil_everywhere();
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE5);
        render(*c.effect, value);
        EXPECT_EQ(changed_pixels(), 0);
        GLint program = -1, unit = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        EXPECT_EQ(program, 0);
        EXPECT_EQ(unit, GL_TEXTURE5);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)); // visage and liskoback leave it alone
        std::vector<unsigned char> s = read_stencil();
        EXPECT_EQ(marked_share(s, -1.0f, 1.0f), 1.0f); // writers leave the mask alone
      }
    }
  }
}

// ---------------------------------------------------------------- stencil protocol

TEST_F(LayerFamilyGL, WritersMarkOnlyTheStencilAndReadersPaintOnlyInsideTheMarks) {
  eff_base_c* writers[] = {eff_ash, eff_pentast};
  eff_base_c* readers[] = {eff_suomi, eff_brussels};
  // Masks that cover part of the frame: shards falling, stars spread out.
  set_channel("ash.droppos", -2.0f);
  set_channel("pentast.z", 0.3f);
  for (eff_base_c* reader : readers) {
    SCOPED_TRACE(reader->name());
    // No writer in the frame: the reader paints nothing.
    frame_start();
    render(reader, reader == eff_suomi ? 2.0f : 1.0f);
    EXPECT_EQ(changed_pixels(), 0);

    for (eff_base_c* writer : writers) {
      SCOPED_TRACE(writer->name());
      frame_start();
      render(writer, 1.0f);
      // The writer alone changes no colour and no depth, and leaves the
      // stencil test off with colour and depth writes on.
      EXPECT_EQ(changed_pixels(), 0);
      EXPECT_EQ(gltest::read_depth(W / 2, H / 2), 1.0f);
      EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
      GLboolean depth_mask = GL_FALSE, colour_mask[4] = {};
      glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
      glGetBooleanv(GL_COLOR_WRITEMASK, colour_mask);
      EXPECT_TRUE(depth_mask);
      EXPECT_TRUE(colour_mask[0] && colour_mask[1] && colour_mask[2] && colour_mask[3]);
      EXPECT_TRUE(arrays_disabled());

      std::vector<unsigned char> mask = read_stencil();
      const float share = marked_share(mask, -1.0f, 1.0f);
      EXPECT_GT(share, 0.2f);
      EXPECT_LT(share, 0.9f);

      // The reader paints only marked pixels: brussels all of them, the
      // waving flag all but where its cloth is pulled in from the edges.
      render(reader, reader == eff_suomi ? 2.0f : 1.0f);
      std::vector<u8vec4> pixels = gltest::read_pixels(0, 0, W, H);
      int outside = 0, inside = 0, marked = 0;
      for (size_t i = 0; i < pixels.size(); i++) {
        bool changed = pixels[i] != clear_colour;
        if (mask[i] == 1) {
          marked++;
          inside += changed;
        } else {
          outside += changed;
        }
      }
      EXPECT_EQ(outside, 0);
      if (reader == eff_brussels)
        EXPECT_EQ(inside, marked);
      else
        EXPECT_GT(inside, marked * 9 / 10);
    }
  }
  set_channel("ash.droppos", 0.5f);
  set_channel("pentast.z", 0.0f);
}

TEST_F(LayerFamilyGL, StarsMarkTheirCentresAndFlyApartAsTheParameterRises) {
  set_channel("pentast.z", 0.0f);
  frame_start();
  render(eff_pentast, 1.0f);
  std::vector<unsigned char> mask = read_stencil();
  // Every star covers its own centre on the spiral (the centres do not
  // depend on the random part of the table).
  for (int i = 0; i < 64; i += 7) {
    float r = i / 63.0f + 0.2f;
    float x = r * std::cos((float)i), y = r * std::sin((float)i);
    if (std::fabs(x) < 0.97f && std::fabs(y) < 0.97f) {
      EXPECT_EQ(mask[(size_t)py(y) * W + px(x)], 1) << "star " << i;
    }
  }
  const float still = marked_share(mask, -1.0f, 1.0f);

  // Spread ten times wider the stars leave most of the frame.
  set_channel("pentast.z", 0.9f);
  frame_start();
  render(eff_pentast, 1.0f);
  EXPECT_LT(marked_share(read_stencil(), -1.0f, 1.0f), still * 0.5f);
}

TEST_F(LayerFamilyGL, ShardsBehindTheDropFrontFallAwayToPlusX) {
  // The front moves to -x as the value falls; the shards past it drift to
  // +x, turn and shrink, so the mask empties from the right.
  struct {
    float droppos;
    float left_min, left_max;   // marked share of the columns x in [-1, -0.6]
    float right_min, right_max; // of the columns x in [0.6, 1]
  } cases[] = {
      {0.5f, 0.98f, 1.0f, 0.98f, 1.0f},  // front past the frame: every shard whole
      {-2.0f, 0.95f, 1.0f, 0.0f, 0.75f}, // front at x = -1: the right side falls
      {-4.0f, 0.0f, 0.02f, 0.0f, 0.02f}, // front far left: every shard gone
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.droppos);
    set_channel("ash.droppos", c.droppos);
    frame_start();
    render(eff_ash, 1.0f);
    std::vector<unsigned char> mask = read_stencil();
    float left = marked_share(mask, -1.0f, -0.6f), right = marked_share(mask, 0.6f, 1.0f);
    EXPECT_GE(left, c.left_min);
    EXPECT_LE(left, c.left_max);
    EXPECT_GE(right, c.right_min);
    EXPECT_LE(right, c.right_max);
  }
  set_channel("ash.droppos", 0.5f);
}

// Load, draw, kill, load again: the second load draws new random shapes with
// the program of the first, and makes no GL object.
TEST_F(LayerFamilyGL, MaskWritersDrawNewShapesOnEveryLoad) {
  const auto reload = [](auto writer, const char* channel, float parameter) {
    set_channel(channel, parameter);
    const auto mask = [&] {
      frame_start();
      writer->value = 1.0f;
      writer->render();
      return read_stencil();
    };
    gltest::load_quietly(writer.get());
    const std::vector<unsigned char> first = mask();
    const auto first_table = std::make_unique<mask_table_s>(writer->table);
    const GLuint program = writer->shader.program;
    writer->kill();

    const gl_objects_made_s made = gl_objects_made;
    gltest::load_quietly(writer.get());
    EXPECT_EQ(gl_objects_made.programs, made.programs);
    EXPECT_EQ(writer->shader.program, program);
    EXPECT_NE(std::memcmp(first_table->verts, writer->table.verts, sizeof first_table->verts), 0);

    const std::vector<unsigned char> second = mask();
    int differ = 0, marked = 0;
    for (size_t i = 0; i < first.size(); i++) {
      differ += first[i] != second[i];
      marked += second[i] == 1;
    }
    EXPECT_GT(marked, W * H / 10);
    EXPECT_GT(differ, W * H / 200) << marked << " marked"; // other shapes, not the old ones
    glDeleteProgram(program);
  };
  {
    SCOPED_TRACE("ash");
    reload(std::make_unique<eff_ash_c>(), "ash.droppos", -2.0f); // the right side falling
  }
  {
    SCOPED_TRACE("pentast");
    reload(std::make_unique<eff_pentast_c>(), "pentast.z", 0.1f); // spread out
  }
}

// ---------------------------------------------------------------- the flag

TEST_F(LayerFamilyGL, FlagSlidesWithTheDriveValueAndIsMirroredOnTheTurnedScreen) {
  // At the frame's left edge the cloth hangs still, shaded to 0.7. The
  // picture's left half (red) lies at +y: mirrored on the turned screen.
  const u8vec4 shaded_red(154, 0, 0, 178), shaded_blue(0, 0, 154, 178);
  struct {
    float value, y;
    u8vec4 want;
  } cases[] = {
      {2.0f, 0.5f, shaded_red},
      {2.0f, -0.5f, shaded_blue},
      {1.0f, -0.5f, clear_colour}, // moved by +1 along y: the lower half is bare
      {1.0f, 0.5f, shaded_blue},   // and the picture's right half is there now
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " at y " + std::to_string(c.y));
    frame_start();
    stencil_everywhere();
    render(eff_suomi, c.value);
    EXPECT_TRUE(design_at_is(-0.985f, c.y, c.want, 10));
  }
}

TEST_F(LayerFamilyGL, FlagBurnsAlongItsMap) {
  // The burn map is grey 0.5 everywhere.
  struct {
    float ss, burn;
    u8vec4 want;
  } cases[] = {
      {0.0f, 0.2f, u8vec4(154, 0, 0, 178)},  // the plain program ignores the burn
      {1.0f, 1.0f, u8vec4(154, 0, 0, 178)},  // nothing passes the threshold: as plain
      {1.0f, 0.45f, u8vec4(255, 0, 0, 255)}, // just past it: glowing
      {1.0f, 0.2f, u8vec4(51, 51, 51, 51)},  // well past: charring
      {1.0f, -0.4f, u8vec4(0, 0, 0, 0)},     // burnt black
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.ss) + " burn " + std::to_string(c.burn));
    set_channel("suomi.ss", c.ss);
    set_channel("suomi.burn", c.burn);
    frame_start();
    stencil_everywhere();
    render(eff_suomi, 2.0f);
    EXPECT_TRUE(design_at_is(-0.985f, 0.5f, c.want, 10));
  }
  set_channel("suomi.ss", 0.0f);
  set_channel("suomi.burn", 1.0f);
}

// ---------------------------------------------------------------- X-ray

TEST_F(LayerFamilyGL, RelicShowsTheXRayAtTheLightsAndTheBodyElsewhere) {
  frame_start();
  render(eff_relic, 1.0f); // local time 0
  glm::vec3 lights[5];
  relic_lights(0.0f, lights);
  int checked = 0;
  for (glm::vec3 l : lights) {
    // The light's texture point and where the turned layer puts it.
    glm::vec2 uv(l.x / 0.6f, l.y);
    if (uv.x < 0.1f || uv.x > 0.9f || uv.y < 0.1f || uv.y > 0.9f) continue;
    float x = 1.0f - 2.0f * uv.y, y = 2.0f * uv.x - 1.0f;
    u8vec4 p = at(x, y);
    EXPECT_GT(p.b, 190) << "light at " << x << ", " << y; // the X-ray colour
    EXPECT_LT(p.r, 40);                                   // the body darkened to a fifth
    checked++;
  }
  EXPECT_GT(checked, 0);
  // Far from every light: the flickering body (1 to 1.45 times its colour).
  glm::vec2 far(0.0f);
  float best = 0.0f;
  for (float x = -0.9f; x <= 0.9f; x += 0.1f)
    for (float y = -0.9f; y <= 0.9f; y += 0.1f) {
      glm::vec2 p(0.5f * y + 0.5f, -0.5f * x + 0.5f); // texture point
      float nearest = 1e9f;
      for (glm::vec3 l : lights)
        nearest = std::min(nearest, glm::distance(glm::vec2(l), p * glm::vec2(0.6f, 1.0f)));
      if (nearest > best) {
        best = nearest;
        far = glm::vec2(x, y);
      }
    }
  u8vec4 body = at(far.x, far.y);
  EXPECT_GE(body.r, 95);
  EXPECT_LE(body.r, 150);
  EXPECT_LT(body.b, 40);
}

TEST_F(LayerFamilyGL, RelicZoomScalesTheGridAboutTheCentre) {
  struct {
    float zoom, x, y;
    bool drawn;
  } cases[] = {
      {0.0f, 0.95f, 0.95f, true},
      {-0.5f, 0.75f, 0.75f, false},
      {-0.5f, 0.4f, -0.4f, true},
      {1.0f, 0.95f, -0.95f, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.zoom);
    set_channel("relic.zoom", c.zoom);
    frame_start();
    render(eff_relic, 1.0f);
    EXPECT_EQ(at(c.x, c.y) != clear_colour, c.drawn) << c.x << ", " << c.y;
  }
  set_channel("relic.zoom", 0.0f);
}

// ---------------------------------------------------------------- sky and logos

TEST_F(LayerFamilyGL, SkyIsShownUpsideDownWithTheRaysAddedFromTheTopOfTheScreen) {
  frame_start();
  render(eff_heavenback, 1.0f);
  // A vertically mirrored picture: its upper quarters at the screen's
  // bottom, which is the frame's right (+x) side.
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, red));
  EXPECT_TRUE(design_at_is(0.5f, 0.5f, yellow));
  EXPECT_TRUE(design_at_is(-0.5f, -0.5f, blue));
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, white));
  // The rays' centre sits at the middle of the frame's left edge (the
  // screen's top): white added to blue and white.
  EXPECT_TRUE(design_at_is(-0.97f, -0.02f, white));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(LayerFamilyGL, LogosFollowTheModeAndTheDepthTestIsLeftOff) {
  struct {
    float mode, y;
    u8vec4 want;
  } cases[] = {
      {0.0f, -0.5f, u8vec4(128, 128, 128, 128)}, // first logo clear: background times the rays
      {0.0f, 0.5f, green},                       // first logo
      {1.0f, -0.5f, u8vec4(0, 0, 200, 255)},     // second logo
      {1.0f, 0.5f, u8vec4(0, 0, 200, 255)},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at y " + std::to_string(c.y));
    set_channel("maapallo.mode", c.mode);
    frame_start();
    render(eff_liskoback, 1.0f);
    EXPECT_TRUE(design_at_is(0.3f, c.y, c.want, 10));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  }
  set_channel("maapallo.mode", 0.0f);
}

// ---------------------------------------------------------------- mouth and face

TEST_F(LayerFamilyGL, MouthRingsDarkenNearTheCentreAndLightFacingAwayKeepsTheColour) {
  const u8vec4 tile(200, 100, 50, 255);
  struct {
    float flicker, x, y;
    u8vec4 want;
    int tol;
  } cases[] = {
      // where the rings' light faces away from the flat normals (cos = -1)
      // the wall keeps its colour instead of going black
      {0.0f, 0.898f, 0.0f, tile, 12},
      {0.0f, -0.898f, 0.0f, tile, 12},
      {0.5f, 0.898f, 0.0f, u8vec4(255, 150, 75, 255), 14}, // flicker lifts it
      {0.0f, 0.0f, 0.3f, u8vec4(21, 10, 5, 255), 14},      // near the centre: dark
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.flicker) + " at " + std::to_string(c.x));
    set_channel("mouth.flicker", c.flicker);
    frame_start();
    render(eff_mouth, 1.0f);
    EXPECT_TRUE(design_at_is(c.x, c.y, c.want, c.tol));
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0);
  }
  set_channel("mouth.flicker", 0.0f);
}

TEST_F(LayerFamilyGL, FaceMapsItsRedToColourAndElsewhereShowsTheTint) {
  // Face picture: red 0 on its left half, 1 on its right; eyes (blue) on its
  // upper half. Turned: its left half at -y, its upper half at -x.
  const u8vec4 tint(0, 153, 0, 0), eye_tint(255, 153, 0, 0), colour_map(194, 73, 121, 0);
  struct {
    float fade, sat, eyes, x, y;
    u8vec4 want;
  } cases[] = {
      {1.2f, 0.0f, 0.0f, 0.5f, -0.5f, tint},      // red 0: the tint alone
      {1.2f, 0.0f, 0.0f, -0.5f, -0.5f, tint},     // eyes, unlit
      {1.2f, 0.0f, 2.0f, -0.5f, -0.5f, eye_tint}, // eyes glowing
      {1.2f, 0.0f, 0.0f, 0.5f, 0.5f, colour_map}, // red 1 at full fade: the colour map
      {1.2f, 1.0f, 0.0f, 0.5f, 0.5f, tint},       // shifted all the way to the tint
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.fade) + " sat " + std::to_string(c.sat) + " eyes " +
                 std::to_string(c.eyes) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y));
    set_channel("visage.sat", c.sat);
    set_channel("visage.eyes", c.eyes);
    frame_start();
    render(eff_visage, c.fade); // its clock started at its first draw: time 0
    EXPECT_TRUE(design_at_is(c.x, c.y, c.want, 10));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  }
  set_channel("visage.sat", 0.0f);
  set_channel("visage.eyes", 0.0f);
}

TEST_F(LayerFamilyGL, PlasmaStaysInWarmTonesAndIsOpaque) {
  for (float t : {0.0f, 3.7f, 41.0f}) {
    SCOPED_TRACE(t);
    g_timeval = t;
    frame_start();
    render(eff_shaderrotate, 1.0f);
    std::vector<u8vec4> pixels = gltest::read_pixels(0, 0, W, H);
    int lo_r = 255, hi_r = 0, hi_g = 0, hi_b = 0, lo_a = 255;
    for (u8vec4 p : pixels) {
      lo_r = std::min<int>(lo_r, p.r);
      hi_r = std::max<int>(hi_r, p.r);
      hi_g = std::max<int>(hi_g, p.g);
      hi_b = std::max<int>(hi_b, p.b);
      lo_a = std::min<int>(lo_a, p.a);
    }
    EXPECT_LE(hi_g, 205);       // 0.8
    EXPECT_LE(hi_b, 103);       // 0.4
    EXPECT_GT(hi_r - lo_r, 60); // a pattern, not a flat colour
    EXPECT_EQ(lo_a, 255);
  }
  g_timeval = 0.0f;
}

// ---------------------------------------------------------------- feedback bobs

// A bobs object of a test's own; its ring of framebuffers goes with it.
struct bobs_deleter {
  void operator()(eff_infinitebobs_c* bobs) const {
    for (fbo_c*& ring : bobs->fbos) {
      delete ring;
      ring = nullptr;
    }
    std::default_delete<eff_infinitebobs_c>()(bobs);
  }
};
using bobs_ptr = std::unique_ptr<eff_infinitebobs_c, bobs_deleter>;

TEST_F(LayerFamilyGL, BobsDrawNothingBeforeTheirRingExists) {
  auto bobs = bobs_ptr(new eff_infinitebobs_c);
  frame_start();
  bobs->value = 1.0f;
  bobs->render();
  EXPECT_EQ(changed_pixels(), 0);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(LayerFamilyGL, BobsKeepTheCallersTargetAndDepthStateAndShowTheirRing) {
  auto bobs = bobs_ptr(new eff_infinitebobs_c);
  glClearColor(0, 0, 0, 0); // the frame's clear colour, which the load clears the ring with
  gltest::load_effect(bobs.get());

  for (bool depth_on : {true, false}) {
    SCOPED_TRACE(depth_on);
    frame_start();
    if (!depth_on) glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const int before = bobs->framenum;
    g_timeval += 0.1f; // a new frame is due
    bobs->render();
    EXPECT_EQ(bobs->framenum, (before + 1) % eff_infinitebobs_c::ring_size);
    GLint bound = -1, viewport[4] = {}, func = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ((GLuint)bound, target->fbo);
    EXPECT_EQ(viewport[2], W);
    EXPECT_EQ(viewport[3], H);
    EXPECT_EQ((bool)glIsEnabled(GL_DEPTH_TEST), depth_on);
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_TRUE(arrays_disabled());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glDepthFunc(GL_LESS);
  }
  // The newest buffer fills the frame: bobs red-lifted from the emblem's
  // colour on the cleared (black) ring.
  frame_start();
  for (int i = 0; i < 20; i++) {
    g_timeval += 0.05f;
    bobs->render();
  }
  int bob = 0, ring = 0;
  for (u8vec4 p : gltest::read_pixels(0, 0, W, H)) {
    bob += gltest::pixel_near(p, u8vec4(168, 100, 160, 255), 12) ? 1 : 0;
    ring += p.r < 8 && p.g < 8 && p.b < 8;
  }
  EXPECT_GT(bob, 0);
  EXPECT_GT(ring, 0);
  EXPECT_GT(bob + ring, W * H * 3 / 4); // the rest: the bobs' filtered edges
  g_timeval = 0.0f;
}

TEST_F(LayerFamilyGL, BobsThrottleToThirtyFramesASecondAndGoOnAfterARestart) {
  auto bobs = bobs_ptr(new eff_infinitebobs_c);
  gltest::load_quietly(bobs.get());
  fbo_c* first_ring = bobs->fbos[0];
  struct {
    float time;
    bool new_frame;
  } steps[] = {
      {10.0f, true},  {10.02f, false}, {10.03f, false},
      {10.07f, true}, {1.0f, true}, // the show restarted: time went back
      {1.01f, false}, {1.05f, true},
  };
  frame_start();
  for (auto s : steps) {
    SCOPED_TRACE(s.time);
    g_timeval = s.time;
    const int before = bobs->framenum;
    bobs->render();
    EXPECT_EQ(bobs->framenum != before, s.new_frame);
  }
  // The ring wraps after its last buffer, and the path turns on.
  const float a0 = bobs->angles[0];
  while (bobs->framenum != eff_infinitebobs_c::ring_size - 1) bobs->new_frame();
  EXPECT_EQ(bobs->angles[0], a0);
  EXPECT_EQ(bobs->new_frame(), 0);
  EXPECT_NEAR(bobs->angles[0], a0 + 60.0f * 0.0712375f, 1e-4f);
  EXPECT_EQ(bobs->fbos[0], first_ring);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  g_timeval = 0.0f;
}

// Load, draw, kill, load again: the second load clears the ring it made the
// first time, colour and depth, with the frame's clear colour, and makes
// nothing new; the caller's target and clear colour stay; the ring position
// and the path go on from where they were.
TEST_F(LayerFamilyGL, BobsLoadedAgainClearTheRingTheyHave) {
  auto bobs = bobs_ptr(new eff_infinitebobs_c);
  glClearColor(0, 0, 0, 0);
  gltest::load_quietly(bobs.get());
  frame_start();
  for (int i = 0; i < 10; i++) {
    g_timeval += 0.05f;
    bobs->render();
  }
  bobs->kill();
  const int framenum = bobs->framenum;
  const float a0 = bobs->angles[0];
  fbo_c* const ring0 = bobs->fbos[0];
  const GLuint programs[2] = {bobs->shader_bob.program, bobs->shader_screen.program};
  const GLuint bob_image = bobs->tex_bob.id;

  // Pixels of a ring buffer that hold depth (a bob drew there).
  const auto deep_pixels = [&](int slot) {
    bobs->fbos[slot]->bind();
    int n = 0;
    for (float d : gltest::read_depths(0, 0, 128, 128)) n += d < 1.0f;
    return n;
  };
  // The newest buffer holds bobs, red-lifted, and their depth.
  bobs->fbos[framenum]->bind();
  int bob = 0;
  for (u8vec4 p : gltest::read_pixels(0, 0, 128, 128)) bob += p.r > 100;
  ASSERT_GT(bob, 0);
  ASSERT_GT(deep_pixels(framenum), 0);

  frame_start(); // the caller's target and its clear colour
  const float clear[4] = {0.2f, 0.4f, 0.6f, 1.0f};
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  const gl_objects_made_s made = gl_objects_made;
  std::string out = gltest::load_quietly(bobs.get());
  EXPECT_EQ(out, "initgl of infinitebobs\n");
  EXPECT_EQ(gl_objects_made.framebuffers, made.framebuffers);
  EXPECT_EQ(gl_objects_made.textures, made.textures);
  EXPECT_EQ(gl_objects_made.programs, made.programs);
  EXPECT_EQ(bobs->fbos[0], ring0);
  EXPECT_EQ(bobs->shader_bob.program, programs[0]);
  EXPECT_EQ(bobs->shader_screen.program, programs[1]);
  EXPECT_EQ(bobs->tex_bob.id, bob_image);
  EXPECT_EQ(bobs->framenum, framenum);
  EXPECT_EQ(bobs->angles[0], a0);

  GLint bound = -1, viewport[4] = {};
  GLfloat clear_now[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_now);
  EXPECT_EQ((GLuint)bound, target->fbo);
  EXPECT_EQ(viewport[2], W);
  EXPECT_EQ(viewport[3], H);
  for (int i = 0; i < 4; i++) EXPECT_EQ(clear_now[i], clear[i]) << "clear colour component " << i;

  const u8vec4 cleared(51, 102, 153, 255);
  for (int slot : {0, framenum, eff_infinitebobs_c::ring_size - 1}) {
    SCOPED_TRACE(slot);
    bobs->fbos[slot]->bind();
    int other = 0;
    for (u8vec4 p : gltest::read_pixels(0, 0, 128, 128))
      other += !gltest::pixel_near(p, cleared, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(deep_pixels(slot), 0);
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  g_timeval = 0.0f;
}

} // namespace
