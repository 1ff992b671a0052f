// Depth-sorted batch of at most 64 sprites.
#include "toolkit/sprite_renderer.h"

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>

static const char* const sprite_vertex_source =
    "attribute vec2 pos;\n"
    "attribute vec2 uv;\n"
    "uniform mat2 mtx;\n"
    "uniform vec3 origin;\n"
    "varying vec2 v_uv_1;\n"
    "void main() {\n"
    "  gl_Position = vec4(mtx * pos + origin.xy, origin.z, 1.0);\n"
    "  v_uv_1 = uv;\n"
    "}\n";

static const char* const sprite_fragment_source =
    "uniform sampler2D tex;\n"
    "uniform vec4 color;\n"
    "varying vec2 v_uv_1;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(tex, v_uv_1) * color;\n"
    "}\n";

void sprite_renderer_c::initgl() {
  shader.init(sprite_vertex_source, sprite_fragment_source);
  count = 0;
}

void sprite_renderer_c::setup(int) { count = 0; }

void sprite_renderer_c::add(sprite_s& sprite) {
  if (count >= SPRITE_BATCH_SIZE) {
    // The full check comes before the image and alpha checks, so once 64 are held even a sprite
    // that would be dropped anyway prints the message.
    printf("sprites full! (%i)\n", SPRITE_BATCH_SIZE);
    return;
  }
  if (!sprite.gfx || sprite.color.a == 0.0f) return;

  // Insert after every sprite of equal depth, so equal depths keep their order.
  int j = 0;
  while (j < count && !(sprites[j].origin.z > sprite.origin.z)) j++;
  // Shifts the tail up one slot from the end, so nothing is overwritten before it is copied. With
  // depths 0.1, 0.3, 0.3 a sprite at 0.3 gets j = 3 and is appended; one at 0.2 gets j = 1 and
  // pushes the two 0.3 sprites to slots 2 and 3.
  for (int k = count; k > j; k--) sprites[k] = sprites[k - 1];
  sprites[j] = sprite;
  count++;
}

// Binds the sprite's image and sets its arrays and uniforms.
static void setup_sprite(shader_c& shader, sprite_s& sprite) {
  gfx2d_s* gfx = sprite.gfx;
  // Texture unit 0; both arrays use stride 8, two floats a vertex.
  shader.texture("tex", 0, *gfx->tex);
  shader.array("pos", 2, GL_FLOAT, 8, gfx->mesh.verts);
  shader.array("uv", 2, GL_FLOAT, 8, gfx->mesh.m_uv);
  glUniformMatrix2fv(shader.uniform("mtx"), 1, GL_FALSE, glm::value_ptr(sprite.mtx));
  glUniform3fv(shader.uniform("origin"), 1, glm::value_ptr(sprite.origin));
  glUniform4fv(shader.uniform("color"), 1, glm::value_ptr(sprite.color));
}

static void draw_list(const unsigned short* list, int count) {
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, list);
}

static void disable_arrays(shader_c& shader) {
  shader.array("pos", 0, 0, 0, nullptr);
  shader.array("uv", 0, 0, 0, nullptr);
}

void sprite_renderer_c::render_opaque() {
  shader.use();
  glDisable(GL_BLEND);
  for (int i = 0; i < count; i++) {
    sprite_s& sprite = sprites[i];
    polymesh_c& mesh = sprite.gfx->mesh;
    // The negated comparison also skips a NaN alpha; an alpha above 1 still counts as opaque.
    if (!(sprite.color.a >= 1.0f) || !mesh.opaque_indices || !sprite.gfx->tex) continue;
    setup_sprite(shader, sprite);
    draw_list(mesh.opaque_indices, mesh.opaque_count);
  }
  disable_arrays(shader);
}

void sprite_renderer_c::render_transparent() {
  shader.use();
  // Walks from the end of the batch, the largest origin.z first, so nearer blended sprites land
  // over farther ones.
  for (int i = count - 1; i >= 0; i--) {
    sprite_s& sprite = sprites[i];
    polymesh_c& mesh = sprite.gfx->mesh;
    if (!(sprite.color.a > 0.0f) || !mesh.trans_indices || !sprite.gfx->tex) continue;
    setup_sprite(shader, sprite);
    // At alpha 1 or more, render_opaque already drew these cells, so they are drawn again here
    // only below 1, blended with the rest.
    if (sprite.color.a < 1.0f && mesh.opaque_indices)
      draw_list(mesh.opaque_indices, mesh.opaque_count);
    draw_list(mesh.trans_indices, mesh.trans_count);
  }
  disable_arrays(shader);
}
