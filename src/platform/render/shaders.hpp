#pragma once
// GLSL 330 sources of the renderer's two programs.

namespace platform::shaders {

// Meshes: per-vertex position, uv, leg swing and colour; per-instance model matrix, colour and
// walk cycle (phase, amplitude, texture offset). Flat normals come from screen derivatives.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The shadow map's depth pass: the mesh vertex shader with nothing to colour.
extern const char* const kDepthFragment;

// Shapes: canvas widgets, glyphs, sprites, particles and lines, drawn as quads whose fragment
// shader cuts the shape (rounded rectangle, ellipse, ring, glyph distance, ...).
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;

}  // namespace platform::shaders
