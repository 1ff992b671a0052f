// Shared plumbing of the OBJ model scenes.
#include "effects/models/modelscene.h"
#include "toolkit/resman.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <string>

// Shared by the two model-scene vertex shaders: all but the last step.
#define MODELSCENE_VERTEX_MAIN                                                                     \
  "attribute vec3 in_pos;\n"                                                                       \
  "attribute vec2 in_Color;\n"                                                                     \
  "uniform mat4 projectionMatrix;\n"                                                               \
  "uniform mat4 viewMatrix;\n"                                                                     \
  "uniform mat4 modelMatrix;\n"                                                                    \
  "varying vec2 ex_Color;\n"                                                                       \
  "\n"                                                                                             \
  "void main() {\n"                                                                                \
  "  ex_Color = in_Color;\n"                                                                       \
  "  vec4 clip = projectionMatrix * viewMatrix * modelMatrix * vec4(in_pos, 1.0);\n"

const char* const modelscene_vertex_source = MODELSCENE_VERTEX_MAIN "  gl_Position = clip;\n"
                                                                    "}\n";

// Quarter-turns the picture: a vertex at clip (1, 0) lands at (0, 1).
const char* const modelscene_turned_vertex_source =
    MODELSCENE_VERTEX_MAIN "  gl_Position = vec4(-clip.y, clip.x, clip.z, clip.w);\n"
                           "}\n";

#undef MODELSCENE_VERTEX_MAIN

const char* const point_colour_fragment_source = R"(
varying vec4 v_col;

void main() {
  gl_FragColor = v_col;
}
)";

namespace {

// Vertices that the positions a hold, or -1 with a message when they are
// not whole vertices.
long long vertex_count(const std::vector<float>& a) {
  // Ten floats, say, hold three vertices and a third of one, and the whole shape is refused.
  if (a.size() % 3 != 0) {
    printf("zip: %zu position floats are not whole vertices, shape left out\n", a.size());
    return -1;
  }
  return (long long)(a.size() / 3);
}

// True when array b gives per floats to each of n vertices; else a message.
bool covers(const std::vector<float>& b, long long n, size_t per, const char* what) {
  // Four vertices of 2 floats need at least 8; longer arrays pass and their tail is never read.
  if (b.size() >= (size_t)n * per) return true;
  printf("zip: %lld vertices but %zu %s, shape left out\n", n, b.size() / per, what);
  return false;
}

// One array interleaved after the positions: `width` floats per vertex.
struct zip_part_s {
  const std::vector<float>& data;
  size_t width;
  const char* what;
};

// Interleaves the positions (3 floats a vertex) with the parts, vertex by
// vertex; an empty stream when an array does not cover every vertex.
std::vector<float> interleave(const std::vector<float>& positions,
                              std::initializer_list<zip_part_s> parts) {
  std::vector<float> out;
  long long n = vertex_count(positions);
  if (n < 0) return out;
  size_t record = 3;
  for (const zip_part_s& part : parts) {
    // One short array empties the whole stream; nothing is partly interleaved.
    if (!covers(part.data, n, part.width, part.what)) return out;
    record += part.width;
  }
  // record is 3 plus the part widths: positions with texture coordinates give 5 floats a vertex,
  // 20 for four vertices.
  out.reserve((size_t)n * record);
  for (long long k = 0; k < n; k++) {
    out.insert(out.end(), positions.begin() + 3 * k, positions.begin() + 3 * k + 3);
    for (const zip_part_s& part : parts)
      out.insert(out.end(), part.data.begin() + part.width * k,
                 part.data.begin() + part.width * (k + 1));
  }
  return out;
}

} // namespace

template <typename T> std::vector<T> zip(const std::vector<T>& a, const std::vector<T>& b) {
  return interleave(a, {{b, 2, "texture coordinates"}});
}

// As a non-template it wins overload resolution for two float vectors, so zip(a, b) pairs normals;
// texture coordinates need zip<float>(a, b).
std::vector<float> zip(const std::vector<float>& a, const std::vector<float>& b) {
  return interleave(a, {{b, 3, "normals"}});
}

template <typename T>
std::vector<T> zip(const std::vector<T>& a, const std::vector<T>& b, const std::vector<T>& c) {
  // 8 floats a vertex: position, second position, texture coordinates.
  return interleave(a, {{b, 3, "second positions"}, {c, 2, "texture coordinates"}});
}

// Explicit instantiation lets other files call the templates whose bodies live here.
template std::vector<float> zip<float>(const std::vector<float>&, const std::vector<float>&);
template std::vector<float> zip<float>(const std::vector<float>&, const std::vector<float>&,
                                       const std::vector<float>&);

// Only the address of layout_ is kept, so the layout must outlive the scene.
modelscene_c::modelscene_c(const modelscene_layout_s& layout_, unsigned flags_,
                           const char* count_text_)
    : layout(&layout_), flags(flags_), count_text(count_text_) {}

void modelscene_c::TestLoadObj(const char* path, const char* mtl_basepath) {
  printf("Loading %s\n", path);
  fflush(stdout);
  std::string err = tinyobj::LoadObj(shapes, path, mtl_basepath);
  if (!err.empty()) {
    fprintf(stderr, "%s\n", err.c_str());
    fflush(stderr);
  }
  // The shape count is printed after a clean load, or after any load with MODELSCENE_COUNT_ALWAYS.
  if (err.empty() || (flags & MODELSCENE_COUNT_ALWAYS)) {
    printf("%s%zu\n", count_text, shapes.size());
    fflush(stdout);
  }
}

const tinyobj::mesh_t& modelscene_c::shapeMesh(unsigned i) const {
  static const tinyobj::mesh_t empty;
  // Out of range gives one shared empty mesh, so callers can zip a missing shape without a check.
  return i < shapes.size() ? shapes[i].mesh : empty;
}

void modelscene_c::GenBuffers(int count) {
  if (count > max_buffers) {
    printf("GenBuffers: %d buffer pairs asked, %d made\n", count, max_buffers);
    count = max_buffers;
  }
  count = std::max(count, 0);
  // Every slot is zeroed first, so slots at or beyond count keep 0 and CreateVBO refuses them; a
  // negative count makes no buffers.
  std::fill(vbo, vbo + max_buffers, 0u);
  std::fill(ibo, ibo + max_buffers, 0u);
  glGenBuffers(count, vbo);
  glGenBuffers(count, ibo);
  gl_objects_made.buffers += 2 * count;
  // generated tells DeleteBuffers how many of each to free.
  generated = count;
  std::fill(counts, counts + max_buffers, 0);
  std::fill(reported, reported + max_buffers, false);
  reported_range = false;
}

void modelscene_c::DeleteBuffers() {
  // After this vbo[0] is 0, which the scenes' initgl takes as the sign to generate again.
  glDeleteBuffers(generated, vbo);
  glDeleteBuffers(generated, ibo);
  std::fill(vbo, vbo + max_buffers, 0u);
  std::fill(ibo, ibo + max_buffers, 0u);
  std::fill(counts, counts + max_buffers, 0);
  generated = 0;
}

void modelscene_c::CreateVBO(std::vector<float> data, int i) {
  if (i < 0 || i >= max_buffers) {
    printf("CreateVBO: no slot %d, nothing uploaded\n", i);
    return;
  }
  counts[i] = 0;
  // Clearing counts and setting reported before the checks means any early return leaves a slot
  // that draws nothing and stays silent at draw time, the reason already printed here.
  reported[i] = true; // until the upload succeeds

  // With MODELSCENE_SHARED_INDICES every slot takes shape 0's indices.
  unsigned s = (flags & MODELSCENE_SHARED_INDICES) ? 0 : (unsigned)i;
  size_t per_record = (size_t)layout->stride / sizeof(float);
  size_t records = data.size() / per_record;
  if (vbo[i] == 0 || ibo[i] == 0) {
    printf("CreateVBO: slot %d left empty: no buffers generated for it\n", i);
    return;
  }
  if (s >= shapes.size()) {
    printf("CreateVBO: slot %d left empty: the model has no shape %u (it has %zu)\n", i, s,
           shapes.size());
    return;
  }
  const std::vector<uint16_t>& indices = shapes[s].mesh.indices;
  if (indices.empty()) {
    printf("CreateVBO: slot %d left empty: shape %u has no triangles\n", i, s);
    return;
  }
  if (data.empty()) {
    printf("CreateVBO: slot %d left empty: no vertex stream\n", i);
    return;
  }
  if (data.size() % per_record != 0) {
    printf("CreateVBO: slot %d left empty: %zu floats are not whole vertices of %zu\n", i,
           data.size(), per_record);
    return;
  }
  // Every index must name a record: a shape using index 300 needs at least 301 records.
  uint16_t highest = *std::max_element(indices.begin(), indices.end());
  if (highest >= records) {
    printf("CreateVBO: slot %d left empty: shape %u uses vertex %u of %zu\n", i, s,
           (unsigned)highest, records);
    return;
  }

  glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo[i]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  // Both bindings are cleared; usevbo binds them again when the slot is drawn.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // Set last, so only a complete upload makes the slot drawable.
  counts[i] = (int)indices.size();
  reported[i] = false;
}

bool modelscene_c::slotReady(long long i) {
  if (i < 0 || i >= max_buffers) {
    // Out-of-range slots share one message; each empty slot gets its own, once until GenBuffers
    // clears reported.
    if (!reported_range) printf("usevbo: no slot %lld, nothing drawn\n", i);
    reported_range = true;
    return false;
  }
  if (counts[i] > 0) return true;
  if (!reported[i]) printf("usevbo: slot %lld holds nothing, nothing drawn\n", i);
  reported[i] = true;
  return false;
}

bool modelscene_c::usevbo(int i) {
  if (!slotReady(i)) return false;
  glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
  for (int a = 0; a < layout->count; a++) {
    const modelscene_attrib_s& attrib = layout->attribs[a];
    // Each attribute reads from the bound array buffer at its offset within a record of
    // layout->stride bytes.
    shader.array(attrib.name, attrib.components, GL_FLOAT, layout->stride,
                 (const void*)(size_t)attrib.offset);
  }
  // The element buffer stays bound so drawElements can pass a null offset into it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo[i]);
  return true;
}

void modelscene_c::dontusevbo() {
  for (int a = 0; a < layout->count; a++)
    shader.array(layout->attribs[a].name, 0, GL_FLOAT, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

int modelscene_c::indexCount(unsigned i) const { return i < (unsigned)max_buffers ? counts[i] : 0; }

void modelscene_c::uploadMatrix(const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(shader.uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void modelscene_c::uploadMatrices() {
  uploadMatrix("projectionMatrix", proj);
  uploadMatrix("viewMatrix", view);
  uploadMatrix("modelMatrix", model);
}

void modelscene_c::drawElements(unsigned i) { drawElements(i, indexCount(i)); }

void modelscene_c::drawElements(unsigned i, int count) {
  // The count is clamped to the slot's indices: 1000 asked of 300 draws 300; zero or less draws
  // nothing. GL_TRIANGLES ignores a trailing one or two indices.
  int n = std::min(count, indexCount(i));
  if (n > 0) glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, nullptr);
}

// The base leaves proj, view and model as they are; scenes that override it set them per draw.
void modelscene_c::computeMatrices(unsigned int, float) {}

void modelscene_c::drawObject(unsigned int i, float t) {
  // computeMatrices runs after the buffers are bound, and its matrices are uploaded before the
  // draw.
  if (!slotReady(i) || !usevbo((int)i)) return;
  computeMatrices(i, t);
  uploadMatrices();
  drawElements(i);
  dontusevbo();
}
