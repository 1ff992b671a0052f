/*
 * Draws the figure scene: seven shapes of one model under one shader, each placed by a free matrix
 * function and drawn by a member helper that binds the shape's buffers, sets the projection,
 * uploads the matrices and unbinds. initgl builds the shader, textures and buffers while `built`
 * is false, and draws new star speeds on every load; kill frees the textures and buffers but keeps
 * the program. draw reads its sync channels each frame, aims the camera and draws the floor, then
 * lets figure_state pick the other shapes and their lighting mode.
 */
#include "effects/models/figure.h"

#include "effects/effects.h"
#include "script/sync.h"
#include "toolkit/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/random.hpp>

#include <cmath>
#include <cstdio>

EFFECT_OBJECT(eff_figure_c, eff_figure);

namespace {

// useNormal: below 0.5 unlit (the floor, 2 - lightDir), below 1.5 the
// normal map's facing dimmed, else brightened.
const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform float lightDir;
uniform float useNormal;
varying vec2 ex_Color;

void main() {
  vec2 uv = ex_Color;
  vec3 n = texture2D(normal, uv).rgb - vec3(0.5);
  float l = (n.b * lightDir) / length(n);
  if (useNormal < 0.5)
    l = 2.0 - lightDir;
  else if (useNormal < 1.5)
    l = 0.3 + 0.5 * l;
  else
    l = 0.5 + 1.0 * l;
  vec4 colour = l * texture2D(tex, uv);
  gl_FragColor = vec4(colour.rgb, 1.0);
}
)";

const glm::vec3 z_axis(0.0f, 0.0f, 1.0f);
const glm::vec3 x_axis(1.0f, 0.0f, 0.0f);
const glm::vec3 y_axis(0.0f, 1.0f, 0.0f);

// Home of each star in the case: slot 5 * row + column.
const float grid_row_x[3] = {1.0f, 1.05f, 1.1f};
const float grid_row_z[3] = {-9.6f, -9.5f, -9.4f};
// Star k sits in row k / 5 and column k % 5: star 7 is row 1, column 2, at (1.05, 0.005, -9.5)
// before the flight offset.
const float grid_column_y[5] = {-0.275f, -0.135f, 0.005f, 0.145f, 0.285f};

} // namespace

int figure_state(float value) {
  // Truncation toward zero, range checked first so no value is out of int's reach.
  if (!(value > -1.0f && value < 3.0f)) return -1;
  // Truncation makes state 0 span (-1, 1): -0.5 gives 0 and 2.99 gives 2.
  return (int)value;
}

glm::mat4 figure_placed_matrix(float v) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f - v, -0.1f, -10.0f));
  return glm::rotate(m, glm::radians(90.0f), z_axis);
}

glm::mat4 figure_lid_matrix(float a) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.8629999f, 0.0f, -9.6853f));
  m = glm::rotate(m, glm::radians(90.0f), z_axis);
  return glm::rotate(m, glm::radians(a), x_axis);
}

glm::vec3 figure_flyer_position(int k, float s, float L, float t, bool formation) {
  if (formation) {
    const int row = k / 5, column = k % 5;
    // The grid moves by -s L along x, so faster stars leave first: with L = 0.5, star 7 at speed 2
    // sits at x = 0.05.
    return glm::vec3(grid_row_x[row], grid_column_y[column], grid_row_z[row]) -
           glm::vec3(s * L, 0.0f, 0.0f);
  }
  // Speeds in [1, 3) give radii 1.2 to 1.6. Both phases advance one radian per second of t, so
  // every star goes round once in 2π seconds; the s² terms only spread the starting phases.
  const float r = 1.0f + s / 5.0f;
  return glm::vec3(1.3f - 0.8f * L * s, r * std::sin(723.0f * s * s + t),
                   r * std::cos(614.0f * s * s + t) - 9.7f);
}

glm::mat4 figure_flyer_matrix(int k, float s, float L, float t, bool formation) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), figure_flyer_position(k, s, L, t, formation));
  m = glm::rotate(m, glm::radians(90.0f), z_axis);
  if (formation) {
    m = glm::rotate(m, glm::radians(10.0f * L * s - 70.0f), x_axis);
    return glm::rotate(m, glm::radians(25.0f * t * L * s), y_axis);
  }
  return glm::rotate(m, glm::radians(s * t), y_axis);
}

void eff_figure_c::initgl() {
  if (!built) {
    // The program outlives a kill; the textures and buffers do not.
    if (!shader.program) shader.init(modelscene_turned_vertex_source, fragment_source);
    tex_diffuse.load("layerit/boids/mannequin_d.jpg", TEX_REPEAT);
    tex_floor.load("layerit/boids/lattia.jpg", TEX_REPEAT);
    tex_normal.load("layerit/boids/mannequin_n.jpg", TEX_REPEAT);
    TestLoadObj("layerit/boids/mannequin.obj", nullptr);
    if (shapes.size() < (size_t)shape_count)
      printf("figure: the model has %zu of its %d shapes; the missing ones are not drawn\n",
             shapes.size(), shape_count);
    // DeleteBuffers zeroes vbo, so a new set is generated on the first build and after each kill.
    if (!vbo[0]) GenBuffers(shape_count);
    // A shape the model lacks gives an empty mesh, then an empty stream from zip, then an empty
    // slot that usevbo skips.
    for (int i = 0; i < shape_count; i++)
      CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
  }
  // Every load gives the stars new speeds.
  for (int k = 0; k < figure_flyer_count; k++) speeds[k] = glm::linearRand(1.0f, 3.0f);
}

void eff_figure_c::kill() {
  tex_diffuse.kill();
  tex_floor.kill();
  tex_normal.kill();
  DeleteBuffers();
  built = false; // released: the next load builds again
}

void eff_figure_c::setProjection() {
  // 0.5620609 is 1 / 1.7791667: the turned vertex shader swaps clip x and y, so the picture is
  // projected on its side.
  proj = glm::perspective(glm::radians(65.0f), 0.5620609f, 0.1f, 100.0f);
}

void eff_figure_c::drawPlacedObject(unsigned i, float v) {
  if (!usevbo((int)i)) return;
  setProjection();
  model = figure_placed_matrix(v);
  uploadMatrices();
  drawElements(i);
  dontusevbo();
}

void eff_figure_c::salkunKansi(unsigned i, float a) {
  if (!usevbo((int)i)) return;
  setProjection();
  model = figure_lid_matrix(a);
  uploadMatrices();
  drawElements(i);
  dontusevbo();
}

void eff_figure_c::viidakonTahtoset(unsigned i, float L, float t) {
  static sync_c s_figureState("figure.state");
  if (!usevbo((int)i)) return;
  setProjection();
  for (int k = 0; k < figure_flyer_count; k++) {
    // Formation needs exactly 1: a state of 1.5 still draws case 1 in draw, but with the stars
    // orbiting.
    const bool formation = s_figureState.v() == 1.0f;
    model = figure_flyer_matrix(k, speeds[k], L, t, formation);
    uploadMatrices();
    drawElements(i);
  }
  dontusevbo();
}

void eff_figure_c::draw() {
  static sync_c s_camPosX("figure.camposx");
  static sync_c s_camPosY("figure.camposy");
  static sync_c s_camPosZ("figure.camposz");
  static sync_c s_camTarX("figure.camtarx");
  static sync_c s_camTarY("figure.camtary");
  static sync_c s_camTarZ("figure.camtarz");
  static sync_c s_figureLento("figure.lento");
  static sync_c s_figureLight("figure.light");
  static sync_c s_figureAvaus("figure.avaus");
  static sync_c s_figureState("figure.state");

  if (hidden()) return;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);

  const float t = local_time;
  const float L = s_figureLento.v();
  const glm::vec3 eye(s_camPosX.v() - L, s_camPosY.v(), s_camPosZ.v());
  const glm::vec3 target(s_camTarX.v() - L, s_camTarY.v(), s_camTarZ.v());

  shader.use();
  // Up is -x, the way L carries things. On bad input the previous frame's view stays.
  look_at_checked(view, eye, target, glm::vec3(-1.0f, 0.0f, 0.0f));
  glUniform1f(shader.uniform("lightDir"), s_figureLight.v());

  shader.texture("tex", 0, tex_floor);
  // Mode 0 ignores the normal map: the floor's brightness is 2 - lightDir alone.
  glUniform1f(shader.uniform("useNormal"), 0.0f);
  drawPlacedObject(4, 0.0f);

  shader.texture("tex", 0, tex_diffuse);
  shader.texture("normal", 1, tex_normal);
  switch (figure_state(s_figureState.v())) {
  case 0:
    glUniform1f(shader.uniform("useNormal"), 1.0f);
    drawPlacedObject(2, 0.0f);
    break;
  case 1:
    glUniform1f(shader.uniform("useNormal"), 1.0f);
    drawPlacedObject(0, 0.0f);
    salkunKansi(1, s_figureAvaus.v());
    glUniform1f(shader.uniform("useNormal"), 2.0f);
    viidakonTahtoset(6, L, t);
    break;
  case 2:
    glUniform1f(shader.uniform("useNormal"), 1.0f);
    drawPlacedObject(5, L);
    glUniform1f(shader.uniform("useNormal"), 2.0f);
    viidakonTahtoset(6, L, t);
    glUniform1f(shader.uniform("useNormal"), 1.0f);
    drawPlacedObject(3, 0.0f);
    break;
  default:
    break;
  }
}
