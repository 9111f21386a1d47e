#pragma once
// GLSL 330 sources of the renderer's programs.

namespace platform::shaders {

// Meshes: per-vertex position, uv, leg swing and colour; per-instance model matrix, colour and
// walk cycle (phase, amplitude, texture offset). Flat normals come from screen derivatives.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The shadow map's depth pass: the mesh vertex shader with nothing to colour.
extern const char* const kDepthFragment;
// Every instanced mesh in one draw, for the picture and for the shadow map's depth: the vertex
// shaders pull their mesh's vertex and their instance from buffer textures by gl_VertexID, and
// place and colour it exactly as the mesh vertex shader does.
extern const char* const kBatchMeshVertex;
extern const char* const kCasterVertex;
// Meshes one draw can hold: the length of the batch shaders' table, which is sized from it.
inline constexpr int kMaxBatchMeshes = 64;
// Texels a vertex and an instance take in the batch's buffer textures.
inline constexpr int kBatchVertexTexels = 4;
inline constexpr int kBatchInstanceTexels = 9;

// Shapes: canvas widgets, glyphs, sprites, particles and lines, drawn as quads whose fragment
// shader cuts the shape (rounded rectangle, ellipse, ring, glyph distance, ...).
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;

}  // namespace platform::shaders
