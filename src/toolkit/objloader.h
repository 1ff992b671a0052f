// Wavefront OBJ model loading.
//
// The models come out as one record per group of the file: flat position,
// normal and texture coordinate arrays indexed by a shared vertex number,
// and triangles as 16-bit indices, ready for GL buffers.
//
// These records are the program's own. The OBJ library installed on the
// system declares different types under the same names in namespace
// tinyobj, so no source file of the program may include <tiny_obj_loader.h>
// next to this header; objloader.cpp keeps the library's code under a
// namespace of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tinyobj {

// One MTL material. The defaults are the material of a shape whose
// "usemtl" names nothing known: zero colours, no textures, shininess 1.
struct material_t {
  std::string name;

  float ambient[3] = {0.0f, 0.0f, 0.0f};
  float diffuse[3] = {0.0f, 0.0f, 0.0f};
  float specular[3] = {0.0f, 0.0f, 0.0f};
  float transmittance[3] = {0.0f, 0.0f, 0.0f};
  float emission[3] = {0.0f, 0.0f, 0.0f};
  float shininess = 1.0f;
  float ior = 1.0f;      // index of refraction
  float dissolve = 1.0f; // 1 opaque, 0 fully transparent
  int illum = 0;         // illumination model

  std::string ambient_texname;            // map_Ka
  std::string diffuse_texname;            // map_Kd
  std::string specular_texname;           // map_Ks
  std::string specular_highlight_texname; // map_Ns
  std::string bump_texname;               // map_bump, bump
  std::string displacement_texname;       // disp
  std::string alpha_texname;              // map_d

  std::map<std::string, std::string> unknown_parameter;
};

struct mesh_t {
  std::vector<float> positions;  // 3 per vertex
  std::vector<float> normals;    // 3 per vertex whose corner names a normal
  std::vector<float> texcoords;  // 2 per vertex whose corner names one
  std::vector<uint16_t> indices; // 3 per triangle
};

struct shape_t {
  std::string name;
  material_t material;
  mesh_t mesh;
};

// Empties shapes, records "model '<filename>'" in the resource log and
// reads the file, one shape per group that has faces. MTL files are named
// relative to mtl_basepath, or to the working directory when it is null. Returns an empty text
// on success, else what went wrong (each line ends in a newline). A shape
// with a face index that names nothing, or with more vertices than 16-bit
// indices reach, keeps its place in shapes with an empty mesh.
std::string LoadObj(std::vector<shape_t>& shapes, const char* filename, const char* mtl_basepath);

} // namespace tinyobj
