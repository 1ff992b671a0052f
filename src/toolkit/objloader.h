// Wavefront OBJ model loading, into one record per group of the file.
//
//   std::vector<tinyobj::shape_t> shapes;
//   std::string err = tinyobj::LoadObj(shapes, "layerit/model.obj", NULL);
//   if (!err.empty()) print err; // and go on with what shapes holds
//   shapes[i].mesh.positions / normals / texcoords / indices -> GL buffers
//
// A shape's arrays are flat floats indexed by one vertex number: one vertex
// per distinct (position, texture coordinate, normal) corner of its faces, in
// order of first use, and triangles as 16-bit indices, each face a fan around
// its first corner in the file's corner order. No GL; main thread.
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

// Empties shapes, records "model '<filename>'" in the resource log (before
// opening, so a missing model is recorded too) and reads the file: each "g"
// or "o" line starts a group named by its first word, and each group that
// has faces becomes a shape, in file order, with the material of the last
// "usemtl" before the group ends (the default material for a name that no
// MTL file gave). MTL files are named relative to mtl_basepath, or to the
// working directory when it is null. Returns an empty text on success, else
// what went wrong, each line ending in a newline: a file that cannot be
// opened gives "Cannot open file [<filename>]" and no shapes; an MTL file
// that cannot be opened stops the reading there, keeping the shapes finished
// before it. A shape with a face index that names nothing, or with more
// vertices than 16-bit indices reach, keeps its place in shapes with an empty
// mesh.
std::string LoadObj(std::vector<shape_t>& shapes, const char* filename, const char* mtl_basepath);

} // namespace tinyobj
