// The cross: a cross model turning in front of the grunge backdrop, wrapped
// in a scrolling sky (or hell) image mapped by its normals.
#include "effects/models/risti.h"

#include "effects/effects.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_risti_c, eff_risti);

std::vector<tinyobj::shape_t>& ristishapes = eff_risti_object.shapes;
glm::mat4 risti_mtx = glm::mat4(1.0f);

static const char* const vertex_source = R"(
attribute vec3 in_pos;
attribute vec3 in_Normal;
uniform mat4 mtx;
varying vec3 normal;

void main() {
  normal = in_Normal;
  gl_Position = mtx * vec4(in_pos, 1.0);
}
)";

// The light is cubed by multiplication (pow() of a negative base is
// undefined), and a zero normal does not divide by zero.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform float time;
uniform float sideId;
uniform float onkoMuna;
varying vec3 normal;

void main() {
  float pi = 3.14159265;
  float t = 50.0 * (time * pi / 180.0);
  vec3 c = normal;
  c.x = c.x * 4.0 * cos(pi / 1.0 + c.x * 2.0 * pi + t);
  vec3 light = vec3(1.0, -1.0, 1.0);
  float l = dot(c, light) / (max(length(c), 1e-6) * length(light));
  l = 0.5 + l * l * l;
  gl_FragColor = vec4(l * texture2D(tex, vec2(normal.x - t, normal.y)).rgb, 1.0);
}
)";

risti_mode_s risti_mode(float mode) {
  bool hell = mode > 0.5f;
  return {hell, hell ? 0 : 2};
}

static void risti_matrices(float t, glm::mat4& proj, glm::mat4& view, glm::mat4& model) {
  proj = glm::perspective(glm::radians(90.0f), 1.7791667f, 0.1f, 100.0f);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -2.4f));
  model = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  model = glm::rotate(model, glm::radians(90.0f), glm::vec3(0, 0, 1));
  model = glm::rotate(model, glm::radians(-5.0f), glm::vec3(1, 0, 0));
  model = glm::rotate(model, glm::radians(50.0f * t), glm::vec3(0, 1, 0));
}

glm::mat4 risti_matrix(float t) {
  glm::mat4 proj, view, model;
  risti_matrices(t, proj, view, model);
  return (proj * view) * model;
}

// The cross keeps what it made until the end; its state is the local time
// and the last transform, so a later load has nothing to do.
void eff_risti_c::initgl() {
  if (built) return;
  if (!shader.program) shader.init(vertex_source, fragment_source);
  tex_sky.load("layerit/risti/sky.jpg", TEX_REPEAT);
  tex_hell.load("layerit/risti/helvete.jpg", TEX_REPEAT);
  tex_normal0.load("layerit/hand/normal_0.jpg", TEX_REPEAT);
  tex_normal1.load("layerit/hand/normal_1.jpg", TEX_REPEAT);
  TestLoadObj("layerit/risti/effigy.obj", nullptr);
  if (!vbo[0]) GenBuffers(4);
  for (int i = 0; i < 4; i++) CreateVBO(zip(shapeMesh(i).positions, shapeMesh(i).normals), i);
}

void eff_risti_c::computeMatrices(unsigned int, float t) {
  risti_matrices(t, proj, view, model);
  risti_mtx = (proj * view) * model;
}

void eff_risti_c::uploadMatrices() { uploadMatrix("mtx", risti_mtx); }

void eff_risti_c::draw() {
  static sync_c s_mode("risti.mode");
  if (hidden()) return;

  assManager.queue(assManager.grunge, glm::vec3(0.0f, 0.0f, 0.99f), sprite_extents(1.0f, 1.0f),
                   glm::vec4(1.0f));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  shader.use();
  shader.texture("tex", 0, risti_mode(s_mode.v()).hell ? tex_hell : tex_sky);
  shader.texture("normaltex", 1, tex_normal0);
  glUniform1f(shader.uniform("time"), local_time);
  drawObject((unsigned)risti_mode(s_mode.v()).cross_shape, local_time);
  drawObject(1, local_time);
  drawObject(3, local_time);
  glDisable(GL_CULL_FACE);
}
