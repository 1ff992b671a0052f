// Shared plumbing of the scenes that draw OBJ models with a shader of their
// own: loading the model with its console lines, interleaving the loader's
// arrays into one vertex stream, one static vertex buffer and one 16-bit
// index buffer per slot, attribute binding and unbinding, matrix upload and
// the indexed draw.
//
// A model scene derives from eff_base_c and from modelscene_c:
//
//   class eff_hand_c : public eff_base_c, public modelscene_c {
//   public:
//     eff_hand_c() : eff_base_c("hand"), modelscene_c(modelscene_pos_uv) {}
//     void computeMatrices(unsigned i, float t) override; // proj, view, model
//   };
//
//   initgl: shader.init(...); TestLoadObj(path, NULL); GenBuffers(2);
//           for i: CreateVBO(zip<float>(shapeMesh(i).positions, shapeMesh(i).texcoords), i);
//   draw:   shader.use(); ...; drawObject(i, t);
//
// Streams of position + texture coordinate are made by zip<float>(a, b);
// the plain zip(a, b) pairs positions with normals (6 floats a record).
//
// Scenes vary by constructor arguments (MODELSCENE_COUNT_ALWAYS,
// MODELSCENE_SHARED_INDICES, their own count line text) and by overriding
// uploadMatrices() for other matrix uniforms. Scenes that draw a slot their
// own way use usevbo() (drawing only when it returns true), uploadMatrices(),
// drawElements() and dontusevbo().
//
// Bad models never crash a scene: a shape that is missing, has no triangles,
// lacks texture coordinates or normals for its vertices, or whose indices
// pass its vertices leaves its slot empty with one line on standard output,
// and drawing an empty slot (or a slot number past the buffers) draws
// nothing, reported once per load.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

#include "toolkit/objloader.h"
#include "toolkit/shader.h"

// Vertex shader of the scenes that draw a position + texture coordinate
// stream: in_pos through projectionMatrix, viewMatrix and modelMatrix, the
// texture coordinate (in_Color) passed on as ex_Color.
extern const char* const modelscene_vertex_source;
// The same for scenes composed for the quarter-turned presentation: the
// clip axes exchanged (clip x and y swapped, the new x negated).
extern const char* const modelscene_turned_vertex_source;
// Fragment shader of the point effects: each point in the colour its vertex
// shader gave it (varying v_col).
extern const char* const point_colour_fragment_source;

// One vertex attribute of an interleaved float stream.
struct modelscene_attrib_s {
  const char* name; // attribute name in the scene's vertex shader
  int components;   // floats
  int offset;       // bytes from the start of the record
};

// Record layout of a scene's vertex buffers.
struct modelscene_layout_s {
  int stride; // bytes a record
  int count;  // attributes in use
  modelscene_attrib_s attribs[3];
};

// Position + texture coordinate, from zip<float>(positions, texcoords).
inline constexpr modelscene_layout_s modelscene_pos_uv = {
    20, 2, {{"in_pos", 3, 0}, {"in_Color", 2, 12}, {nullptr, 0, 0}}};
// Position + normal, from zip(positions, normals).
inline constexpr modelscene_layout_s modelscene_pos_normal = {
    24, 2, {{"in_pos", 3, 0}, {"in_Normal", 3, 12}, {nullptr, 0, 0}}};
// Two positions + texture coordinate, from zip<float>(a, b, texcoords).
inline constexpr modelscene_layout_s modelscene_two_pos_uv = {
    32, 3, {{"in_pos", 3, 0}, {"in_uski", 3, 12}, {"in_Color", 2, 24}}};
// Explosion segment: start pose, end pose, texture coordinate.
inline constexpr modelscene_layout_s modelscene_explosion = {
    32, 3, {{"startPos", 3, 0}, {"endPos", 3, 12}, {"texCoord", 2, 24}}};

enum : unsigned {
  // TestLoadObj prints the shape count also after a loader error.
  MODELSCENE_COUNT_ALWAYS = 1,
  // CreateVBO uploads the indices of shape 0 into every slot.
  MODELSCENE_SHARED_INDICES = 2,
};

// Interleaves positions a (3 floats a vertex) with texture coordinates b
// (2 a vertex): x, y, z, u, v per vertex. Returns an empty stream, with a
// line on standard output, when b does not cover every vertex.
template <typename T> std::vector<T> zip(const std::vector<T>& a, const std::vector<T>& b);

// Interleaves positions a with normals b (3 floats a vertex each).
std::vector<float> zip(const std::vector<float>& a, const std::vector<float>& b);

// Interleaves positions a, second positions b (3 floats a vertex each) and
// texture coordinates c (2 a vertex).
template <typename T>
std::vector<T> zip(const std::vector<T>& a, const std::vector<T>& b, const std::vector<T>& c);

class modelscene_c {
public:
  static const int max_buffers = 11; // the most slots any scene uses

  glm::mat4 proj = glm::mat4(1.0f);
  glm::mat4 view = glm::mat4(1.0f);
  glm::mat4 model = glm::mat4(1.0f);
  GLuint vbo[max_buffers] = {};
  GLuint ibo[max_buffers] = {};
  std::vector<tinyobj::shape_t> shapes;
  shader_c shader{};

  explicit modelscene_c(const modelscene_layout_s& layout, unsigned flags = 0,
                        const char* count_text = "# of shapes : ");
  modelscene_c(const modelscene_c&) = delete;
  modelscene_c& operator=(const modelscene_c&) = delete;
  virtual ~modelscene_c() = default;

  // Loads the model into shapes with the "Loading " and shape count lines;
  // the loader's error text goes to standard error.
  void TestLoadObj(const char* path, const char* mtl_basepath);

  // The mesh of shape i, or an empty mesh when the model has no shape i.
  const tinyobj::mesh_t& shapeMesh(unsigned i) const;

  // Generates count vertex and count index buffer names into slots 0 to
  // count - 1; the slots start empty.
  void GenBuffers(int count);
  // Deletes the names GenBuffers made and zeroes the slots.
  void DeleteBuffers();

  // Uploads the vertex stream to slot i and the indices of shape i (of
  // shape 0 with MODELSCENE_SHARED_INDICES) to the slot's index buffer. A
  // stream or shape that does not fit leaves the slot empty.
  void CreateVBO(std::vector<float> data, int i);

  // Binds slot i and points the layout's attributes into it. Returns false,
  // binding nothing, when the slot holds nothing to draw.
  bool usevbo(int i);
  // Disables the layout's attributes and unbinds both buffer targets.
  void dontusevbo();

  // Indices uploaded to slot i; 0 for an empty slot.
  int indexCount(unsigned i) const;

  // Uploads one matrix (count 1, not transposed) under a uniform name,
  // looked up on every call.
  void uploadMatrix(const char* name, const glm::mat4& m);
  // The scene's matrix uniforms: proj, view and model as projectionMatrix,
  // viewMatrix and modelMatrix unless the scene says otherwise.
  virtual void uploadMatrices();

  // Draws all triangles of slot i, which usevbo(i) has bound.
  void drawElements(unsigned i);
  // Draws the first count indices of slot i (at most all of them; nothing
  // when count is 0 or less).
  void drawElements(unsigned i, int count);

  // usevbo(i), computeMatrices(i, t), uploadMatrices(), the indexed draw of
  // slot i, dontusevbo(). Draws nothing for an empty slot.
  void drawObject(unsigned int i, float t);

protected:
  // The scene's matrices for drawing slot i; t is the scene's angle or time.
  virtual void computeMatrices(unsigned int i, float t);

private:
  const modelscene_layout_s* layout;
  unsigned flags;
  const char* count_text;
  int generated = 0;               // names made by GenBuffers
  int counts[max_buffers] = {};    // indices uploaded per slot
  bool reported[max_buffers] = {}; // slot's emptiness already reported
  bool reported_range = false;     // a slot number past the buffers reported

  // True when slot i holds triangles; else reports it, once per load.
  bool slotReady(long long i);
};
