/*
 * Keeps a ring of 150 framebuffers of 128x128 with depth; they are created on the first load and
 * cleared on every load. At most 30 times per second of show time, draw calls new_frame. new_frame
 * advances the ring position and draws 60 textured quads along a tumbling path into that buffer
 * without clearing it. draw then shows the newest buffer's texture over the whole frame. Whenever
 * the ring wraps, the path's four angles step on, so each lap's bobs land over what the same
 * buffer held one lap before.
 */
#include "effects/layers/infinitebobs.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "runtime/config.h"
#include "toolkit/fbo.h"
#include "toolkit/screen_pass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>

EFFECT_OBJECT(eff_infinitebobs_c, eff_infinitebobs);

static const char* const bob_vertex_source = R"(
attribute vec2 pos;
uniform mat4 mvp;
varying vec2 v_uv;

void main() {
  gl_Position = mvp * vec4(pos, 0.0, 1.0);
  v_uv = pos.yx * vec2(0.5, -0.5) + 0.5;
}
)";

static const char* const bob_fragment_source = R"(
uniform sampler2D tex;
varying vec2 v_uv;

void main() {
  gl_FragColor = texture2D(tex, v_uv) + vec4(0.5, 0.0, 0.0, 0.0);
}
)";

void eff_infinitebobs_c::initgl() {
  // A later load reuses the ring, the programs and the bob image; the ring
  // position and the path's angles carry on.
  for (int i = 0; i < ring_size; i++) {
    if (!fbos[i]) {
      printf("fbo: %i\n", i);
      // Buffers are allocated only where the slot is still null, so a later load keeps them. draw
      // takes a non-null fbos[0] as the sign that the layer is loaded.
      fbos[i] = new fbo_c(128, 128, FBO_DEPTH);
    }
  }
  // Every load clears the ring, colour and depth, with the clear colour the
  // frame has set; the caller's framebuffer and viewport are kept.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Every slot is non-null here, because the loop above fills any empty one.
  for (fbo_c* ring : fbos) {
    ring->bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

  // Only the first load builds the two programs and loads the bob image.
  if (!built) {
    shader_screen.init(layer_vertex_source(0.0f, LAYER_POS_TURNED), plain_texture_fragment);
    shader_bob.init(bob_vertex_source, bob_fragment_source);
    tex_bob.load("layerit/onenationoneruler.jpg", 0);
    // Being hand-made lets draw point frametex's id at a ring buffer's texture each time.
    frametex.flags = TEX_HANDMADE;
  }
}

int eff_infinitebobs_c::new_frame() {
  // The lap steps are scaled by 60 at each wrap: the first angle grows by 60 * 0.0712375 = 4.27425
  // degrees per lap. The bob steps are added once per bob.
  static const float lap_steps[4] = {0.0712375f, 0.1128646f, 0.098921f, 0.102381f};
  static const float bob_steps[4] = {10.685624f, 16.929689f, 14.83815f, 15.35715f};

  framenum += 1;
  // framenum runs 1 to 149 and then 0. The step from 149 to 150 resets it and moves the angles on,
  // so the first call after a fresh start draws into slot 1.
  if (framenum > ring_size - 1) {
    for (int k = 0; k < 4; k++) angles[k] += 60.0f * lap_steps[k];
    framenum = 0;
  }

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The depth test's on/off state and its function are saved here, because the bobs need GL_LESS
  // depth testing. Both are restored before returning.
  const GLboolean depth_was_on = glIsEnabled(GL_DEPTH_TEST);
  GLint depth_func = GL_LESS;
  glGetIntegerv(GL_DEPTH_FUNC, &depth_func);

  fbos[framenum]->bind();
  shader_bob.use();
  shader_bob.texture("tex", 0, tex_bob);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // screen_quad is read as pairs of floats with an 8-byte stride; each bob draws its first six
  // vertices as two triangles.
  shader_bob.array("pos", 2, GL_FLOAT, 8, screen_quad);

  // The projection's near plane is 1 and its far plane 30. Each bob sits 16 units out plus a
  // turned offset of 8, so it is between 8 and 24 units from the eye.
  const glm::mat4 projection = glm::perspective(glm::radians(70.0f), 0.5620609f, 1.0f, 30.0f);
  const GLint mvp = shader_bob.uniform("mvp");
  float b[4] = {angles[0], angles[1], angles[2], angles[3]};
  for (int i = 0; i < bob_count; i++) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -16.0f));
    // The extra turn about y grows by 2.4 degrees per ring position, reaching 357.6 degrees at
    // position 149.
    model = glm::rotate(model, glm::radians(2.4f * framenum), glm::vec3(0.0f, 1.0f, 0.0f));
    model = glm::rotate(model, glm::radians(b[0]), glm::vec3(0.1f, 0.0f, 1.0f));
    model = glm::rotate(model, glm::radians(b[1]), glm::vec3(1.0f, 0.7f, 0.0f));
    model = glm::rotate(model, glm::radians(b[2]), glm::vec3(0.0f, 0.5f, 1.0f));
    model = glm::rotate(model, glm::radians(b[3]), glm::vec3(1.0f, 0.3f, 0.0f));
    model = glm::translate(model, glm::vec3(0.0f, 0.0f, -8.0f));
    glm::mat4 m = projection * model;
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // b restarts from the stored angles every frame, so within one lap each frame draws the same
    // path of bobs, differing only by the y turn.
    for (int k = 0; k < 4; k++) b[k] += bob_steps[k];
  }
  // A zero size and null pointer disable the "pos" array again.
  shader_bob.array("pos", 0, 0, 0, nullptr);

  // Back to the caller's target and depth state.
  glDepthFunc(depth_func);
  // Depth testing is switched off only if it was off before, so a caller that had it on keeps it.
  if (!depth_was_on) glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return framenum;
}

void eff_infinitebobs_c::draw() {
  if (!fbos[0]) // not loaded: no ring to show
    return;
  // At most 30 new frames per second of show time; show time going back (a
  // restart) also makes one.
  if (g_timeval - ol_timeval > 1.0f / 30.0f || g_timeval < ol_timeval) {
    // shown keeps its value between new frames, so the frames in between show the same buffer
    // again.
    shown = new_frame();
    ol_timeval = g_timeval;
  }
  // frametex now names the shown buffer's colour texture. shader_screen maps it through the
  // position-turned coordinate at depth 0.
  frametex.id = fbos[shown]->tex;
  shader_screen.use();
  shader_screen.texture("tex", 0, frametex);
  screen_pass_draw(shader_screen);
}
