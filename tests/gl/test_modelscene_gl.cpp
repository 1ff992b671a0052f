// Model scene plumbing in a real GL context: a cube model uploaded, bound
// and drawn into a framebuffer, and bad shapes drawn as nothing.
#include "gl_fixture.h"

#include "effects/models/modelscene.h"
#include "toolkit/fbo.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <ostream>
#include <string>

namespace {

using glm::u8vec4;
using gltest::pixel_at_is;

// A unit cube about the origin: 24 vertices (each face its own corners,
// texture coordinates and normal), 36 indices, faces counter-clockwise
// from outside.
const char* const cube_obj = "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
                             "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
                             "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                             "vn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\n"
                             "g cube\n"
                             "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
                             "f 6/1/2 5/2/2 8/3/2 7/4/2\n"
                             "f 2/1/3 6/2/3 7/3/3 3/4/3\n"
                             "f 5/1/4 1/2/4 4/3/4 8/4/4\n"
                             "f 4/1/5 3/2/5 7/3/5 8/4/5\n"
                             "f 5/1/6 6/2/6 2/3/6 1/4/6\n";

std::string write_model(const std::string& name, const std::string& text) {
  std::string path = gltest::temp_dir() + "/" + name;
  gltest::write_text(path, text);
  return path;
}

// A scene that looks at the origin from 3 units away, turned by t degrees.
class test_scene_c : public modelscene_c {
public:
  using modelscene_c::modelscene_c;
  int placed = 0; // computeMatrices calls

protected:
  void computeMatrices(unsigned int, float t) override {
    placed++;
    proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
    model = glm::rotate(glm::mat4(1.0f), glm::radians(t), glm::vec3(0, 1, 0));
  }
};

const char* const fragment_colour = "varying vec4 colour;\n"
                                    "void main() { gl_FragColor = colour; }\n";

const char* const uv_vertex =
    "attribute vec3 in_pos;\nattribute vec2 in_Color;\n"
    "uniform mat4 projectionMatrix, viewMatrix, modelMatrix;\nvarying vec4 colour;\n"
    "void main() {\n"
    "  colour = vec4(in_Color, 1.0, 1.0);\n"
    "  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(in_pos, 1.0);\n"
    "}\n";
const char* const normal_vertex =
    "attribute vec3 in_pos;\nattribute vec3 in_Normal;\n"
    "uniform mat4 projectionMatrix, viewMatrix, modelMatrix;\nvarying vec4 colour;\n"
    "void main() {\n"
    "  colour = vec4(in_Normal * 0.5 + 0.5, 1.0);\n"
    "  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(in_pos, 1.0);\n"
    "}\n";
// Placed by the second position only; the first is far off to the side.
const char* const two_pos_vertex =
    "attribute vec3 in_pos;\nattribute vec3 in_uski;\nattribute vec2 in_Color;\n"
    "uniform mat4 projectionMatrix, viewMatrix, modelMatrix;\nvarying vec4 colour;\n"
    "void main() {\n"
    "  colour = vec4(in_Color, in_pos.x / 200.0, 1.0);\n"
    "  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(in_uski, 1.0);\n"
    "}\n";
// Halfway between the start and end poses.
const char* const explosion_vertex =
    "attribute vec3 startPos;\nattribute vec3 endPos;\nattribute vec2 texCoord;\n"
    "uniform mat4 projectionMatrix, viewMatrix, modelMatrix;\nvarying vec4 colour;\n"
    "void main() {\n"
    "  colour = vec4(texCoord, 0.0, 1.0);\n"
    "  vec3 p = mix(startPos, endPos, 0.5);\n"
    "  gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(p, 1.0);\n"
    "}\n";

std::vector<float> shifted(const std::vector<float>& positions, float dx) {
  std::vector<float> out = positions;
  for (size_t k = 0; k < out.size(); k += 3) out[k] += dx;
  return out;
}

struct layout_case_s {
  const char* name;
  const modelscene_layout_s* layout;
  unsigned flags;
  const char* vertex;
  int slot;
  std::function<std::vector<float>(const tinyobj::mesh_t&)> stream;
  u8vec4 centre; // colour of the front face at the centre
};

const layout_case_s layout_cases[] = {
    {"PosUv", &modelscene_pos_uv, 0, uv_vertex, 0,
     [](const tinyobj::mesh_t& m) { return zip<float>(m.positions, m.texcoords); },
     u8vec4(128, 128, 255, 255)},
    {"PosNormal", &modelscene_pos_normal, 0, normal_vertex, 0,
     [](const tinyobj::mesh_t& m) { return zip(m.positions, m.normals); },
     u8vec4(128, 128, 255, 255)},
    {"TwoPosUv", &modelscene_two_pos_uv, 0, two_pos_vertex, 0,
     [](const tinyobj::mesh_t& m) {
       return zip<float>(shifted(m.positions, 100.0f), m.positions, m.texcoords);
     },
     u8vec4(128, 128, 128, 255)},
    // Every slot takes the first shape's indices, as the explosion does.
    {"ExplosionSharedIndices", &modelscene_explosion, MODELSCENE_SHARED_INDICES, explosion_vertex,
     3,
     [](const tinyobj::mesh_t& m) {
       return zip<float>(shifted(m.positions, -1.0f), shifted(m.positions, 1.0f), m.texcoords);
     },
     u8vec4(128, 128, 0, 255)},
};

void PrintTo(const layout_case_s& c, std::ostream* os) { *os << c.name; }

class ModelSceneGL : public gltest::GLTest, public testing::WithParamInterface<layout_case_s> {
protected:
  void SetUp() override {
    gltest::GLTest::SetUp();
    target = gltest::make_target(64, 64, FBO_DEPTH);
    target->bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }
  void TearDown() override {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gltest::delete_target(target);
  }

  // Builds the shader and loads the model; the console lines land in out.
  void load(test_scene_c& scene, const char* vertex, const std::string& path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    scene.shader.init(vertex, fragment_colour);
    scene.TestLoadObj(path.c_str(), nullptr);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  // The centre is covered by the cube, the corners are not.
  void expect_cube(u8vec4 centre) {
    EXPECT_TRUE(pixel_at_is(32, 32, centre, 8));
    for (glm::ivec2 p :
         {glm::ivec2(1, 1), glm::ivec2(62, 1), glm::ivec2(1, 62), glm::ivec2(62, 62)})
      EXPECT_TRUE(pixel_at_is(p.x, p.y, u8vec4(0, 0, 0, 0), 0));
  }
  void expect_nothing_drawn() { EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 0, 0, 0), 0)); }

  fbo_c* target = nullptr;
  std::string out, err;
};

TEST_P(ModelSceneGL, DrawsTheCubeThroughItsLayout) {
  const layout_case_s& c = GetParam();
  std::string path = write_model("cube.obj", cube_obj);
  test_scene_c scene(*c.layout, c.flags);
  load(scene, c.vertex, path);
  EXPECT_NE(out.find("Loading " + path + "\n# of shapes : 1\n"), std::string::npos) << out;
  EXPECT_EQ(err, "");
  ASSERT_EQ(scene.shapes.size(), 1u);
  ASSERT_EQ(scene.shapes[0].mesh.indices.size(), 36u);

  testing::internal::CaptureStdout();
  scene.GenBuffers(4);
  scene.CreateVBO(c.stream(scene.shapeMesh(0)), c.slot);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(scene.indexCount(c.slot), 36);
  EXPECT_TRUE(gltest::nothing_left_bound());

  GLint size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, scene.vbo[c.slot]);
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, 24 * c.layout->stride);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.ibo[c.slot]);
  glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, 36 * 2);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

  scene.shader.use();
  scene.drawObject(c.slot, 0.0f);
  EXPECT_EQ(scene.placed, 1);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  expect_cube(c.centre);
  EXPECT_TRUE(gltest::nothing_left_bound());
  scene.DeleteBuffers();
  EXPECT_EQ(scene.vbo[0], 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ModelSceneGL, testing::ValuesIn(layout_cases),
                         [](const testing::TestParamInfo<layout_case_s>& info) {
                           return std::string(info.param.name);
                         });

// The turn reaches the matrices: a quarter turn brings the left face round.
TEST_F(ModelSceneGL, TurnsByItsAngle) {
  test_scene_c scene(modelscene_pos_normal);
  load(scene, normal_vertex, write_model("cube.obj", cube_obj));
  scene.GenBuffers(1);
  scene.CreateVBO(zip(scene.shapeMesh(0).positions, scene.shapeMesh(0).normals), 0);
  scene.shader.use();
  scene.drawObject(0, 90.0f);
  EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 128, 128, 255), 2));
}

// A leading part of the indices draws only those triangles; counts past
// the end draw all of them, and none or fewer draw nothing.
TEST_F(ModelSceneGL, PartialDrawsStayWithinTheIndices) {
  test_scene_c scene(modelscene_pos_uv);
  load(scene, uv_vertex, write_model("cube.obj", cube_obj));
  scene.GenBuffers(1);
  scene.CreateVBO(zip<float>(scene.shapeMesh(0).positions, scene.shapeMesh(0).texcoords), 0);
  scene.shader.use();
  struct step_s {
    int count;
    bool covered;
  } steps[] = {{0, false}, {-32768, false}, {2, false}, {6, true}, {1 << 20, true}};
  for (const step_s& s : steps) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(scene.usevbo(0));
    scene.proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    scene.view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
    scene.model = glm::mat4(1.0f);
    scene.uploadMatrices();
    scene.drawElements(0, s.count);
    scene.dontusevbo();
    if (s.covered)
      EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(128, 128, 255, 255), 8)) << s.count;
    else
      EXPECT_TRUE(pixel_at_is(32, 32, u8vec4(0, 0, 0, 0), 0)) << s.count;
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A model of one good shape and two bad ones, and a scene that asks for
// more: every bad slot is reported once, when it is uploaded or else when it
// is first drawn, and drawing it draws nothing, frame after frame.
TEST_F(ModelSceneGL, BadShapesAreRefusedAndDrawNothing) {
  std::string model = std::string(cube_obj) +
                      "g no_uv\nf 1 2 3\n"             // positions only
                      "g bad_index\nf 1/1 2/2 99/3\n"; // emptied by the loader
  std::string path = write_model("bad.obj", model);
  test_scene_c scene(modelscene_pos_uv);
  load(scene, uv_vertex, path);
  EXPECT_NE(err.find("Index out of range"), std::string::npos) << err;
  ASSERT_EQ(scene.shapes.size(), 3u);

  testing::internal::CaptureStdout();
  scene.GenBuffers(6);
  std::vector<float> cube = zip<float>(scene.shapeMesh(0).positions, scene.shapeMesh(0).texcoords);
  // Streams that do not fit the cube's indices: too few vertices, and a
  // broken record.
  scene.CreateVBO(std::vector<float>(cube.begin(), cube.begin() + 5 * 10), 0);
  scene.CreateVBO(std::vector<float>(7, 0.0f), 0);
  for (int i = 0; i < 4; i++)
    scene.CreateVBO(zip<float>(scene.shapeMesh(i).positions, scene.shapeMesh(i).texcoords), i);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "CreateVBO: slot 0 left empty: shape 0 uses vertex 23 of 10\n"
            "CreateVBO: slot 0 left empty: 7 floats are not whole vertices of 5\n"
            "zip: 3 vertices but 0 texture coordinates, shape left out\n"
            "CreateVBO: slot 1 left empty: no vertex stream\n"
            "CreateVBO: slot 2 left empty: shape 2 has no triangles\n"
            "CreateVBO: slot 3 left empty: the model has no shape 3 (it has 3)\n");
  EXPECT_EQ(scene.indexCount(0), 36);
  for (int i = 1; i < 6; i++) EXPECT_EQ(scene.indexCount(i), 0) << i;

  scene.shader.use();
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 3; frame++)
    for (unsigned i : {1u, 2u, 3u, 4u, 5u, 6u, 40u}) scene.drawObject(i, 0.0f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "usevbo: slot 4 holds nothing, nothing drawn\n"
                                                    "usevbo: slot 5 holds nothing, nothing drawn\n"
                                                    "usevbo: slot 6 holds nothing, nothing drawn\n"
                                                    "usevbo: no slot 40, nothing drawn\n");
  EXPECT_EQ(scene.placed, 0);
  expect_nothing_drawn();
  EXPECT_TRUE(gltest::nothing_left_bound());
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // The good shape still draws.
  scene.drawObject(0, 0.0f);
  expect_cube(u8vec4(128, 128, 255, 255));
}

} // namespace
