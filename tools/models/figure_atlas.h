// reelgen: where each material lies in the figure scene's texture atlas
// ("layerit/boids/mannequin_d.jpg" and its normal map) and in the dagger's
// texture ("layerit/boids/tikari.jpg"). The models map their faces into
// these rectangles and the pictures paint them.
#pragma once

#include "figure_mesh.h"

namespace gen {
namespace figure_atlas {

// The atlas is 4 x 4 cells; each rectangle keeps a small margin inside its
// cell so linear filtering never reaches the neighbour.
constexpr int cells = 4;
constexpr float margin = 0.006f;
constexpr uv_rect_s cell(int column, int row) {
  return {column / float(cells) + margin, row / float(cells) + margin,
          (column + 1) / float(cells) - margin, (row + 1) / float(cells) - margin};
}

// Materials of round parts ("round") carry a baked light that falls from
// the viewer's upper left onto rings made by circle_ring and add_limb;
// flat sides of boxes take the darker "side" cells.
constexpr uv_rect_s wood = cell(0, 0);         // the mannequin's limbs and body (round)
constexpr uv_rect_s joint = cell(1, 0);        // its darker ball joints (round)
constexpr uv_rect_s leather = cell(2, 0);      // the case's front and top
constexpr uv_rect_s velvet = cell(3, 0);       // the case's inside and tray
constexpr uv_rect_s brass = cell(0, 1);        // trim, clasps, handle
constexpr uv_rect_s star = cell(1, 1);         // a star seen from the front
constexpr uv_rect_s marble = cell(2, 1);       // tops of the stand
constexpr uv_rect_s lining = cell(3, 1);       // quilted satin inside the lid
constexpr uv_rect_s face = cell(0, 2);         // the mannequin's head (round)
constexpr uv_rect_s marble_round = cell(1, 2); // column and plinth
constexpr uv_rect_s leather_side = cell(2, 2); // the case's sides and back
constexpr uv_rect_s marble_side = cell(3, 2);  // sides of the stand's slabs

// The star model's front as it lies in the star cell: centred, one point
// straight up (toward +t), each point star_reach of the cell from the
// centre. The model is star_outer to its points and star_inner to its inner
// corners, so the picture's inner corners lie at star_inner / star_outer of
// the points' reach.
constexpr float star_reach = 0.49f;
constexpr float star_outer = 0.06f, star_inner = 0.025f;

} // namespace figure_atlas

namespace dagger_atlas {

constexpr uv_rect_s blade = {0.01f, 0.01f, 0.49f, 0.99f}; // around the blade (s), base to tip (t)
constexpr uv_rect_s gold = {0.51f, 0.51f, 0.99f, 0.99f};  // guard and pommel
constexpr uv_rect_s grip = {0.51f, 0.01f, 0.99f, 0.49f};  // the wrapped grip

} // namespace dagger_atlas
} // namespace gen
