// A four-sided pyramid with a blinking, gazing eye on every side.
#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/spring.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

struct gfx2d_s;

constexpr int PYRAMID_SIDES = 4;
// Drive values from here up draw the pyramid into the car scene.
constexpr float PYRAMID_CAR_CAMERA = 999.5f;
// Below this drive value an eye facing the camera looks along the turn.
constexpr float PYRAMID_GAZE_LIMIT = 3.0f;

// How far side `side` is turned from facing the camera, in turns, within
// [-0.5, 0.5); 0 when rot (degrees) is 90 * side modulo 360.
float pyramid_facing(int side, float rot);

// One step of the eyes, for a frame that advanced `frameskip` 25 Hz ticks:
// nothing at all (no spring step, no random draw) when it is 0 or less.
// Otherwise each side steps its springs, may blink, jitters, and either
// takes up the gaze (facing the camera and v below the gaze limit) or
// looks ahead with a rare jump of the eye.
void pyramid_eye_step(spring_c<float> blinks[PYRAMID_SIDES],
                      spring_c<glm::vec2> eyes[PYRAMID_SIDES], float rot, float v, int frameskip);

// The eyelid closure drawn for side `side` at local time t: the lid
// spring's value with a wobble, within [0, 1].
float pyramid_blink(float lid, int side, float t);

// Projection, view and model of the pyramid for drive value v: its own
// camera shifted by pyramid.y = y below the car-camera value, else the car
// scene's published camera with the pyramid raised and doubled.
void pyramid_camera(float v, float y, glm::mat4& proj, glm::mat4& view, glm::mat4& model);

// The model matrices of the four sides turned by rot degrees: side i is
// model * rotate(-rot) * rotate(90 * (i + 1)) about y.
void pyramid_side_matrices(const glm::mat4& model, float rot, glm::mat4 out[PYRAMID_SIDES]);

class eff_pyramid_c : public eff_base_c, public modelscene_c {
public:
  gfx2d_s* sprite_taivas = nullptr;
  gfx2d_s* sprite_taivas2 = nullptr;
  texture_c tex_side{};
  texture_c tex_eye{};
  texture_c tex_normal{};
  spring_c<float> blinks[PYRAMID_SIDES];
  spring_c<glm::vec2> eyes[PYRAMID_SIDES];

  eff_pyramid_c()
      : eff_base_c("pyramid"), modelscene_c(modelscene_two_pos_uv, MODELSCENE_COUNT_ALWAYS) {}
  void initgl() override;
  void draw() override;
  // Draws mesh `mesh` once per side, each with its own eye state.
  void drawObject(unsigned int mesh, float rot);
};
