// Full-target passes.
#include "toolkit/screen_pass.h"

#include "toolkit/shader.h"

#include <GL/glew.h>

const float screen_quad[12] = {-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1};

const char* const screen_pass_vertex = R"(
attribute vec2 pos;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(pos, 0.0, 1.0);
  v_uv = pos * 0.5 + 0.5;
}
)";

void screen_pass_draw(shader_c& shader) {
  // Stride 8 is two 4-byte floats a vertex; corner (-1, -1) gets v_uv (0, 0) and corner (1, 1)
  // gets (1, 1).
  shader.array("pos", 2, GL_FLOAT, 8, screen_quad);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  shader.array("pos", 0, 0, 0, nullptr);
}
