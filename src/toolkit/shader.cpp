// GLSL programs built behind the fixed prelude.
#include "toolkit/shader.h"

#include "toolkit/qorassert.h"
#include "toolkit/resman.h"
#include "toolkit/texture.h"

#include <cstdio>
#include <cstdlib>

// Sent ahead of every source as a separate string, so a source cannot carry its own #version line;
// the three defines let sources written with precision qualifiers compile under GLSL 1.20.
const char* const shader_prelude = "#version 120\n#define lowp\n#define mediump\n#define highp\n";

const char* const plain_texture_fragment = R"(
uniform sampler2D tex;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(tex, v_uv);
}
)";

// A missing GL object name is fatal in every build, release builds included,
// reported the way assert reports.
[[noreturn]] static void name_assert_failed(const char* expr, int line, const char* function) {
  // Standard output is flushed first, so lines already printed appear before the message.
  fflush(stdout);
  fprintf(stderr, "%s:%i: %s: Assertion `%s' failed.\n", __FILE__, line, function, expr);
  abort();
}
#define GL_NAME_ASSERT(expr)                                                                       \
  ((expr) ? (void)0 : name_assert_failed(#expr, __LINE__, __PRETTY_FUNCTION__))

static GLuint compile_shader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  GL_NAME_ASSERT(shader != 0);

  // With null lengths, GL reads each string up to its terminating zero and joins the two in order.
  const char* sources[2] = {shader_prelude, source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);

  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  char log[512];
  log[0] = 0;
  // The log is fetched and printed whether or not compilation succeeded, so warnings show too; it
  // is cut to 511 characters plus the terminator.
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  printf("%i: %s\n", (int)type, log);
  qorassert(status != 0);
  return shader;
}

void shader_c::init(const char* vertex_source, const char* fragment_source) {
  GLuint vertex = compile_shader(GL_VERTEX_SHADER, vertex_source);
  GLuint fragment = compile_shader(GL_FRAGMENT_SHADER, fragment_source);

  GLuint tempprogram = glCreateProgram();
  GL_NAME_ASSERT(tempprogram);
  // Counted as soon as GL hands out the name, before the link is known to succeed.
  gl_objects_made.programs++;
  glAttachShader(tempprogram, vertex);
  glAttachShader(tempprogram, fragment);
  glLinkProgram(tempprogram);

  GLint linked = 0;
  glGetProgramiv(tempprogram, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[512];
    log[0] = 0;
    glGetProgramInfoLog(tempprogram, sizeof log, nullptr, log);
    printf("lingking is failure: %s\n", log);
  }
  qorassert(linked != 0);
  program = tempprogram;
}

GLint shader_c::attrib(const char* name) { return glGetAttribLocation(program, name); }

GLint shader_c::uniform(const char* name) { return glGetUniformLocation(program, name); }

void shader_c::use() { glUseProgram(program); }

void shader_c::array(const char* name, int size, GLenum type, int stride, const void* pointer) {
  GLint location = attrib(name);
  if (size >= 1) {
    glVertexAttribPointer(location, size, type, GL_FALSE, stride, pointer);
    glEnableVertexAttribArray(location);
  } else {
    glDisableVertexAttribArray(location);
  }
}

void shader_c::texture(const char* name, int unit, texture_c& texture) {
  // The unit is made active before the bind so the texture lands on that unit; the sampler uniform
  // takes the unit index, not GL_TEXTURE0 + unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  texture.bind();
  glUniform1i(uniform(name), unit);
}

void shader_c::dump(const char*) {}
