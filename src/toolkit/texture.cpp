// Textures from image files and SDL surfaces.
#include "toolkit/texture.h"

#include "toolkit/host.h"
#include "toolkit/resman.h"

#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Converted surfaces hold their bytes as R, G, B (, A), the order GL reads
// with GL_UNSIGNED_BYTE.
static const Uint32 RMASK = 0x000000ff;
static const Uint32 GMASK = 0x0000ff00;
static const Uint32 BMASK = 0x00ff0000;
static const Uint32 AMASK = 0xff000000;

static SDL_Surface* make_surface(int width, int height, bool alpha) {
  // Depth 24 with no alpha mask for RGB, 32 with AMASK for RGBA; flags 0 as SDL2 requires.
  SDL_Surface* surface = SDL_CreateRGBSurface(0, width, height, alpha ? 32 : 24, RMASK, GMASK,
                                              BMASK, alpha ? AMASK : 0);
  if (!surface) {
    printf("couldn't create a %ix%i surface: %s\n", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, 0);
  return surface;
}

SDL_Surface* texture_c::convert(SDL_Surface* source, int flags) {
  if (!source) {
    printf("nothing to convert!\n");
    return nullptr;
  }
  int bpp = source->format->BitsPerPixel;
  printf("texture bpp: %i\n", bpp);

  if (!(flags & (TEX_RGB | TEX_RGBA))) {
    printf("pixel format not specified. choosing appropriate one\n");
    // A 32-bit source with flags TEX_REPEAT alone gets TEX_RGBA added, a 24-bit or 8-bit one
    // TEX_RGB. The change stays local, since flags is a copy; upload_to_gl sees the caller's flags
    // and picks the format from the converted surface's bits.
    flags |= bpp == 32 ? TEX_RGBA : TEX_RGB;
  }

  SDL_Surface* converted = make_surface(source->w, source->h, (flags & TEX_RGBA) != 0);
  if (!converted) return nullptr;

  // The blits keep the source's blend mode: a source with alpha is blended
  // onto the zeroed surface, so its colour comes out multiplied by its alpha.
  SDL_BlitSurface(source, nullptr, converted, nullptr);
  if (!(flags & TEX_KEEP_ROWS)) {
    // Bottom row first, as GL reads it: one blit, then the rows swapped in place.
    SDL_LockSurface(converted);
    unsigned char* pixels = static_cast<unsigned char*>(converted->pixels);
    const size_t pitch = static_cast<size_t>(converted->pitch);
    std::vector<unsigned char> row(pitch);
    // top and bottom meet in the middle: with h = 5, rows 0 and 4 and rows 1 and 3 swap and row 2
    // stays; h = 1 swaps nothing. Whole pitch-wide rows are swapped, padding included.
    for (int top = 0, bottom = converted->h - 1; top < bottom; ++top, --bottom) {
      unsigned char* a = pixels + pitch * static_cast<size_t>(top);
      unsigned char* b = pixels + pitch * static_cast<size_t>(bottom);
      memcpy(row.data(), a, pitch);
      memcpy(a, b, pitch);
      memcpy(b, row.data(), pitch);
    }
    SDL_UnlockSurface(converted);
  }
  return converted;
}

SDL_Surface* texture_c::load_image(const char* file, int flags) {
  SDL_Surface* surface;
  // The processed path logs its own asset lines through load_processed, so no image line is added
  // for it.
  if (config::use_hax) {
    surface = load_hax_assets(file);
    if (!surface) {
      printf("couldn't load!\n");
      return nullptr;
    }
  } else {
    surface = IMG_Load(file);
    if (!surface) {
      printf("couldn't load '%s': %s\n", file, IMG_GetError());
      printf("couldn't load!\n");
      return nullptr;
    }
    resman_c::add("image '%s'", file);
  }
  // The loaded surface is freed whether or not conversion succeeded; the converted copy, null on
  // failure, goes to the caller.
  SDL_Surface* converted = convert(surface, flags);
  SDL_FreeSurface(surface);
  return converted;
}

void texture_c::load(const char* file, int flags) {
  SDL_Surface* surface;
  if (config::use_hax) {
    surface = load_hax_assets(file);
    if (!surface) {
      printf("couldn't load!\n");
      return;
    }
  } else {
    surface = IMG_Load(file);
    if (!surface) {
      printf("couldn't load '%s': %s\n", file, IMG_GetError());
      printf("couldn't load!\n");
      return;
    }
    resman_c::add("texture '%s': %ix%i flags %i", file, surface->w, surface->h, flags);
  }
  SDL_Surface* converted = convert(surface, flags);
  SDL_FreeSurface(surface);
  upload_to_gl(converted, flags);
  // SDL_FreeSurface accepts null, so a failed conversion needs no check here.
  SDL_FreeSurface(converted);
}

void texture_c::upload_to_gl(SDL_Surface* converted, int flags) {
  glGenTextures(1, &id);
  gl_objects_made.textures++;
  if (!converted) return;

  // glTexParameterf takes a float, hence GLfloat holding the GL enum values; TEX_NEAREST |
  // TEX_REPEAT gives GL_NEAREST with GL_REPEAT.
  GLfloat filter = (flags & TEX_NEAREST) ? GL_NEAREST : GL_LINEAR;
  GLfloat wrap = (flags & TEX_REPEAT) ? GL_REPEAT : GL_CLAMP_TO_EDGE;

  int bpp = converted->format->BitsPerPixel;
  GLenum format;
  if (bpp == 32) {
    format = GL_RGBA;
  } else if (bpp == 24) {
    format = GL_RGB;
  } else {
    printf("input is not compatible (%i)\n", bpp);
    return;
  }
  printf("loading normal 2D tex (flags %i, internalformat %i), to gl tex %i\n", flags, (int)format,
         (int)id);

  // glTexParameter and glTexImage2D act on the texture bound to GL_TEXTURE_2D of the active unit,
  // so the bind must come first.
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexImage2D(GL_TEXTURE_2D, 0, format, converted->w, converted->h, 0, format, GL_UNSIGNED_BYTE,
               converted->pixels);
  this->flags = flags;
}

void texture_c::fromsurface(SDL_Surface* source, int flags) {
  SDL_Surface* converted = convert(source, flags);
  upload_to_gl(converted, flags);
  SDL_FreeSurface(converted);
}

void texture_c::fromsurface(SDL_Surface* source) { fromsurface(source, 0); }

texture_c* texture_c::surf(SDL_Surface* source) {
  texture_c* texture = new texture_c{};
  texture->fromsurface(source, TEX_KEEP_ROWS);
  return texture;
}

void texture_c::bind() {
  glBindTexture((flags & TEX_CUBEMAP) ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, id);
}

void texture_c::kill() {
  glDeleteTextures(1, &id);
  // glDeleteTextures ignores name 0, so resetting id makes a second kill a no-op.
  id = 0;
}

void texture_c::init_compressed() {}

// Processed files are PNG pictures no larger than this a side. Their header
// is checked before decoding, so that a broken or foreign file can neither
// run another format's reader nor claim a picture of gigabytes.
static const Uint32 max_processed_side = 8192;

static bool processed_header_ok(const char* file) {
  // The 8-byte PNG signature. The 24 bytes read hold it, then the first chunk's 4-byte length and
  // type, then the IHDR width and height.
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char header[24];
  FILE* in = fopen(file, "rb");
  if (!in) return false;
  const size_t got = fread(header, 1, sizeof header, in);
  fclose(in);
  // A file shorter than 24 bytes, or one whose first chunk is not IHDR, is refused before any
  // decoder sees it.
  if (got < sizeof header || memcmp(header, signature, 8) != 0 ||
      memcmp(header + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores integers big-endian: bytes 00 00 02 00 give 512.
  auto be32 = [](const unsigned char* p) {
    return (Uint32)p[0] << 24 | (Uint32)p[1] << 16 | (Uint32)p[2] << 8 | (Uint32)p[3];
  };
  const Uint32 width = be32(header + 16), height = be32(header + 20);
  // Zero sides are refused too; an 8192x8192 picture passes, one 8193 on either side does not.
  return width > 0 && height > 0 && width <= max_processed_side && height <= max_processed_side;
}

// Loads one listed processed file; a file that will not load counts as not listed.
static SDL_Surface* load_processed(const char* file) {
  if (!file) return nullptr;
  // Logged before the check, so a listed file that fails to load still appears in the resource
  // list.
  resman_c::add("asset '%s'", file);
  SDL_Surface* surface = nullptr;
  if (processed_header_ok(file)) {
    if (SDL_RWops* in = SDL_RWFromFile(file, "rb")) {
      // Decodes PNG only, whatever the file name says; the stream is closed here after decoding.
      surface = IMG_LoadPNG_RW(in);
      SDL_RWclose(in);
    }
  }
  if (!surface) printf("couldn't load asset '%s', leaving it out\n", file);
  return surface;
}

SDL_Surface* load_hax_assets(const char* name) {
  const char* alpha_file = resman_c::get_processed(name, "_a");
  const char* colour_file = resman_c::get_processed(name, "_v");
  printf("hax versions for '%s': '%s', '%s'\n", name, alpha_file ? alpha_file : "(null)",
         colour_file ? colour_file : "(null)");
  if (!alpha_file && !colour_file) {
    printf("NO HAX VERSIONS!!!\n");
    exit(1);
  }

  int width = 0, height = 0;
  // The colour file is read first and the alpha file second, so when both load the alpha image's
  // size wins: colour 256x128 and alpha 128x128 give a 128x128 result.
  SDL_Surface* colour = load_processed(colour_file);
  if (colour) {
    width = colour->w;
    height = colour->h;
    printf("vs bpp %i\n", colour->format->BitsPerPixel);
  }
  SDL_Surface* alpha = load_processed(alpha_file);
  if (alpha) {
    width = alpha->w;
    height = alpha->h;
    printf("as bpp %i\n", alpha->format->BitsPerPixel);
  }
  if (!colour && !alpha) return nullptr;

  SDL_Surface* result = make_surface(width, height, true);
  if (result) {
    if (colour) SDL_BlitSurface(colour, nullptr, result, nullptr);
    if (alpha) {
      SDL_LockSurface(alpha);
      SDL_LockSurface(result);
      const Uint8* from = (const Uint8*)alpha->pixels;
      Uint8* to = (Uint8*)result->pixels;
      // Only the first byte of each alpha pixel is read, stepping by its bytes per pixel, so an
      // RGB alpha image gives its red byte. It goes to byte 3 of each 4-byte result pixel, the A
      // byte in the layout the masks set.
      int step = alpha->format->BytesPerPixel;
      for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
          to[y * result->pitch + x * 4 + 3] = from[y * alpha->pitch + x * step];
      SDL_UnlockSurface(result);
      SDL_UnlockSurface(alpha);
    }
  }
  SDL_FreeSurface(colour);
  SDL_FreeSurface(alpha);
  return result;
}
