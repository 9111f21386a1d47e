#pragma once
// GLSL 330 sources of the renderer's two programs.

namespace platform::shaders {

// Meshes: per-vertex position, uv, leg swing and colour; per-instance model matrix, colour and
// walk cycle (phase, amplitude, texture offset). Flat normals come from screen derivatives.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The shadow map's depth pass: the mesh vertex shader with nothing to colour.
extern const char* const kDepthFragment;
// The depth pass of every instanced mesh in one draw: the vertex shader pulls its mesh's
// vertex and its instance from buffer textures by gl_VertexID, and places it exactly as the
// mesh vertex shader does.
extern const char* const kCasterVertex;
// Meshes one draw can hold: the length of kCasterVertex's table, which is sized from it.
inline constexpr int kMaxCasterMeshes = 64;

// Shapes: canvas widgets, glyphs, sprites, particles and lines, drawn as quads whose fragment
// shader cuts the shape (rounded rectangle, ellipse, ring, glyph distance, ...).
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;

}  // namespace platform::shaders
