// Model scene plumbing without GL: interleaving, model loading lines and
// the refusals that must not touch GL at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "effects/models/modelscene.h"
#include "temp_dir_test.h"

namespace {

using flt = std::vector<float>;

// Selects which zip call run_zip makes: two arrays with an explicit float template argument, two
// arrays with no template argument, or three arrays.
enum zip_kind { POS_UV, POS_NORMAL, THREE };

// One table row: up to three input arrays, the interleaved result expected, and the expected
// opening of whatever zip prints.
struct zip_case_s {
  const char* name;
  zip_kind kind;
  flt a, b, c;
  flt want;         // empty: refused
  const char* said; // expected start of the stdout text, "" for none
};

// THREE only breaks out of the switch, so it reaches the three-array call after it; the other
// kinds return from inside the switch.
flt run_zip(const zip_case_s& z) {
  switch (z.kind) {
  case POS_UV:
    return zip<float>(z.a, z.b);
  case POS_NORMAL:
    return zip(z.a, z.b);
  case THREE:
    break;
  }
  return zip<float>(z.a, z.b, z.c);
}

// Two vertices of each attribute: 3 floats per position and normal, 2 per texture coordinate, so a
// position-plus-UV record is 5 floats and both records take 10.
const flt two_pos = {1, 2, 3, 4, 5, 6};
const flt two_uv = {.1f, .2f, .3f, .4f};
const flt two_n = {-1, -2, -3, -4, -5, -6};

// Each name becomes a test name through the instantiation lambda, so names must be unique
// identifiers. Counts in the messages are whole attributes: in ShortUv, 3 UV floats make 1 pair
// for 2 vertices, so the call is refused; in BrokenVertex, 4 position floats are not a multiple of
// 3.
const zip_case_s zip_cases[] = {
    {"PositionsAndUv", POS_UV, two_pos, two_uv, {}, {1, 2, 3, .1f, .2f, 4, 5, 6, .3f, .4f}, ""},
    {"PositionsAndNormals",
     POS_NORMAL,
     two_pos,
     two_n,
     {},
     {1, 2, 3, -1, -2, -3, 4, 5, 6, -4, -5, -6},
     ""},
    {"TwoPositionsAndUv",
     THREE,
     two_pos,
     two_n,
     two_uv,
     {1, 2, 3, -1, -2, -3, .1f, .2f, 4, 5, 6, -4, -5, -6, .3f, .4f},
     ""},
    // A longer second array is read only as far as the vertices go.
    {"LongerUvIgnored", POS_UV, {1, 2, 3}, two_uv, {}, {1, 2, 3, .1f, .2f}, ""},
    {"NoVertices", POS_UV, {}, {}, {}, {}, ""},
    // Refusals: never read past an array, say why on standard output.
    {"ShortUv",
     POS_UV,
     two_pos,
     {.1f, .2f, .3f},
     {},
     {},
     "zip: 2 vertices but 1 texture coordinates, shape left out\n"},
    {"NoUv", POS_UV, two_pos, {}, {}, {}, "zip: 2 vertices but 0 texture coordinates"},
    {"UvGivenAsNormals", POS_NORMAL, two_pos, two_uv, {}, {}, "zip: 2 vertices but 1 normals"},
    {"ShortSecondPositions",
     THREE,
     two_pos,
     {1, 2, 3},
     two_uv,
     {},
     "zip: 2 vertices but 1 second positions"},
    {"ShortThirdUv",
     THREE,
     two_pos,
     two_pos,
     {.1f, .2f},
     {},
     "zip: 2 vertices but 1 texture coordinates"},
    {"BrokenVertex",
     POS_NORMAL,
     {1, 2, 3, 4},
     two_n,
     {},
     {},
     "zip: 4 position floats are not whole vertices, shape left out\n"},
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const zip_case_s& z, std::ostream* os) { *os << z.name; }

class Zip : public testing::TestWithParam<zip_case_s> {};

TEST_P(Zip, InterleavesOrRefuses) {
  const zip_case_s& z = GetParam();
  // Captured so each refusal's message can be compared, and so a passing case can be shown to
  // print nothing.
  testing::internal::CaptureStdout();
  flt got = run_zip(z);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(got, z.want);
  // rfind(said, 0) can only match at position 0, so it returns 0 exactly when out starts with
  // said; an empty said instead demands no output at all.
  if (*z.said)
    EXPECT_EQ(out.rfind(z.said, 0), 0u) << out;
  else
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Zip, testing::ValuesIn(zip_cases),
                         [](const testing::TestParamInfo<zip_case_s>& info) {
                           return std::string(info.param.name);
                         });

// Record sizes match the layouts the scenes bind.
TEST(ZipLayouts, RecordsMatchTheStrides) {
  testing::internal::CaptureStdout();
  // Sizes are counted as 4 bytes per float; two vertices must fill exactly two strides of the
  // matching layout, e.g. 10 floats give 40 bytes for two position-plus-UV records.
  EXPECT_EQ(zip<float>(two_pos, two_uv).size() * 4, 2u * modelscene_pos_uv.stride);
  EXPECT_EQ(zip(two_pos, two_n).size() * 4, 2u * modelscene_pos_normal.stride);
  EXPECT_EQ(zip<float>(two_pos, two_n, two_uv).size() * 4, 2u * modelscene_two_pos_uv.stride);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Fixture that loads through the scene; write and dir come from TempDirTest and place files in a
// per-test directory.
class ModelSceneLoad : public TempDirTest {
protected:
  // Loads path into scene; the console texts land in out and err.
  void load(modelscene_c& scene, const std::string& path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both streams are captured around the call so the Loading line, the shape count and the
    // loader's error text can each be checked.
    scene.TestLoadObj(path.c_str(), nullptr);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  std::string out, err;
};

// Groups a and b each hold one triangle, so the file yields two shapes; b lists the same corners
// in reverse order.
const char* two_triangles = "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n"
                            "g a\nf 1/1 2/2 3/3\n"
                            "g b\nf 3/3 2/2 1/1\n";

struct load_case_s {
  const char* name;
  unsigned flags;
  const char* count_text;
  bool exists;
  const char* count_line; // after the "Loading" line; "" for none
};

// The count line appears after a successful load, or with MODELSCENE_COUNT_ALWAYS even when the
// file is missing, where it reports 0; count_text is printed as given before the number.
const load_case_s load_cases[] = {
    {"Loaded", 0, "# of shapes : ", true, "# of shapes : 2\n"},
    {"LoadedCountAlways", MODELSCENE_COUNT_ALWAYS, "# of shapes : ", true, "# of shapes : 2\n"},
    {"LoadedOwnCountText", 0, "# of ristishapes : ", true, "# of ristishapes : 2\n"},
    {"Missing", 0, "# of shapes : ", false, ""},
    {"MissingOwnCountText", 0, "# of ristishapes : ", false, ""},
    {"MissingCountAlways", MODELSCENE_COUNT_ALWAYS, "# of shapes : ", false, "# of shapes : 0\n"},
};

void PrintTo(const load_case_s& c, std::ostream* os) { *os << c.name; }

class ModelSceneLoadLines : public ModelSceneLoad,
                            public testing::WithParamInterface<load_case_s> {};

TEST_P(ModelSceneLoadLines, PrintsLoadingCountAndError) {
  const load_case_s& c = GetParam();
  // A missing case uses a path in the temporary directory that is never written.
  std::string path = c.exists ? write("model.obj", two_triangles) : dir + "/missing.obj";
  modelscene_c scene(modelscene_pos_uv, c.flags, c.count_text);
  load(scene, path);
  // The Loading line is printed whether or not the file exists.
  EXPECT_EQ(out, "Loading " + path + "\n" + c.count_line);
  if (c.exists) {
    EXPECT_EQ(err, "");
    EXPECT_EQ(scene.shapes.size(), 2u);
  } else {
    // The loader's text (ending in a newline) and one more newline.
    EXPECT_EQ(err, "Cannot open file [" + path + "]\n\n");
    EXPECT_TRUE(scene.shapes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelSceneLoadLines, testing::ValuesIn(load_cases),
                         [](const testing::TestParamInfo<load_case_s>& info) {
                           return std::string(info.param.name);
                         });

// A second load replaces the scene's shapes rather than appending, and a failed load leaves none.
TEST_F(ModelSceneLoad, ReloadReplacesTheShapes) {
  modelscene_c scene(modelscene_pos_uv);
  load(scene, write("two.obj", two_triangles));
  ASSERT_EQ(scene.shapes.size(), 2u);
  load(scene, write("one.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n"));
  // Skips the Loading line, so only the second load's count line is compared.
  EXPECT_EQ(out.substr(out.find('\n') + 1), "# of shapes : 1\n");
  ASSERT_EQ(scene.shapes.size(), 1u);
  load(scene, dir + "/gone.obj");
  EXPECT_TRUE(scene.shapes.empty());
}

TEST_F(ModelSceneLoad, MissingShapesReadAsEmptyMeshes) {
  modelscene_c scene(modelscene_pos_uv);
  load(scene, write("model.obj", two_triangles));
  // Shape b's vertices are numbered in its own order of first use.
  EXPECT_EQ(scene.shapeMesh(1).positions, (flt{1, 1, 0, 1, 0, 0, 0, 0, 0}));
  // Slots 2, 3 and 1000 lie past the two loaded shapes; shapeMesh hands back an empty mesh for
  // them instead of failing.
  for (unsigned i : {2u, 3u, 1000u}) {
    const tinyobj::mesh_t& m = scene.shapeMesh(i);
    EXPECT_TRUE(m.positions.empty() && m.normals.empty() && m.texcoords.empty() &&
                m.indices.empty());
    // What the scenes then pass on to the upload is an empty stream, quietly.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(zip<float>(m.positions, m.texcoords).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

// Without buffers, uploads and draws are refused before any GL call (there
// is no GL context here), and each empty slot is reported once.
TEST(ModelSceneNoGL, EmptySlotsAreRefusedAndReportedOnce) {
  modelscene_c scene(modelscene_pos_uv);
  testing::internal::CaptureStdout();
  // Five floats are not enough for any buffer in slot 0, while slots 11 and -1 lie outside the
  // scene's slots; each call is refused with its own message.
  scene.CreateVBO({0, 0, 0, 0, 0}, 0);
  scene.CreateVBO({}, 11);
  scene.CreateVBO({}, -1);
  // Draws are repeated over three frames so the output can show each empty slot is reported only
  // once.
  for (int frame = 0; frame < 3; frame++) {
    scene.drawObject(0, 0.0f);
    scene.drawObject(4, 0.0f);
    scene.drawObject(70000, 0.0f);
    // usevbo reports false for an empty slot, so nothing is bound.
    EXPECT_FALSE(scene.usevbo(4));
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "CreateVBO: slot 0 left empty: no buffers generated for it\n"
                 "CreateVBO: no slot 11, nothing uploaded\n"
                 "CreateVBO: no slot -1, nothing uploaded\n"
                 "usevbo: slot 4 holds nothing, nothing drawn\n"
                 "usevbo: no slot 70000, nothing drawn\n");
  // Index counts stay 0 for slots 0 through 11, including slot 11, which CreateVBO refused as
  // having no slot.
  for (unsigned i = 0; i < 12; i++) EXPECT_EQ(scene.indexCount(i), 0);
}

} // namespace
