// The OBJ model adapter with its material library on arbitrary bytes. The
// input is the OBJ text, optionally followed by a line "@@mtl" and the text of
// "fuzz.mtl", which the OBJ may name in "mtllib". Besides running clean, every
// shape's mesh must be ready for GL buffers: whole vertices, at most 65536 of
// them, triangles whose indices name a vertex, attribute arrays no longer than
// the positions, and a mesh that is either complete or empty.
#include "fuzz_support.h"
#include "toolkit/objloader.h"

#include <cstring>
#include <string>
#include <vector>

static void check_shape(const tinyobj::shape_t& s, size_t n) {
  const tinyobj::mesh_t& m = s.mesh;
  const std::string where = "shape " + std::to_string(n) + " ('" + s.name + "'): ";
  if (m.positions.size() % 3 != 0) fuzz::broken(where + "positions not in threes");
  if (m.normals.size() % 3 != 0) fuzz::broken(where + "normals not in threes");
  if (m.texcoords.size() % 2 != 0) fuzz::broken(where + "texture coordinates not in twos");
  if (m.indices.size() % 3 != 0) fuzz::broken(where + "indices not in threes");
  const size_t vertices = m.positions.size() / 3;
  if (vertices > 65536) fuzz::broken(where + std::to_string(vertices) + " vertices");
  if (m.normals.size() / 3 > vertices) fuzz::broken(where + "more normals than vertices");
  if (m.texcoords.size() / 2 > vertices)
    fuzz::broken(where + "more texture coordinates than vertices");
  if (vertices == 0 && !m.indices.empty()) fuzz::broken(where + "indices without vertices");
  if (vertices > 0 && m.indices.empty()) fuzz::broken(where + "vertices without triangles");
  for (uint16_t index : m.indices)
    if (index >= vertices)
      fuzz::broken(where + "index " + std::to_string(index) + " of " + std::to_string(vertices));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();

  static const char marker[] = "\n@@mtl\n";
  const size_t marker_size = sizeof marker - 1;
  size_t obj_size = size;
  for (size_t i = 0; i + marker_size <= size; ++i) {
    if (memcmp(data + i, marker, marker_size) == 0) {
      obj_size = i + 1;
      break;
    }
  }
  fuzz::write_file("fuzz.obj", data, obj_size);
  const size_t mtl_start = obj_size < size ? obj_size - 1 + marker_size : size;
  fuzz::write_file("fuzz.mtl", data + mtl_start, size - mtl_start);

  std::vector<tinyobj::shape_t> shapes;
  std::string err = tinyobj::LoadObj(shapes, "fuzz.obj", "");
  if (!err.empty() && err.back() != '\n') fuzz::broken("message without its newline: " + err);
  for (size_t i = 0; i < shapes.size(); ++i) check_shape(shapes[i], i);
  return 0;
}
