// Surface conversion and processed-image loading (no GL needed).
#include "runtime/config.h"
#include "temp_dir_test.h"
#include "toolkit/resman.h"
#include "toolkit/texture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Fields are ints so fill functions can compute channels such as 10 + y directly, and bytes_at can
// widen raw bytes into the same type.
struct rgba_s {
  int r, g, b, a;
};

// A w x h surface of the given pixel format, pixel (x, y) set by fill(x, y).
template <typename Fill> SDL_Surface* make_surface(int w, int h, Uint32 format, Fill fill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      rgba_s c = fill(x, y);
      Uint32 pixel = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
      // Rows are stepped by pitch rather than w times bytes per pixel, because a surface row may
      // be padded.
      Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
      memcpy(p, &pixel, s->format->BytesPerPixel);
    }
  return s;
}

// The bytes of a converted pixel in memory order: R, G, B (, A).
rgba_s bytes_at(SDL_Surface* s, int x, int y) {
  // Reads raw bytes in memory order, which matches R, G, B, A only for the output masks that
  // FormatChoice checks; a 3-byte pixel reports alpha as 255.
  const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
  return {p[0], p[1], p[2], s->format->BytesPerPixel == 4 ? p[3] : 255};
}

// Rows of distinct colours: row y is (10 + y, 100, 200 - y), opaque.
rgba_s row_colour(int, int y) { return {10 + y, 100, 200 - y, 255}; }

// Null input yields null and one exact line on stdout, which is captured so it can be compared.
TEST(TextureConvert, NullSourceGivesNull) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(texture_c::convert(nullptr, 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "nothing to convert!\n");
}

// From the cases: without TEX_RGB or TEX_RGBA the depth follows the source (RGB24 gives 24,
// ARGB8888 gives 32, 16-bit RGB565 gives 24) and convert announces its own choice; TEX_REPEAT and
// TEX_KEEP_ROWS don't count as a choice; TEX_RGBA wins over TEX_RGB; the other flag bits change
// nothing.
TEST(TextureConvert, FormatChoice) {
  struct format_case_s {
    Uint32 source_format;
    int flags;
    int expected_bpp;
    bool prints_choice;
  } cases[] = {
      {SDL_PIXELFORMAT_RGB24, 0, 24, true},
      {SDL_PIXELFORMAT_ARGB8888, 0, 32, true},
      {SDL_PIXELFORMAT_RGB24, TEX_REPEAT, 24, true},
      {SDL_PIXELFORMAT_ARGB8888, TEX_KEEP_ROWS, 32, true},
      {SDL_PIXELFORMAT_ARGB8888, TEX_RGB, 24, false},
      {SDL_PIXELFORMAT_RGB24, TEX_RGBA, 32, false},
      {SDL_PIXELFORMAT_RGB24, TEX_RGB | TEX_RGBA, 32, false},
      {SDL_PIXELFORMAT_ARGB8888,
       TEX_RGB | TEX_RGBA | TEX_HANDMADE | TEX_KEEP_ROWS | TEX_SPARE_200 | TEX_SPARE_400 |
           TEX_SPARE_800 | TEX_SPARE_1000 | TEX_SPARE_2000,
       32, false},
      {SDL_PIXELFORMAT_RGB565, 0, 24, true},
  };
  for (const format_case_s& c : cases) {
    // All cases share one loop, so each failure is labelled with its format name and flags.
    SCOPED_TRACE(testing::Message()
                 << "format " << SDL_GetPixelFormatName(c.source_format) << " flags " << c.flags);
    SDL_Surface* source = make_surface(3, 2, c.source_format, row_colour);
    testing::internal::CaptureStdout();
    SDL_Surface* converted = texture_c::convert(source, c.flags);
    std::string out = testing::internal::GetCapturedStdout();
    // An ASSERT here ends the whole test, not just this case.
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->format->BitsPerPixel, c.expected_bpp);
    // Whatever the source layout, red sits in the lowest mask byte, then green, blue and, at 32
    // bits, alpha at the top.
    EXPECT_EQ(converted->format->Rmask, 0x000000ffu);
    EXPECT_EQ(converted->format->Gmask, 0x0000ff00u);
    EXPECT_EQ(converted->format->Bmask, 0x00ff0000u);
    EXPECT_EQ(converted->format->Amask, c.expected_bpp == 32 ? 0xff000000u : 0u);
    EXPECT_EQ(converted->w, 3);
    EXPECT_EQ(converted->h, 2);
    // The log reports the source depth, not the output's: the RGB565 case prints "texture bpp: 16"
    // and still yields 24 bits.
    std::string bpp_line = "texture bpp: " + std::to_string(source->format->BitsPerPixel) + "\n";
    EXPECT_EQ(out,
              bpp_line + (c.prints_choice ? "pixel format not specified. choosing appropriate one\n"
                                          : ""));
    SDL_FreeSurface(converted);
    SDL_FreeSurface(source);
  }
}

// The same source is converted twice: by default rows come out in reverse order, and with
// TEX_KEEP_ROWS they match the source; one 3-byte and one 4-byte source are tried.
TEST(TextureConvert, RowsFlippedUnlessKept) {
  const int h = 5;
  for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ABGR8888}) {
    SDL_Surface* source = make_surface(3, h, format, row_colour);
    testing::internal::CaptureStdout();
    SDL_Surface* flipped = texture_c::convert(source, TEX_RGBA);
    SDL_Surface* kept = texture_c::convert(source, TEX_RGBA | TEX_KEEP_ROWS);
    // The log text is discarded; capturing only keeps it out of the test output.
    testing::internal::GetCapturedStdout();
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < 3; x++) {
        rgba_s f = bytes_at(flipped, x, y), k = bytes_at(kept, x, y);
        // For h = 5 and y = 0, flipped expects row 4's (14, 100, 200 - 4) and kept expects (10,
        // 100, 200).
        rgba_s want_f = row_colour(x, h - 1 - y), want_k = row_colour(x, y);
        EXPECT_EQ(f.r, want_f.r) << x << "," << y;
        EXPECT_EQ(f.g, want_f.g);
        EXPECT_EQ(f.b, want_f.b) << x << "," << y;
        // TEX_RGBA forces 4 bytes, so even the RGB24 source comes out with an opaque alpha byte.
        EXPECT_EQ(f.a, 255);
        EXPECT_EQ(k.r, want_k.r) << x << "," << y;
        EXPECT_EQ(k.b, want_k.b) << x << "," << y;
        EXPECT_EQ(k.a, 255);
      }
    }
    SDL_FreeSurface(flipped);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(source);
  }
}

TEST(TextureConvert, TallImageFlipsEveryRow) {
  // Taller than a 16-bit signed row number can count.
  const int h = 40000;
  // Red holds the low byte of the row number and green the high byte, so all 40000 rows differ;
  // green stays at most 39999 >> 8 = 156.
  SDL_Surface* source = make_surface(1, h, SDL_PIXELFORMAT_ABGR8888, [](int, int y) {
    return rgba_s{y & 255, y >> 8, 0, 255};
  });
  testing::internal::CaptureStdout();
  SDL_Surface* flipped = texture_c::convert(source, TEX_RGBA);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(flipped, nullptr);
  // Samples both ends and both sides of 32767/32768; for y = 32768 the source row is 7231, so red
  // must be 63 and green 28.
  for (int y : {0, 1, 32767, 32768, h - 1}) {
    rgba_s p = bytes_at(flipped, 0, y);
    int from = h - 1 - y;
    EXPECT_EQ(p.r, from & 255) << y;
    EXPECT_EQ(p.g, from >> 8) << y;
  }
  SDL_FreeSurface(flipped);
  SDL_FreeSurface(source);
}

// The expectations show colour scaled by alpha: alpha 128 turns (200, 100, 50) into about (100,
// 50, 25), alpha 0 into black, while alpha itself is kept.
TEST(TextureConvert, AlphaIsPremultipliedByTheBlit) {
  struct alpha_case_s {
    rgba_s source;
    rgba_s expected;
  } cases[] = {
      {{200, 100, 50, 255}, {200, 100, 50, 255}},
      {{200, 100, 50, 128}, {100, 50, 25, 128}},
      {{200, 100, 50, 0}, {0, 0, 0, 0}},
  };
  for (const alpha_case_s& c : cases) {
    SDL_Surface* source =
        make_surface(2, 2, SDL_PIXELFORMAT_ARGB8888, [&](int, int) { return c.source; });
    testing::internal::CaptureStdout();
    SDL_Surface* converted = texture_c::convert(source, 0);
    testing::internal::GetCapturedStdout();
    // Every pixel has the same colour, so one sample stands for all; the tolerance of 2 absorbs
    // rounding, since 200 * 128 / 255 is about 100.4.
    rgba_s p = bytes_at(converted, 1, 1);
    EXPECT_NEAR(p.r, c.expected.r, 2) << "alpha " << c.source.a;
    EXPECT_NEAR(p.g, c.expected.g, 2) << "alpha " << c.source.a;
    EXPECT_NEAR(p.b, c.expected.b, 2) << "alpha " << c.source.a;
    EXPECT_EQ(p.a, c.expected.a);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(source);
  }
}

// Image files in a temporary working directory, with empty resource globals.
class TextureFiles : public TempDirTest {
protected:
  // The base SetUp runs first so the files land in the temporary directory; reset runs both before
  // and after, so no test sees or leaves hax mode, listed resources or loaded assets.
  void SetUp() override {
    TempDirTest::SetUp();
    reset();
  }

  void TearDown() override {
    reset();
    TempDirTest::TearDown();
  }

  static void reset() {
    config::use_hax = false;
    resource_list.clear();
    asset_list.clear();
    asset_list_fn.clear();
    assets_loaded = false;
  }

  template <typename Fill>
  static void save_png(const char* name, int w, int h, Uint32 format, Fill fill) {
    SDL_Surface* s = make_surface(w, h, format, fill);
    // An ASSERT in a void helper only returns from save_png; the test keeps running but is marked
    // failed.
    ASSERT_EQ(IMG_SavePNG(s, name), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line reads it.
  static void write_file(const char* name, const char* text) { std::ofstream(name) << text; }
};

TEST_F(TextureFiles, MissingImage) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(texture_c::load_image("nothere.png", TEX_RGBA), nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  // rfind at position 0 checks a prefix; the library's error text after it is not compared, but
  // the second line must be exactly "couldn't load!".
  EXPECT_EQ(out.rfind("couldn't load 'nothere.png': ", 0), 0u) << out; // names the file
  EXPECT_EQ(out.substr(out.find('\n') + 1), "couldn't load!\n") << out;
  // A failed load records nothing.
  EXPECT_TRUE(resource_list.empty());
}

TEST_F(TextureFiles, LoadImageRecordsAndFlips) {
  save_png("rows.png", 2, 4, SDL_PIXELFORMAT_ABGR8888, row_colour);
  testing::internal::CaptureStdout();
  SDL_Surface* s = texture_c::load_image("rows.png", TEX_RGBA);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(resource_list.size(), 1u);
  EXPECT_EQ(resource_list[0], "image 'rows.png'");
  EXPECT_EQ(s->format->BitsPerPixel, 32);
  // The 4-row image comes back bottom row first: pixel (0, 0) holds row 3's red 13, and row 3
  // holds row 0's red 10.
  EXPECT_EQ(bytes_at(s, 0, 0).r, row_colour(0, 3).r); // last row first
  EXPECT_EQ(bytes_at(s, 1, 3).r, row_colour(0, 0).r);
  SDL_FreeSurface(s);
}

TEST_F(TextureFiles, ProcessedPairs) {
  // Colour: opaque (40, 80, 120); alpha: a grey image whose red byte is 10 * x + y.
  save_png("colour.png", 4, 2, SDL_PIXELFORMAT_RGB24, [](int, int) {
    return rgba_s{40, 80, 120, 255};
  });
  save_png("alpha.png", 4, 2, SDL_PIXELFORMAT_RGB24, [](int x, int y) {
    int v = 10 * x + y;
    return rgba_s{v, v, v, 255};
  });
  // Each name maps through name_v to a colour file and name_a to an alpha file; "broken" lists a
  // missing colour file, and "allbroken" is only there to be listed, not among the cases.
  write_file("assets.txt", "both_v=colour.png\nboth_a=alpha.png\n"
                           "colouronly_v=colour.png\n"
                           "alphaonly_a=alpha.png\n"
                           "broken_v=missing.png\nbroken_a=alpha.png\n"
                           "allbroken_v=missing.png\n");

  struct hax_case_s {
    const char* name;
    bool has_colour;
    bool has_alpha;
  } cases[] = {
      {"both", true, true},
      {"colouronly", true, false},
      {"alphaonly", false, true},
      {"broken", false, true}, // a listed file that does not load counts as missing
  };
  // Expected results: both files give colour (40, 80, 120) with alpha from the alpha image's red
  // byte; colour alone gives alpha 255; alpha alone gives black with those alpha values.
  for (const hax_case_s& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    SDL_Surface* s = load_hax_assets(c.name);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(s, nullptr) << out;
    ASSERT_EQ(s->format->BitsPerPixel, 32);
    EXPECT_EQ(s->w, 4);
    EXPECT_EQ(s->h, 2);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 4; x++) {
        rgba_s p = bytes_at(s, x, y);
        EXPECT_EQ(p.r, c.has_colour ? 40 : 0);
        EXPECT_EQ(p.b, c.has_colour ? 120 : 0);
        // At x = 3, y = 1 the alpha must be 31; with no alpha file it is 255 * has_colour, which
        // is 255 in the one such case.
        EXPECT_EQ(p.a, c.has_alpha ? 10 * x + y : 255 * c.has_colour);
      }
    SDL_FreeSurface(s);
  }

  // Every listed processed file is logged when it is opened.
  EXPECT_NE(std::find(resource_list.begin(), resource_list.end(), "asset 'missing.png'"),
            resource_list.end());
}

// Both listed files fail, one absent and one not an image, so nothing loads.
TEST_F(TextureFiles, UnloadableProcessedFilesLoadNothing) {
  write_file("assets.txt", "pic_v=missing.png\npic_a=broken.png\n");
  write_file("broken.png", "not an image");
  // With use_hax on, load_image looks "pic" up in assets.txt, as the expected log line naming its
  // two files shows.
  config::use_hax = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(texture_c::load_image("pic", TEX_RGBA), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("hax versions for 'pic': 'broken.png', 'missing.png'\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("couldn't load!\n"), std::string::npos) << out;
}

TEST_F(TextureFiles, ProcessedFilesArePngOfBoundedSize) {
  // A picture the image library reads in another format, a PNG whose header
  // claims a huge picture, and a short file: each is left out unread, the
  // other file of the pair still loads.
  save_png("alpha.png", 4, 2, SDL_PIXELFORMAT_RGB24, [](int, int) { return rgba_s{9, 9, 9, 255}; });
  // A readable BMP under the colour name, which must still be rejected.
  SDL_Surface* bmp = make_surface(4, 2, SDL_PIXELFORMAT_RGB24, row_colour);
  ASSERT_EQ(SDL_SaveBMP(bmp, "colour.bmp"), 0);
  SDL_FreeSurface(bmp);
  // Signature and an IHDR chunk of 100000 x 100000 pixels, then nothing.
  const unsigned char huge[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                0,    13,  'I',  'H',  'D',  'R',  0,    1,    0x86, 0xa0,
                                0,    1,   0x86, 0xa0, 8,    2,    0,    0,    0};
  std::ofstream("huge.png", std::ios::binary).write((const char*)huge, sizeof huge);
  // short.png keeps only the first 10 bytes of the same table.
  std::ofstream("short.png", std::ios::binary).write((const char*)huge, 10);
  write_file("assets.txt", "bmp_v=colour.bmp\nbmp_a=alpha.png\n"
                           "huge_v=huge.png\nhuge_a=alpha.png\n"
                           "short_v=short.png\nshort_a=alpha.png\n");
  // In each case the colour file is dropped and alpha.png still loads: red 0 and alpha 9 at (0, 0)
  // show it, and the 4 x 2 size comes from alpha.png.
  for (const char* name : {"bmp", "huge", "short"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    SDL_Surface* s = load_hax_assets(name);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(s, nullptr) << out;
    EXPECT_EQ(s->w, 4);
    EXPECT_EQ(s->h, 2);
    EXPECT_EQ(bytes_at(s, 0, 0).r, 0) << "the colour file was read";
    EXPECT_EQ(bytes_at(s, 0, 0).a, 9);
    EXPECT_NE(out.find("leaving it out\n"), std::string::npos) << out;
    SDL_FreeSurface(s);
  }
}

// No entry names "pic", so the process must exit with code 1; EXPECT_EXIT runs it in a child, and
// the empty pattern accepts any stderr.
TEST_F(TextureFiles, NoProcessedVersionsExits) {
  write_file("assets.txt", "other_v=colour.png\n");
  EXPECT_EXIT(load_hax_assets("pic"), testing::ExitedWithCode(1), "");
}

} // namespace
