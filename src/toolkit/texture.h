// Textures from image files and SDL surfaces.
//
//   initgl: image.load("layerit/picture.jpg", TEX_REPEAT);
//   draw:   shader.texture("tex", 0, image); // binds it for the shader
//   kill:   image.kill();
//
// An image is read with SDL2_image and copied into a zero-filled surface of
// 24-bit RGB or 32-bit RGBA whose bytes lie R, G, B (, A) as GL reads them.
// Unless TEX_KEEP_ROWS, its rows are turned bottom first, so that texture
// coordinate (0, 0) is the image's lower left. The upload is a 2D texture
// without mipmaps. With --usehax (config::use_hax) every image is rebuilt from
// its processed colour/alpha pair instead (load_hax_assets).
//
// texture_c is plain data: zero in a static effect object, filled by load or
// fromsurface, or by hand ({TEX_HANDMADE, name}) to hand a framebuffer's
// colour texture to shader_c::texture. Loading into a record that holds a
// texture makes a new GL texture and leaves the old one to GL: kill first.
// Failures print a line and leave the record as it was; GL errors are never
// queried. Main thread, with the GL context current (convert, load_image and
// load_hax_assets need no GL).
#pragma once

#include <GL/glew.h>
#include <SDL.h>

// Load flags, combined with |. A record keeps the flags of its last upload;
// load's resource log line and the upload's console line show them whole,
// bits that act nowhere included. With neither TEX_RGB nor TEX_RGBA the source
// decides (RGBA for 32 bits a pixel, else RGB) and convert prints "pixel
// format not specified. choosing appropriate one".
enum : int {
  TEX_RGB = 1,           // convert to 24-bit RGB
  TEX_RGBA = 2,          // convert to 32-bit RGBA; wins over TEX_RGB
  TEX_HANDMADE = 4,      // acts nowhere; marks records filled by hand
  TEX_CUBEMAP = 8,       // bind() binds a cube map; the show never sets it
  TEX_NEAREST = 0x20,    // GL_NEAREST filtering; without it GL_LINEAR
  TEX_REPEAT = 0x80,     // GL_REPEAT in s and t; without it GL_CLAMP_TO_EDGE
  TEX_KEEP_ROWS = 0x100, // keep the row order: the source's first row at t = 0
  // Act nowhere, named by their value; two images of the show are loaded
  // with some of them set, and their log lines show them.
  TEX_SPARE_200 = 0x200,
  TEX_SPARE_400 = 0x400,
  TEX_SPARE_800 = 0x800,
  TEX_SPARE_1000 = 0x1000,
  TEX_SPARE_2000 = 0x2000,
};

class texture_c {
public:
  int flags; // of the last successful upload
  GLuint id; // GL texture name; 0 for none

  // Loads, converts and uploads an image file, and records "texture '<file>':
  // <w>x<h> flags <flags>" (with --usehax only the processed pair's lines). A
  // file that does not load prints "couldn't load '<file>': <why>" and
  // "couldn't load!" and leaves the record as it was. Leaves the texture bound
  // to GL_TEXTURE_2D on the active unit.
  void load(const char* file, int flags);
  // Loads and converts an image file, without GL; records "image '<file>'".
  // The caller frees the surface. Null, with the lines of load, on failure.
  static SDL_Surface* load_image(const char* file, int flags);
  // A converted copy of source (prints "texture bpp: <bits>"); the source is
  // not changed. Null for a null source ("nothing to convert!") or when no
  // surface can be made (with a line saying so).
  static SDL_Surface* convert(SDL_Surface* source, int flags);
  // Makes a new GL texture of a converted surface: always generates a new
  // name into id, which stays without an image for a null surface or one of
  // neither 24 nor 32 bits ("input is not compatible (<bits>)"); stores flags
  // only after an upload. Prints "loading normal 2D tex (...)". Leaves the
  // texture bound to GL_TEXTURE_2D on the active unit.
  void upload_to_gl(SDL_Surface* converted, int flags);
  // convert, then upload_to_gl; the caller keeps the source.
  void fromsurface(SDL_Surface* source, int flags);
  void fromsurface(SDL_Surface* source); // flags 0
  // A new record made by fromsurface(source, TEX_KEEP_ROWS); the caller owns it.
  static texture_c* surf(SDL_Surface* source);
  // Binds id on the active unit: a cube map with TEX_CUBEMAP, else 2D.
  void bind();
  // Deletes the GL texture and sets id to 0 (flags stay); twice is harmless.
  void kill();
  static void init_compressed(); // does nothing; start-up calls it
};

// The processed version of an image (--usehax): the files listed in
// "assets.txt" under <name>_v (colour) and <name>_a (alpha), each recorded as
// "asset '<file>'". Returns a 32-bit RGBA surface of the alpha image's size
// (else the colour image's): the colour image, or black, with the first byte of
// each alpha pixel as alpha, or the colour image's own alpha. The caller
// converts and frees it. A listed file that does not load is left out with a
// message; null when neither loads. Neither listed: prints
// "NO HAX VERSIONS!!!" and ends the program at once with exit status 1.
SDL_Surface* load_hax_assets(const char* name);
