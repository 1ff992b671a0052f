// The generated pyramid and sky dome models fit what their effects do with
// them: shape roles, matching eyelids, windings that survive face culling,
// and a dome big enough to stay behind the car scene's ground.
#include "common/script_fixture.h"
#include "effects/car/pyramid.h"
#include "script/sync.h"
#include "toolkit/objloader.h"

#include <SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The generator writes the show's data beside the tests' build folder.
const std::string data_dir = "../data/";

std::vector<tinyobj::shape_t> load(const std::string& name) {
  std::vector<tinyobj::shape_t> shapes;
  testing::internal::CaptureStdout();
  std::string err = tinyobj::LoadObj(shapes, (data_dir + name).c_str(), nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(err, "") << name;
  return shapes;
}

glm::vec3 position(const tinyobj::mesh_t& m, size_t vertex) {
  return glm::vec3(m.positions[3 * vertex], m.positions[3 * vertex + 1],
                   m.positions[3 * vertex + 2]);
}

// Calls f(a, b, c) with the corners of every triangle.
template <typename F> void each_triangle(const tinyobj::mesh_t& m, F f) {
  for (size_t k = 0; k + 2 < m.indices.size(); k += 3)
    f(position(m, m.indices[k]), position(m, m.indices[k + 1]), position(m, m.indices[k + 2]));
}

void expect_texcoords_everywhere(const tinyobj::shape_t& s) {
  EXPECT_FALSE(s.mesh.indices.empty()) << s.name;
  EXPECT_EQ(s.mesh.texcoords.size() / 2, s.mesh.positions.size() / 3) << s.name;
  EXPECT_LE(s.mesh.positions.size() / 3, 65536u) << s.name;
}

TEST(PyramidModel, ShapesFitTheirRoles) {
  std::vector<tinyobj::shape_t> shapes = load("layerit/pyramidi/pyramidi.obj");
  ASSERT_GE(shapes.size(), 4u);
  for (int i = 0; i < 4; i++) expect_texcoords_everywhere(shapes[i]);

  // The open lids pair with the closed ones vertex by vertex.
  const tinyobj::mesh_t &closed = shapes[0].mesh, &open = shapes[3].mesh;
  EXPECT_EQ(open.positions.size(), closed.positions.size());
  EXPECT_EQ(open.texcoords, closed.texcoords);
  EXPECT_EQ(open.indices, closed.indices);
  EXPECT_NE(open.positions, closed.positions);

  // The side looks along -x with its apex up on the turning axis (y) and
  // its base level below it.
  const tinyobj::mesh_t& side = shapes[1].mesh;
  float top = -1e9f, bottom = 1e9f;
  glm::vec3 apex_point(0.0f);
  for (size_t v = 0; v < side.positions.size() / 3; v++) {
    if (position(side, v).y > top) apex_point = position(side, v);
    top = std::max(top, position(side, v).y);
    bottom = std::min(bottom, position(side, v).y);
  }
  EXPECT_GT(top - bottom, 4.0f);
  EXPECT_NEAR(apex_point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(apex_point.z, 0.0f, 1e-4f);
  each_triangle(side, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (n.y < -0.5f * glm::length(n)) { // the base
      for (glm::vec3 p : {a, b, c}) EXPECT_NEAR(p.y, bottom, 1e-4f);
    }
  });
  glm::vec3 face_normal(0.0f);
  each_triangle(side, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (n.y > -0.5f * glm::length(n)) face_normal += n; // leave the base out
  });
  face_normal = glm::normalize(face_normal);
  EXPECT_LT(face_normal.x, -0.8f);
  EXPECT_NEAR(face_normal.z, 0.0f, 1e-4f);

  // Lids and eyeball lie in front of the side and face out of it, so face
  // culling keeps them; the eyeball stays under the lids.
  const glm::vec3 apex(0.0f, top, 0.0f);
  float eyeball_height = 0.0f, lowest_closed_lid = 1e9f;
  for (int s : {0, 2, 3}) {
    SCOPED_TRACE(shapes[s].name);
    each_triangle(shapes[s].mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
      glm::vec3 n = glm::cross(b - a, c - a);
      // Rows of the open lids squeezed together stand on edge: they may
      // lean a hair backwards, never more.
      if (glm::length(n) > 1e-6f) {
        EXPECT_GT(glm::dot(glm::normalize(n), face_normal), -0.01f);
      }
      for (glm::vec3 p : {a, b, c}) {
        const float above = glm::dot(p - apex, face_normal);
        EXPECT_GT(above, 0.0f);
        if (s == 2) eyeball_height = std::max(eyeball_height, above);
      }
    });
  }
  for (size_t v = 0; v < closed.positions.size() / 3; v++) {
    const glm::vec3 p = position(closed, v);
    // Vertices over the middle of the eye.
    const glm::vec3 q = position(shapes[2].mesh, 0);
    if (glm::length(p - q) < 0.3f)
      lowest_closed_lid = std::min(lowest_closed_lid, glm::dot(p - apex, face_normal));
  }
  EXPECT_GT(lowest_closed_lid, eyeball_height);
}

// The pyramid's light swings in front of and behind the side (its third
// component runs through sin(1.2 t)); while a side faces the viewer the
// relief's first component counts for nothing. Lit so through the whole
// swing, nine in ten points of the stone stay between half and about twice
// their colour: never dark, never glaring.
TEST(PyramidModel, ReliefKeepsTheStoneEvenlyLit) {
  SDL_Surface* loaded = IMG_Load((data_dir + "layerit/pyramidi/normal.jpg").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  for (float s : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    const glm::vec3 light = glm::normalize(glm::vec3(0.5f, 0.5f, s));
    std::vector<float> lit;
    for (int y = 0; y < rgba->h; y += 4)
      for (int x = 0; x < rgba->w; x += 4) {
        const Uint8* p = (const Uint8*)rgba->pixels + y * rgba->pitch + 4 * x;
        const glm::vec3 n(0.0f, p[1] / 255.0f - 0.5f, p[2] / 255.0f - 0.5f);
        if (glm::length(n) < 1e-3f) continue;
        const float l = glm::dot(n, light) / glm::length(n);
        lit.push_back(0.5f + 4.0f * l * l * l);
      }
    ASSERT_FALSE(lit.empty());
    std::sort(lit.begin(), lit.end());
    SCOPED_TRACE(testing::Message() << "light " << s);
    EXPECT_GE(lit[lit.size() / 10], 0.5f);
    EXPECT_LE(lit[lit.size() * 9 / 10], 2.2f);
  }
  SDL_FreeSurface(rgba);
}

// The show's pyramid scene: the script's pyramid.y and pyramid.rot, the
// pyramid's own camera and the generated model, as the presented picture
// shows it (the design frame turned a quarter clockwise: the frame's -x is
// the picture's top, its +y the picture's right).
class PyramidScene : public testing::Test {
protected:
  std::vector<tinyobj::shape_t> shapes;
  float bottom = 1e9f;

  void SetUp() override {
    shapes = load("layerit/pyramidi/pyramidi.obj");
    ASSERT_GE(shapes.size(), 4u);
    for (size_t v = 0; v < shapes[1].mesh.positions.size() / 3; v++)
      bottom = std::min(bottom, position(shapes[1].mesh, v).y);
    testfiles::load_script_at(REELCORE_SOURCE_DIR "/data/showrun.script");
  }

  struct frame_s {
    float rot;
    glm::mat4 proj, view, model, sides[PYRAMID_SIDES];
  };
  // The pyramid's matrices at show time t (drive value 2, as the script).
  static frame_s at(float t) {
    sync_poll(t);
    sync_c y("pyramid.y"), rot("pyramid.rot");
    frame_s f;
    f.rot = rot.v();
    pyramid_camera(2.0f, y.v(), f.proj, f.view, f.model);
    pyramid_side_matrices(f.model, f.rot, f.sides);
    return f;
  }
  // Normalised device coordinates of every vertex of every side.
  std::vector<glm::vec3> ndc(const frame_s& f) const {
    std::vector<glm::vec3> out;
    for (const glm::mat4& side : f.sides)
      for (int s = 0; s < 4; s++)
        for (size_t v = 0; v < shapes[s].mesh.positions.size() / 3; v++) {
          glm::vec4 c = f.proj * f.view * side * glm::vec4(position(shapes[s].mesh, v), 1.0f);
          out.push_back(c.w > 0.0f ? glm::vec3(c) / c.w : glm::vec3(1e9f));
        }
    return out;
  }
};

// While it stands (between rising and sinking) the pyramid is whole in the
// picture, upright, and seen from a little above its base.
TEST_F(PyramidScene, StandsWholeAndUprightSeenFromAboveItsBase) {
  for (float t = 146.0f; t <= 151.0f; t += 0.05f) {
    SCOPED_TRACE(testing::Message() << "show time " << t);
    const frame_s f = at(t);
    float left = 1e9f, right = -1e9f;
    for (glm::vec3 p : ndc(f)) {
      ASSERT_LT(std::fabs(p.x), 0.97f);
      ASSERT_LT(std::fabs(p.y), 0.97f);
      left = std::min(left, p.y);
      right = std::max(right, p.y);
    }
    // Across the middle of the picture's width (the turn sways it a little).
    EXPECT_LT(std::fabs(left + right), 0.35f);
    for (const glm::mat4& side : f.sides) {
      // The eye's place within the side's model: above the base, by 5
      // degrees or more seen from the base's middle.
      const glm::vec3 eye = glm::vec3(glm::inverse(f.view * side) * glm::vec4(0, 0, 0, 1));
      const glm::vec3 from_base = eye - glm::vec3(0.0f, bottom, 0.0f);
      EXPECT_GT(from_base.y / glm::length(from_base), std::sin(glm::radians(5.0f)));
    }
    // The axis, base to apex, points up the picture within 12 degrees.
    auto screen = [&](glm::vec3 p) {
      glm::vec4 c = f.proj * f.view * f.model * glm::vec4(p, 1.0f);
      return glm::vec2(c.y / c.w * 480.0f, -c.x / c.w * 854.0f) * 0.5f; // right, up
    };
    const glm::vec2 axis = screen(glm::vec3(0, bottom + 5.0f, 0)) - screen(glm::vec3(0, bottom, 0));
    EXPECT_LT(std::fabs(glm::degrees(std::atan2(axis.x, axis.y))), 12.0f);
  }
}

// It turns a quarter on each bar (2 s), each side facing the viewer in the
// second half of its bar.
TEST_F(PyramidScene, TurnsAQuarterABar) {
  struct facing_case_s {
    float t;
    int side;
  } cases[] = {{145.5f, 0}, {147.5f, 1}, {149.5f, 2}, {151.5f, 3}};
  for (const facing_case_s& c : cases)
    EXPECT_NEAR(pyramid_facing(c.side, at(c.t).rot), 0.0f, 1e-6f) << "show time " << c.t;
}

// It rises in from below the picture and sinks back out of it.
TEST_F(PyramidScene, ComesFromAndGoesBelowThePicture) {
  for (float t : {144.0f, 151.99f})
    for (glm::vec3 p : ndc(at(t))) ASSERT_GT(p.x, 1.0f) << "show time " << t;
}

TEST(SkyModel, DomeSurroundsTheSceneFacingInwards) {
  std::vector<tinyobj::shape_t> shapes = load("layerit/sky/sky.obj");
  ASSERT_GE(shapes.size(), 1u);
  const tinyobj::mesh_t& dome = shapes[0].mesh;
  expect_texcoords_everywhere(shapes[0]);
  float nearest = 1e9f;
  for (size_t v = 0; v < dome.positions.size() / 3; v++)
    nearest = std::min(nearest, glm::length(position(dome, v)));
  // Scaled by 60 in the show: 3000 or more, past every ground vertex.
  EXPECT_GE(nearest, 50.0f);
  int triangles = 0;
  each_triangle(dome, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    triangles++;
    // Counter-clockwise seen from the centre: the normal points inwards.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f);
  });
  EXPECT_GT(triangles, 500);
  float lowest_v = 1.0f, highest_v = 0.0f;
  for (size_t k = 1; k < dome.texcoords.size(); k += 2) {
    lowest_v = std::min(lowest_v, dome.texcoords[k]);
    highest_v = std::max(highest_v, dome.texcoords[k]);
  }
  EXPECT_EQ(lowest_v, 0.0f);
  EXPECT_EQ(highest_v, 1.0f);
}

} // namespace
