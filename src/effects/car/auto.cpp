/*
 * Draws the car from one model: the body from shape 0 and the four wheels from shape 1. initgl
 * builds the shader, textures and buffers once, guarded by built, then on every load resets the
 * engine and wheel state, rereads the path and restarts the car. Each draw first resets the car if
 * the show time went back. It then sets the light and reflection uniforms and places the car by
 * auto.move: standing, speeding or on the path. Finally it builds and publishes the camera and
 * draws the body and wheels, with model, proj and view shared between the steps.
 */
#include "effects/car/auto.h"
#include "effects/effects.h"

#include "effects/car/car_shared.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>

#include <cmath>

static polymesh_c grid_mesh; // built for its log line only

EFFECT_OBJECT(eff_auto_c, eff_auto);

// The sky lookup uses the projected xy scaled by 0.1, so the reflection follows the car's place on
// screen rather than its surface.
static const char* const vertex_source = R"(
attribute vec3 in_pos;
attribute vec2 in_Color;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
uniform mat4 modelMatrix;
varying vec2 v_uv;
varying vec2 v_uv_sky;

void main() {
  v_uv = in_Color;
  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(in_pos, 1.0);
  v_uv_sky = gl_Position.xy * 0.1;
}
)";

static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform sampler2D specular;
uniform sampler2D sky;
uniform float time;
uniform float fade;
uniform float morning;
varying vec2 v_uv;
varying vec2 v_uv_sky;

void main() {
  float t = -50.0 * time * (3.14159265 / 180.0);
  vec3 light = vec3(0.0, sin(t), cos(t));
  vec3 n = texture2D(normal, v_uv).yxz - vec3(0.5, 0.5, 0.5);
  float l = dot(n, light) / (length(n) * length(light));
  l = 0.5 + l * l;
  vec4 reflection = texture2D(sky, v_uv_sky) * morning;
  float mixrate = texture2D(specular, v_uv).x;
  float shine = mixrate * l;
  gl_FragColor = fade * l * texture2D(tex, v_uv) + reflection * (shine * shine);
}
)";

void eff_auto_c::initgl() {
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_sky.load("layerit/risti/sky.jpg", TEX_REPEAT);
    tex_diffuse.load("layerit/auto/diffuse.jpg", TEX_REPEAT);
    tex_normal.load("layerit/auto/normal.jpg", TEX_REPEAT);
    tex_specular.load("layerit/auto/specular.jpg", TEX_REPEAT);
    auto_lightshadow.load("layerit/auto/lightshadow.jpg", 0);
    TestLoadObj("layerit/auto/demoniauto.obj", NULL);
    GenBuffers(2);
    // Buffer i takes shape i's positions and texture coordinates.
    for (int i = 0; i < 2; i++)
      CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
  }
  motor = 0.0f;
  drive = 0.0f;
  // The path is reread on every load, not only the first.
  load_data();
  restart();
  // From here a later jump back in show time is seen by draw.
  rewind.start();
  auto_loaded = true;
}

void eff_auto_c::restart() {
  model = glm::mat4(1.0f);
  carframe = carframe_s();
  pitch = 0.0f;
  emitter = car_emitter_s();
  look_at = glm::mat4(1.0f);
}

void eff_auto_c::load_data() { car_path_load("car.data", frames); }

void eff_auto_c::drawObject(unsigned i, float, float k) {
  // Nothing is drawn when buffer i cannot be bound.
  if (!usevbo(i)) return;
  glm::mat4 m = glm::translate(model, glm::vec3(0.0f, motor, 0.0f));
  // k 0.5 tilts the body by -10 degrees about x.
  m = glm::rotate(m, glm::radians(-20.0f * k), glm::vec3(1, 0, 0));
  uploadMatrix("projectionMatrix", proj);
  uploadMatrix("viewMatrix", view);
  uploadMatrix("modelMatrix", m);
  drawElements(i);
  dontusevbo();
}

void eff_auto_c::drawTires(unsigned i, double turns) {
  if (!usevbo(i)) return;
  static const glm::vec3 offsets[4] = {
      {-5.0f, 0.0f, -8.3f}, {5.0f, 0.0f, -8.3f}, {-5.0f, 0.0f, 6.4f}, {5.0f, 0.0f, 6.4f}};
  // Whole turns change nothing: keep the angle small so it stays exact.
  double part = std::isfinite(turns) ? turns - std::floor(turns) : 0.0;
  // turns 2.25 leaves part 0.25, so each wheel turns 90 degrees; an infinite or NaN count leaves
  // them unturned.
  const float angle = float(360.0 * part);
  for (const glm::vec3& o : offsets) {
    // The wheels shudder at a tenth of the body's offset.
    glm::mat4 m = glm::translate(model, o + glm::vec3(0.0f, 0.1f * motor, 0.0f));
    m = glm::rotate(m, glm::radians(angle), glm::vec3(1, 0, 0));
    uploadMatrix("projectionMatrix", proj);
    uploadMatrix("viewMatrix", view);
    uploadMatrix("modelMatrix", m);
    drawElements(i);
  }
  dontusevbo();
}

void eff_auto_c::draw() {
  static sync_c s_move("auto.move"), s_drive("auto.drive"), s_speeding("auto.speeding");
  static sync_c s_run("auto.run"), s_flyt("auto.flyt"), s_motor("auto.motor"), s_keul("auto.keul");
  static sync_c s_light("auto.light"), s_morning("ls.morning");
  static sync_c s_camx("auto.camx"), s_camy("auto.camy"), s_camz("auto.camz");
  static sync_c s_camtx("auto.camtx"), s_camty("auto.camty"), s_camtz("auto.camtz");
  static sync_c s_cammode("auto.cammode"), s_camfloat("auto.camfloat");
  static sync_c s_camposmix("auto.camposmix"), s_jitter("auto.jitter");
  static spring_c<glm::vec3> unsteadycam(glm::vec3(0.0f), glm::vec3(0.003f), glm::vec3(0.91f));

  // The show started over (its time went back): so does the car.
  if (rewind.rewound()) restart();
  if (hidden()) return;
  const float t = local_time;

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  shader.use();
  shader.texture("tex", 0, tex_diffuse);
  shader.texture("normal", 1, tex_normal);
  shader.texture("specular", 2, tex_specular);
  shader.texture("sky", 3, tex_sky);
  // ls.morning at 0 gives a reflection of 0.2, and at 1 a reflection of 1.0.
  glUniform1f(shader.uniform("morning"), 0.8f * s_morning.v() + 0.2f);
  glUniform1f(shader.uniform("time"), t);
  glUniform1f(shader.uniform("fade"), glm::clamp(s_light.v(), 0.7f, 1.0f));

  proj = car_projection();

  // A new shudder of up to 0.1 times auto.motor is drawn only on frames with a positive frameskip;
  // otherwise the last one stays.
  if (config::frameskip > 0) motor = glm::linearRand(-0.1f, 0.1f) * s_motor.v();

  car_shake_step(unsteadycam, config::frameskip);
  const glm::mat4 shake = car_shake_matrix(unsteadycam.value, s_jitter.v());

  drive = s_drive.v();
  glm::vec3 p(0.0f);
  const float m = s_move.v();
  // Below 0.5 the car stands at z = drive and model keeps its last value; below 1.5 it speeds;
  // anything else, NaN included, follows the path.
  if (m < 0.5f) {
    p = glm::vec3(0.0f, 0.0f, drive);
  } else if (m < 1.5f) {
    const float s = s_speeding.v();
    // Speeding moves the car from (10,2,40) along z and adds the same amount to the wheel travel:
    // speeding 5 puts it at z 45.
    drive += s;
    p = glm::vec3(10.0f, 2.0f, 40.0f);
    model = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 2.0f, 40.0f + s));
    car_emit_speeding(s, g_timeval, lp_spawn);
  } else {
    const car_path_index_s at = car_path_index(s_run.v());
    const bool placed = car_path_sample(frames, at, s_flyt.v(), carframe, pitch);
    // Particles are emitted once per skipped frame, and only when the sampler placed the car.
    if (placed)
      for (int i = 0; i < config::frameskip; i++)
        car_emit_tick(emitter, carframe, at.idx, g_timeval, lp_spawn);
    // On the path, the record's roll field drives the wheels.
    drive = carframe.roll;
    // The car rides 2 units above the recorded height; the path's y becomes world z.
    p = glm::vec3(carframe.pos.x, carframe.height + 2.0f, carframe.pos.y);
    model = car_model_matrix(p, pitch, carframe.heading);
    auto_angle = carframe.heading - 90.0f;
  }
  auto_pos = p;

  car_camera_in_s rig;
  rig.eye = glm::vec3(s_camx.v(), s_camy.v(), s_camz.v());
  rig.target = glm::vec3(s_camtx.v(), s_camty.v(), s_camtz.v());
  rig.cammode = s_cammode.v();
  rig.camfloat = s_camfloat.v();
  rig.camposmix = s_camposmix.v();
  rig.timeval = g_timeval;
  // look_at carries the rig's last finite camera from frame to frame.
  view = car_camera_view(rig, p, shake, look_at);
  car_camera_publish(rig.cammode, proj, view, model, auto_projmtx, auto_viewmtx, auto_modelmtx);

  drawObject(0, t, s_keul.v());
  // drive 2π gives half a turn: 180 degrees.
  drawTires(1, double(drive) / (4.0 * M_PI));

  // Only culling is switched off here; the depth test stays on.
  glDisable(GL_CULL_FACE);
}
