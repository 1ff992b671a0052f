// The generated figure scene's atlas fits its model: the star painted in
// the atlas and in its normal map lies where the star model's texture
// coordinates put its points and inner corners.
#include "toolkit/objloader.h"

#include <SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The generator writes the show's data beside the tests' build folder.
const std::string data_dir = "../data/";

// A picture as the program samples it: texture coordinate (0, 0) is the
// picture's lower left.
class picture_c {
public:
  explicit picture_c(const std::string& name) {
    SDL_Surface* loaded = IMG_Load((data_dir + name).c_str());
    if (!loaded) return;
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~picture_c() { SDL_FreeSurface(rgba); }
  picture_c(const picture_c&) = delete;
  picture_c& operator=(const picture_c&) = delete;

  bool loaded() const { return rgba != nullptr; }
  // Mean colour (0..1) of the 3 x 3 pixels round texture coordinate uv.
  glm::vec3 at(glm::vec2 uv) const {
    const int cx = int(uv.x * rgba->w), cy = int((1.0f - uv.y) * rgba->h);
    glm::vec3 sum(0.0f);
    for (int y = cy - 1; y <= cy + 1; y++)
      for (int x = cx - 1; x <= cx + 1; x++) {
        const Uint8* p = (const Uint8*)rgba->pixels + std::clamp(y, 0, rgba->h - 1) * rgba->pitch +
                         4 * std::clamp(x, 0, rgba->w - 1);
        sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
      }
    return sum / 9.0f;
  }

private:
  SDL_Surface* rgba = nullptr;
};

// The star is the model's seventh shape: a rim of five points and five
// inner corners round a raised centre, mapped into the atlas's star cell.
// Along each point, seven tenths of the way out, the paint is the star's
// (pale gold in the atlas, its relief falling toward the point in the
// normal map); past each inner corner, at 1.6 times its distance, the
// paint is the cell's ground (darker gold, a flat normal). A star turned
// against the model's puts its own points where the model has inner
// corners and fails both.
TEST(FigureAtlas, PaintedStarLiesOnTheStarModelsPoints) {
  std::vector<tinyobj::shape_t> shapes;
  testing::internal::CaptureStdout();
  std::string err =
      tinyobj::LoadObj(shapes, (data_dir + "layerit/boids/mannequin.obj").c_str(), nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 7u);
  const tinyobj::mesh_t& star = shapes[6].mesh;
  ASSERT_EQ(shapes[6].name, "star");
  ASSERT_EQ(star.texcoords.size() / 2, star.positions.size() / 3);

  auto position = [&](size_t v) {
    return glm::vec3(star.positions[3 * v], star.positions[3 * v + 1], star.positions[3 * v + 2]);
  };
  auto uv = [&](size_t v) { return glm::vec2(star.texcoords[2 * v], star.texcoords[2 * v + 1]); };
  size_t front = 0;
  std::vector<size_t> rim;
  for (size_t v = 0; v < star.positions.size() / 3; v++) {
    if (position(v).z > position(front).z) front = v;
    if (position(v).z == 0.0f) rim.push_back(v);
  }
  ASSERT_EQ(rim.size(), 10u);
  const glm::vec3 centre = position(front);
  std::sort(rim.begin(), rim.end(), [&](size_t a, size_t b) {
    return glm::length(glm::vec2(position(a) - centre)) >
           glm::length(glm::vec2(position(b) - centre));
  });

  picture_c colour("layerit/boids/mannequin_d.jpg"), normals("layerit/boids/mannequin_n.jpg");
  ASSERT_TRUE(colour.loaded()) << IMG_GetError();
  ASSERT_TRUE(normals.loaded()) << IMG_GetError();
  const glm::vec2 c = uv(front);
  for (size_t i = 0; i < rim.size(); i++) {
    const bool point = i < 5;
    const glm::vec2 out = uv(rim[i]) - c;
    const glm::vec2 at = c + out * (point ? 0.7f : 1.6f);
    SCOPED_TRACE(testing::Message() << (point ? "point" : "inner corner") << " at uv ("
                                    << uv(rim[i]).x << ", " << uv(rim[i]).y << ")");
    // the star's paint is 180 green or more there, the ground 140
    const glm::vec3 paint = colour.at(at);
    const glm::vec2 tilt = glm::vec2(normals.at(at)) * 2.0f - 1.0f;
    if (point) {
      EXPECT_GT(paint.g, 160.0f / 255.0f);
      EXPECT_GT(glm::dot(tilt, glm::normalize(out)), 0.2f);
    } else {
      EXPECT_LT(paint.g, 160.0f / 255.0f);
      EXPECT_LT(glm::length(tilt), 0.1f);
    }
  }
}

} // namespace
