// Textures from image files and SDL surfaces.
#pragma once

#include <GL/glew.h>
#include <SDL.h>

enum : int {
  TEX_RGB = 1,
  TEX_RGBA = 2,
  TEX_HANDMADE = 4,
  TEX_CUBEMAP = 8,
  TEX_NEAREST = 0x20,
  TEX_REPEAT = 0x80,
  TEX_KEEP_ROWS = 0x100,
};

class texture_c {
public:
  int flags;
  GLuint id;

  void load(const char* file, int flags);
  static SDL_Surface* load_image(const char* file, int flags);
  static SDL_Surface* convert(SDL_Surface* source, int flags);
  void upload_to_gl(SDL_Surface* converted, int flags);
  void fromsurface(SDL_Surface* source, int flags);
  void fromsurface(SDL_Surface* source);
  static texture_c* surf(SDL_Surface* source);
  void bind();
  void kill();
  static void init_compressed();
};

SDL_Surface* load_hax_assets(const char* name);
