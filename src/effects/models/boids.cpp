#include "effects/models/boids.h"

#include "effects/effects.h"
#include "runtime/config.h"
#include "toolkit/ass.h"
#include "toolkit/camera.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_boids_c, eff_boids);

namespace {

// Unlit: the texel as it is.
const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform float time;
uniform float sideId;
uniform float onkoMuna;
varying vec2 ex_Color;

void main() {
  gl_FragColor = texture2D(tex, ex_Color);
}
)";

const glm::vec3 x_axis(1.0f, 0.0f, 0.0f);
const glm::vec3 y_axis(0.0f, 1.0f, 0.0f);
const glm::vec3 z_axis(0.0f, 0.0f, 1.0f);

} // namespace

bool boids_retarget_due(float now, float last) { return now - last > 5.0f || now < last; }

glm::vec3 boids_goal(int j, float t) {
  const float r = (float)(j % 10) + 40.0f;
  const float angle = 2.0f * t + (float)j;
  return glm::vec3(0.0f, r * std::cos(angle), r * std::sin(angle));
}

glm::vec3 boids_scene_position(const glm::vec3& p) {
  return glm::vec3(0.1f * p.x + 0.14f, 0.025f * p.y, 0.025f * p.z - 10.0f);
}

glm::mat4 boids_dagger_matrix(const glm::vec3& p, const glm::vec2& a) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), boids_scene_position(p));
  m = glm::scale(m, glm::vec3(0.4f));
  m = glm::rotate(m, glm::radians(a.x * 57.29578f), x_axis);
  return glm::rotate(m, glm::radians(90.0f - a.y * 57.29578f), z_axis);
}

glm::mat4 boids_hand_matrix(float t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -10.0f));
  return glm::rotate(m, glm::radians(50.0f * t), y_axis);
}

eff_boids_c::~eff_boids_c() {
  for (Boid* boid : boids) delete boid;
}

void eff_boids_c::initgl() {
  if (!built) {
    if (!shader.program) shader.init(modelscene_turned_vertex_source, fragment_source);
    tex_tikari.load("layerit/boids/tikari.jpg", TEX_REPEAT);
    tex_normal0.load("layerit/hand/normal_0.jpg", TEX_REPEAT);
    tex_normal1.load("layerit/hand/normal_1.jpg", TEX_REPEAT);

    // Shape 0 is the dagger, shape 1 the hand; a file without its shape
    // leaves that slot empty rather than moving the other one into it.
    TestLoadObj("layerit/hand/hand.obj", nullptr);
    std::vector<tinyobj::shape_t> hand = shapes;
    TestLoadObj("layerit/boids/tikari.obj", nullptr);
    if (shapes.empty()) {
      printf("boids: layerit/boids/tikari.obj has no shape; no daggers are drawn\n");
      shapes.emplace_back();
    }
    if (!hand.empty())
      shapes.push_back(hand[0]);
    else
      printf("boids: layerit/hand/hand.obj has no shape; no hand is drawn\n");

    if (!vbo[0]) GenBuffers(2);
    for (int i = 0; i < 2; i++)
      CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
  }
  restart();
  rewind.start();
}

void eff_boids_c::restart() {
  // A fresh flock: a reload replaces the agents instead of adding fifty
  // more, and a restart of the show renews them in place.
  if (boids.size() == (size_t)Boid::flock_size) {
    for (int i = 0; i < Boid::flock_size; i++) *boids[i] = Boid(i);
  } else {
    for (Boid* boid : boids) delete boid;
    boids.clear();
    for (int i = 0; i < Boid::flock_size; i++) boids.push_back(new Boid(i));
  }
  // The flock's shared positions and velocities start empty too, so the
  // first step does not read the earlier flock.
  Boid::resetShared();
  for (spring_c<float>& spring : springs) spring.init(0.0f, 0.5f, 0.1f, 0.5f, 0.0f);
  follow = 0;
}

void eff_boids_c::setProjection() {
  proj = glm::perspective(glm::radians(65.0f), 0.5620609f, 0.1f, 100.0f);
}

void eff_boids_c::drawObject(unsigned i, glm::vec3 p, glm::vec2 a, float) {
  if (!usevbo((int)i)) return;
  setProjection();
  model = boids_dagger_matrix(p, a);
  uploadMatrices();
  drawElements(i);
  dontusevbo();
}

void eff_boids_c::drawSpinningObject(unsigned i, float t) {
  if (!usevbo((int)i)) return;
  setProjection();
  model = boids_hand_matrix(t);
  uploadMatrices();
  drawElements(i);
  dontusevbo();
}

void eff_boids_c::draw() {
  static float ts = 0.0f; // show time of the last re-aim

  // The show started over (its time went back): so does the flock, with
  // its camera back at rest.
  if (rewind.rewound()) restart();
  if (hidden()) return;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  const float t = local_time;

  if (boids_retarget_due(g_timeval, ts)) {
    ts = g_timeval;
    for (int k = 0; k < 3; k++) springs[k].target = (float)(rand() % 20 - 10);
    follow = rand() % 50;
    for (Boid* boid : boids) boid->randomize();
  }
  if (follow >= 0 && (size_t)follow < boids.size()) {
    const glm::vec3 goal = boids[follow]->target;
    for (int k = 0; k < 3; k++) springs[3 + k].target = goal[k];
  }

  shader.use();
  shader.texture("tex", 0, tex_tikari);
  shader.texture("normal", 1, tex_normal0);
  glUniform1f(shader.uniform("time"), t);

  glm::vec3 sum(0.0f);
  for (size_t j = 0; j < boids.size(); j++) {
    sum += boids[j]->position;
    boids[j]->target = boids_goal((int)j, t);
  }
  if (!boids.empty()) Boid::posAverage = sum / (float)boids.size();

  const glm::vec3 eye(springs[0].value, springs[1].value, springs[2].value - 10.0f);
  const glm::vec3 centre(0.1f * springs[3].value + 0.14f, -0.025f * springs[4].value,
                         0.025f * springs[5].value - 10.0f);
  look_at_checked(view, eye, centre, glm::vec3(-1.0f, 0.0f, 0.0f));

  for (Boid* boid : boids) drawObject(0, boid->position, boid->angles, t);
  drawSpinningObject(1, t);

  // The backdrop behind the models, drawn now: the queue starts over here.
  assManager.flush();
  assManager.queue(assManager.grunge, glm::vec3(0.0f, 0.0f, 0.99f), sprite_extents(1.0f, 1.0f),
                   glm::vec4(1.0f));
  assManager.draw();

  for (Boid* boid : boids) boid->update(t);
  for (spring_c<float>& spring : springs) spring.iterate();
}
