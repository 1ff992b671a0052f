// The cross as a cloud of glowing points: sampled once from the cross's
// shapes, drawn with the cross's transform, blown apart by a channel.
#include "effects/models/particles2.h"

#include "effects/effects.h"
#include "effects/layers/layer.h"
#include "effects/models/modelscene.h"
#include "effects/models/risti.h"
#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/resman.h"

#include <glm/gtc/random.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>

EFFECT_OBJECT(eff_particles2_c, eff_particles2);

// Each point is pushed off its place by six sines of its own coordinates and its w, all scaled by
// rotpower, and it drifts up by 0.05 times rotpower squared. zlit fades with clip z, from 1 at z
// of 1 or less down to 0 at z of 3 or more. At z = 2, zlit is 0.5, so the colour is halved and the
// point size is (2 * 0.5 + 1) * 3 = 6.
static const char* const vertex_source = R"(
attribute vec4 in_pos;
uniform mat4 mtx;
uniform float rotpower;
uniform float fade;
uniform float time;
varying vec4 v_col;

void main() {
  vec4 p = in_pos;
  vec3 d = vec3(0.0);
  d.y += 0.4 * sin(p.x * 33.22);
  d.z += 0.4 * sin(p.z * 41.34);
  d.x += 0.4 * sin(p.w * 52.34);
  d.y += 0.4 * sin(p.x * 63.22);
  d.z += 0.4 * sin(p.y * 71.34);
  d.x += 0.4 * sin(p.z * 82.34);
  vec3 pos = p.xyz + d * rotpower + vec3(0.0, 0.1, 0.0) * rotpower * rotpower * 0.5;
  gl_Position = mtx * vec4(pos, 1.0);
  float zlit = clamp((3.0 - gl_Position.z) * 0.5, 0.0, 1.0);
  v_col = vec4(0.7, 0.8, 1.0, 0.0) * fade * zlit;
  gl_PointSize = (2.0 * zlit + 1.0) * 3.0;
}
)";

// True when the shape has triangles whose vertices it has.
static bool samplable(const tinyobj::shape_t& shape) {
  const tinyobj::mesh_t& m = shape.mesh;
  // With no whole triangle, n in addobject would be 0 and rand() % n would divide by zero.
  if (m.indices.size() < 3) return false;
  size_t vertices = m.positions.size() / 3;
  // Every index must name a stored vertex so that getpos never reads past positions.
  for (uint16_t i : m.indices)
    if (i >= vertices) return false;
  return true;
}

static glm::vec3 getpos(const tinyobj::mesh_t& m, int v) {
  return glm::vec3(m.positions[3 * v], m.positions[3 * v + 1], m.positions[3 * v + 2]);
}

static void addobject(const tinyobj::mesh_t& m, std::vector<glm::vec4>& points) {
  int n = (int)(m.indices.size() / 3);
  // k is the first index of a random triangle. With 10 indices, n = 3 and k is 0, 3 or 6, so a
  // trailing partial triangle is never picked.
  int k = (rand() % n) * 3;
  glm::vec3 a = getpos(m, m.indices[k]);
  glm::vec3 b = getpos(m, m.indices[k + 1]);
  glm::vec3 c = getpos(m, m.indices[k + 2]);
  // linearRand on vectors draws each component on its own between the two bounds, so p falls in
  // boxes spanned by the corners, near the triangle rather than strictly on it.
  a = glm::linearRand(a, c);
  b = glm::linearRand(b, c);
  glm::vec3 p = glm::linearRand(a, b);
  p = p + glm::linearRand(glm::vec3(-0.1f), glm::vec3(0.1f));
  // w only feeds the shader's sin(p.w * 52.34), so points sampled close together still scatter in
  // different directions.
  float w = glm::linearRand(0.0f, 100.0f);
  points.push_back(glm::vec4(p, w));
}

void sample_cloud(const std::vector<tinyobj::shape_t>& shapes, std::vector<glm::vec4>& points) {
  std::vector<const tinyobj::mesh_t*> use;
  // Each pass takes one point from each usable shape in this order, so the shapes are sampled
  // evenly.
  for (size_t s : {2u, 1u, 3u}) {
    if (s < shapes.size() && samplable(shapes[s]))
      use.push_back(&shapes[s].mesh);
    else
      printf("particles2: the cross has no shape %zu to sample\n", s);
  }
  if (use.empty()) return;
  while (points.size() <= 39999)
    for (const tinyobj::mesh_t* m : use) addobject(*m, points);
}

int particles2_draw_count(float det, int count) { return layer_wipe_count(count, det); }

// The cloud is sampled once, at the first load that finds the cross's
// shapes: an empty cloud (the cross not loaded yet, or nothing in it to
// sample) is sampled again at a later load. A cloud already in the buffer
// stays there.
void eff_particles2_c::makepoints() {
  // sampled is true only when the cloud was empty on entry, and only a freshly sampled cloud is
  // uploaded.
  const bool sampled = points.empty();
  if (sampled) sample_cloud(ristishapes, points);
  count = (int)points.size();
  printf("vbo creation with %i points\n", count);
  // The vbo is left as it was, and draw() skips a load with no points because m comes out 0.
  if (count == 0) {
    printf("particles2: no points, nothing to draw until a later load\n");
    return;
  }
  // The buffer already holds this same cloud, so uploading it again would change nothing.
  if (vbo && !sampled) return;
  if (!vbo) {
    glGenBuffers(1, &vbo);
    gl_objects_made.buffers++;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(points.size() * sizeof(glm::vec4)), points.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void eff_particles2_c::initgl() {
  makepoints();
  // The program is kept across loads and built only once.
  if (!shader.program) shader.init(vertex_source, point_colour_fragment_source);
}

void eff_particles2_c::draw() {
  static sync_c s_rotpower("particles2.rp");
  static sync_c s_detail("particles2.det");
  if (hidden()) return;
  int m = particles2_draw_count(s_detail.v(), count);
  if (m <= 0 || !vbo) return;

  shader.use();
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The stride of 16 bytes is one vec4, so w reaches the shader as in_pos.w.
  shader.array("in_pos", 4, GL_FLOAT, 16, nullptr);
  glUniform1f(shader.uniform("time"), g_timeval);
  glUniform1f(shader.uniform("fade"), value);
  glUniform1f(shader.uniform("rotpower"), s_rotpower.v());
  // The cloud follows the cross's transform from the cross's latest draw, or the identity if the
  // cross has not drawn yet.
  glUniformMatrix4fv(shader.uniform("mtx"), 1, GL_FALSE, glm::value_ptr(risti_mtx));
  glDrawArrays(GL_POINTS, 0, m);
  shader.array("in_pos", 0, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}
