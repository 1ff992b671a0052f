#pragma once

#include "effects/car/carpath.h"
#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

#include <vector>

// The car: a body and four wheels from one model, lit by a turning light
// and reflecting the sky. It stands in place, speeds along the road, drives
// the recorded path over the terrain or flies off its end; it owns the car
// scene's camera and publishes it with its position for the ground effects.
class eff_auto_c : public eff_base_c, public modelscene_c {
public:
  typedef ::carframe_s carframe_s;

  texture_c tex_diffuse{};
  texture_c tex_normal{};
  texture_c tex_specular{};
  texture_c tex_sky{};
  std::vector<carframe_s> frames; // the path, in file order
  float motor = 0.0f;             // engine shudder: the body's vertical offset
  float drive = 0.0f;             // wheel travel
  carframe_s carframe;            // where the car is on its path or flight
  float pitch = 0.0f;             // nose pitch of the flight, degrees; kept after it
  car_emitter_s emitter;          // the particle steps' memory of the last ticks

  eff_auto_c() : eff_base_c("auto"), modelscene_c(modelscene_pos_uv) {}
  void initgl() override;
  void draw() override;

  // Reads "car.data" into frames.
  void load_data();
  // Draws shape i as the body, nose lifted by k (-20 degrees a unit).
  void drawObject(unsigned i, float t, float k);
  // Draws shape i as the four wheels, turned by turns full turns.
  void drawTires(unsigned i, double turns);
  // The state that follows the show time from frame to frame starts afresh:
  // the model matrix, the place on the path, the nose pitch, the emitter and
  // the last good camera.
  void restart();

private:
  glm::mat4 look_at = glm::mat4(1.0f); // the rig's last finite camera
  rewind_watch_c rewind;
};
