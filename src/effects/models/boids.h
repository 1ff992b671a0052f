// The flocking scene: fifty daggers flock around a spinning hand, seen by a
// camera that drifts on springs and every 5 seconds re-aims at a new
// agent's goal, over the grunge backdrop.
//
// Its draw empties the shared sprite queue to lay the backdrop under the
// models, so sprites other effects queued earlier in the same frame are
// lost: no other sprite effect may run alongside it.
#pragma once

#include "effects/models/boid.h"
#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/spring.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

#include <vector>

// Whether the camera re-aims at show time now, having last re-aimed at
// `last`: more than 5 seconds later, or when the show time went back (a
// restart).
bool boids_retarget_due(float now, float last);
// Goal of agent j at local time t: on a circle of radius j % 10 + 40 about
// the x axis, two radians a second.
glm::vec3 boids_goal(int j, float t);
// Scene position of a flock position p.
glm::vec3 boids_scene_position(const glm::vec3& p);
// Model matrix of a dagger at flock position p with heading a (yaw, pitch).
glm::mat4 boids_dagger_matrix(const glm::vec3& p, const glm::vec2& a);
// Model matrix of the hand turned by local time t.
glm::mat4 boids_hand_matrix(float t);

class eff_boids_c : public eff_base_c, public modelscene_c {
public:
  spring_c<float> springs[6]; // camera eye x, y, z and look target x, y, z
  int follow = 0;             // the agent whose goal the camera looks at
  std::vector<Boid*> boids;
  texture_c tex_tikari{};
  texture_c tex_normal0{};
  texture_c tex_normal1{};

  eff_boids_c() : eff_base_c("boids"), modelscene_c(modelscene_pos_uv) {}
  ~eff_boids_c() override;

  void initgl() override;
  void draw() override;

  // Shape i as one dagger at flock position p with heading a.
  void drawObject(unsigned i, glm::vec3 p, glm::vec2 a, float t);
  // Shape i as the hand, turned by the local time t.
  void drawSpinningObject(unsigned i, float t);

private:
  rewind_watch_c rewind;

  void setProjection();
  // A fresh flock of fifty with its shared state emptied, the camera's springs
  // at rest, following agent 0.
  void restart();
};
