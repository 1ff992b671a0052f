// Entry of the GL tests: opens a hidden window with a 2.1 context first.
#include "gl_fixture.h"

#include <cstdio>

SDL_Window* gltest::window = nullptr;

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    printf("gl tests: SDL video init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  gltest::window =
      SDL_CreateWindow("reelcore gl tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                       64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!gltest::window) {
    printf("gl tests: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(gltest::window);
  if (!context) {
    printf("gl tests: no GL context: %s\n", SDL_GetError());
    SDL_DestroyWindow(gltest::window);
    SDL_Quit();
    return 1;
  }
  // Every test needs the entry points and the 2.1 features: without them the
  // run stops here instead of failing in odd ways (or passing on nothing).
  GLenum glew = glewInit();
  if (glew != GLEW_OK) {
    printf("gl tests: glewInit failed: %s\n", (const char*)glewGetErrorString(glew));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(gltest::window);
    SDL_Quit();
    return 1;
  }
  const char* version = (const char*)glGetString(GL_VERSION);
  if (!GLEW_VERSION_2_1) {
    printf("gl tests: OpenGL 2.1 needed, the context gives %s\n", version ? version : "nothing");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(gltest::window);
    SDL_Quit();
    return 1;
  }

  int result = RUN_ALL_TESTS();

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(gltest::window);
  SDL_Quit();
  return result;
}
