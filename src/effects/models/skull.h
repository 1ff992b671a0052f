#pragma once

#include "effects/models/modelscene.h"
#include "runtime/effect.h"
#include "toolkit/spring.h"
#include "toolkit/texture.h"

// The skull's explosion table, made by the data generator with the skull's
// model: 11 chunks of 4334 vertex records (start position, end position,
// texture coordinate). Chunk c moves every vertex from pose c to pose c + 1;
// the chunks chain end to start and the last one is all zeros.
constexpr int skull_table_vertices = 4334;
constexpr int skull_table_record = 8; // floats a record
constexpr int skull_table_chunk = skull_table_vertices * skull_table_record;
constexpr int skull_table_chunks = 11;
constexpr int skull_segments = 10; // chunks uploaded
extern const float obj[skull_table_chunks * skull_table_chunk];

// The slow-motion pivot: the explosion time of the first draw that saw
// "skull.slow" on; kept for the rest of the run.
struct skull_slow_latch_s {
  bool set = false;
  float pivot = 0.0f;
};

// What one draw of the skull shows for the explosion time t of "skull.time".
struct skull_timing_s {
  float t;              // the time shown, slowed after the pivot
  int segment;          // buffer drawn, 0..8
  float shader_time;    // 4 t
  float explosion_time; // 0.5 t, for the greetings ring
};

// Maps "skull.time" and "skull.slow" to what is drawn. Slow motion (any
// non-zero slow) runs at quarter speed from the latched pivot on. A time that
// is not finite counts as 0; times below 0 show segment 0.
skull_timing_s skull_timing(float t, float slow, skull_slow_latch_s& latch);

// scale 0.04 * Rx(rx) * Ry(ry) * Rz(rz), angles in degrees.
glm::mat4 skull_model_matrix(float rx, float ry, float rz);

class eff_skull_c : public eff_base_c, public modelscene_c {
public:
  spring_c<float> springs[6];
  texture_c tex_diffuse{};
  texture_c tex_normal{};
  texture_c tex_normal1{};

  eff_skull_c()
      : eff_base_c("skull"),
        modelscene_c(modelscene_explosion, MODELSCENE_COUNT_ALWAYS | MODELSCENE_SHARED_INDICES) {}
  void initgl() override;
  void draw() override;
  void kill() override;

protected:
  void computeMatrices(unsigned int i, float t) override;
};

// The skull's explosion time, written by its draw; 0 until it has drawn once.
// The greetings ring scales its ring by it.
extern float skull_explosion_time;
