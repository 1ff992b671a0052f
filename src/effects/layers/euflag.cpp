/*
 * Draws the flag fabric over the whole frame on a 4x4 mesh grid, blended over what is already
 * drawn, with the drive value as its alpha. The fabric is pulled toward dark red in proportion to
 * the alpha of the blood texture. The blood texture record is marked hand-made once at load. Each
 * draw points it at the current euflagbloodtex id before binding it.
 */
#include "effects/layers/euflag.h"
#include "effects/effects.h"

#include "effects/layers/layer.h"
#include "runtime/config.h"
#include "toolkit/polymesh.h"

#include <GL/glew.h>

static polymesh_c grid_mesh;

EFFECT_OBJECT(eff_euflag_c, eff_euflag);

static const char* const euflag_vertex_source =
    "attribute vec2 pos;\n"
    "attribute vec2 uv;\n"
    "varying vec2 v_uv;\n"
    "varying vec2 v_uv2;\n"
    "void main() {\n"
    "  gl_Position = vec4(pos, 0.5, 1.0);\n"
    // the fabric turned a quarter, upright on the presented picture
    "  v_uv = uv.yx * vec2(1.0, -1.0) + vec2(0.0, 1.0);\n"
    "  v_uv2 = v_uv.yx;\n"
    "}\n";

static const char* const euflag_fragment_source =
    "uniform sampler2D tex;\n"
    "uniform sampler2D tex2;\n"
    "uniform float fade;\n"
    "varying vec2 v_uv;\n"
    "varying vec2 v_uv2;\n"
    "void main() {\n"
    "  vec4 fabric = texture2D(tex, v_uv);\n"
    "  float blood = texture2D(tex2, v_uv2).a;\n"
    "  vec4 stain = vec4(0.55 - 0.2 * blood, 0.04, 0.04, 1.0);\n"
    "  vec4 color = mix(fabric, stain, min(1.0, 1.3 * blood));\n"
    "  gl_FragColor = vec4(color.rgb, fade);\n"
    "}\n";

void eff_euflag_c::initgl() {
  // A later load reuses what the first one built: a layer has nothing else to reset.
  if (built) return;
  shader.init(euflag_vertex_source, euflag_fragment_source);
  fabric.load("layerit/eufabric.jpg", TEX_REPEAT);
  build_frame_mesh(grid_mesh, glm::ivec2(4, 4));
  blood.flags = TEX_HANDMADE;
}

void eff_euflag_c::draw() {
  if (hidden()) return;
  // The id is read on every draw, so a change to euflagbloodtex after load is picked up.
  blood.id = euflagbloodtex;
  shader.use();
  shader.texture("tex", 0, fabric);
  shader.texture("tex2", 1, blood);
  glUniform1f(shader.uniform("fade"), value);
  // The fade uniform is the fragment alpha, so value 0 leaves the frame as it was and 1 covers it
  // with the stained fabric; blending is switched off again after the draw.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  layer_draw(shader, grid_mesh);
  glDisable(GL_BLEND);
}
