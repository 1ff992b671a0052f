#include "runtime/timeline.h"

#include "effects/effects.h"
#include "runtime/clock.h"
#include "runtime/config.h"
#include "runtime/system.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/fbo.h"

#include <GL/glew.h>
#include <cstdio>

ass_c assManager;

fbo_c* main_fbo = nullptr;
fbo_c* blood_fbo = nullptr;
unsigned eff_overlay_tex2 = 0;
unsigned euflagbloodtex = 0;

void demo_load() {
  static bool done = false;
  if (done) return;
  done = true;

  assManager.init();
  sys_frame();
  eff_base_c* first_loads[] = {eff_extendfade, eff_firstscreen, eff_qorlogo,
                               eff_overlay,    eff_satanics,    eff_blood};
  for (eff_base_c* effect : first_loads) {
    effect->initgl_o();
    sys_frame();
  }

  blood_fbo = new fbo_c(854, 480, FBO_PLAIN);
  blood_fbo->bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  blood_fbo->unbind();

  main_fbo = new fbo_c(1708, 960, FBO_DEPTH | FBO_STENCIL);
  glBindTexture(GL_TEXTURE_2D, main_fbo->tex);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void restart_blood() {
  if (eff_blood->built) eff_blood->initgl();
  if (!blood_fbo) return;
  GLint bound = 0;
  GLint viewport[4] = {};
  GLfloat clear[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  blood_fbo->bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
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

namespace {

#define ROW(eff, base)                                                                             \
  { eff, sync_c(base ".load"), sync_c(base ".kill"), sync_c(base), ROW_IDLE }

// The managed effects in the order the loop runs them.
timeline_row_s rows[] = {
    ROW(eff_ash, "ash"),
    ROW(eff_pentast, "pentast"),
    ROW(eff_skull, "skull"),
    ROW(eff_greets, "greets"),
    ROW(eff_liskoback, "liskoback"),
    ROW(eff_heavenback, "heavenback"),
    ROW(eff_suomi, "suomi"),
    ROW(eff_visage, "visage"),
    ROW(eff_pyramid, "pyramid"),
    ROW(eff_mouth, "mouth"),
    ROW(eff_hand, "hand"),
    ROW(eff_shaderrotate, "shaderrotate"),
    ROW(eff_voteqor, "titanics"),
    ROW(eff_sellpointscreen, "white"),
    ROW(eff_maapallo, "maapallo"),
    ROW(eff_puukotus, "puukotus"),
    ROW(eff_sexgods, "sexgods"),
    ROW(eff_risti, "risti"),
    ROW(eff_relic, "relic"),
    ROW(eff_figure, "figure"),
    ROW(eff_eu, "eu"),
    ROW(eff_sky, "sky"),
    ROW(eff_particles, "particles"),
    ROW(eff_particles2, "particles2"),
    ROW(eff_skyscroll, "skyscroll"),
    ROW(eff_portrait, "portrait"),
    ROW(eff_lisko, "lisko"),
    ROW(eff_oneruler, "oneruler"),
    ROW(eff_boids, "boids"),
    ROW(eff_guns, "guns"),
    ROW(eff_auto, "auto"),
    ROW(eff_theend, "theend"),
    ROW(eff_garage, "garage"),
    ROW(eff_landscape, "landscape"),
    ROW(eff_landscape2, "landscape2"),
    ROW(eff_dirt, "dirt"),
    ROW(eff_brussels, "brussels"),
    ROW(eff_euflag, "euflag"),
};

#undef ROW

constexpr int ROW_COUNT = sizeof(rows) / sizeof(rows[0]);
static_assert(ROW_COUNT == 38, "the timeline has 38 managed rows");

struct always_present_s {
  eff_base_c*& effect;
  sync_c value;
};

always_present_s always_present[] = {
    {eff_extendfade, sync_c("extfade")},
    {eff_firstscreen, sync_c("penta")},
    {eff_qorlogo, sync_c("qorlogo")},
    {eff_satanics, sync_c("satanics")},
};

void clear_target(float red) {
  glClearColor(red, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace

void reset_frame_state() {
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
}

void run_row(timeline_row_s& row, frame_slots_s& slots) {
  if (row.load.kf() && row.state == ROW_IDLE) row.state = ROW_LOAD_REQUESTED;
  if (row.state == ROW_LOAD_REQUESTED && !slots.loaded) {
    row.effect->initgl_o();
    row.state = ROW_LOADED;
    slots.loaded = row.effect;
  } else if (row.state == ROW_LOADED) {
    row.effect->value = row.value.v();
    row.effect->render();
  }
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
    if (s_updateblood.v() > 0.5f && eff_blood->update()) {
      blood_fbo->bind();
      eff_blood->value = s_updateblood.v();
      eff_blood->draw();
    }

    // Target and GL state for the effects.
    const bool use_main = s_mainfbo.v() > 0.0f;
    if (use_main)
      main_fbo->bind();
    else
      main_fbo->unbind();
    reset_frame_state();

    assManager.flush();
    clear_target(s_clear_red.v());

    frame_slots_s slots;

    if (s_ass2.kf()) demo_load2();

    for (always_present_s& entry : always_present) {
      entry.effect->value = entry.value.v();
      entry.effect->render();
    }

    for (int i = 0; i < ROW_COUNT; i++) {
      if (i == ROW_COUNT - 1) euflagbloodtex = blood_fbo->tex;
      run_row(rows[i], slots);
    }

    assManager.draw();
    // The sprites of this frame are drawn: only now may the unloaded effect
    // release what they were drawn with.
    finish_kill(slots);

    if (use_main) {
      main_fbo->unbind();
      clear_target(s_clear_red.v());
      eff_overlay_tex2 = main_fbo->tex;
      eff_overlay->value = s_mainfbo.v();
      eff_overlay->render();
    }

    frame();

    if (s_quit.kf()) {
      printf("it is quit keyframe!\n");
      return;
    }

    // Prewarm: the effect loaded in this frame draws once, off screen, with
    // drive value 1; its start time is stamped by its first real frame.
    if (eff_base_c* effect = slots.loaded) {
      printf("prewarming phase! warming %i effects\n", 1);
      printf("warming %p (suomi %p)\n", (void*)effect, (void*)eff_suomi);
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
