// Wavefront OBJ model loading.
//
// The OBJ text is read here line by line, because the grouping of the
// library's own OBJ reader differs from the shapes this program builds.
// MTL files go through the library's material reader.

#include "toolkit/objloader.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <tuple>

#include "toolkit/resman.h"

// The library declares its own shape_t, mesh_t and material_t in namespace
// tinyobj. Its code is compiled into this unit alone, under another
// namespace, so that neither the types nor any symbol meet ours.
#define tinyobj reelcore_tinyobj_impl
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
#undef TINYOBJLOADER_IMPLEMENTATION
#undef tinyobj

namespace tinyobj {
namespace {

namespace lib = ::reelcore_tinyobj_impl;

// Largest vertex count that 16-bit indices can address.
const size_t max_vertices = 65536;

// One face corner, as 0-based list positions; -1 marks an index that names
// nothing (0, or counting back past the start of its list).
struct corner_s {
  long long v = -1;
  long long vt = -1;
  long long vn = -1;
  bool has_vt = false;
  bool has_vn = false;
};

struct face_s {
  std::vector<corner_s> corners;
  int line; // line number in the file, for messages
};

struct reader_s {
  std::string filename;
  std::vector<float> v, vt, vn; // shared by the whole file
  std::map<std::string, material_t> materials;
  std::string name;
  material_t material;
  std::vector<face_s> faces; // the current group
  std::string errors;
};

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Splits off the next word at p (blanks and tabs separate words).
std::string next_word(const char*& p) {
  p = skip_blanks(p);
  const char* start = p;
  while (*p && *p != ' ' && *p != '\t') ++p;
  return std::string(start, p);
}

void read_floats(const char* p, std::vector<float>& out, int n) {
  for (int i = 0; i < n; ++i) {
    char* end;
    out.push_back(strtof(p, &end));
    p = end;
  }
}

// OBJ indices count from 1; a negative one counts back from the end of the
// list as read so far.
long long parse_index(const char*& p, size_t count) {
  char* end;
  long long idx = strtoll(p, &end, 10);
  p = end;
  while (*p && *p != '/') ++p; // skip anything that is not a number
  if (idx > 0) return idx - 1;
  if (idx < 0 && idx >= -static_cast<long long>(count)) return static_cast<long long>(count) + idx;
  return -1;
}

// "v", "v/vt", "v//vn" or "v/vt/vn".
corner_s parse_corner(const std::string& word, const reader_s& r) {
  corner_s c;
  const char* p = word.c_str();
  c.v = parse_index(p, r.v.size() / 3);
  if (*p != '/') return c;
  ++p;
  if (*p == '/') {
    ++p;
    c.has_vn = true;
    c.vn = parse_index(p, r.vn.size() / 3);
    return c;
  }
  c.has_vt = true;
  c.vt = parse_index(p, r.vt.size() / 2);
  if (*p != '/') return c;
  ++p;
  c.has_vn = true;
  c.vn = parse_index(p, r.vn.size() / 3);
  return c;
}

bool in_range(long long idx, size_t count) { return idx >= 0 && static_cast<size_t>(idx) < count; }

bool corner_valid(const corner_s& c, const reader_s& r) {
  return in_range(c.v, r.v.size() / 3) && (!c.has_vt || in_range(c.vt, r.vt.size() / 2)) &&
         (!c.has_vn || in_range(c.vn, r.vn.size() / 3));
}

// Fills the mesh from the group's faces: fan triangles around each face's
// first corner, one vertex per distinct index triple in order of first use.
// Returns an empty text, or why the shape was left empty.
std::string build_mesh(const reader_s& r, mesh_t& mesh) {
  for (const face_s& f : r.faces) {
    for (const corner_s& c : f.corners) {
      if (!corner_valid(c, r)) {
        return "Index out of range on line " + std::to_string(f.line) + " of [" + r.filename +
               "], shape '" + r.name + "' left empty\n";
      }
    }
  }

  std::map<std::tuple<long long, long long, long long>, uint16_t> made;
  auto vertex_of = [&](const corner_s& c, uint16_t& out) {
    auto key = std::make_tuple(c.v, c.has_vt ? c.vt : -1, c.has_vn ? c.vn : -1);
    auto it = made.find(key);
    if (it != made.end()) {
      out = it->second;
      return true;
    }
    if (made.size() >= max_vertices) return false;
    out = static_cast<uint16_t>(made.size());
    made.emplace(key, out);
    mesh.positions.insert(mesh.positions.end(), &r.v[3 * c.v], &r.v[3 * c.v] + 3);
    if (c.has_vt) mesh.texcoords.insert(mesh.texcoords.end(), &r.vt[2 * c.vt], &r.vt[2 * c.vt] + 2);
    if (c.has_vn) mesh.normals.insert(mesh.normals.end(), &r.vn[3 * c.vn], &r.vn[3 * c.vn] + 3);
    return true;
  };

  for (const face_s& f : r.faces) {
    for (size_t k = 2; k < f.corners.size(); ++k) {
      const corner_s* tri[3] = {&f.corners[0], &f.corners[k - 1], &f.corners[k]};
      for (const corner_s* c : tri) {
        uint16_t index;
        if (!vertex_of(*c, index)) {
          mesh = mesh_t();
          return "More than " + std::to_string(max_vertices) + " vertices in shape '" + r.name +
                 "' of [" + r.filename + "], shape left empty\n";
        }
        mesh.indices.push_back(index);
      }
    }
  }
  return std::string();
}

void finish_group(reader_s& r, std::vector<shape_t>& shapes) {
  if (r.faces.empty()) return;
  shapes.emplace_back();
  shape_t& s = shapes.back();
  s.name = r.name;
  s.material = r.material;
  r.errors += build_mesh(r, s.mesh);
  r.faces.clear();
}

void copy3(float* to, const lib::real_t* from) {
  for (int i = 0; i < 3; ++i) to[i] = static_cast<float>(from[i]);
}

material_t from_library(const lib::material_t& m) {
  material_t out;
  out.name = m.name;
  copy3(out.ambient, m.ambient);
  copy3(out.diffuse, m.diffuse);
  copy3(out.specular, m.specular);
  copy3(out.transmittance, m.transmittance);
  copy3(out.emission, m.emission);
  out.shininess = static_cast<float>(m.shininess);
  out.ior = static_cast<float>(m.ior);
  out.dissolve = static_cast<float>(m.dissolve);
  out.illum = m.illum;
  out.ambient_texname = m.ambient_texname;
  out.diffuse_texname = m.diffuse_texname;
  out.specular_texname = m.specular_texname;
  out.specular_highlight_texname = m.specular_highlight_texname;
  out.bump_texname = m.bump_texname;
  out.displacement_texname = m.displacement_texname;
  out.alpha_texname = m.alpha_texname;
  out.unknown_parameter = m.unknown_parameter;
  return out;
}

// Replaces the material table with the file's. False when it cannot be opened.
bool read_mtl(reader_s& r, const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::map<std::string, int> index;
  std::vector<lib::material_t> read;
  std::string warn, err;
  lib::LoadMtl(&index, &read, &in, &warn, &err);
  r.materials.clear();
  for (const lib::material_t& m : read) r.materials[m.name] = from_library(m);
  return true;
}

} // namespace

std::string LoadObj(std::vector<shape_t>& shapes, const char* filename, const char* mtl_basepath) {
  shapes.clear();
  const char* fname = filename ? filename : "";
  resman_c::add("model '%s'", fname);

  std::ifstream in(fname);
  if (!in) return std::string("Cannot open file [") + fname + "]\n";

  reader_s r;
  r.filename = fname;
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const char* p = skip_blanks(line.c_str());
    if (*p == '\0' || *p == '#') continue;

    const std::string key = next_word(p);
    if (key == "v") {
      read_floats(p, r.v, 3);
    } else if (key == "vn") {
      read_floats(p, r.vn, 3);
    } else if (key == "vt") {
      read_floats(p, r.vt, 2);
    } else if (key == "f") {
      face_s f;
      f.line = line_no;
      for (std::string w = next_word(p); !w.empty(); w = next_word(p)) {
        f.corners.push_back(parse_corner(w, r));
      }
      r.faces.push_back(f);
    } else if (key == "usemtl") {
      auto it = r.materials.find(next_word(p));
      r.material = it != r.materials.end() ? it->second : material_t();
    } else if (key == "mtllib") {
      const std::string path = std::string(mtl_basepath ? mtl_basepath : "") + next_word(p);
      if (!read_mtl(r, path)) return r.errors + "Cannot open file [" + path + "]\n";
    } else if (key == "g" || key == "o") {
      finish_group(r, shapes);
      r.name = next_word(p);
    }
  }
  finish_group(r, shapes);
  return r.errors;
}

} // namespace tinyobj
