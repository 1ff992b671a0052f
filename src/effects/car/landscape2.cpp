/*
 * Draws terrain from a 64 by 64 grid that the vertex shader raises from a height image, lights by
 * a normal from neighbouring height samples, and overlays a repeating grid texture and the car's
 * light pool. initgl makes the shader, the textures, the CPU-side heightmap and the mesh on the
 * first load only. draw binds four textures, takes its camera from land_camera on the car's shared
 * view, position and angle, and draws with front faces culled. The light pool's strength comes
 * from a frame-to-frame flicker state kept in a function static.
 */
#include "effects/car/landscape2.h"
#include "effects/effects.h"

#include "effects/car/car_shared.h"
#include "effects/car/carpath.h"
#include "runtime/config.h"
#include "script/sync.h"

EFFECT_OBJECT(eff_landscape2_c, eff_landscape2);

// Grid positions in [-1, 1] become ±512 units, and land_uv maps that span onto [0, 1] with v
// flipped: (512, -512) gives (1, 1) and (-512, 512) gives (0, 0). Heights are red times 300. The
// normal comes from samples 4 units along x and y, and .xzy turns it y-up. Shading is 0.4 + 0.5 ×
// clamped dot, so within [0.4, 0.9]. The grid UV repeats ten times, and the light-pool UV is taken
// relative to centerpos, turned, scaled by 0.012 and offset to (0.5, 0.18).
static const char* const vertex_source = R"(
attribute vec2 pos;
uniform sampler2D satanland;
uniform mat4 pmat;
uniform mat4 mat;
uniform vec3 landmove;
uniform vec2 centerpos;
uniform mat2 centermtx;
varying vec2 v_uv;
varying vec2 v_uv2;
varying vec2 v_uv_ls;
varying vec4 v_col;

vec2 land_uv(vec2 p) { return p * vec2(0.5, -0.5) / 512.0 + vec2(0.5, 0.5); }

void main() {
  vec2 p1 = pos * 512.0;
  vec2 p2 = p1 + vec2(4.0, 0.0);
  vec2 p3 = p1 + vec2(0.0, 4.0);
  vec2 uv1 = land_uv(p1);
  float h1 = texture2D(satanland, uv1).r * 300.0;
  float h2 = texture2D(satanland, land_uv(p2)).r * 300.0;
  float h3 = texture2D(satanland, land_uv(p3)).r * 300.0;
  vec3 a = vec3(p1, h1);
  vec3 b = vec3(p2, h2);
  vec3 c = vec3(p3, h3);
  vec3 n = normalize(cross(b - a, c - a)).xzy;
  v_col = vec4(1.0) * (0.4 + clamp(dot(n, normalize(vec3(-0.5, 0.5, 0.5))), 0.0, 1.0) * 0.5);
  v_uv = uv1;
  v_uv2 = uv1 * 10.0;
  vec3 w = vec3(p1.x, h1, p1.y) + landmove;
  gl_Position = pmat * mat * vec4(w, 1.0);
  v_uv_ls = centermtx * (p1 - centerpos) * 0.012 + vec2(0.5, 0.18);
}
)";

// The light pool is added around a midpoint of 0.25: a texel of 0.25 adds nothing and darker
// texels subtract. At fade 1, a texel of 1.0 adds 1.5.
static const char* const fragment_source = R"(
uniform sampler2D tex;
uniform sampler2D grid;
uniform sampler2D tex_ls;
uniform float fade;
varying vec2 v_uv;
varying vec2 v_uv2;
varying vec2 v_uv_ls;
varying vec4 v_col;

void main() {
  gl_FragColor = texture2D(tex, v_uv) * v_col * texture2D(grid, v_uv2) +
                 (texture2D(tex_ls, v_uv_ls) - vec4(0.25)) * fade * 2.0;
}
)";

void eff_landscape2_c::initgl() {
  // GL resources and the heightmap are made once and kept across loads.
  if (!built) {
    shader.init(vertex_source, fragment_source);
    tex_land.load("layerit/satanlandtex.jpg", 0);
    tex_height.load("layerit/satanland.jpg", 0);
    // Repeat wrapping is needed because v_uv2 runs up to 10.
    tex_grid.load("layerit/gridtex.jpg", TEX_REPEAT);
    // The same height image is read again as an RGBA surface for sample_heightmap to fill
    // auto_heightmap; the surface is freed right after.
    SDL_Surface* heights = texture_c::load_image("layerit/satanland.jpg", TEX_RGBA);
    sample_heightmap(heights, auto_heightmap, true);
    SDL_FreeSurface(heights);
    // Indices are drawn as 16-bit values, so the grid must stay under 65536 vertices.
    mesh.quad_tesselation(glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f),
                          glm::ivec2(64, 64));
  }
  // Cleared on every load, so the once-only notice about drawing without the car can be given
  // again.
  reported = false;
}

void eff_landscape2_c::draw() {
  static sync_c s_hidelight("ls2.hidelight");
  // Starts at 1 and is carried from frame to frame and across loads.
  static float lightflicker = 1.0f;
  // Drive values above 1.5 draw nothing; for example, 2 skips this effect.
  if (hidden() || value > 1.5f) return;
  if (!car_ground_ready("landscape2", reported)) return;
  // Culling is put back to back faces and switched off at the end, and no return lies in between.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  shader.use();
  // Each sampler gets its own unit, 0 to 3.
  shader.texture("tex", 0, tex_land);
  shader.texture("satanland", 1, tex_height);
  shader.texture("grid", 2, tex_grid);
  shader.texture("tex_ls", 3, auto_lightshadow);

  const land_camera_s cam = land_camera(auto_viewmtx, auto_pos, auto_angle);
  glUniform3fv(shader.uniform("landmove"), 1, &cam.landmove[0]);
  glUniform2fv(shader.uniform("centerpos"), 1, &cam.centerpos[0]);
  glUniformMatrix2fv(shader.uniform("centermtx"), 1, GL_FALSE, &cam.centermtx[0][0]);
  // The previous flicker value, the ticks this frame advanced and whether ls2.hidelight is above
  // 0.5 give the new value, which is fed back next frame.
  lightflicker = light_flicker(lightflicker, config::frameskip, s_hidelight.v() > 0.5f);
  glUniform1f(shader.uniform("fade"), lightflicker);
  glUniformMatrix4fv(shader.uniform("mat"), 1, GL_FALSE, &cam.mat[0][0]);
  glUniformMatrix4fv(shader.uniform("pmat"), 1, GL_FALSE, &auto_projmtx[0][0]);

  const GLint location = shader.attrib("pos");
  // The pointer is read from client memory, which holds only while no GL_ARRAY_BUFFER is bound.
  glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), mesh.verts);
  glEnableVertexAttribArray(location);
  // An empty mesh skips the draw but still disables the attribute.
  if (mesh.total_count > 0)
    glDrawElements(GL_TRIANGLES, mesh.total_count, GL_UNSIGNED_SHORT, mesh.indices);
  glDisableVertexAttribArray(location);

  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
}
