// Full-target passes: one quad over the whole bound target, drawn with a
// program of the caller's.
//
// Use: build a program with screen_pass_vertex (or a vertex shader of your
// own with the attribute "pos") and a fragment shader that reads the varying
// `v_uv`, put it in use with its textures and uniforms set, then call
// screen_pass_draw. The quad covers the viewport of the bound target, so bind
// the target (which sets its viewport) first. Blending, depth and stencil
// state are the caller's: the pass neither sets nor restores them. The
// "pos" array is disabled again afterwards; it is read from client memory,
// so no buffer object may be bound to GL_ARRAY_BUFFER. A program without
// "pos" leaves a GL error and draws nothing of use; nothing is reported.
#pragma once

class shader_c;

// Two counter-clockwise triangles covering the square from -1 to 1, as six
// (x, y) pairs.
extern const float screen_quad[12];

// Vertex source of a full-target pass: gl_Position = (pos, 0, 1) and
// `v_uv` = pos * 0.5 + 0.5, the target's own orientation.
extern const char* const screen_pass_vertex;

// Points "pos" of the program in use at `screen_quad`, draws its two
// triangles and disables the array again.
void screen_pass_draw(shader_c& shader);
