// The frame atlas of the knife video: how its 64 frames lie in an 8 x 8 grid
// of cells. Shared by the data generator, which paints the atlas, and the
// effect, whose shader picks the cells; header-only for that reason.
#pragma once

#include <cmath>

namespace atlas {

constexpr int columns = 8;
constexpr int rows = 8;
constexpr int cells = columns * rows;

// Cells count left to right, then top to bottom, from 0. Frame f shows cell
// (f + 7) mod 64: frame 0 is the top row's last cell, frames 1 to 8 fill the
// second row, and frames 57 to 63 wrap round to cells 0 to 6.
inline int cell_of_frame(int frame) {
  const int c = (frame % cells + 7) % cells;
  return c < 0 ? c + cells : c;
}

// The frame (0..63) painted into a cell (0..63).
inline int frame_of_cell(int cell) { return ((cell - 7) % cells + cells) % cells; }

inline int cell_column(int cell) { return cell % columns; }
inline int cell_row(int cell) { return cell / columns; } // 0 at the top

// Largest frame number kept: whole numbers stay exact as shader floats.
constexpr float frame_limit = 16777216.0f; // 2^24

// A channel value as a whole frame number, truncated toward zero: non-finite
// values count as 0 and the rest are clamped to +-frame_limit first.
inline float frame_number(float value) {
  if (!std::isfinite(value)) return 0.0f;
  if (value > frame_limit) value = frame_limit;
  if (value < -frame_limit) value = -frame_limit;
  return std::trunc(value);
}

// The share of a cell's width that the video shows: its central 80 %.
constexpr float visible_width = 0.8f;

} // namespace atlas
