// Shaders, framebuffers, textures and sprites in a real GL context.
#include "gl_fixture.h"

#include "toolkit/ass.h"
#include "toolkit/fbo.h"
#include "toolkit/host.h"
#include "toolkit/resman.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

#include <algorithm>
#include <string>

namespace {

using glm::u8vec4;
using gltest::pixel_at_is;

// A minimal program with precision words in both stages. The fragment stage multiplies a uniform
// colour by a texture sampled at the vertex position, so the program has one attribute and two
// uniforms for the lookup checks below.
const char* const plain_vertex =
    "attribute highp vec2 pos;\n"
    "varying mediump vec2 v_pos;\n"
    "void main() { v_pos = pos; gl_Position = vec4(pos, 0.0, 1.0); }\n";
const char* const plain_fragment =
    "uniform lowp vec4 color;\n"
    "uniform sampler2D tex;\n"
    "varying mediump vec2 v_pos;\n"
    "void main() { gl_FragColor = color * texture2D(tex, v_pos); }\n";

class ShaderGL : public gltest::GLTest {};

TEST_F(ShaderGL, PrecisionWordsCompileBehindThePrelude) {
  shader_c shader{};
  testing::internal::CaptureStdout();
  // init reports each stage on stdout, so the output is captured to check those lines.
  shader.init(plain_vertex, plain_fragment);
  std::string out = testing::internal::GetCapturedStdout();

  ASSERT_NE(shader.program, 0u);
  GLint linked = 0;
  glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
  EXPECT_TRUE(linked);
  // One line per stage, vertex first, and nothing about linking.
  EXPECT_EQ(out.rfind("35633: ", 0), 0u) << out;
  // The leading newline makes the fragment line start a later line, which puts it after the line
  // checked just above.
  EXPECT_NE(out.find("\n35632: "), std::string::npos) << out;
  // The "lingking" text appears only when linking fails (see the link case further down), so a
  // good program prints none of it.
  EXPECT_EQ(out.find("lingking"), std::string::npos) << out;
  EXPECT_EQ(out.back(), '\n');

  EXPECT_GE(shader.attrib("pos"), 0);
  EXPECT_GE(shader.uniform("color"), 0);
  // An unknown name gives -1, the same value GL's own location lookup returns.
  EXPECT_EQ(shader.uniform("not_there"), -1);
}

TEST_F(ShaderGL, TextureLeavesItsUnitActive) {
  shader_c shader{};
  testing::internal::CaptureStdout();
  shader.init(plain_vertex, plain_fragment);
  testing::internal::GetCapturedStdout();
  texture_c texture{};
  glGenTextures(1, &texture.id);

  shader.use();
  // Unit 2 rather than 0, so a call that ignored the unit would leave GL_TEXTURE0 active and the
  // sampler at 0, and both checks would fail.
  shader.texture("tex", 2, texture);
  GLint active = 0, bound = 0, sampler = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetUniformiv(shader.program, shader.uniform("tex"), &sampler);
  EXPECT_EQ(active, GL_TEXTURE2);
  EXPECT_EQ((GLuint)bound, texture.id);
  EXPECT_EQ(sampler, 2);

  // Disabling an attribute the program does not have changes nothing (GL
  // only flags the location -1 as an invalid value).
  GLint enabled = -1;
  // Attribute 0 is enabled first, so a call that wrongly disabled location 0 would show in the
  // query below.
  glEnableVertexAttribArray(0);
  shader.array("no_such_attribute", 0, 0, 0, nullptr);
  // Drains the invalid-value errors raised by the -1 location, so the glGetError check after the
  // two kills sees only what those kills raise.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  EXPECT_EQ(enabled, GL_TRUE);
  glDisableVertexAttribArray(0);
  texture.kill();
  EXPECT_EQ(texture.id, 0u);
  texture.kill(); // deletes name 0, which GL ignores
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  // Returns to unit 0, so later tests start with the default active unit.
  glActiveTexture(GL_TEXTURE0);
}

// The orderly quit, as a test sees it: an exception out of the failed check.
struct quit_called_s {};
// Installed as the host's quit call, so a failed build unwinds out of init as an exception instead
// of ending the test process.
void throwing_quit() { throw quit_called_s(); }

// Each case breaks a different step: vertex compile, fragment compile, and a link whose fragment
// stage reads a varying the vertex stage never writes.
TEST_F(ShaderGL, AProgramThatDoesNotBuildQuitsInOrder) {
  const char* const broken = "void main() { gl_FragColor = no_such_name; }\n";
  const char* const unwritten_varying =
      "varying mediump vec2 v_missing;\n"
      "void main() { gl_FragColor = vec4(v_missing, 0.0, 1.0); }\n";
  struct broken_case_s {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* line;       // printed before the quit
    bool fragment_compiled; // the fragment stage's line is printed
  } cases[] = {
      {"vertex stage", "void main() { gl_Position = no_such_name; }\n", plain_fragment,
       "35633: ", false},
      {"fragment stage", plain_vertex, broken, "35632: ", true},
      {"link", plain_vertex, unwritten_varying, "lingking is failure: ", true},
  };
  // Only the second of the three host calls is set, and it throws quit_called_s.
  set_host_calls({nullptr, throwing_quit, nullptr});
  for (const broken_case_s& c : cases) {
    SCOPED_TRACE(c.name);
    shader_c shader{};
    bool quit = false;
    testing::internal::CaptureStdout();
    try {
      shader.init(c.vertex, c.fragment);
    } catch (const quit_called_s&) {
      quit = true;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(quit) << out;
    // A failed build leaves program at 0, whichever step failed.
    EXPECT_EQ(shader.program, 0u);
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    // A vertex failure quits before the fragment stage is compiled, so that stage's line appears
    // only in the other two cases.
    EXPECT_EQ(out.find("35632: ") != std::string::npos, c.fragment_compiled) << out;
    const std::string last = "assertion failed. quitting\n";
    // min keeps substr in range when the output is shorter than the message. The check requires
    // the quit message to be the last thing printed, after any stage or link lines.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), last.size())), last) << out;
  }
  // Clears the host calls again, so no later test throws when something calls quit.
  set_host_calls({nullptr, nullptr, nullptr});
}

// The GL query results each flag set should give. GL_NONE means nothing is attached at that point.
struct fbo_case_s {
  const char* name;
  fbo_flags_e flags;
  GLint colour_type;  // component type of the colour texture
  GLint depth_type;   // object type at the depth attachment
  GLint stencil_type; // and at the stencil attachment
};

class FramebufferGL : public gltest::GLTest, public testing::WithParamInterface<fbo_case_s> {};

TEST_P(FramebufferGL, IsCompleteWithTheAttachmentsItsFlagsAskFor) {
  const fbo_case_s& c = GetParam();
  // An odd viewport, so a constructor that changed it would be caught by the checks below.
  glViewport(0, 0, 33, 17);
  testing::internal::CaptureStdout();
  fbo_c* target = new fbo_c(128, 64, c.flags);
  // The constructor prints exactly these two lines on success.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "making fbo\nfbo ok!\n");

  // The constructor leaves framebuffer 0 bound and the viewport alone.
  GLint binding = -1, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(binding, 0);
  EXPECT_EQ(viewport[2], 33);
  EXPECT_EQ(viewport[3], 17);
  // Its colour texture is still bound and repeats.
  GLint texture = 0, wrap_s = 0, wrap_t = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
  EXPECT_EQ((GLuint)texture, target->tex);
  EXPECT_EQ(wrap_s, GL_REPEAT);
  EXPECT_EQ(wrap_t, GL_REPEAT);
  GLint colour_type = 0;
  // The red component type tells normalized byte storage (GL_UNSIGNED_NORMALIZED) from float
  // storage (GL_FLOAT), depending on the flags.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_TYPE, &colour_type);
  EXPECT_EQ(colour_type, c.colour_type);

  // bind sets the viewport to the target's own size, 128x64 here, replacing the 33x17 set earlier.
  target->bind();
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 128);
  EXPECT_EQ(viewport[3], 64);
  EXPECT_EQ(target->size, glm::ivec2(128, 64));

  GLint depth_type = -1, stencil_type = -1;
  // The stencil_alone case expects no attachment at either point, while depth_stencil expects a
  // renderbuffer at both.
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth_type);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencil_type);
  EXPECT_EQ(depth_type, c.depth_type);
  EXPECT_EQ(stencil_type, c.stencil_type);

  // A stencil test against a cleared stencil buffer hides everything; with
  // no stencil buffer the test has no effect.
  glClearStencil(0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  // Reference 1 against a buffer cleared to 0 fails at every pixel, so the white rectangle can
  // only land where there is no stencil buffer.
  glStencilFunc(GL_EQUAL, 1, 0xff);
  // Program 0 with identity matrices lets glRectf(-1,-1,1,1) cover the whole 128x64 target in
  // fixed-function white.
  glUseProgram(0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  glRectf(-1, -1, 1, 1);
  glDisable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 0xff);
  // For example, depth_stencil keeps the cleared black at the centre pixel (64,32), while plain,
  // float, depth and stencil_alone show white.
  u8vec4 expected = c.stencil_type == GL_NONE ? u8vec4(255) : u8vec4(0, 0, 0, 255);
  EXPECT_TRUE(pixel_at_is(64, 32, expected));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  delete target;
}

// The lambda names each instance after its case, for example a name ending in depth_stencil.
INSTANTIATE_TEST_SUITE_P(
    Flags, FramebufferGL,
    testing::Values(
        fbo_case_s{"plain", FBO_PLAIN, GL_UNSIGNED_NORMALIZED, GL_NONE, GL_NONE},
        fbo_case_s{"float", FBO_FLOAT, GL_FLOAT, GL_NONE, GL_NONE},
        fbo_case_s{"depth", FBO_DEPTH, GL_UNSIGNED_NORMALIZED, GL_RENDERBUFFER, GL_NONE},
        fbo_case_s{"stencil_alone", FBO_STENCIL, GL_UNSIGNED_NORMALIZED, GL_NONE, GL_NONE},
        fbo_case_s{"depth_stencil", FBO_DEPTH | FBO_STENCIL, GL_UNSIGNED_NORMALIZED,
                   GL_RENDERBUFFER, GL_RENDERBUFFER}),
    [](const testing::TestParamInfo<fbo_case_s>& info) { return std::string(info.param.name); });

// unbind returns to g_default_fbo, not to framebuffer 0, and restores that target's full viewport,
// 1708x960 here.
TEST_F(ShaderGL, UnbindReturnsToTheDefaultFramebuffer) {
  fbo_c* presentation = gltest::make_target(1708, 960, FBO_DEPTH | FBO_STENCIL);
  fbo_c* small = gltest::make_target(64, 32, FBO_PLAIN);
  fbo_c* saved = g_default_fbo;
  // The global is swapped for this test and put back before the targets are deleted.
  g_default_fbo = presentation;

  small->bind();
  GLint binding = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
  EXPECT_EQ((GLuint)binding, small->fbo);

  small->unbind();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ((GLuint)binding, presentation->fbo);
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[1], 0);
  EXPECT_EQ(viewport[2], 1708);
  EXPECT_EQ(viewport[3], 960);

  g_default_fbo = saved;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  delete small;
  delete presentation;
}

// A wrapping constructor adopts an existing framebuffer name.
TEST_F(ShaderGL, WrappedFramebufferBindsWithTheSizeItWasGiven) {
  fbo_c* made = gltest::make_target(64, 32, FBO_PLAIN);
  const gl_objects_made_s before = gl_objects_made;
  fbo_c wrapped(48, 16, made->fbo, fbo_wrap);
  // The gl_objects_made counters stay the same, so no framebuffer or texture was created, and tex
  // and depth stay 0.
  EXPECT_EQ(gl_objects_made.framebuffers, before.framebuffers);
  EXPECT_EQ(gl_objects_made.textures, before.textures);
  EXPECT_EQ(wrapped.tex, 0u);
  EXPECT_EQ(wrapped.depth, 0u);

  wrapped.bind();
  GLint binding = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ((GLuint)binding, made->fbo);
  // The viewport is the 48x16 given to the wrapper, not the 64x32 of the framebuffer it wraps.
  EXPECT_EQ(viewport[2], 48);
  EXPECT_EQ(viewport[3], 16);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gltest::delete_target(made);
}

class TextureGL : public gltest::GLTest {};

TEST_F(TextureGL, UploadFormatAndSampling) {
  SDL_Surface* rgba =
      gltest::make_rgba_surface(4, 2, [](int, int) { return u8vec4(255, 0, 0, 128); });
  // A 24-bit surface, so plain.png has no alpha channel.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 24, SDL_PIXELFORMAT_RGB24);
  std::string rgba_path = gltest::save_png(rgba, "alpha.png");
  std::string rgb_path = gltest::save_png(rgb, "plain.png");
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(rgb);

  // Each case gives the internal format, the T wrap and the min filter one flag set should
  // produce.
  struct upload_case_s {
    const std::string* file;
    int flags;
    int format;
    GLint wrap;
    GLint filter;
  } cases[] = {
      {&rgb_path, 0, GL_RGB, GL_CLAMP_TO_EDGE, GL_LINEAR},
      {&rgba_path, TEX_REPEAT, GL_RGBA, GL_REPEAT, GL_LINEAR},
      {&rgb_path, TEX_RGB | TEX_RGBA, GL_RGBA, GL_CLAMP_TO_EDGE, GL_LINEAR},
      // The flags of the show's two images with spare bits.
      {&rgba_path,
       TEX_RGB | TEX_RGBA | TEX_HANDMADE | TEX_REPEAT | TEX_KEEP_ROWS | TEX_SPARE_800 |
           TEX_SPARE_1000,
       GL_RGBA, GL_REPEAT, GL_LINEAR},
      {&rgba_path,
       TEX_RGB | TEX_RGBA | TEX_HANDMADE | TEX_KEEP_ROWS | TEX_SPARE_200 | TEX_SPARE_400 |
           TEX_SPARE_800 | TEX_SPARE_1000 | TEX_SPARE_2000,
       GL_RGBA, GL_CLAMP_TO_EDGE, GL_LINEAR},
      {&rgb_path, TEX_RGB | TEX_NEAREST, GL_RGB, GL_CLAMP_TO_EDGE, GL_NEAREST},
  };
  // With flags 0, the RGB file gives GL_RGB, clamping and linear filtering. TEX_REPEAT switches to
  // GL_REPEAT, TEX_RGB|TEX_RGBA gives GL_RGBA even for the RGB file, and TEX_NEAREST selects
  // nearest filtering. The spare bits change none of these.
  for (const upload_case_s& c : cases) {
    SCOPED_TRACE(testing::Message() << *c.file << " flags " << c.flags);
    texture_c texture{};
    testing::internal::CaptureStdout();
    texture.load(c.file->c_str(), c.flags);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(texture.id, 0u);
    // The flags are kept exactly as passed, spare bits included.
    EXPECT_EQ(texture.flags, c.flags);
    // The log line gives the flags and the internal format as decimal numbers, followed by the new
    // texture name.
    EXPECT_NE(out.find("loading normal 2D tex (flags " + std::to_string(c.flags) +
                       ", internalformat " + std::to_string(c.format) + "), to gl tex " +
                       std::to_string(texture.id) + "\n"),
              std::string::npos)
        << out;
    texture.bind();
    GLint wrap = 0, filter = 0, width = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(wrap, c.wrap);
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(width, 4);
    texture.kill();
  }

  // A missing file leaves the record as it was.
  texture_c untouched{};
  // 77 is a marker value: the failed load must leave it unchanged.
  untouched.flags = 77;
  testing::internal::CaptureStdout();
  untouched.load("/nonexistent/image.png", 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("couldn't load '/nonexistent/image.png': ", 0), 0u) << out;
  // The line with the path comes first, and "couldn't load!" is the rest of the output.
  EXPECT_EQ(out.substr(out.find('\n') + 1), "couldn't load!\n") << out;
  EXPECT_EQ(untouched.id, 0u);
  EXPECT_EQ(untouched.flags, 77);
}

// Sprites drawn into a 64x64 framebuffer with the timeline's depth state.
class SpriteGL : public gltest::GLTest {
protected:
  static ass_c* manager;
  static fbo_c* target;
  static gfx2d_s* halves; // upper half red, lower half blue, opaque
  static gfx2d_s* white;  // opaque white

  // The manager, the 64x64 depth-stencil target and both images are made once for the whole suite,
  // with their load messages captured out of the log.
  static void SetUpTestSuite() {
    testing::internal::CaptureStdout();
    manager = new ass_c;
    manager->renderer.initgl();
    target = new fbo_c(64, 64, FBO_DEPTH | FBO_STENCIL);
    SDL_Surface* s = gltest::make_rgba_surface(
        8, 8, [](int, int y) { return y < 4 ? u8vec4(255, 0, 0, 255) : u8vec4(0, 0, 255, 255); });
    // The second argument is the grid size (4 gives a 4x4 grid in the logo test below), so these
    // images are cut 2x2.
    halves = ass_c::load(gltest::save_png(s, "halves.png").c_str(), 2);
    SDL_FreeSurface(s);
    s = gltest::make_rgba_surface(8, 8, [](int, int) { return u8vec4(255, 255, 255, 255); });
    white = ass_c::load(gltest::save_png(s, "white.png").c_str(), 2);
    SDL_FreeSurface(s);
    testing::internal::GetCapturedStdout();
  }

  // Every test starts on a cleared target, with GL_LESS depth testing like the timeline and an
  // empty queue from flush.
  void SetUp() override {
    gltest::GLTest::SetUp();
    target->bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    manager->flush();
  }

  void TearDown() override {
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};
ass_c* SpriteGL::manager = nullptr;
fbo_c* SpriteGL::target = nullptr;
gfx2d_s* SpriteGL::halves = nullptr;
gfx2d_s* SpriteGL::white = nullptr;

TEST_F(SpriteGL, DrawsTheImageUprightWhereItIsPlaced) {
  // Half size, moved right by a quarter of the target.
  manager->queue(halves, glm::vec3(0.25f, 0, 0.5f), glm::mat2(0.5f), glm::vec4(1));
  // Worked: x 0.25 is 8 pixels right of centre 32, so 40, and scale 0.5 gives a half extent of 16
  // pixels, which is where the ranges below come from.
  manager->draw();
  // The sprite covers x 24..56 and y 16..48 of the 64x64 target; row 0 is the bottom.
  EXPECT_TRUE(pixel_at_is(40, 40, u8vec4(255, 0, 0, 255))); // the image's upper half
  EXPECT_TRUE(pixel_at_is(40, 24, u8vec4(0, 0, 255, 255))); // its lower half
  EXPECT_TRUE(pixel_at_is(12, 32, u8vec4(0, 0, 0, 255)));   // left of the sprite
  EXPECT_TRUE(pixel_at_is(40, 56, u8vec4(0, 0, 0, 255)));   // above it
  GLboolean blend = GL_TRUE;
  glGetBooleanv(GL_BLEND, &blend);
  // Drawing only opaque sprites leaves blending off.
  EXPECT_FALSE(blend);
}

// The green sprite at z 0.2 passes GL_LESS over the red one at 0.5. Red at scale 0.75 spans pixels
// 8..56, while green at 0.5 spans 16..48, so pixel 10 is red only.
TEST_F(SpriteGL, NearerSpritesWinWhateverTheQueueOrder) {
  for (bool near_first : {false, true}) {
    // Each round clears colour and depth and flushes the queue, so the second round does not see
    // the first.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    manager->flush();
    glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
    if (near_first) manager->queue(white, glm::vec3(0, 0, 0.2f), glm::mat2(0.5f), green);
    manager->queue(white, glm::vec3(0, 0, 0.5f), glm::mat2(0.75f), red);
    if (!near_first) manager->queue(white, glm::vec3(0, 0, 0.2f), glm::mat2(0.5f), green);
    manager->draw();
    EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 255, 0, 255))) << "near first " << near_first;
    EXPECT_TRUE(pixel_at_is(10, 32, u8vec4(255, 0, 0, 255))) << "near first " << near_first;
  }
}

TEST_F(SpriteGL, TranslucentSpritesBlendFarToNear) {
  // Near green queued before far red: blended in depth order, red lies under green.
  manager->queue(white, glm::vec3(0, 0, 0.2f), glm::mat2(0.5f), glm::vec4(0, 1, 0, 0.5f));
  manager->queue(white, glm::vec3(0, 0, 0.5f), glm::mat2(0.75f), glm::vec4(1, 0, 0, 0.5f));
  manager->draw();
  // Alpha blends too: 0.5 * 0.5 + 1 * 0.5 = 0.75 under red alone, then 0.625 under green.
  EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(64, 128, 0, 159), 3));
  EXPECT_TRUE(pixel_at_is(10, 32, u8vec4(128, 0, 0, 191), 3));
}

// An empty queue neither draws nor touches the blend state that was set before the call.
TEST_F(SpriteGL, EmptyQueueLeavesBlendingAlone) {
  glEnable(GL_BLEND);
  manager->draw();
  GLboolean blend = GL_FALSE;
  glGetBooleanv(GL_BLEND, &blend);
  EXPECT_TRUE(blend);
  glDisable(GL_BLEND);
  EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 0, 0, 255)));
}

TEST_F(SpriteGL, TransparentBorderCellsAreSkipped) {
  // A logo: opaque green 8x8 centre in a transparent 16x16 image, on a 4x4 grid.
  SDL_Surface* s = gltest::make_rgba_surface(16, 16, [](int x, int y) {
    bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
    return inside ? u8vec4(0, 255, 0, 255) : u8vec4(255, 255, 255, 0);
  });
  testing::internal::CaptureStdout();
  gfx2d_s* logo = ass_c::load(gltest::save_png(s, "logo.png").c_str(), 4);
  testing::internal::GetCapturedStdout();
  SDL_FreeSurface(s);
  // The 16x16 image on a 4x4 grid has cells of 4x4 pixels, so the opaque 8x8 centre is exactly
  // four cells. At six indices each that is 24, and the twelve fully transparent border cells add
  // nothing, opaque or translucent.
  EXPECT_EQ(logo->mesh.opaque_count, 4 * 6);
  EXPECT_EQ(logo->mesh.trans_count, 0);

  manager->queue(logo, glm::vec3(0, 0, 0.5f), glm::mat2(1.0f), glm::vec4(1));
  manager->draw();
  EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 255, 0, 255)));
  EXPECT_TRUE(pixel_at_is(4, 4, u8vec4(0, 0, 0, 255)));
  EXPECT_TRUE(pixel_at_is(60, 32, u8vec4(0, 0, 0, 255)));
  ass_c::kill(logo);
  // kill resets the texture name to 0, and the record itself can still be read.
  EXPECT_EQ(logo->tex->id, 0u);
}

} // namespace
