// A fixture for tests that draw effects into a small design frame of their
// own, frame by frame as the timeline does, and read it back by design-frame
// point (-1..1 both ways).
#pragma once

#include "gl_fixture.h"

#include <algorithm>
#include <set>
#include <string>

namespace gltest {

// The design frame is Width x Height pixels; its target has the depth and
// stencil buffers of Buffers (FBO_ flags); every frame starts from the colour
// Clear; design_at_is allows Tolerance by default. The fixtures of one
// instantiation share a target and a record of loaded effects (fixtures of
// different test files never do: their clear colours are objects of their own).
template <int Width, int Height, fbo_flags_e Buffers, const glm::u8vec4& Clear, int Tolerance = 2>
class FrameTest : public FolderTest {
protected:
  static fbo_c* target; // made at the first test, kept for the run

  void SetUp() override {
    FolderTest::SetUp();
    if (!target) target = make_target(Width, Height, Buffers);
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    FolderTest::TearDown();
  }

  // Enters a show's data folder, which `make` writes at the fixture's first
  // test, and loads its "showrun.script" quietly.
  static void enter_show(const std::string& dir, void (*make)()) {
    static bool made = false;
    if (!made) {
      made = true;
      make();
    }
    enter(dir);
    if (HasFatalFailure()) return;
    testfiles::load_show_script();
  }

  // The frame start of the timeline: depth test LESS, no stencil test, all
  // cleared (the stencil to `stencil`).
  static void frame_start(int stencil = 0) { start_frame(target, Clear, stencil); }

  // Loads an effect at its first use in this fixture's run (from the data
  // folder the fixture is in then); later uses draw what that load built.
  static void load_once(eff_base_c* effect, const char* missing = "couldn't load") {
    if (loaded().insert(effect).second) load_effect(effect, missing);
  }
  // From now on an effect counts as loaded in this run.
  static void count_as_loaded(eff_base_c* effect) { loaded().insert(effect); }

  // Pixel coordinates of a design-frame point, and reads there.
  static int px(float x) { return std::min(Width - 1, int((x + 1.0f) * 0.5f * Width)); }
  static int py(float y) { return std::min(Height - 1, int((y + 1.0f) * 0.5f * Height)); }
  static glm::u8vec4 at(float x, float y) { return read_pixel(px(x), py(y)); }
  static testing::AssertionResult design_at_is(float x, float y, glm::u8vec4 want,
                                               int tolerance = Tolerance) {
    return pixel_at_is(px(x), py(y), want, tolerance);
  }
  static int changed_pixels() { return gltest::changed_pixels(Width, Height, Clear); }

private:
  static std::set<eff_base_c*>& loaded() {
    static std::set<eff_base_c*> effects;
    return effects;
  }
};

// A row of a table of layers: the layer and a drive value it draws at.
struct layer_case_s {
  const char* name;
  eff_base_c** effect;
  float value;
};

template <int Width, int Height, fbo_flags_e Buffers, const glm::u8vec4& Clear, int Tolerance>
fbo_c* FrameTest<Width, Height, Buffers, Clear, Tolerance>::target = nullptr;

} // namespace gltest
