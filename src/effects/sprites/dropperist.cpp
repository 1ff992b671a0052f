#include "effects/sprites/dropperist.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/ass.h"
#include "toolkit/screen_pass.h"

#include <cstdio>
#include <cstdlib>

EFFECT_OBJECT(eff_dropperist_c, eff_dropperist);

// Placed where a sprite at (-0.4, 0, -0.2) with extents (0.593, 0.508) would
// lie, with the same texture coordinates: the images stand upright.
static const char* const vertex_source = R"(
attribute vec2 pos;
varying vec2 uv;

void main() {
  gl_Position = vec4(pos.yx * vec2(-0.508, 0.593) - vec2(0.4, 0.0), -0.2, 1.0);
  uv = pos * 0.5 + 0.5;
}
)";

// Below the wavy edge, dark parts of the foreground turn red, with the
// alpha the mask's red channel gives.
static const char* const fragment_source = R"(
uniform sampler2D mask;
uniform sampler2D fg;
uniform float level;
uniform float vel;
uniform float time;
varying vec2 uv;

void main() {
  float alpha = texture2D(mask, uv).r;
  vec4 colour = texture2D(fg, uv);
  float len = length(colour);
  if (uv.y < level + sin((uv.x + level + time) * vel) && len < 0.8)
    colour += (1.0 - len) * vec4(1.0, 0.0, 0.0, alpha);
  gl_FragColor = colour;
}
)";

void eff_dropperist_c::initgl() {
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_mask.load("layerit/dropperist/drop_mask.jpg", TEX_REPEAT);
    tex_fg.load("layerit/dropperist/drop_fg.png", TEX_REPEAT);
    drop_bg = ass_c::load("layerit/dropperist/drop_bg.png", 16);
    banner = ass_c::load("layerit/dropperist/banner.png", 16);
    unholy = ass_c::load("layerit/dropperist/unholy.png", 16);
  }
  // Every load finds the fill at rest, down and still, until the start
  // channel fires.
  level = spring_c<float>();
  rewind.start();
}

void eff_dropperist_c::queue_sprites() {
  assManager.queue(assManager.grunge, glm::vec3(0.0f, 0.0f, 0.99f), sprite_extents(1.0f, 1.0f),
                   glm::vec4(1.0f));
  assManager.queue(drop_bg, glm::vec3(-0.4f, 0.0f, 0.1f), glm::mat2(0.0f, 0.593f, -0.508f, -0.05f),
                   glm::vec4(1.0f));
  assManager.queue(banner, glm::vec3(0.8f, 0.0f, 0.1f), glm::mat2(0.0f, 1.0f, -0.128f, -0.1f),
                   glm::vec4(1.0f));
  // Shakes by up to 0.01 every drawn frame: the first draw along y, the second along x.
  const int r1 = rand() & 10;
  const int r2 = rand() & 10;
  assManager.queue(unholy, glm::vec3(0.4f + r2 / 1000.0f, r1 / 1000.0f, 0.0f),
                   glm::mat2(0.0f, 0.679f, -0.248f, -0.05f), glm::vec4(1.0f));
}

void eff_dropperist_c::draw_fill() {
  shader.use();
  glUniform1f(shader.uniform("time"), local_time);
  glUniform1f(shader.uniform("level"), level.value);
  glUniform1f(shader.uniform("vel"), level.velocity);
  shader.texture("mask", 0, tex_mask);
  shader.texture("fg", 1, tex_fg);
  shader.array("pos", 2, GL_FLOAT, 8, screen_quad);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisable(GL_BLEND);
  // Left enabled over these six vertices, a later larger draw could read past them.
  shader.array("pos", 0, 0, 0, nullptr);
}

void eff_dropperist_c::draw() {
  if (hidden()) return;
  // The show started over (its time went back): the fill is down again.
  if (rewind.rewound()) level = spring_c<float>();
  static sync_c s_beg("drop.begin");
  if (s_beg.v() > 0.5f) {
    level.init(0.0f, 0.5f, 0.01f, 0.9f, 0.0f);
    start_time = g_timeval;
    printf("ok so we began.\n");
  }
  queue_sprites();
  draw_fill();
  level.iterate();
}
