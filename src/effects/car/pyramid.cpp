/*
 * Draws an eyelid, a stone side and an eyeball four times each, turned about the vertical axis,
 * with every side keeping its own blink and gaze springs. initgl makes the shader, textures, model
 * and buffers on the first load and resets the springs on every load. draw sets the camera into
 * proj, view and model, steps the springs once, then draws meshes 0, 1 and 2 in that order.
 * drawObject reads those matrices and the springs, so the camera and the step must come first.
 */
#include "effects/car/pyramid.h"

#include "effects/car/car_shared.h"
#include "effects/effects.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdio>

EFFECT_OBJECT(eff_pyramid_c, eff_pyramid);

// Meshes: 0 the eyelid (morphed between the closed and the open lid by
// `blink`), 1 the stone side, 2 the eyeball (its picture shifted by
// `silmadir`). onkoMuna tells the vertex shader which one it draws.
static const char* const vertex_source = R"(
attribute vec3 in_pos;
attribute vec3 in_uski;
attribute vec2 in_Color;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
uniform mat4 modelMatrix;
uniform float onkoMuna;
uniform float blink;
uniform vec2 silmadir;
varying vec2 ex_Color;

void main() {
  ex_Color = in_Color;
  vec3 homo = in_uski;
  if (onkoMuna < 0.5)
    homo = mix(in_uski, in_pos, blink);
  if (onkoMuna > 1.5)
    ex_Color = (ex_Color - vec2(0.5, 0.5) + silmadir) * vec2(1.5, 1.125) + vec2(0.5, 0.5);
  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(homo, 1.0);
}
)";

// The light swings in front of and behind the pyramid; the normal map's
// first component turns with the side. The cube of the lighting term keeps
// its sign (a negative base has no power in GLSL).
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform float facingId;
uniform float angle;
uniform float time;
varying vec2 ex_Color;

void main() {
  vec3 n = texture2D(normal, ex_Color).rgb - vec3(0.5);
  n.r *= sin(3.14159265 * facingId + 2.0 * angle);
  vec3 light = normalize(vec3(0.5, 0.5, sin(1.2 * time)));
  float l = dot(n, light) / (length(n) * length(light));
  l = 0.5 + 4.0 * (l * l * l);
  gl_FragColor = l * texture2D(tex, ex_Color);
}
)";

// The ratio rot/360 is computed in float and then wrapped in double. Side 1 at rot 90 gives x =
// 0.5 and result 0; side 2 at rot 0 gives x = 1.0 and result -0.5.
float pyramid_facing(int side, float rot) {
  double x = 0.25 * side - (double)(rot / 360.0f) + 0.5;
  return (float)(x - std::floor(x) - 0.5);
}

void pyramid_eye_step(spring_c<float> blinks[PYRAMID_SIDES],
                      spring_c<glm::vec2> eyes[PYRAMID_SIDES], float rot, float v, int frameskip) {
  if (frameskip <= 0) return;
  // At v = 2, amp is 0.1.
  const float amp = 0.1f * v / 2.0f;
  for (int i = 0; i < PYRAMID_SIDES; i++) {
    blinks[i].iterate(frameskip);
    eyes[i].iterate(frameskip);

    // The 7% chance is drawn once per call, whatever frameskip is. A blink raises the lid by 0.95
    // (at most to 1) and aims it back at a small value.
    if (glm::linearRand(0.0f, 1.0f) < 0.07f) {
      blinks[i].value = std::min(1.0f, blinks[i].value + 0.95f);
      blinks[i].target = glm::linearRand(0.0f, 0.2f);
    }
    // Jitters the eye by up to 0.01 on each axis.
    if (glm::linearRand(0.0f, 1.0f) != 0.0f)
      eyes[i].value += glm::linearRand(glm::vec2(-0.01f), glm::vec2(0.01f));

    const float d = pyramid_facing(i, rot);
    // Within ±0.05 of facing, the clamp to ±0.1 never bites. For d = 0.02 at v = 2, the target is
    // x 0.02 and y (1 - 0.2) × 0.1 = 0.08.
    if (d > -0.05f && d < 0.05f && v < PYRAMID_GAZE_LIMIT) {
      eyes[i].target.x = glm::clamp(d, -0.1f, 0.1f);
      eyes[i].target.y = (1.0f - std::fabs(10.0f * eyes[i].target.x)) * amp;
    } else {
      // With a 1% chance the eye jumps to a random point within ±0.1, and the target then pulls it
      // back to centre.
      if (glm::linearRand(0.0f, 1.0f) < 0.01f)
        eyes[i].value = glm::linearRand(glm::vec2(-0.1f), glm::vec2(0.1f));
      eyes[i].target = glm::vec2(0.0f);
    }
  }
}

float pyramid_blink(float lid, int side, float t) {
  const float i = (float)side;
  // Three sines with side-dependent phases wobble the lid by up to ±0.35 before the clamp.
  float b = (float)((double)lid + 0.2 * std::sin(1.45 * side + 1.331 * (double)t));
  b += 0.1f * std::sin(1.3f * i + 1.961f * t);
  b += 0.05f * std::sin(1.66f * i + 3.261f * t);
  return glm::clamp(b, 0.0f, 1.0f);
}

void pyramid_camera(float v, float y, glm::mat4& proj, glm::mat4& view, glm::mat4& model) {
  const glm::mat4 identity(1.0f);
  // glm::rotate and scale multiply on the right, so vertices are turned -20° about x first, then
  // 80° about z, then scaled by 0.3. A pyramid.y of 1.4 zeroes the view's x shift.
  if (v < PYRAMID_CAR_CAMERA) {
    proj = glm::perspective(glm::radians(60.0f), 1.7791667f, 0.1f, 100.0f);
    view = glm::translate(identity, glm::vec3(1.4f - y, -0.8f, -4.0f));
    model = glm::scale(identity, glm::vec3(0.3f));
    model = glm::rotate(model, glm::radians(80.0f), glm::vec3(0, 0, 1));
    model = glm::rotate(model, glm::radians(-20.0f), glm::vec3(1, 0, 0));
  } else {
    proj = auto_projmtx;
    view = auto_viewmtx;
    // The translate comes first in the product, so the doubling applies before the lift of 4.
    model = glm::translate(identity, glm::vec3(0, 4, 0));
    model = glm::scale(model, glm::vec3(2.0f));
  }
}

void pyramid_side_matrices(const glm::mat4& model, float rot, glm::mat4 out[PYRAMID_SIDES]) {
  const glm::vec3 y_axis(0, 1, 0);
  glm::mat4 m = glm::rotate(model, glm::radians(-rot), y_axis);
  // Each turn builds on the previous one, so side 3 ends a full 360° on.
  for (int i = 0; i < PYRAMID_SIDES; i++) {
    m = glm::rotate(m, glm::radians(90.0f), y_axis);
    out[i] = m;
  }
}

void eff_pyramid_c::initgl() {
  // The shader, pictures, sky sprites, model and buffers are made by the
  // first load and kept; every load starts the eyes afresh.
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_side.load("layerit/pyramidi/simmu2.jpg", TEX_REPEAT);
    tex_eye.load("layerit/pyramidi/muna.jpg", TEX_REPEAT);
    tex_normal.load("layerit/pyramidi/normal.jpg", TEX_REPEAT);
    TestLoadObj("layerit/pyramidi/pyramidi.obj", nullptr);
    sprite_taivas = ass_c::load("layerit/pyramidi/taivas.jpg", 16);
    sprite_taivas2 = ass_c::load("layerit/pyramidi/taivas2.jpg", 16);

    // One buffer for each of meshes 0 to 2.
    GenBuffers(3);
    // The eyelid morphs from the open lid (shape 3) to the closed one
    // (shape 0), vertex by vertex; without an open lid it stays closed.
    const tinyobj::mesh_t& closed = shapeMesh(0);
    const tinyobj::mesh_t& open = shapeMesh(3);
    const std::vector<float>* open_positions = &open.positions;
    // For example, a closed lid of 100 vertices with an open one of 90 prints "90 of the 100" and
    // uses the closed positions twice. An empty closed lid skips the check.
    if (!closed.positions.empty() && open.positions.size() < closed.positions.size()) {
      printf("pyramid: shape 3 has %zu of the %zu eyelid vertices, the eyelids stay closed\n",
             open.positions.size() / 3, closed.positions.size() / 3);
      open_positions = &closed.positions;
    }
    CreateVBO(zip<float>(closed.positions, *open_positions, closed.texcoords), 0);
    // The stone side and the eyeball give their positions twice to fill the two-position layout;
    // the shader morphs only mesh 0.
    for (unsigned i = 1; i <= 2; i++) {
      const tinyobj::mesh_t& mesh = shapeMesh(i);
      CreateVBO(zip<float>(mesh.positions, mesh.positions, mesh.texcoords), (int)i);
    }
  }

  // The springs restart on every load, not only the first.
  for (int i = 0; i < PYRAMID_SIDES; i++) {
    blinks[i].init(0.0f, 0.0f, 0.1f, 0.0f, 0.0f);
    eyes[i].init(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.01f), glm::vec2(0.95f),
                 glm::vec2(0.0f));
  }
}

void eff_pyramid_c::draw() {
  static sync_c s_pyrapos("pyramid.y");
  static sync_c sa("pyramid.rot");
  const float v = value;
  // A drive value of 0 or less draws nothing.
  if (v <= 0.0f) return;

  // The default cull face is used, and culling is switched off again at the end.
  glEnable(GL_CULL_FACE);
  shader.use();
  shader.texture("tex", 0, tex_side);
  shader.texture("normal", 1, tex_normal);
  glUniform1f(shader.uniform("time"), local_time);

  // The camera and the single eye step precede all three draws, so every mesh of a side shares one
  // eye state this frame.
  pyramid_camera(v, s_pyrapos.v(), proj, view, model);
  const float rot = sa.v();
  pyramid_eye_step(blinks, eyes, rot, v, config::frameskip);

  glUniform1f(shader.uniform("onkoMuna"), 0.0f);
  drawObject(0, rot);
  glUniform1f(shader.uniform("onkoMuna"), 1.0f);
  drawObject(1, rot);
  // The eye picture replaces tex only for the eyeball; the next frame binds the stone picture
  // again.
  shader.texture("tex", 0, tex_eye);
  glUniform1f(shader.uniform("onkoMuna"), 2.0f);
  drawObject(2, rot);

  glDisable(GL_CULL_FACE);
}

void eff_pyramid_c::drawObject(unsigned int mesh, float rot) {
  if (!usevbo((int)mesh)) return;
  // Degrees are turned to radians by π/180.
  glUniform1f(shader.uniform("angle"), rot * 0.017453292f);
  uploadMatrix("projectionMatrix", proj);
  uploadMatrix("viewMatrix", view);
  // The side matrices are recomputed for each of the three mesh calls.
  glm::mat4 sides[PYRAMID_SIDES];
  pyramid_side_matrices(model, rot, sides);
  for (int i = 0; i < PYRAMID_SIDES; i++) {
    // Only the eyelid uses blink, and only the eyeball uses silmadir.
    glUniform1f(shader.uniform("blink"), pyramid_blink(blinks[i].value, i, local_time));
    glUniform2f(shader.uniform("silmadir"), eyes[i].value.x, eyes[i].value.y);
    // 0, 1, 0, 1: odd sides shift the fragment sine by π, flipping the normal map's first
    // component.
    glUniform1f(shader.uniform("facingId"), (float)(i & 1));
    uploadMatrix("modelMatrix", sides[i]);
    drawElements(mesh);
  }
  dontusevbo();
}
