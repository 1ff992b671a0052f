// The globe: a globe spun by a channel that swaps globes, swings upright,
// switches its map and finally spells out a ring of letters around itself.
#include "effects/models/maapallo.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "effects/models/hand.h"
#include "script/sync.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_maapallo_c, eff_maapallo);

globe_frame_s globe_step(globe_state_s& s, float angle) {
  if (!std::isfinite(angle)) angle = 0.0f;
  globe_frame_s f{};
  if (s.stage == 0) s.shape = 1;
  f.globe_texture = s.stage > 2;
  if (angle > 270.0f && s.stage == 0) s.tilt_target = 175.0f;
  // The checks run in order within one call, so a jump in angle passes several stages at once: a
  // fresh state at angle 800 goes 0, 1, 2, 3 and draws shape 2 that frame.
  if (angle > 360.0f && s.stage == 0) {
    s.shape = 0;
    s.stage = 1;
  }
  if (angle > 540.0f && s.stage == 1) {
    s.shape = 2;
    s.stage = 2;
  }
  if (angle > 720.0f && s.stage == 2) {
    s.shape = 2;
    s.stage = 3;
  }
  if (s.stage <= 3) f.draws[f.count++] = {s.shape, -angle, false};
  if (s.stage == 3) {
    // v is half the angle past the last multiple of 720: at 1000 degrees v = 140, so 140/360 of
    // shape 3's triangles show.
    f.draws[f.count++] = {3, 0.5f * (angle - 720.0f * std::floor(angle / 720.0f)), true};
    // The stage turns 4 after the reveal is listed, so this frame also gets the two stage-4 draws
    // below: four in all, the size of draws.
    if (angle > 1440.0f) s.stage = 4;
  }
  if (s.stage == 4) {
    // 0.5 angle + 180 keeps shape 3 turning on from the reveal: at 1441 the reveal turned 180 -
    // 0.5 = 179.5 degrees, and -900.5 is 179.5 modulo 360.
    f.draws[f.count++] = {3, 0.5f * angle + 180.0f, false};
    f.draws[f.count++] = {2, -angle, false};
  }
  return f;
}

glm::mat4 globe_model_matrix(float tilt, float angle) {
  glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(0.1f));
  m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
  m = glm::rotate(m, glm::radians(tilt - 180.0f), glm::vec3(0, 0, 1));
  m = glm::rotate(m, glm::radians(angle), glm::vec3(0, 1, 0));
  return m;
}

void eff_maapallo_c::restart() {
  angle = 0.0f;
  state = globe_state_s();
  tilt.init(0.0f, 0.0f, 0.005f, 0.6f, 0.0f);
}

void eff_maapallo_c::initgl() {
  if (!built) {
    if (!shader.program) shader.init(modelscene_vertex_source, hand_fragment_source);
    if (!vbo[0]) GenBuffers(5);
    tex_globe2.load("layerit/maapallo/maapallo2.jpg", TEX_REPEAT);
    tex_globe.load("layerit/maapallo/maapallo.jpg", TEX_REPEAT);
    tex_normal0.load("layerit/hand/normal_0.jpg", TEX_REPEAT);
    tex_normal1.load("layerit/hand/normal_1.jpg", TEX_REPEAT);
    TestLoadObj("layerit/maapallo/maapallo.obj", nullptr);
    for (int i = 0; i < 4; i++)
      CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
  }
  // Every load starts the stage machine over, on the first globe.
  restart();
  rewind.start();
}

void eff_maapallo_c::computeMatrices(unsigned int, float v) {
  // Whole draws are listed as -angle, so this negation turns the globe by +angle.
  model = globe_model_matrix(tilt.value, -v);
}

void eff_maapallo_c::makeTextAppear(unsigned int i, float v) {
  if (!usevbo((int)i)) return;
  model = globe_model_matrix(tilt.value, 180.0f - v);
  uploadMatrices();
  drawElements(i, layer_wipe_count(indexCount(i), v / 360.0f));
  dontusevbo();
}

void eff_maapallo_c::draw() {
  static sync_c s_time("maapallo.time");
  static sync_c s_angle("maapallo.angle");
  if (hidden()) return;

  // The show started over (its time went back): so does the globe.
  if (rewind.rewound()) restart();

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  proj = glm::perspective(glm::radians(60.0f), 1.7791667f, 0.1f, 100.0f);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(-1.3f, 0.05f, -3.0f));
  angle = s_angle.v();

  // Read before globe_step moves the stage, so the frame that enters stage 3 still shows
  // tex_globe2.
  const bool globe_texture = state.stage > 2;
  shader.use();
  shader.texture("tex", 0, globe_texture ? tex_globe : tex_globe2);
  glUniform1f(shader.uniform("time"), s_time.v());
  globe_frame_s frame = globe_step(state, angle);
  tilt.target = state.tilt_target;
  for (int k = 0; k < frame.count; k++) {
    const globe_draw_s& d = frame.draws[k];
    if (d.reveal)
      makeTextAppear((unsigned)d.shape, d.v);
    else
      drawObject((unsigned)d.shape, d.v);
  }
  glDisable(GL_CULL_FACE);
  // The spring moves after the draws, so this frame used the tilt it had coming in.
  tilt.iterate();
}
