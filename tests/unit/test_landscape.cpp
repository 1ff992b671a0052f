// The terrain's split camera and turned light pool, the light flicker and
// the heightmap sampled from the height image.
#include "effects/car/carpath.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <string>

namespace {

// Splitting the view into a matrix with only the turn plus a world offset (landmove) must project
// every point where the full view does; twenty random views with five random points each.
TEST(LandCamera, SplitViewDrawsLikeTheFullView) {
  // A fixed seed makes the random views and points the same on every run.
  srand(5);
  const glm::mat4 proj = car_projection();
  for (int k = 0; k < 20; k++) {
    auto r = [](float a, float b) { return a + (b - a) * float(rand()) / float(RAND_MAX); };
    glm::mat4 view(1.0f);
    view = glm::lookAt(glm::vec3(r(-500, 500), r(10, 400), r(-500, 500)),
                       glm::vec3(r(-500, 500), r(0, 100), r(-500, 500)), glm::vec3(0, 1, 0));
    // Only mat and landmove are checked here, so the car position and heading passed in do not
    // matter.
    const land_camera_s cam = land_camera(view, glm::vec3(0), 0.0f);
    for (int j = 0; j < 5; j++) {
      const glm::vec3 w(r(-512, 512), r(0, 300), r(-512, 512));
      const glm::vec4 full = proj * view * glm::vec4(w, 1.0f);
      // Adding landmove to the world point puts back the translation that was taken out of mat.
      const glm::vec4 split = proj * cam.mat * glm::vec4(w + cam.landmove, 1.0f);
      // The tolerance grows with the clip-space length, because distant points have large clip
      // coordinates and float rounding grows with them.
      EXPECT_NEAR(glm::distance(full, split), 0.0f, 2e-3f * glm::length(full));
    }
    // Only the turn is left in mat.
    EXPECT_EQ(glm::vec3(cam.mat[3]), glm::vec3(0.0f));
  }
}

TEST(LandCamera, ThePoolLiesAheadOfTheCarWhateverItsHeading) {
  for (float heading : {0.0f, 37.0f, 90.0f, 200.0f, -135.0f, 450.0f}) {
    const glm::vec3 car(120.0f, 40.0f, -60.0f);
    // land_camera is given the heading less 90 degrees; forward is then (cos h, sin h) in world x
    // and z.
    const land_camera_s cam = land_camera(glm::mat4(1.0f), car, heading - 90.0f);
    EXPECT_EQ(cam.centerpos, glm::vec2(120.0f, -60.0f));
    const float h = glm::radians(heading);
    const glm::vec2 forward(std::cos(h), std::sin(h)), right(-std::sin(h), std::cos(h));
    // Under the car: the car's place in the picture.
    const glm::vec2 under = land_pool_uv(cam, glm::vec2(car.x, car.z));
    // The car maps to the middle across and 0.18 up, so most of the pool lies ahead of it.
    EXPECT_NEAR(glm::distance(under, glm::vec2(0.5f, 0.18f)), 0.0f, 1e-5f) << heading;
    // 20 units ahead: straight up the picture, 0.012 a unit.
    const glm::vec2 ahead = land_pool_uv(cam, glm::vec2(car.x, car.z) + 20.0f * forward);
    EXPECT_NEAR(glm::distance(ahead, glm::vec2(0.5f, 0.18f + 0.24f)), 0.0f, 1e-4f) << heading;
    // Sideways moves across the picture only.
    const glm::vec2 side = land_pool_uv(cam, glm::vec2(car.x, car.z) + 10.0f * right);
    EXPECT_NEAR(side.y, 0.18f, 1e-4f) << heading;
    // Ten units sideways give 10 × 0.012 = 0.12 off centre. Only the distance is checked, not
    // which side.
    EXPECT_NEAR(std::abs(side.x - 0.5f), 0.12f, 1e-4f) << heading;
  }
}

TEST(LightFlicker, HoldsWithoutTicksAndDarksWhenHidden) {
  // With no ticks the level stays as it is; when hidden it is 0 whatever the ticks.
  EXPECT_EQ(light_flicker(0.93f, 0, false), 0.93f);
  EXPECT_EQ(light_flicker(0.93f, 2, true), 0.0f);
  EXPECT_EQ(light_flicker(0.0f, 0, false), 0.0f) << "dark until a frame with ticks";
  // A frame with one tick brings a dark light back to a random level between 0.8 and 1.
  for (int i = 0; i < 50; i++) {
    const float v = light_flicker(0.0f, 1, false);
    EXPECT_GE(v, 0.8f);
    EXPECT_LE(v, 1.0f);
  }
}

// A 32-bit surface like the texture loader's: red in the lowest byte.
SDL_Surface* surface_of(int w, int h) {
  SDL_Surface* s =
      SDL_CreateRGBSurface(0, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * 4;
      // Red is (3x + 7y) mod 256, so the test can recompute any pixel's value, for example (2, 2)
      // gives 20.
      p[0] = Uint8((x * 3 + y * 7) & 0xff); // red
      p[1] = 200;
      p[2] = 100;
      p[3] = 255;
    }
  return s;
}

TEST(Heightmap, SamplesRedOnTheSixtyFourGrid) {
  for (glm::ivec2 size :
       {glm::ivec2(256, 256), glm::ivec2(100, 70), glm::ivec2(64, 64), glm::ivec2(3, 5)}) {
    SDL_Surface* s = surface_of(size.x, size.y);
    unsigned char heights[64 * 64];
    // false: no hex dump is printed.
    sample_heightmap(s, heights, false);
    for (int i = 0; i < 64; i += 7)
      for (int j = 0; j < 64; j += 5) {
        // The source pixel is the grid cell scaled by size/64 with integer division: at 100x70,
        // cell (7, 5) reads x = 500/64 = 7, y = 490/64 = 7, red 70.
        const int x = size.x * j / 64, y = size.y * i / 64;
        ASSERT_EQ(heights[i * 64 + j], (x * 3 + y * 7) & 0xff)
            << size.x << "x" << size.y << " at " << i << "," << j;
      }
    SDL_FreeSurface(s);
  }
}

TEST(Heightmap, NoImageLeavesItFlatWithAMessage) {
  unsigned char heights[64 * 64];
  // Filling with 77 first shows that the missing image really clears the map to 0.
  for (unsigned char& h : heights) h = 77;
  testing::internal::CaptureStdout();
  sample_heightmap(nullptr, heights, true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("no height image"), std::string::npos) << out;
  for (unsigned char h : heights) ASSERT_EQ(h, 0);
}

TEST(Heightmap, DumpsSixtyFourRowsOfHexBytes) {
  SDL_Surface* s = surface_of(128, 128);
  unsigned char heights[64 * 64];
  testing::internal::CaptureStdout();
  sample_heightmap(s, heights, true);
  const std::string out = testing::internal::GetCapturedStdout();
  SDL_FreeSurface(s);
  // Each of the 64 rows holds 64 two-digit hex values, each followed by a space, then a newline:
  // 64 × 193 characters.
  ASSERT_EQ(out.size(), 64u * (64u * 3u + 1u));
  // Row 1 samples surface row 2: red of (0, 2) is 14, of (2, 2) is 20.
  const std::string row1 = out.substr(64 * 3 + 1, 64 * 3 + 1);
  EXPECT_EQ(row1.substr(0, 6), "0E 14 ");
  EXPECT_EQ(row1.back(), '\n');
}

} // namespace
