// The debug count of GL objects: each texture, framebuffer and program made
// through the toolkit counts once, and the restart log line shows the counts.
#include "gl_fixture.h"

#include "toolkit/fbo.h"
#include "toolkit/resman.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

namespace {

class ObjectsMade : public gltest::GLTest {};

TEST_F(ObjectsMade, EachMadeObjectCountsOnce) {
  // The counters are snapshotted first and every check compares against them, so objects made by
  // earlier tests in the same process don't matter.
  const gl_objects_made_s before = gl_objects_made;
  testing::internal::CaptureStdout();

  SDL_Surface* s = gltest::make_rgba_surface(4, 4, [](int, int) { return glm::u8vec4(255); });
  texture_c texture{};
  texture.fromsurface(s, 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(gl_objects_made.textures, before.textures + 1);

  // An FBO_DEPTH target is expected to add one framebuffer and exactly one texture, its colour
  // texture; no other texture is counted for it.
  fbo_c* target = new fbo_c(8, 8, FBO_DEPTH);
  EXPECT_EQ(gl_objects_made.framebuffers, before.framebuffers + 1);
  EXPECT_EQ(gl_objects_made.textures, before.textures + 2); // the colour texture

  shader_c shader{};
  shader.init("attribute vec2 pos; void main() { gl_Position = vec4(pos, 0.0, 1.0); }",
              "void main() { gl_FragColor = vec4(1.0); }");
  EXPECT_EQ(gl_objects_made.programs, before.programs + 1);
  // Nothing made so far counts as a buffer, so that count stays at the snapshot.
  EXPECT_EQ(gl_objects_made.buffers, before.buffers);

  log_gl_objects_made();
  const std::string out = testing::internal::GetCapturedStdout();
  // The expected line is built from the snapshot plus the known increments: with 3 textures
  // before, it reads "textures 5". It is searched for rather than compared whole, since other
  // output may come before it.
  const std::string want = "gl objects made: textures " + std::to_string(before.textures + 2) +
                           " programs " + std::to_string(before.programs + 1) + " buffers " +
                           std::to_string(before.buffers) + " framebuffers " +
                           std::to_string(before.framebuffers + 1) + "\n";
  EXPECT_NE(out.find(want), std::string::npos) << out;

  texture.kill();
  gltest::delete_target(target);
  glDeleteProgram(shader.program);
}

} // namespace
