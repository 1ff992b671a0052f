// The hand: a textured hand turning about its upright axis in one of two
// poses, shaded by a rippling normal map, between two captions.
#include "effects/models/hand.h"

#include "effects/effects.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/polymesh.h"

#include <glm/gtc/matrix_transform.hpp>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_hand_c, eff_hand);

// The light term is cubed by multiplication: pow() of a negative base is
// undefined, and the light is negative where the normal faces away.
const char* const hand_fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D normal;
uniform float time;
uniform float sideId;
uniform float onkoMuna;
varying vec2 ex_Color;

void main() {
  float pi = 3.14159265;
  float t = 50.0 * (time * pi / 180.0);
  vec3 n = texture2D(normal, ex_Color).rgb - vec3(0.5);
  n.r = n.r * cos(pi / 1.0 + n.r * 2.0 * pi + t);
  vec3 light = vec3(1.0, -1.0, 1.0);
  float l = dot(n, light) / (length(n) * length(light));
  l = 0.5 * (l * l * l);
  gl_FragColor = vec4(l) + texture2D(tex, ex_Color);
}
)";

int hand_pose(float gesture) { return gesture > 0.5f ? 1 : 0; }

glm::mat4 hand_model_matrix(float t) {
  glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(0.7f));
  m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
  m = glm::rotate(m, glm::radians(-5.0f), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(50.0f * t + 180.0f), glm::vec3(0, 1, 0));
  return m;
}

// Nothing of the hand's changes from load to load: a load after a kill
// makes again what the kill released and reads the model again into the
// buffers (and with the program) that the kill kept.
void eff_hand_c::initgl() {
  if (built) return;
  if (!shader.program) shader.init(modelscene_vertex_source, hand_fragment_source);
  tex_diffuse.load("layerit/hand/handutex.jpg", TEX_REPEAT);
  tex_normal0.load("layerit/hand/normal_0.jpg", TEX_REPEAT);
  tex_normal1.load("layerit/hand/normal_1.jpg", TEX_REPEAT);
  TestLoadObj("layerit/hand/hand.obj", nullptr);
  if (!vbo[0]) GenBuffers(2);
  for (int i = 0; i < 2; i++)
    CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
  text0 = ass_c::load("layerit/hand/text_0.png", 16);
  text1 = ass_c::load("layerit/hand/text_1.png", 16);
}

void eff_hand_c::computeMatrices(unsigned int, float t) {
  proj = glm::perspective(glm::radians(90.0f), 1.7791667f, 0.1f, 100.0f);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(0.14f, 0.0f, -2.4f));
  model = hand_model_matrix(t);
}

void eff_hand_c::draw() {
  static sync_c s_gesture("hand.gesture");
  if (hidden()) return;

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  static int currentObj = 0;
  currentObj = hand_pose(s_gesture.v());

  assManager.queue(text0, glm::vec3(-0.55f, 0.0f, 0.98f), sprite_extents(1.0f, 0.25f),
                   glm::vec4(1.0f));
  assManager.queue(text1, glm::vec3(0.7f, 0.0f, 0.1f), sprite_extents(1.0f, 0.3f), glm::vec4(1.0f));

  shader.use();
  shader.texture("tex", 0, tex_diffuse);
  shader.texture("normal", 1, currentObj == 1 ? tex_normal1 : tex_normal0);
  glUniform1f(shader.uniform("time"), local_time);
  drawObject((unsigned)currentObj, local_time);
  glDisable(GL_CULL_FACE);
}

// The buffers stay for a later load; the images go.
void eff_hand_c::kill() {
  tex_diffuse.kill();
  tex_normal0.kill();
  tex_normal1.kill();
  ass_c::release(text0);
  ass_c::release(text1);
  built = false; // released: the next load builds again
}
