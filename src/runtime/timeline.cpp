/*
 * Runs the show's frames. demo_load builds the first effects, then the blood and main render
 * targets, once. demo_loop then repeats the same pass each frame: blood update, target choice, the
 * always-present effects, then the managed rows, the sprite queue, the deferred kill, the optional
 * overlay composite, frame(), the quit check and the prewarm. The passes share state through the
 * file-level lineup, blood_fbo and main_fbo. demo_load must run before demo_loop, because the loop
 * dereferences both targets.
 */
#include "runtime/timeline.h"

#include "runtime/clock.h"
#include "runtime/config.h"
#include "runtime/stages.h"
#include "runtime/system.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"

#include <GL/glew.h>
#include <cstdio>

fbo_c* main_fbo = nullptr;
fbo_c* blood_fbo = nullptr;
unsigned eff_overlay_tex2 = 0;

namespace {

// All counts are 0 and all pointers null, so every loop over the line-up runs no times, and the
// blood and suomi effects read as null.
lineup_s lineup = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr};

// Clears colour, depth and stencil of whatever framebuffer is bound; only the red of the clear
// colour comes from the argument, which is the clear_red channel.
void clear_target(float red) {
  glClearColor(red, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace

// Only the struct is copied, not the arrays it points to, so those arrays must outlive the run.
void set_lineup(const lineup_s& played) { lineup = played; }

void demo_load() {
  // Repeat calls return at once, so the loads and targets are made only once.
  static bool done = false;
  if (done) return;
  done = true;

  assManager.init();
  sys_frame();
  for (int i = 0; i < lineup.first_load_count; i++) {
    (*lineup.first_loads[i])->initgl_o();
    sys_frame();
  }

  // The blood picture is 854x480 with colour only, and is cleared to transparent black because a
  // new target's content is undefined; unbind returns to g_default_fbo.
  blood_fbo = new fbo_c(854, 480, FBO_PLAIN);
  blood_fbo->bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  blood_fbo->unbind();

  // The main target is 1708x960 with packed depth-stencil. The constructor leaves its texture set
  // to repeat, so clamping it keeps edge samples of the composite from wrapping to the far side.
  main_fbo = new fbo_c(1708, 960, FBO_DEPTH | FBO_STENCIL);
  glBindTexture(GL_TEXTURE_2D, main_fbo->tex);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void restart_blood() {
  eff_base_c* blood = lineup.blood ? *lineup.blood : nullptr;
  if (blood && blood->built) blood->initgl();
  if (!blood_fbo) return;
  // Binding blood_fbo changes the framebuffer and viewport, and the clear changes the clear
  // colour, so all three are saved here and put back below.
  GLint bound = 0;
  GLint viewport[4] = {};
  GLfloat clear[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  blood_fbo->bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // A direct bind is used instead of unbind, which would always go to g_default_fbo rather than
  // the saved binding.
  glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)bound);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

void demo_load2() {
  static bool done = false;
  if (done) return;
  done = true;
  assManager.init2();
}

void reset_frame_state() {
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
}

void run_row(timeline_row_s& row, frame_slots_s& slots) {
  // A row loads in three steps: a load keyframe moves only an idle row to requested, and a
  // requested row waits while another row holds this frame's load slot. For example, two rows
  // requested in frame N load in N and N+1, in row order.
  if (row.load.kf() && row.state == ROW_IDLE) row.state = ROW_LOAD_REQUESTED;
  if (row.state == ROW_LOAD_REQUESTED && !slots.loaded) {
    row.effect->initgl_o();
    row.state = ROW_LOADED;
    slots.loaded = row.effect;
  } else if (row.state == ROW_LOADED) {
    row.effect->value = row.value.v();
    row.effect->render();
  }
  // Only one kill fits in a frame. A second row with a kill keyframe in the same frame stays
  // loaded, because kf is true in that frame only.
  if (row.kill.kf() && row.state == ROW_LOADED && !slots.killed) {
    row.state = ROW_IDLE;
    slots.killed = row.effect;
  }
}

void finish_kill(frame_slots_s& slots) {
  if (!slots.killed) return;
  slots.killed->kill();
  if (slots.loaded == slots.killed) slots.loaded = nullptr;
}

void demo_loop() {
  static sync_c s_quit("quit");
  static sync_c s_updateblood("updateblood");
  static sync_c s_mainfbo("mainfbo");
  static sync_c s_clear_red("clear_red");
  static sync_c s_ass2("ASS2.LATAA");

  for (;;) {
    // Blood pass.
    eff_base_c* blood = lineup.blood ? *lineup.blood : nullptr;
    // The blood effect draws into blood_fbo and leaves it bound; the target choice below must
    // rebind before the effects draw.
    if (blood && s_updateblood.v() > 0.5f && blood->update()) {
      blood_fbo->bind();
      blood->value = s_updateblood.v();
      blood->draw();
    }

    // Target and GL state for the effects.
    const bool use_main = s_mainfbo.v() > 0.0f;
    // When the mainfbo channel is above 0, the effects draw into main_fbo; otherwise they draw
    // straight into the presentation target.
    if (use_main)
      main_fbo->bind();
    else
      main_fbo->unbind();
    reset_frame_state();

    assManager.flush();
    clear_target(s_clear_red.v());

    frame_slots_s slots;

    // The ASS2.LATAA keyframe loads the second sprite set; demo_load2's guard makes later
    // keyframes do nothing.
    if (s_ass2.kf()) demo_load2();

    for (int i = 0; i < lineup.always_present_count; i++) {
      always_present_s& entry = lineup.always_present[i];
      entry.effect->value = entry.value.v();
      entry.effect->render();
    }

    for (int i = 0; i < lineup.row_count; i++) {
      // The last row, the flag's, samples the blood.
      if (i == lineup.row_count - 1) euflagbloodtex = blood_fbo->tex;
      run_row(lineup.rows[i], slots);
    }

    assManager.draw();
    // The sprites of this frame are drawn: only now may the unloaded effect
    // release what they were drawn with.
    finish_kill(slots);

    // The composite hands main_fbo's texture to eff_overlay through eff_overlay_tex2, and drives
    // the overlay with the mainfbo channel's value.
    if (use_main) {
      main_fbo->unbind();
      clear_target(s_clear_red.v());
      eff_overlay_tex2 = main_fbo->tex;
      eff_overlay->value = s_mainfbo.v();
      eff_overlay->render();
    }

    frame();

    // The check comes after frame(), so the frame in which quit is reached still runs frame(); the
    // loop returns rather than exiting.
    if (s_quit.kf()) {
      printf("it is quit keyframe!\n");
      return;
    }

    // Prewarm: the effect loaded in this frame draws once, off screen, with
    // drive value 1; its start time is stamped by its first real frame.
    if (eff_base_c* effect = slots.loaded) {
      // The count is always 1, since run_row allows one load a frame.
      printf("prewarming phase! warming %i effects\n", 1);
      eff_base_c* suomi = lineup.suomi ? *lineup.suomi : nullptr;
      printf("warming %p (suomi %p)\n", (void*)effect, (void*)suomi);
      // The frame's sprites are already drawn, so the queue is emptied to leave only the warmed
      // effect's sprites for the draw below.
      assManager.flush();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      effect->value = 1.0f;
      printf("rendering!\n");
      effect->render();
      effect->virgin = true;
      printf("assmanagerdraw!\n");
      assManager.draw();
    }
  }
}
