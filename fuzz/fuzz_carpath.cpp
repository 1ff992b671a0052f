// The car path ("car.data") on arbitrary bytes. Besides running clean, the
// decoder keeps every whole 20-byte record as five little-endian floats and
// drops only the partial one, and the sampler reads the path anywhere along
// it and into the flight without leaving it, whatever the path holds.
#include "effects/car/carpath.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

static float le_float_at(const uint8_t* p) {
  const uint32_t bits =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

static bool same_bits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<carframe_s> frames(3); // a load replaces what was there
  const size_t partial = car_path_decode(data, size, frames);
  if (frames.size() != size / CAR_RECORD_BYTES || partial != size % CAR_RECORD_BYTES)
    fuzz::broken(std::to_string(frames.size()) + " records and " + std::to_string(partial) +
                 " bytes dropped from " + std::to_string(size) + " bytes");
  for (size_t i = 0; i < frames.size(); ++i) {
    const uint8_t* p = data + i * CAR_RECORD_BYTES;
    const carframe_s& f = frames[i];
    if (!same_bits(f.pos.x, le_float_at(p)) || !same_bits(f.pos.y, le_float_at(p + 4)) ||
        !same_bits(f.heading, le_float_at(p + 8)) || !same_bits(f.roll, le_float_at(p + 12)) ||
        !same_bits(f.height, le_float_at(p + 16)))
      fuzz::broken("record " + std::to_string(i) + " is not its five little-endian floats");
  }

  // Positions along the path and past it, odd ones included; the first bytes
  // of the input pick one more.
  std::vector<float> positions = {-1.0f,     0.0f,   0.5f,   1.0f, float(frames.size()),
                                  368.5f,    369.0f, 370.0f, 1e6f, INFINITY,
                                  -INFINITY, NAN};
  if (size >= 4) positions.push_back(le_float_at(data));
  for (float r : positions) {
    const car_path_index_s at = car_path_index(r);
    if (at.idx < 1 || !(at.f >= 0.0f && at.f < 1.0f))
      fuzz::broken("position " + std::to_string(r) + " gives index " + std::to_string(at.idx));
    carframe_s frame;
    frame.heading = 12.5f;
    float pitch = 7.0f;
    const bool sampled = car_path_sample(frames, at, 1.5f, frame, pitch);
    if (frames.size() < 2 && !at.flying && (sampled || frame.heading != 12.5f || pitch != 7.0f))
      fuzz::broken("a path of " + std::to_string(frames.size()) + " records moved the car");
    if (frames.empty() && (sampled || frame.heading != 12.5f))
      fuzz::broken("an empty path moved the car");
  }
  return 0;
}
