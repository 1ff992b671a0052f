#include "runtime/system.h"

#include "runtime/clock.h"
#include "runtime/config.h"
#include "runtime/music.h"
#include "runtime/stages.h"
#include "runtime/timeline.h"
#include "toolkit/fbo.h"
#include "toolkit/host.h"
#include "toolkit/resman.h"
#include "toolkit/texture.h"

#include <GL/glew.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

SDL_Window* window = nullptr;
SDL_GLContext glcontext = nullptr;

fbo_c* rot_fbo = nullptr;
unsigned rottex = 0;

static GLint saved_viewport[4];

void take_screenshot() {
  config::desktop_img =
      SDL_CreateRGBSurface(0, 854, 480, 24, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  SDL_Surface* shot = IMG_Load("n9_shot.png");
  if (!shot) {
    printf("couldn't load 'n9_shot.png': %s\n", IMG_GetError());
    return;
  }
  SDL_BlitSurface(shot, nullptr, config::desktop_img, nullptr);
  SDL_FreeSurface(shot);
}

void demo_init() {
  config::res = glm::ivec2(854, 480);
  config::song_file = "666.ogg";
}

void parse_params(int argc, char** argv) {
  resman_c::add("executable '%s'", argc > 0 ? argv[0] : "");
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--nomusic") == 0) {
      printf("no music!\n");
      config::no_music = true;
    } else if (strcmp(argv[i], "--usehax") == 0) {
      config::use_hax = true;
    } else if (strcmp(argv[i], "--windowed") == 0) {
      config::windowed = true;
    }
  }
}

// A start-up step that failed: nothing after it can run without a window and
// a GL context, so report SDL's reason and leave.
[[noreturn]] static void startup_failed(const char* what) {
  printf("%s failed: %s\n", what, SDL_GetError());
  if (glcontext) SDL_GL_DeleteContext(glcontext);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  exit(1);
}

int reelcore_main(int argc, char** argv) {
  // The log is read live (and piped to files): hand it out line by line.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // Every load decodes and converts its images into fresh buffers of a few
  // megabytes. Pages the system hands out anew cost more than the work done
  // on them, so freed memory is kept for the next load instead of being
  // given back: a load frame stays short.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // The toolkit and the script reach the event pump and the quits through these.
  set_host_calls({sys_frame, soft_quit, sys_quit});
  take_screenshot();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) startup_failed("SDL_Init");
  demo_init();
  parse_params(argc, argv);

  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  SDL_DisplayMode mode;
  int width, height;
  Uint32 flags;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && !config::windowed) {
    width = mode.w;
    height = mode.h;
    flags = SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    width = config::res.y;
    height = config::res.x;
    flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  }
  window = SDL_CreateWindow("QOR reelcore V3", 80, 0, width, height, flags);
  if (!window) startup_failed("SDL_CreateWindow");
  glcontext = SDL_GL_CreateContext(window);
  if (!glcontext) startup_failed("SDL_GL_CreateContext");
  glewInit();
  glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

  GLint stencil = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  printf("got stencil of %i\n", stencil);

  setresolution();
  initrotation();
  launch_demo();
  return 0;
}

void launch_demo() {
  // The splash goes into the presentation framebuffer, so the present that
  // follows shows it like every later frame.
  rot_fbo->bind();
  eff_screenshot->initgl();
  eff_screenshot->render();
  sys_swap();
  for (int i = 0; i < 3; i++) sys_frame();
  demo_load();
  texture_c::init_compressed();
  printf("LAUNCH DEMO!\n");
  startmusic();
  reset();
  demo_loop();
  soft_quit();
}

void sys_frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
    case SDL_QUIT:
      soft_quit();
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
      case SDLK_q:
        soft_quit();
      case SDLK_SPACE:
        printf("time: %.4f\n", g_timeval);
        break;
      case SDLK_r:
        reset();
        break;
      default:
        break;
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
        printf("resized! to %i,%i\n", event.window.data1, event.window.data2);
        glViewport(0, 0, event.window.data1, event.window.data2);
        setresolution();
      }
      break;
    default:
      break;
    }
  }
}

void soft_quit() {
  if (!config::use_hax) {
    resman_c::list();
    printf("resources dumped.\n");
  }
  sys_quit();
}

void sys_quit() {
  fflush(stdout);
  if (glcontext) SDL_GL_DeleteContext(glcontext);
  if (window) SDL_DestroyWindow(window);
  glcontext = nullptr;
  window = nullptr;
  SDL_Quit();
  exit(0);
}

// ---------------------------------------------------------------------------
// Presentation pass

void setresolution() {
  glGetIntegerv(GL_VIEWPORT, saved_viewport);
  printf("viewport: %i %i %i %i\n", saved_viewport[0], saved_viewport[1], saved_viewport[2],
         saved_viewport[3]);
}

void restore_viewport() {
  glViewport(saved_viewport[0], saved_viewport[1], saved_viewport[2], saved_viewport[3]);
}

void initrotation() {
  eff_rotatescreen->initgl_o();
  printf("initialazing rotation fbo\n");
  rot_fbo = new fbo_c(1708, 960, FBO_DEPTH | FBO_STENCIL);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  g_default_fbo = rot_fbo;
}

void sys_swap() {
  restore_viewport();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  rottex = rot_fbo->tex;
  eff_rotatescreen->render();
  SDL_GL_SwapWindow(window);
  rot_fbo->bind();
}
