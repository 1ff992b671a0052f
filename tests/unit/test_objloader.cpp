// OBJ model loading: shapes, vertices, triangles and error texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "temp_dir_test.h"
#include "toolkit/objloader.h"
#include "toolkit/resman.h"

namespace {

using tinyobj::shape_t;
using idx = std::vector<uint16_t>;
using flt = std::vector<float>;

class ObjLoader : public TempDirTest {
protected:
  // Writes an OBJ file and loads it; the error text lands in err.
  std::vector<shape_t> load(const std::string& text, const char* mtl_basepath = nullptr) {
    const std::string path = write("model.obj", text);
    std::vector<shape_t> shapes;
    err = tinyobj::LoadObj(shapes, path.c_str(), mtl_basepath);
    return shapes;
  }

  std::string err;
};

const char* square = "v 0 0 0\n"
                     "v 1 0 0\n"
                     "v 1 1 0\n"
                     "v 0 1 0\n"
                     "v 0.5 1.5 0\n";

// Faces are cut into a fan around their first corner, in the file's corner
// order; vertices are numbered in order of first use.
TEST_F(ObjLoader, FacesBecomeFans) {
  struct fan_case {
    const char* face;
    idx indices;
    flt positions;
  };
  const fan_case cases[] = {
      {"f 1 2 3", {0, 1, 2}, {0, 0, 0, 1, 0, 0, 1, 1, 0}},
      {"f 1 2 3 4", {0, 1, 2, 0, 2, 3}, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}},
      {"f 1 2 3 4 5",
       {0, 1, 2, 0, 2, 3, 0, 3, 4},
       {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 1.5f, 0}},
      {"f 3 1 4 2", {0, 1, 2, 0, 2, 3}, {1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {"f 1 2", {}, {}},
  };
  for (const fan_case& c : cases) {
    SCOPED_TRACE(c.face);
    std::vector<shape_t> shapes = load(std::string(square) + c.face + "\n");
    EXPECT_EQ(err, "");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].mesh.indices, c.indices);
    EXPECT_EQ(shapes[0].mesh.positions, c.positions);
    EXPECT_TRUE(shapes[0].mesh.normals.empty());
    EXPECT_TRUE(shapes[0].mesh.texcoords.empty());
  }
}

TEST_F(ObjLoader, EqualCornersShareOneVertex) {
  std::string text = square;
  for (int i = 1; i <= 6; ++i) text += "vt 0." + std::to_string(i) + " " + std::to_string(i) + "\n";
  for (int i = 1; i <= 7; ++i) text += "vn 0 0 " + std::to_string(i) + "\n";
  text += "f 1/1/1 2/5/7 3/2/2\n"
          "f 2/5/7 4/3/3 3/2/2\n"
          "f 2/6/7 1/1/1 4/3/3\n";

  std::vector<shape_t> shapes = load(text);
  EXPECT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 1u);
  const tinyobj::mesh_t& m = shapes[0].mesh;
  EXPECT_EQ(m.indices, (idx{0, 1, 2, 1, 3, 2, 4, 0, 3}));
  EXPECT_EQ(m.positions, (flt{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(m.texcoords, (flt{0.1f, 1, 0.5f, 5, 0.2f, 2, 0.3f, 3, 0.6f, 6}));
  EXPECT_EQ(m.normals, (flt{0, 0, 1, 0, 0, 7, 0, 0, 2, 0, 0, 3, 0, 0, 7}));
}

TEST_F(ObjLoader, PositionAndNormalCorners) {
  std::vector<shape_t> shapes = load(std::string(square) + "vn 1 0 0\n"
                                                           "vn 0 1 0\n"
                                                           "f 1//2 2//1 3//2\n");
  EXPECT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].mesh.normals, (flt{0, 1, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(shapes[0].mesh.texcoords.empty());
}

TEST_F(ObjLoader, GroupsBecomeShapes) {
  std::vector<shape_t> shapes = load(std::string(square) + "f 1 2 3\n" // before any group: no name
                                                           "g a extra\n" // first name only
                                                           "f 1 2 3\n"
                                                           "f 3 4 1\n"
                                                           "g empty\n" // no faces, no shape
                                                           "g b\n"
                                                           "  \t f 4 3 2\n" // leading blanks
                                                           "o obj\n"
                                                           "# f 1 2 3\n"
                                                           "\n"
                                                           "f 5 4 3\r\n"
                                                           "g\n"
                                                           "f 1 2 5\n");
  EXPECT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 5u);
  const char* names[] = {"", "a", "b", "obj", ""};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shapes[i].name, names[i]) << i;

  EXPECT_EQ(shapes[1].mesh.indices, (idx{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(shapes[1].mesh.positions, (flt{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  // Every shape numbers its own vertices from 0.
  EXPECT_EQ(shapes[2].mesh.indices, (idx{0, 1, 2}));
  EXPECT_EQ(shapes[2].mesh.positions, (flt{0, 1, 0, 1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(shapes[3].mesh.positions, (flt{0.5f, 1.5f, 0, 0, 1, 0, 1, 1, 0}));
  EXPECT_EQ(shapes[4].mesh.indices, (idx{0, 1, 2}));
}

TEST_F(ObjLoader, NegativeIndicesCountBackFromWhatWasRead) {
  std::vector<shape_t> shapes = load("v 0 0 0\n"
                                     "v 1 0 0\n"
                                     "v 2 0 0\n"
                                     "vt 0 0\n"
                                     "vt 1 1\n"
                                     "vn 0 0 1\n"
                                     "f -3/-2/-1 -2/-1/-1 -1/-2/-1\n"
                                     "v 3 0 0\n"
                                     "f -1 -2 -4\n");
  EXPECT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 1u);
  const tinyobj::mesh_t& m = shapes[0].mesh;
  EXPECT_EQ(m.indices, (idx{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(m.positions, (flt{0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.texcoords, (flt{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(m.normals, (flt{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST_F(ObjLoader, MissingFile) {
  const std::string path = dir + "/nothing.obj";
  const size_t logged = resource_list.size();
  std::vector<shape_t> shapes(3);
  err = tinyobj::LoadObj(shapes, path.c_str(), nullptr);
  EXPECT_EQ(err, "Cannot open file [" + path + "]\n");
  EXPECT_TRUE(shapes.empty());
  ASSERT_EQ(resource_list.size(), logged + 1);
  EXPECT_EQ(resource_list.back(), "model '" + path + "'");
}

TEST_F(ObjLoader, LoadLogsModelAndReplacesShapes) {
  std::vector<shape_t> shapes = load(std::string(square) + "f 1 2 3\n");
  EXPECT_EQ(resource_list.back(), "model '" + dir + "/model.obj'");
  ASSERT_EQ(shapes.size(), 1u);
  err = tinyobj::LoadObj(shapes, (dir + "/model.obj").c_str(), nullptr);
  EXPECT_EQ(shapes.size(), 1u);
}

TEST_F(ObjLoader, MaterialsFromMtlFile) {
  write("paint.mtl", "newmtl red\n"
                     "Kd 1 0 0\n"
                     "Ns 20\n"
                     "map_Kd red.png\n"
                     "newmtl blue\n"
                     "Kd 0 0 1\n");
  std::vector<shape_t> shapes =
      load(std::string(square) + "mtllib paint.mtl\n"
                                 "g a\n"
                                 "usemtl blue\n"
                                 "f 1 2 3\n"
                                 "usemtl red\n" // the group takes the last one
                                 "g b\n"
                                 "usemtl nosuch\n"
                                 "f 1 2 3\n",
           (dir + "/").c_str());
  EXPECT_EQ(err, "");
  ASSERT_EQ(shapes.size(), 2u);
  const tinyobj::material_t& red = shapes[0].material;
  EXPECT_EQ(red.name, "red");
  EXPECT_EQ(red.diffuse[0], 1.0f);
  EXPECT_EQ(red.diffuse[2], 0.0f);
  EXPECT_EQ(red.shininess, 20.0f);
  EXPECT_EQ(red.diffuse_texname, "red.png");

  const tinyobj::material_t& none = shapes[1].material;
  EXPECT_EQ(none.name, "");
  EXPECT_EQ(none.diffuse_texname, "");
  EXPECT_EQ(none.diffuse[0], 0.0f);
  EXPECT_EQ(none.ambient[1], 0.0f);
  EXPECT_EQ(none.shininess, 1.0f);
}

TEST_F(ObjLoader, MissingMtlStopsAndKeepsFinishedShapes) {
  const std::string base = dir + "/";
  std::vector<shape_t> shapes =
      load(std::string(square) + "g a\n"
                                 "f 1 2 3\n"
                                 "g b\n"
                                 "f 1 2 3\n" // unfinished when the read stops
                                 "mtllib gone.mtl\n"
                                 "g c\n"
                                 "f 1 2 3\n",
           base.c_str());
  EXPECT_EQ(err, "Cannot open file [" + base + "gone.mtl]\n");
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].name, "a");
  EXPECT_EQ(shapes[0].mesh.indices, (idx{0, 1, 2}));
}

TEST_F(ObjLoader, MtlWithoutBasePathIsRelativeToWorkingDirectory) {
  load(std::string(square) + "mtllib objloader_test_none.mtl\nf 1 2 3\n");
  EXPECT_EQ(err, "Cannot open file [objloader_test_none.mtl]\n");
}

// A face naming something that does not exist leaves its shape empty, with
// a message; the shape keeps its place so later shapes keep their numbers.
TEST_F(ObjLoader, IndexOutOfRangeEmptiesItsShape) {
  const char* faces[] = {
      "f 1 2 6",          // past the last position
      "f 1 2 0",          // 0 names nothing
      "f 1 2 -6",         // counts back past the first position
      "f 1/1 2/1 3/3",    // past the last texture coordinate
      "f 1//1 2//1 3//2", // past the last normal
      "f 1/1/ 2/1/ 3/1/", // empty normal index
      "f a b c",          // no numbers at all
      "f 1 2 3 99",       // a bad corner after a good triangle
      "f 1 2 3\nf 1 9",   // a bad corner on a face that makes no triangle
  };
  for (const char* face : faces) {
    SCOPED_TRACE(face);
    std::vector<shape_t> shapes = load(std::string(square) +
                                       "vt 0 0\n"
                                       "vt 1 1\n"
                                       "vn 0 0 1\n"
                                       "g a\n"
                                       "f 1 2 3\n"
                                       "g bad\n" +
                                       face +
                                       "\n"
                                       "g c\n"
                                       "f 4 3 2\n");
    EXPECT_NE(err.find("Index out of range on line "), std::string::npos) << err;
    EXPECT_NE(err.find("shape 'bad' left empty\n"), std::string::npos) << err;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].name, "a");
    EXPECT_EQ(shapes[0].mesh.indices, (idx{0, 1, 2}));
    EXPECT_EQ(shapes[1].name, "bad");
    EXPECT_TRUE(shapes[1].mesh.indices.empty());
    EXPECT_TRUE(shapes[1].mesh.positions.empty());
    EXPECT_TRUE(shapes[1].mesh.texcoords.empty());
    EXPECT_TRUE(shapes[1].mesh.normals.empty());
    EXPECT_EQ(shapes[2].name, "c");
    EXPECT_EQ(shapes[2].mesh.indices, (idx{0, 1, 2}));
  }
}

// A malformed row inside a group between two good ones: the good groups come
// out whole, and the row is either ignored (its group keeps its good
// triangle) or empties its own group with a message naming the line; it
// never adds a triangle.
TEST_F(ObjLoader, MalformedRowsLeaveTheGoodGroupsWhole) {
  struct row_case {
    std::string row;
    bool kept; // the group keeps its good triangle, and no error
  };
  const row_case cases[] = {
      {"vn x y", true}, // unreadable numbers read as zeros
      {"vt", true},     // no numbers at all
      {"f", true},      // a face without corners makes no triangle
      {"f 1 2", true},  // nor one of two corners
      {"usemtl", true}, // names no material: the default one
      {"g", true},      // a group without a name
      {std::string("\0\x01\xff garbage", 12), true},
      {std::string(20000, 'x'), true},
      {"f /", false},
      {"f //", false},
      {"f 1/ 1/ 1/", false}, // empty texture coordinate numbers
      {"f 1 2 3 4 5 6 7 8 9", false},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.row.substr(0, 20));
    std::vector<shape_t> shapes = load(std::string(square) +     // lines 1-5
                                       "g a\nf 1 2 3\ng bad\n" + // lines 6-8
                                       c.row + "\n" +            // line 9
                                       "f 1 2 3\ng c\nf 4 3 2\n");
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].name, "a");
    EXPECT_EQ(shapes[0].mesh.indices, (idx{0, 1, 2}));
    EXPECT_EQ(shapes[0].mesh.positions, (flt{0, 0, 0, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(shapes[2].name, "c");
    EXPECT_EQ(shapes[2].mesh.indices, (idx{0, 1, 2}));
    EXPECT_EQ(shapes[2].mesh.positions, (flt{0, 1, 0, 1, 1, 0, 1, 0, 0}));
    if (c.kept) {
      EXPECT_EQ(err, "");
      EXPECT_EQ(shapes[1].mesh.indices, (idx{0, 1, 2}));
      EXPECT_EQ(shapes[1].mesh.positions, shapes[0].mesh.positions);
    } else {
      EXPECT_EQ(err, "Index out of range on line 9 of [" + dir +
                         "/model.obj], shape 'bad' left empty\n");
      EXPECT_TRUE(shapes[1].mesh.indices.empty());
      EXPECT_TRUE(shapes[1].mesh.positions.empty());
    }
  }
}

// 16-bit indices reach 65536 vertices; one more must not wrap around.
TEST_F(ObjLoader, VertexLimitOfSixteenBitIndices) {
  struct limit_case {
    int vertices;
    bool kept;
  };
  const limit_case cases[] = {{65536, true}, {65537, false}};
  for (const limit_case& c : cases) {
    SCOPED_TRACE(c.vertices);
    // One position, many texture coordinates: corner j is 1/(j+1).
    std::string text = "v 0 0 0\n";
    for (int j = 0; j < c.vertices; ++j) text += "vt " + std::to_string(j) + " 0\n";
    text += "g big\n";
    for (int j = 0; j < c.vertices; ++j) {
      text += "f 1/" + std::to_string(j + 1) + " 1/" + std::to_string((j + 1) % c.vertices + 1) +
              " 1/" + std::to_string((j + 2) % c.vertices + 1) + "\n";
    }
    text += "g small\nf 1/1 1/2 1/3\n";

    std::vector<shape_t> shapes = load(text);
    ASSERT_EQ(shapes.size(), 2u);
    const tinyobj::mesh_t& m = shapes[0].mesh;
    if (c.kept) {
      EXPECT_EQ(err, "");
      EXPECT_EQ(m.positions.size(), 3u * c.vertices);
      EXPECT_EQ(m.texcoords.size(), 2u * c.vertices);
      ASSERT_EQ(m.indices.size(), 3u * c.vertices);
      EXPECT_EQ(m.indices[3 * (c.vertices - 1)], 65535);
      EXPECT_EQ(m.texcoords[2 * 65535], 65535.0f);
    } else {
      EXPECT_EQ(err, "More than 65536 vertices in shape 'big' of [" + dir +
                         "/model.obj], shape left empty\n");
      EXPECT_TRUE(m.indices.empty());
      EXPECT_TRUE(m.positions.empty());
      EXPECT_TRUE(m.texcoords.empty());
    }
    EXPECT_EQ(shapes[1].mesh.indices, (idx{0, 1, 2}));
  }
}

} // namespace
