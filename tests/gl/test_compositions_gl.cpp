// The compositions with a layer of their own in a real GL context: the end
// wall, the knife video's frame atlas and the rising fill draw what they
// should where they should, on small pictures made by the tests, and every
// composition loads its pictures and releases what it owns on kill, while a
// composition that keeps them makes nothing again when it is loaded again.
#include "gl_frame_fixture.h"

#include "effects/effects.h"
#include "effects/sprites/atlas_frames.h"
#include "effects/sprites/dropperist.h"
#include "effects/sprites/eu.h"
#include "effects/sprites/greets.h"
#include "effects/sprites/guns.h"
#include "effects/sprites/lisko.h"
#include "effects/sprites/oneruler.h"
#include "effects/sprites/portrait.h"
#include "effects/sprites/puukotus.h"
#include "effects/sprites/sexgods.h"
#include "effects/sprites/skyscroll.h"
#include "effects/sprites/telecast.h"
#include "effects/sprites/theend.h"
#include "runtime/config.h"
#include "runtime/timeline.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"
#include "toolkit/resman.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using glm::u8vec4;
using gltest::pixel_at_is;
using gltest::set_channel;
using gltest::solid;

const int W = 256, H = 144; // the design frame, small
const u8vec4 clear_colour(64, 64, 64, 255);
const u8vec4 red(255, 0, 0, 255), yellow(255, 255, 0, 255), blue(0, 0, 255, 255),
    white(255, 255, 255, 255), green(0, 255, 0, 255), transparent(0, 0, 0, 0);

// Atlas cell colours: red and green step with the column and the row.
u8vec4 cell_colour(int column, int row) {
  return u8vec4(16 + 32 * column, 16 + 32 * row, 100, 255);
}
const int atlas_cell = 32;

const char* const channel_names[] = {"theend.zoom", "puukotus.frame", "puukotus.state",
                                     "puukotus.pos", "drop.begin"};

std::string data_dir() { return gltest::temp_dir() + "/compositions"; }

// A picture under layerit/, a JPEG or a PNG by its name.
template <typename Fill> void picture(const std::string& file, int w, int h, Fill fill) {
  const std::string path = data_dir() + "/layerit/" + file;
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0)
    gltest::write_jpg(path, w, h, fill);
  else
    gltest::write_png(path, w, h, fill);
}

// Red upper left, yellow upper right, blue lower left, white lower right.
auto quarters(int w, int h) { return gltest::quarters(w, h, red, yellow, blue, white); }

void make_data() {
  for (const char* sub :
       {"greets", "onenation", "sexgod", "dropperist", "puukotus", "portrait", "lisko", "telecast"})
    ASSERT_TRUE(gltest::make_folder(data_dir() + "/layerit/" + sub));
  picture("greets/star.png", 16, 16, solid(yellow));
  for (int i = 1; i <= 8; i++)
    picture("greets/g" + std::to_string(i) + ".png", 32, 10, solid(white));
  picture("eustar.png", 16, 16, solid(yellow));
  for (const char* f :
       {"credits.jpg", "creditse.jpg", "credits2.jpg", "credits3.jpg", "credits-top.jpg"})
    picture(f, 32, 10, solid(blue));
  for (const char* f :
       {"onenation/one_nation.png", "onenation/one_ruler.png", "onenation/bloodystar.png"})
    picture(f, 32, 16, solid(red));
  for (const char* f : {"sexgod/sexgod2.png", "sexgod/sexgod3.png", "sexgod/kakka1.png",
                        "sexgod/human.png", "sexgod/sex.png", "sexgod/god.png"})
    picture(f, 16, 16, solid(green));
  picture("theend.jpg", 48, 86, quarters(48, 86));
  picture("figuretaulu.png", 32, 25, solid(green));
  picture("figuretauluv.png", 32, 27, solid(u8vec4(10, 10, 10, 255)));
  picture("puukotus/vorta.jpg", 8 * atlas_cell, 8 * atlas_cell,
          [](int x, int y) { return cell_colour(x / atlas_cell, y / atlas_cell); });
  picture("puukotus/mask.png", 16, 16, solid(transparent));
  picture("puukotus/mask2.png", 16, 16, solid(transparent));
  picture("puukotus/puukkokasi.png", 16, 16, solid(red));
  // The fill's mask lets the red through on the picture's left half only;
  // the foreground is transparent, so only the fill shows.
  picture("dropperist/drop_mask.jpg", 32, 32,
          [](int x, int) { return x < 16 ? white : u8vec4(0, 0, 0, 255); });
  picture("dropperist/drop_fg.png", 32, 32, solid(transparent));
  for (const char* f : {"dropperist/drop_bg.png", "dropperist/banner.png", "dropperist/unholy.png"})
    picture(f, 16, 16, solid(blue));
  for (const char* f :
       {"guns.png", "portrait/portrait.png", "lisko/lisko.png", "lisko/sadekeha.png", "bigsky.jpg",
        "telecast/kukkagrammi.png", "telecast/televisio.png", "telecast/takavalo.png"})
    picture(f, 16, 16, solid(green));

  ASSERT_TRUE(testfiles::write_show_script(data_dir(), gltest::channels_at_zero(channel_names)));
}

eff_theend_c* theend() { return static_cast<eff_theend_c*>(eff_theend); }
eff_puukotus_c* puukotus() { return static_cast<eff_puukotus_c*>(eff_puukotus); }
eff_dropperist_c* dropperist() { return static_cast<eff_dropperist_c*>(eff_dropperist); }

class CompositionsGL : public gltest::FrameTest<W, H, FBO_DEPTH | FBO_STENCIL, clear_colour, 6> {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    enter_show(data_dir(), make_data);
    g_timeval = 0.0f;
    config::frameskip = 0;
    assManager.flush();
  }
  void TearDown() override {
    assManager.flush();
    FrameTest::TearDown();
  }

  // Loads an effect from this run's pictures; returns its log.
  static std::string load(eff_base_c* effect) { return gltest::load_effect(effect); }
  // Loaded once in this run, by a test of this file or of another, and its
  // objects (held, as numbers) still there: a load now is a load after an
  // earlier one.
  static void load_kept(eff_base_c* effect, const std::vector<uintptr_t>& held) {
    if (std::find(held.begin(), held.end(), uintptr_t(0)) == held.end()) count_as_loaded(effect);
    load_once(effect);
    effect->built = true;
  }

  // The frame start of the timeline: depth test LESS, everything cleared.
  static void frame_start() {
    FrameTest::frame_start();
    assManager.flush();
  }
  static void render(eff_base_c* effect, float value) {
    load_once(effect);
    render_loaded(effect, value);
  }
  // As render, for an effect the test has loaded itself.
  static void render_loaded(eff_base_c* effect, float value) {
    gltest::stdout_of([&] { gltest::render_first_frame(effect, value); });
  }

  // What every effect leaves behind: no arrays enabled, no blending, no error.
  static testing::AssertionResult state_left_clean() {
    testing::AssertionResult arrays = gltest::arrays_disabled();
    if (!arrays) return arrays;
    if (glIsEnabled(GL_BLEND)) return testing::AssertionFailure() << "blending left on";
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) return testing::AssertionFailure() << "GL error " << error;
    return testing::AssertionSuccess();
  }
};

TEST_F(CompositionsGL, EndWallStandsUprightAndZoomsAboutTheBottomCentre) {
  set_channel("theend.zoom", 0.0f);
  frame_start();
  render(eff_theend, 1.0f);
  // On the phone the frame's left edge is the screen's top: the picture's
  // upper left quarter (red) lies at the frame's lower left.
  EXPECT_TRUE(design_at_is(-0.5f, -0.5f, red));
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, yellow));
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, blue));
  EXPECT_TRUE(design_at_is(0.5f, 0.5f, white));
  EXPECT_TRUE(state_left_clean());
  // The pictures are queued, not drawn: two of them.
  EXPECT_EQ(assManager.queued.size(), 2u);

  // Zoom 0.5 about (0.7, 0): the wall covers x -0.15..0.85 and y -0.5..0.5.
  set_channel("theend.zoom", -0.5f);
  frame_start();
  render(eff_theend, 1.0f);
  EXPECT_TRUE(design_at_is(-0.5f, 0.0f, clear_colour, 0));
  EXPECT_TRUE(design_at_is(0.35f, 0.75f, clear_colour, 0));
  EXPECT_TRUE(design_at_is(0.95f, 0.0f, clear_colour, 0));
  EXPECT_TRUE(design_at_is(0.6f, -0.25f, blue));
  EXPECT_TRUE(design_at_is(0.1f, 0.25f, yellow));

  // Drive 0: nothing at all.
  frame_start();
  render(eff_theend, 0.0f);
  EXPECT_EQ(changed_pixels(), 0);
  EXPECT_TRUE(assManager.queued.empty());
}

TEST_F(CompositionsGL, EndWallPicturesHangInFrontOfTheWall) {
  set_channel("theend.zoom", 0.0f);
  frame_start();
  load_once(eff_theend);
  assManager.renderer.initgl();
  g_timeval = 1.5707964f; // local time pi/2: the swing at rest
  theend()->start_time = 0.0f;
  theend()->virgin = false;
  theend()->value = 1.0f;
  theend()->render();
  assManager.draw();
  // The painting hangs over the picture's upper right (frame: low x, high y),
  // its backing shows only beyond it; the wall elsewhere.
  EXPECT_TRUE(design_at_is(-0.5f, 0.5f, green));
  EXPECT_TRUE(design_at_is(-0.9f, -0.1f, green));
  EXPECT_TRUE(design_at_is(0.5f, -0.5f, blue));
  EXPECT_TRUE(design_at_is(0.5f, 0.5f, white));
  EXPECT_TRUE(state_left_clean());
}

TEST_F(CompositionsGL, KnifeVideoShowsTheAtlasCellOfEachFrame) {
  set_channel("puukotus.state", 1.0f);
  const float frames[] = {0.0f,
                          1.0f,
                          2.9f,
                          8.0f,
                          9.0f,
                          31.0f,
                          56.0f,
                          57.0f,
                          63.0f,
                          -0.9f,
                          -1.0f,
                          -8.0f,
                          std::numeric_limits<float>::quiet_NaN()};
  for (float v : frames) {
    SCOPED_TRACE("frame " + std::to_string(v));
    set_channel("puukotus.frame", v);
    frame_start();
    render(eff_puukotus, 1.0f);
    const int cell = atlas::cell_of_frame(int(atlas::frame_number(v)));
    const u8vec4 want = cell_colour(atlas::cell_column(cell), atlas::cell_row(cell));
    // The whole picture shows that one cell.
    for (float x : {-0.8f, 0.0f, 0.8f})
      for (float y : {-0.8f, 0.0f, 0.8f})
        EXPECT_TRUE(design_at_is(x, y, want, 8)) << "at " << x << ", " << y;
    EXPECT_TRUE(state_left_clean());
    ASSERT_EQ(assManager.queued.size(), 1u); // the video's mask
    EXPECT_EQ(assManager.queued[0].gfx, puukotus()->mask2);
  }

  // State 0: the hand and its mask are queued, the video is not drawn.
  set_channel("puukotus.state", 0.0f);
  set_channel("puukotus.frame", 9.0f);
  frame_start();
  render(eff_puukotus, 1.0f);
  EXPECT_EQ(changed_pixels(), 0);
  EXPECT_EQ(assManager.queued.size(), 2u);
  EXPECT_TRUE(state_left_clean());
}

TEST_F(CompositionsGL, RisingFillTurnsTheLowerPartRedWhereTheMaskAllows) {
  set_channel("drop.begin", 0.0f);
  eff_dropperist_c* fill = dropperist();
  load_once(eff_dropperist);

  // Never started: level 0 and no wave, so nothing lies below the edge.
  fill->level = spring_c<float>();
  frame_start();
  render(eff_dropperist, 1.0f);
  EXPECT_EQ(changed_pixels(), 0);
  EXPECT_TRUE(state_left_clean());

  // Settled at half height: the quad covers x -0.908..0.108 and y
  // -0.593..0.593; its lower half on the phone is x above -0.4, and the
  // mask opens the screen's left half (the frame's low y).
  fill->level.init(0.5f, 0.5f, 0.01f, 0.9f, 0.0f);
  frame_start();
  render(eff_dropperist, 1.0f);
  EXPECT_TRUE(design_at_is(-0.15f, -0.3f, red));
  EXPECT_TRUE(design_at_is(0.05f, -0.5f, red));
  EXPECT_TRUE(design_at_is(-0.15f, 0.3f, clear_colour, 0));  // the mask's closed half
  EXPECT_TRUE(design_at_is(-0.65f, -0.3f, clear_colour, 0)); // above the edge
  EXPECT_TRUE(design_at_is(0.5f, -0.3f, clear_colour, 0));   // beyond the quad
  EXPECT_TRUE(design_at_is(-0.15f, -0.8f, clear_colour, 0));
  EXPECT_TRUE(state_left_clean());
  // The sprites are queued beside it: grunge (none loaded here), panel, banner, word.
  EXPECT_EQ(assManager.queued.size(), 4u);

  // "drop.begin" restarts the rise only above 0.5, on every such frame.
  set_channel("drop.begin", 0.5f);
  render(eff_dropperist, 1.0f);
  EXPECT_EQ(fill->level.value, 0.5f);
  set_channel("drop.begin", 0.6f);
  testing::internal::CaptureStdout();
  fill->value = 1.0f;
  fill->draw();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ok so we began.\n"), std::string::npos);
  EXPECT_EQ(fill->level.value, 0.0f);
  EXPECT_EQ(fill->level.target, 0.5f);
  // It then climbs towards the target one step per tick.
  set_channel("drop.begin", 0.0f);
  config::frameskip = 1;
  fill->draw();
  EXPECT_GT(fill->level.value, 0.0f);
  config::frameskip = 0;
  EXPECT_TRUE(state_left_clean());
}

TEST_F(CompositionsGL, EveryCompositionLoadsItsPicturesAndTheGreetingsRingIsRound) {
  for (eff_base_c* e :
       {eff_greets, eff_eu, eff_oneruler, eff_sexgods, eff_theend, eff_puukotus, eff_dropperist})
    load_once(e);
  eff_greets_c* greets = static_cast<eff_greets_c*>(eff_greets);
  for (gfx2d_s* s : greets->sprites) EXPECT_NE(s, nullptr);
  // Eight directions 45 degrees apart from -22.5, each jittered by at most 0.1 per axis.
  for (int i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    const float a = (i - 0.5f) * 3.14159265f / 4.0f;
    EXPECT_LE(std::fabs(greets->ring[i].x - 0.7f * std::cos(a)), 0.1f);
    EXPECT_LE(std::fabs(greets->ring[i].y - 0.7f * std::sin(a)), 0.1f);
    EXPECT_LE(std::fabs(greets->ring[i].z), 0.1f);
  }
}

TEST_F(CompositionsGL, KillReleasesTheTexturesAndAReloadMakesNewOnes) {
  eff_sexgods_c* pairs = static_cast<eff_sexgods_c*>(eff_sexgods);
  load_once(eff_sexgods);
  load_once(eff_puukotus);
  for (int slot : {1, 2, 3, 6, 7, 8}) ASSERT_NE(pairs->gods[slot]->tex->id, 0u);
  eff_sexgods->kill();
  eff_puukotus->kill();
  // The sprite images go whole: texture, grid and record.
  for (int slot : {1, 2, 3, 6, 7, 8}) EXPECT_EQ(pairs->gods[slot], nullptr);
  EXPECT_EQ(puukotus()->tex_vorta.id, 0u);
  for (gfx2d_s* g : {puukotus()->mask, puukotus()->mask2, puukotus()->puukkokasi})
    EXPECT_EQ(g, nullptr);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // Loaded again, they draw again.
  load(eff_sexgods);
  load(eff_puukotus);
  for (int slot : {1, 2, 3, 6, 7, 8}) EXPECT_NE(pairs->gods[slot]->tex->id, 0u);
  set_channel("puukotus.state", 1.0f);
  set_channel("puukotus.frame", 0.0f);
  frame_start();
  render(eff_puukotus, 1.0f);
  EXPECT_TRUE(design_at_is(0.0f, 0.0f, cell_colour(7, 0), 8));
  EXPECT_TRUE(state_left_clean());
}

// What a load made, as numbers: sprite image records, texture and program names.
using held_f = std::function<std::vector<uintptr_t>()>;
uintptr_t id(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST_F(CompositionsGL, ALoadAfterAKillKeepsThePicturesButTheGreetingsJitterAnew) {
  auto* greets = static_cast<eff_greets_c*>(eff_greets);
  auto* eu = static_cast<eff_eu_c*>(eff_eu);
  auto* titles = static_cast<eff_oneruler_c*>(eff_oneruler);
  auto* guns = static_cast<eff_guns_c*>(eff_guns);
  auto* portrait = static_cast<eff_portrait_c*>(eff_portrait);
  auto* lisko = static_cast<eff_lisko_c*>(eff_lisko);
  auto* sky = static_cast<eff_skyscroll_c*>(eff_skyscroll);
  auto* tv = static_cast<eff_telecast_c*>(eff_telecast);
  eff_theend_c* wall = theend();
  eff_dropperist_c* fill = dropperist();
  struct {
    const char* name;
    eff_base_c* effect;
    held_f held;
  } kept[] = {
      {"greets", eff_greets,
       [=] {
         std::vector<uintptr_t> v;
         for (gfx2d_s* s : greets->sprites) v.push_back(id(s));
         return v;
       }},
      {"eu", eff_eu,
       [=] {
         return std::vector<uintptr_t>{id(eu->eustar),   id(eu->credits),  id(eu->creditse),
                                       id(eu->credits2), id(eu->credits3), id(eu->credits_top)};
       }},
      {"oneruler", eff_oneruler,
       [=] {
         return std::vector<uintptr_t>{id(titles->one_nation), id(titles->one_ruler),
                                       id(titles->bloodystar)};
       }},
      {"guns", eff_guns, [=] { return std::vector<uintptr_t>{id(guns->guns)}; }},
      {"portrait", eff_portrait, [=] { return std::vector<uintptr_t>{id(portrait->portrait)}; }},
      {"lisko", eff_lisko,
       [=] {
         return std::vector<uintptr_t>{id(lisko->lisko), id(lisko->sadekeha)};
       }},
      {"skyscroll", eff_skyscroll, [=] { return std::vector<uintptr_t>{id(sky->bigsky)}; }},
      {"telecast", eff_telecast,
       [=] {
         return std::vector<uintptr_t>{id(tv->kukkagrammi), id(tv->televisio), id(tv->takavalo)};
       }},
      {"theend", eff_theend,
       [=] {
         return std::vector<uintptr_t>{id(wall->figuretaulu), id(wall->figuretauluv),
                                       wall->tex_endwall.id, wall->shader.program};
       }},
      {"dropperist", eff_dropperist,
       [=] {
         return std::vector<uintptr_t>{id(fill->drop_bg), id(fill->banner), id(fill->unholy),
                                       fill->tex_mask.id, fill->tex_fg.id,  fill->shader.program};
       }},
  };
  set_channel("theend.zoom", 0.0f);
  glm::vec3 first_ring[8];
  for (auto& k : kept) {
    SCOPED_TRACE(k.name);
    load_kept(k.effect, k.held());
    const std::vector<uintptr_t> first = k.held();
    for (uintptr_t h : first) EXPECT_NE(h, 0u);
    if (k.effect == eff_greets) std::copy(greets->ring, greets->ring + 8, first_ring);
    frame_start();
    render_loaded(k.effect, 1.0f);
    EXPECT_FALSE(assManager.queued.empty());
    k.effect->kill();

    const gl_objects_made_s before = gl_objects_made;
    const std::string log = load(k.effect);
    EXPECT_EQ(log.find("texture bpp"), std::string::npos) << log;
    EXPECT_EQ(gl_objects_made.textures, before.textures);
    EXPECT_EQ(gl_objects_made.programs, before.programs);
    EXPECT_EQ(k.held(), first);
  }

  // The greetings ring is jittered anew, still about its eight directions.
  for (int i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    EXPECT_NE(greets->ring[i], first_ring[i]);
    const float a = (i - 0.5f) * 3.14159265f / 4.0f;
    EXPECT_LE(std::fabs(greets->ring[i].x - 0.7f * std::cos(a)), 0.1f);
    EXPECT_LE(std::fabs(greets->ring[i].y - 0.7f * std::sin(a)), 0.1f);
    EXPECT_LE(std::fabs(greets->ring[i].z), 0.1f);
  }

  // The wall loaded again draws as before.
  frame_start();
  render_loaded(eff_theend, 1.0f);
  EXPECT_TRUE(design_at_is(-0.5f, -0.5f, red));
  EXPECT_TRUE(state_left_clean());
}

TEST_F(CompositionsGL, VideoAndFillDrawNothingAtADriveOfZeroOrLessButDrawAtNaN) {
  set_channel("puukotus.state", 1.0f);
  set_channel("puukotus.frame", 9.0f);
  set_channel("drop.begin", 0.0f);
  load_once(eff_puukotus);
  load_once(eff_dropperist);
  const u8vec4 cell16 = cell_colour(0, 2);
  const float nan_value = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct {
    float value;
    bool draws;
  } cases[] = {{0.0f, false}, {-0.0f, false},    {-1.0f, false},
               {-inf, false}, {nan_value, true}, {0.01f, true}};
  for (auto c : cases) {
    SCOPED_TRACE("drive " + std::to_string(c.value));
    frame_start();
    render(eff_puukotus, c.value);
    if (c.draws) {
      EXPECT_TRUE(design_at_is(0.0f, 0.0f, cell16, 8));
      EXPECT_EQ(assManager.queued.size(), 1u);
    } else {
      EXPECT_EQ(changed_pixels(), 0);
      EXPECT_TRUE(assManager.queued.empty());
    }
    EXPECT_TRUE(state_left_clean());

    // The fill settled at half height: red where the mask opens.
    dropperist()->level.init(0.5f, 0.5f, 0.01f, 0.9f, 0.0f);
    frame_start();
    render(eff_dropperist, c.value);
    if (c.draws) {
      EXPECT_TRUE(design_at_is(-0.15f, -0.3f, red));
      EXPECT_EQ(assManager.queued.size(), 4u);
    } else {
      EXPECT_EQ(changed_pixels(), 0);
      EXPECT_TRUE(assManager.queued.empty());
    }
    EXPECT_TRUE(state_left_clean());
  }
}

TEST_F(CompositionsGL, RisingFillIsDownAgainAfterALoadOrWhenTheShowTimeGoesBack) {
  set_channel("drop.begin", 0.0f);
  eff_dropperist_c* fill = dropperist();
  load_kept(eff_dropperist, {id(fill->drop_bg), id(fill->banner), id(fill->unholy),
                             fill->tex_mask.id, fill->tex_fg.id, fill->shader.program});

  // Risen and moving: a load finds it down and still, and makes nothing again.
  fill->level.init(0.4f, 0.5f, 0.01f, 0.9f, 0.02f);
  const gl_objects_made_s before = gl_objects_made;
  load(eff_dropperist);
  EXPECT_EQ(fill->level.value, 0.0f);
  EXPECT_EQ(fill->level.velocity, 0.0f);
  EXPECT_EQ(fill->level.target, 0.0f);
  EXPECT_EQ(gl_objects_made.textures, before.textures);
  EXPECT_EQ(gl_objects_made.programs, before.programs);
  frame_start();
  render_loaded(eff_dropperist, 1.0f);
  EXPECT_EQ(changed_pixels(), 0);

  // Risen and settled by show time 100; time going on keeps it.
  fill->level.init(0.5f, 0.5f, 0.01f, 0.9f, 0.0f);
  for (float t : {100.0f, 100.4f}) {
    g_timeval = t;
    frame_start();
    render_loaded(eff_dropperist, 1.0f);
    EXPECT_TRUE(design_at_is(-0.15f, -0.3f, red)) << t;
  }
  // The show starts over: the fill is down, nothing shows until it starts.
  g_timeval = 3.0f;
  frame_start();
  render_loaded(eff_dropperist, 1.0f);
  EXPECT_EQ(changed_pixels(), 0);
  EXPECT_EQ(fill->level.value, 0.0f);
  EXPECT_TRUE(state_left_clean());
}

TEST_F(CompositionsGL, EndWallZoomChannelZoomsItsPicturesWithTheWall) {
  load_once(eff_theend);
  if (!assManager.renderer.shader.program) assManager.renderer.initgl();
  eff_theend_c* wall = theend();
  auto draw_at_zoom = [&](float zoom) {
    set_channel("theend.zoom", zoom);
    frame_start();
    g_timeval = 1.5707964f; // local time pi/2: the swing at rest
    wall->start_time = 0.0f;
    wall->virgin = false;
    wall->value = 1.0f;
    wall->render();
    return assManager.queued;
  };

  // "theend.zoom" 1: twice the size about (0.7, 0), like the wall.
  const std::vector<sprite_s> zoomed = draw_at_zoom(1.0f);
  assManager.draw();
  // The painting, zoomed, covers this point, where the zoomed wall shows its
  // blue quarter and the painting at base size would not reach.
  EXPECT_TRUE(design_at_is(-0.5f, -0.4f, green));
  EXPECT_TRUE(state_left_clean());

  assManager.flush();
  wall->drawtaulu(glm::vec3(0.7f, 0.0f, 0.0f), glm::vec3(2.0f, 2.0f, 1.0f));
  ASSERT_EQ(zoomed.size(), 2u);
  ASSERT_EQ(assManager.queued.size(), 2u);
  for (int k = 0; k < 2; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(zoomed[k].gfx, assManager.queued[k].gfx);
    EXPECT_EQ(zoomed[k].origin, assManager.queued[k].origin);
    EXPECT_EQ(zoomed[k].mtx, assManager.queued[k].mtx);
  }

  // At zoom 0 the wall's red quarter shows there.
  const std::vector<sprite_s> base = draw_at_zoom(0.0f);
  assManager.draw();
  EXPECT_NE(base[0].origin, zoomed[0].origin);
  EXPECT_TRUE(design_at_is(-0.5f, -0.4f, red));
}

} // namespace
