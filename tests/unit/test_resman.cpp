// Resource log and processed-asset list.
#include "temp_dir_test.h"
#include "toolkit/resman.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs each test in a fresh temporary directory with empty resource globals.
class ResmanTest : public TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    reset_globals();
  }

  void TearDown() override {
    reset_globals();
    TempDirTest::TearDown();
  }

  static void reset_globals() {
    resource_list.clear();
    asset_list.clear();
    asset_list_fn.clear();
    assets_loaded = false;
  }
};

TEST_F(ResmanTest, AddFormatsOneLine) {
  resman_c::add("texture '%s': %ix%i flags %i", "layerit/a.png", 64, 32, 0x80);
  resman_c::add("data 'car.data'");
  ASSERT_EQ(resource_list.size(), 2u);
  EXPECT_EQ(resource_list[0], "texture 'layerit/a.png': 64x32 flags 128");
  EXPECT_EQ(resource_list[1], "data 'car.data'");
}

TEST_F(ResmanTest, LongLineIsCutAt2047Characters) {
  std::string long_name(5000, 'x');
  resman_c::add("image '%s'", long_name.c_str());
  ASSERT_EQ(resource_list.size(), 1u);
  EXPECT_EQ(resource_list[0].size(), 2047u);
  EXPECT_EQ(resource_list[0].substr(0, 8), "image 'x");
}

TEST_F(ResmanTest, ListPrintsNumberedLinesAndWritesThemPlain) {
  resman_c::add("executable '%s'", "./reelcore");
  resman_c::add("music '%s'", "666.ogg");
  resman_c::add("image '%s'", "with spaces and 'quotes'.png");

  testing::internal::CaptureStdout();
  resman_c::list();
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(out, "res 0: executable './reelcore'\n"
                 "res 1: music '666.ogg'\n"
                 "res 2: image 'with spaces and 'quotes'.png'\n");
  EXPECT_EQ(read("texture_list.txt"),
            "executable './reelcore'\nmusic '666.ogg'\nimage 'with spaces and 'quotes'.png'\n");
}

TEST_F(ResmanTest, UnwritableListFileStillPrintsTheList) {
  // A directory in the way makes the file impossible to create.
  ASSERT_EQ(mkdir("texture_list.txt", 0755), 0);
  resman_c::add("music '%s'", "666.ogg");

  testing::internal::CaptureStdout();
  resman_c::list();
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_NE(out.find("couldn't write 'texture_list.txt'\n"), std::string::npos) << out;
  EXPECT_NE(out.find("res 0: music '666.ogg'\n"), std::string::npos) << out;
}

TEST_F(ResmanTest, AssetListLookup) {
  write("assets.txt", "skull_a=processed/skull_a.png\n"
                      "skull_a=processed/second.png\n"
                      "\n"
                      "noequals\n"
                      "crlf_v=processed/crlf_v.png\r\n"
                      " spaced_v=eq=uals.png\n"
                      "last_v=no_final_newline.png");

  testing::internal::CaptureStdout();
  const char* skull = resman_c::get_processed("skull", "_a");
  std::string out = testing::internal::GetCapturedStdout();

  // The empty line, the line without '=' and the unterminated last line are
  // all reported, with no newline of their own.
  EXPECT_EQ(out, "invalid asset line: invalid asset line: noequalsinvalid asset line: "
                 "found asset! 0\n");
  ASSERT_NE(skull, nullptr);
  EXPECT_STREQ(skull, "processed/skull_a.png"); // the first of two equal keys wins

  struct lookup_s {
    const char* name;
    const char* suffix;
    const char* expected; // null: not listed
  } lookups[] = {
      {"crlf", "_v", "processed/crlf_v.png\r"}, // carriage return kept
      {" spaced", "_v", "eq=uals.png"},         // blanks kept, later '=' in the name
      {"spaced", "_v", nullptr},
      {"last", "_v", nullptr},
      {"skull", "_v", nullptr},
      {"SKULL", "_a", nullptr},
  };
  for (const lookup_s& l : lookups) {
    const char* found = resman_c::get_processed(l.name, l.suffix);
    if (l.expected) {
      ASSERT_NE(found, nullptr) << l.name << l.suffix;
      EXPECT_STREQ(found, l.expected) << l.name << l.suffix;
    } else {
      EXPECT_EQ(found, nullptr) << l.name << l.suffix;
    }
  }
  // The list was read once and logged once.
  ASSERT_EQ(resource_list.size(), 1u);
  EXPECT_EQ(resource_list[0], "list 'assets.txt'");
}

TEST_F(ResmanTest, MissingAssetListIsReportedOnceAndStaysEmpty) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(resman_c::get_processed("skull", "_a"), nullptr);
  std::string first = testing::internal::GetCapturedStdout();
  EXPECT_EQ(first, "couldn't open 'assets.txt'\n");
  EXPECT_TRUE(assets_loaded);
  EXPECT_TRUE(asset_list.empty());

  // A file that appears later is not read: the list is read once a run.
  write("assets.txt", "skull_a=processed/skull_a.png\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(resman_c::get_processed("skull", "_a"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
