/*
 * Holds the GLSL text for two ways of drawing meshes, from vertex attributes or batched from
 * buffer textures, and for flat quads cut into shapes. The mesh programs are joined from
 * kPlaceVertex, kShadeVertex and kBatchFetch, each piece placed ahead of the code that calls it,
 * as GLSL needs. A mesh vertex goes through place() into the world, then either through shade() to
 * kMeshFragment or straight to clip space when only depth is wanted. The stages are tied by the
 * names and types of the v_ variables, so a change to one in a vertex shader has to be made in its
 * fragment shader too.
 */
#include "platform/render/shaders.hpp"

#include <string>

namespace platform::shaders {

// Where an instance's vertex lands in the world, shared by the picture's and the shadow map's
// vertex shaders so that both put it in the very same place.
constexpr const char* kPlaceVertex = R"(
vec4 place(vec3 p, vec4 swing, mat4 model, vec4 anim) {
  // A leg turns about its joint and lifts on the forward half of its stride.
  if (swing.w >= 0.0 && anim.y > 0.0) {
    float stride = anim.x + swing.w;
    float angle = sin(stride) * 0.42 * anim.y;
    vec3 d = p - swing.xyz;
    float c = cos(angle), s = sin(angle);
    d = vec3(c * d.x + s * d.z, d.y, -s * d.x + c * d.z);
    p = swing.xyz + d + vec3(0.0, max(cos(stride), 0.0) * 0.05 * anim.y, 0.0);
  }
  return model * vec4(p, 1.0);
}
)";

// A vertex's outputs for the picture, shared by its two vertex shaders (a draw per mesh, and
// every mesh in one draw) so that both colour a vertex the same.
constexpr const char* kShadeVertex = R"(
uniform mat4 u_view_projection;

out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_look_color;
flat out vec4 v_look;
flat out ivec2 v_kind;

void shade(vec3 position, vec2 uv, vec4 swing, vec4 color, mat4 model, vec4 tint, vec4 anim,
           vec4 look_color, vec4 look, vec2 kind) {
  vec4 world = place(position, swing, model, anim);
  v_world = world.xyz;
  v_uv = uv + anim.zw;
  v_color = color * tint;
  v_look_color = look_color;
  v_look = look;
  v_kind = ivec2(kind + 0.5);
  gl_Position = u_view_projection * world;
}
)";

// Put together when the program starts; only a renderer, made later, reads it.
const std::string kMeshVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_swing;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_anim;
// The material's look, per instance, so instances of one mesh in any material draw together.
layout(location = 10) in vec4 i_look_color;
layout(location = 11) in vec4 i_look;  // pattern scale (x, y), pattern strength, emission
layout(location = 12) in vec2 i_kind;  // pattern, lit
)" + std::string(kPlaceVertex) + kShadeVertex +
                                      R"(
void main() {
  shade(a_position, a_uv, a_swing, a_color, mat4(i_model0, i_model1, i_model2, i_model3), i_color,
        i_anim, i_look_color, i_look, i_kind);
}
)";
// Points into the string above, which is const, so the buffer never moves; it has to stay below
// that string, as objects in one source file are initialised from top to bottom. A mat4 does not
// fit in one attribute, hence the four columns at locations 4 to 7. The leg swing is applied
// before the model matrix, in the mesh's own space, and a negative swing.w leaves a vertex still.
// With amplitude 1, a stride of 0 gives no turn and a lift of 0.05, while a stride of pi/2 gives a
// turn of 0.42 radians and no lift.
const char* const kMeshVertex = kMeshVertexSource.c_str();

// The normal is flipped towards the camera, so both sides of a face are lit alike and triangle
// winding does not matter. u_light_direction points the way the light travels, hence its minus
// sign in the diffuse term. sunlight() averages nine depth comparisons: with six of them lit and a
// strength of 0.5 it returns mix(1, 0.667, 0.5), about 0.83. Points outside the shadow map count
// as fully lit. An emission of 1 shows the plain base colour, though fog still covers it. Fog
// never hides more than 65%: with a range of 20 to 60, a distance of 40 mixes in 32.5%.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_look_color;
flat in vec4 v_look;
flat in ivec2 v_kind;

uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform mat4 u_light_view_projection;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_strength;  // 0: no shadows

out vec4 frag_color;

// The share of sunlight that reaches a point: 1 in the open, down to 0 behind something.
float sunlight(vec3 world, vec3 n) {
  if (u_shadow_strength <= 0.0) return 1.0;
  vec4 p = u_light_view_projection * vec4(world, 1.0);
  vec3 q = p.xyz / p.w * 0.5 + 0.5;
  if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
  // Faces turned from the light take a larger bias, or they shadow themselves.
  float slope = 1.0 - abs(dot(n, u_light_direction));
  float bias = 0.0015 + 0.004 * slope;
  vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(u_shadow_map, vec3(q.xy + vec2(x, y) * texel * 1.2, q.z - bias));
  return mix(1.0, lit / 9.0, u_shadow_strength);
}

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

// Speckle and grid lie in the world, so grains keep their size on a stretched box: q is the
// world position in the plane the face is closest to. The others follow the texture
// coordinates, so an offset scrolls them.
float pattern(vec2 uv, vec3 world, vec3 n) {
  vec2 q = uv * v_look.xy;
  if (v_kind.x == 1 || v_kind.x == 5) {
    vec3 a = abs(n);
    vec2 plane = a.y >= max(a.x, a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy);
    q = plane * v_look.xy;
  }
  if (v_kind.x == 1) {  // speckle: scattered darker grains
    vec2 cell = floor(q);
    vec2 f = fract(q) - 0.5;
    vec2 jitter = vec2(hash(cell), hash(cell + 17.0)) - 0.5;
    float grain = smoothstep(0.22, 0.12, length(f - jitter * 0.5));
    return 1.0 - grain * (0.5 + 0.5 * hash(cell + 3.0));
  }
  if (v_kind.x == 2) return 0.5 + 0.5 * sin(q.y * 6.2831853);           // stripes
  if (v_kind.x == 3) return mod(floor(q.x) + floor(q.y), 2.0);           // checker
  if (v_kind.x == 4) return step(fract(q.x), 0.5);                      // dash
  if (v_kind.x == 5) {                                                  // grid lines
    vec2 g = abs(fract(q) - 0.5);
    return smoothstep(0.46, 0.44, max(g.x, g.y));
  }
  return 1.0;
}

void main() {
  vec4 base = v_look_color * v_color;
  vec3 n = normalize(cross(dFdy(v_world), dFdx(v_world)));
  if (dot(n, u_camera_position - v_world) < 0.0) n = -n;
  if (v_kind.x != 0) {
    float v = pattern(v_uv, v_world, n);
    if (v_kind.x == 4 && v < 0.5) discard;
    base.rgb *= mix(1.0, v, v_look.z);
  }
  vec3 color = base.rgb;
  if (v_kind.y != 0) {
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    if (diffuse > 0.0) diffuse *= sunlight(v_world, n);
    vec3 ambient = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + u_light_color * diffuse);
    color = mix(lit, base.rgb, v_look.w);
  }
  float distance_to_camera = length(u_camera_position - v_world);
  float fog = clamp((distance_to_camera - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 1e-3),
                    0.0, 1.0);
  color = mix(color, u_fog_color, fog * 0.65);
  frag_color = vec4(color, base.a);
}
)";

// Writes no colour and leaves the depth to the rasteriser, which takes it from gl_Position. It
// reads no inputs, so it can follow a vertex shader that has outputs as well as one that has none.
// It also discards nothing: the gaps that kMeshFragment cuts into a dash pattern still fill the
// depth map here, and a mesh's alpha makes no difference, so a dashed or see-through mesh drawn
// with this casts a solid shadow.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Which mesh, instance and vertex of the batch gl_VertexID is, and their texels. The draw's
// indices number each instance's vertices apart, mesh after mesh, so a vertex shared by
// triangles of one instance is shaded once. Per mesh: its first number, its vertex count, its
// first vertex in u_vertices and its first instance; the last mesh whose first number is at or
// before gl_VertexID holds it.
const std::string kBatchFetch = R"(
uniform ivec4 u_meshes[)" + std::to_string(kMaxBatchMeshes) +
                                R"(];
uniform int u_mesh_count;
uniform samplerBuffer u_vertices;   // position (w unused), swing, colour, uv (zw unused)
uniform samplerBuffer u_instances;  // the model's columns, colour, walk cycle, look colour, look,
                                    // kind (zw unused)
int batch_vertex;
int batch_instance;

void find_batch_vertex() {
  int m = 0;
  for (int k = 1; k < u_mesh_count; ++k)
    if (u_meshes[k].x <= gl_VertexID) m = k;
  ivec4 mesh = u_meshes[m];
  int local = gl_VertexID - mesh.x;
  batch_instance = mesh.w + local / mesh.y;
  batch_vertex = mesh.z + local % mesh.y;
}
vec4 vertex_texel(int k) { return texelFetch(u_vertices, )" +
                                std::to_string(kBatchVertexTexels) + R"( * batch_vertex + k); }
vec4 instance_texel(int k) { return texelFetch(u_instances, )" +
                                std::to_string(kBatchInstanceTexels) + R"( * batch_instance + k); }
mat4 instance_model() {
  return mat4(instance_texel(0), instance_texel(1), instance_texel(2), instance_texel(3));
}
)";

// find_batch_vertex() has to run first, because the texel helpers read the two globals it sets.
// Take a mesh of 24 vertices with 10 instances, entry (0, 24, 0, 0), followed by one of 36
// vertices, entry (240, 36, 24, 10). For gl_VertexID 300 the second entry is chosen and local is
// 60, so the instance is 10 + 60 / 36 = 11 and the vertex is 24 + 60 % 36 = 48. Its texels start
// at 4 * 48 = 192 and the instance's at 9 * 11 = 99. The texel numbers used here are the layout
// that the code filling the buffers must follow.
const std::string kBatchMeshVertexSource = R"(#version 330 core
)" + std::string(kPlaceVertex) + kShadeVertex +
                                           kBatchFetch + R"(
void main() {
  find_batch_vertex();
  shade(vertex_texel(0).xyz, vertex_texel(3).xy, vertex_texel(1), vertex_texel(2),
        instance_model(), instance_texel(4), instance_texel(5), instance_texel(6),
        instance_texel(7), instance_texel(8).xy);
}
)";
// The search keeps the last entry that matches, so u_meshes must be sorted by first number. A mesh
// without instances then does no harm: it shares its first number with the next entry, and the
// later one wins. u_mesh_count may not exceed kMaxBatchMeshes, the length written into the GLSL
// array, and a chosen entry's vertex count must not be zero, as it is a divisor. In an indexed
// draw gl_VertexID is the index value itself, which is why the indices, and not an instance
// counter, can tell the instances apart. The search is linear and runs for each shaded vertex.
const char* const kBatchMeshVertex = kBatchMeshVertexSource.c_str();

// Declares u_view_projection itself because kShadeVertex, which declares it for the picture's
// shaders, is left out here; adding that piece would declare it twice. Without shade() there are
// no outputs, and only the texels that move a vertex are fetched: position and swing, then the
// instance's four matrix columns and its walk cycle in texel 5. The walk cycle is needed although
// nothing is coloured, since otherwise a walking leg would cast the shadow of a standing one. For
// kMeshFragment to find these depths again, the matrix given here must equal its
// u_light_view_projection when the map is sampled.
const std::string kCasterVertexSource = R"(#version 330 core
uniform mat4 u_view_projection;
)" + std::string(kPlaceVertex) + kBatchFetch +
                                        R"(
void main() {
  find_batch_vertex();
  gl_Position = u_view_projection * place(vertex_texel(0).xyz, vertex_texel(1), instance_model(),
                                          instance_texel(5));
}
)";
// Like the other pointers taken with c_str(), this one is null until this source file's start-up
// initialisation has run, so a global object in another source file must not read it in its
// constructor. The pointers set straight from a literal, such as kDepthFragment and kShapeVertex,
// are constants and have no such limit. The numbers joined in by std::to_string are the reason the
// batch sources are built at run time: changing a constant in the header changes the GLSL with it,
// but not the texel order, which is written out by hand.
const char* const kCasterVertex = kCasterVertexSource.c_str();

// Passes a quad's values on to kShapeFragment, which does the cutting. Shape and size are
// interpolated, not flat, so the four corners must carry equal values; the fragment shader adds
// 0.5 to the kind before truncating, so 2.9999 still reads as 3. Positions inside a shape come
// from (uv - 0.5) * size and therefore need uv running from 0 to 1, except for glyphs, whose uv
// address the font texture. Kinds 0 to 3 can be cut to a wedge: a start of pi/2 and a sweep of
// -pi/2 keep the quarter from straight up clockwise to the right.
const char* const kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec2 a_size;

uniform mat4 u_view_projection;

out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
out vec2 v_size;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_size = a_size;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Kinds: 0 solid, 1 rounded rectangle (radius), 2 ellipse, 3 ring (thickness share), 4 glyph
// (outline width), 5 soft dot, 6 dashes (per unit), 7 arrow, 8 coin, and the flat icons: 9 gem,
// 10 cube, 11 lock, 12 sound on, 13 sound off, 14 gear, 15 ant, 16 drill, 17 stopwatch. An icon
// is shaded from its one colour: lighter facets towards the top left (where the sun is), darker
// ones away.
const char* const kShapeFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
in vec2 v_size;

uniform sampler2D u_font;

out vec4 frag_color;

const float kTau = 6.2831853;

// Coverage of a signed distance in pixels (negative inside), smoothed over about one pixel.
float cover(float d) {
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

float rounded_box(vec2 p, vec2 half_size, float r) {
  r = min(r, min(half_size.x, half_size.y));
  vec2 q = abs(p) - (half_size - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Signed distance to the edge a->b of a counterclockwise polygon: negative inside.
float edge(vec2 p, vec2 a, vec2 b) {
  vec2 e = b - a;
  return -(e.x * (p.y - a.y) - e.y * (p.x - a.x)) / length(e);
}

float box(vec2 p, vec2 lo, vec2 hi) {
  vec2 c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
  vec2 q = abs(p - c) - h;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}

// A ring of radius r and thickness t about c, kept within `spread` radians of +x.
float arc(vec2 p, vec2 c, float r, float t, float spread) {
  vec2 d = p - c;
  float ring = abs(length(d) - r) - 0.5 * t;
  return max(ring, abs(atan(d.y, d.x)) - spread);
}

float speaker(vec2 q) {
  float body = box(q, vec2(-0.85, -0.28), vec2(-0.45, 0.28));
  float cone = max(max(edge(q, vec2(-0.5, -0.28), vec2(0.0, -0.72)),
                       edge(q, vec2(0.0, -0.72), vec2(0.0, 0.72))),
                   max(edge(q, vec2(0.0, 0.72), vec2(-0.5, 0.28)), -0.5 - q.x));
  return min(body, cone);
}

float ellipse(vec2 p, vec2 half_size) {
  float k = length(p / half_size);
  return (k - 1.0) * min(half_size.x, half_size.y);
}

// Distance to the segment a-b.
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}

void main() {
  int kind = int(v_shape.x + 0.5);
  vec2 half_size = 0.5 * v_size;
  vec2 p = (v_uv - 0.5) * v_size;
  vec3 color = v_color.rgb;
  float alpha = 1.0;

  if (kind == 1) {
    alpha = cover(rounded_box(p, half_size, v_shape.y));
  } else if (kind == 2) {
    alpha = cover(ellipse(p, half_size));
  } else if (kind == 3) {
    float r = min(half_size.x, half_size.y);
    float t = v_shape.y * r;
    alpha = cover(abs(length(p) - (r - 0.5 * t)) - 0.5 * t);
  } else if (kind == 4) {
    float d = texture(u_font, v_uv).r;
    float w = max(fwidth(d), 1e-4) * 0.75;
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    if (v_shape.y > 0.0) {
      float edge = 0.5 - v_shape.y;
      float outline = smoothstep(edge - w, edge + w, d);
      // A warm near-black rim: the look's outline colour (docs/LOOK.md).
      color = mix(vec3(0.13, 0.08, 0.06), color, fill);
      alpha = max(fill, outline);
    } else {
      alpha = fill;
    }
  } else if (kind == 5) {
    float k = length(p / half_size);
    alpha = clamp(1.0 - k, 0.0, 1.0);
    alpha *= alpha;
  } else if (kind == 6) {
    alpha = step(fract(v_uv.x * v_shape.y), 0.5);
  } else if (kind == 7) {
    // An arrow pointing up the quad: a triangle head over a stem.
    vec2 q = p / half_size;
    float head = max(abs(q.x) * 1.1 + q.y - 1.0, 0.05 - q.y);
    float stem = max(abs(q.x) - 0.3, max(q.y - 0.1, -1.0 - q.y));
    alpha = cover(min(head, stem) * min(half_size.x, half_size.y));
  } else if (kind == 8) {
    float r = min(half_size.x, half_size.y);
    float d = length(p);
    alpha = cover(d - r);
    float rim = smoothstep(0.72 * r, 0.78 * r, d);
    float shine = smoothstep(0.0, r, dot(p, vec2(-0.6, 0.6)) + 0.3 * r);
    color = mix(color * (1.0 + 0.25 * shine), color * 0.78, rim);
    // A stamped inner ring, as on a real coin.
    float groove = abs(d - 0.55 * r) - 0.035 * r;
    color *= 1.0 - 0.18 * (1.0 - smoothstep(0.0, 0.02 * r + fwidth(d), groove));
  } else if (kind >= 9 && kind <= 17) {
    // Icons are drawn in a square of side 2 (q in -1..1), scaled back to pixels for the edge.
    float s = min(half_size.x, half_size.y);
    vec2 q = p / s;
    float d = 1.0;
    if (kind == 9) {  // gem: a brilliant's crown over its pavilion, facets lit from the top left
      vec2 a = vec2(-0.55, 0.72), b = vec2(0.55, 0.72), c = vec2(0.98, 0.3), t = vec2(0.0, -0.92),
           e = vec2(-0.98, 0.3);
      d = max(max(edge(q, e, t), edge(q, t, c)), max(edge(q, c, b), max(edge(q, b, a), edge(q, a, e))));
      float shade = 1.0;
      if (q.y > 0.3) shade = abs(q.x) < 0.3 ? 1.35 : (q.x < 0.0 ? 1.15 : 0.95);
      else shade = q.x < -0.25 * (q.y + 0.92) ? 1.05 : (q.x > 0.25 * (q.y + 0.92) ? 0.7 : 0.85);
      color *= shade;
      // The sparkle: a small four-pointed star on the table.
      vec2 g = abs(q - vec2(-0.3, 0.52));
      float star = max(g.x * g.y * 40.0, g.x + g.y - 0.22);
      color = mix(color, vec3(1.0), 1.0 - smoothstep(0.0, 0.06, star));
    } else if (kind == 10) {  // cube: three faces of an isometric box
      vec2 v[6] = vec2[6](vec2(0.0, -1.0), vec2(0.87, -0.5), vec2(0.87, 0.5), vec2(0.0, 1.0),
                          vec2(-0.87, 0.5), vec2(-0.87, -0.5));
      d = -1.0;
      for (int i = 0; i < 6; ++i) d = max(d, edge(q, v[i], v[(i + 1) % 6]));
      bool top = q.y > abs(q.x) * 0.575;
      color *= top ? 1.2 : (q.x < 0.0 ? 0.9 : 0.68);
      // Dark seams where the faces meet.
      float seam_down = q.y < 0.0 ? abs(q.x) : 1.0;
      float seam_up = q.y > -0.02 ? abs(q.y - abs(q.x) * 0.575) * 0.87 : 1.0;
      float seam = min(seam_down, seam_up);
      color *= 1.0 - 0.35 * (1.0 - smoothstep(0.03, 0.06, seam));
    } else if (kind == 11) {  // lock: a shackle over a rounded body with a keyhole
      float body = rounded_box(q - vec2(0.0, -0.38), vec2(0.72, 0.55), 0.16);
      float shackle = max(abs(length(q - vec2(0.0, 0.2)) - 0.42) - 0.1, -(q.y - 0.15));
      d = min(body, shackle);
      float hole = min(length(q - vec2(0.0, -0.3)) - 0.13, box(q, vec2(-0.05, -0.65), vec2(0.05, -0.3)));
      color *= q.y > 0.17 ? 0.8 : (q.x < -0.3 ? 1.12 : 1.0);
      color = mix(color, color * 0.3, 1.0 - smoothstep(-0.01, 0.02, hole));
    } else if (kind == 14) {  // gear: eight teeth round a wheel, a hub round the axle hole
      const float kTeeth = 8.0;
      float sector = kTau / kTeeth;
      float a = atan(q.y, q.x);
      float turn = -floor(a / sector + 0.5) * sector;
      vec2 t = vec2(q.x * cos(turn) - q.y * sin(turn), q.x * sin(turn) + q.y * cos(turn));
      float r = length(q);
      float tooth = rounded_box(t - vec2(0.74, 0.0), vec2(0.2, 0.17), 0.05);
      d = max(min(r - 0.68, tooth), 0.25 - r);
      // The wheel's face split along the diagonal, lit half towards the sun; the hub darker.
      color *= q.y > q.x ? 1.12 : 0.84;
      color *= r < 0.42 ? 0.78 : 1.0;
    } else if (kind == 15) {  // ant from above, head up: three body parts, six legs, antennae
      vec2 m = vec2(abs(q.x), q.y);  // the legs and antennae mirror about the body's line
      float body = min(min(length(q - vec2(0.0, 0.58)) - 0.19, ellipse(q - vec2(0.0, 0.16), vec2(0.14, 0.21))),
                       ellipse(q - vec2(0.0, -0.44), vec2(0.3, 0.44)));
      float legs = min(min(segment(m, vec2(0.08, 0.26), vec2(0.42, 0.5)),
                           segment(m, vec2(0.42, 0.5), vec2(0.56, 0.74))),
                       min(segment(m, vec2(0.08, 0.16), vec2(0.62, 0.1)),
                           min(segment(m, vec2(0.08, 0.06), vec2(0.44, -0.2)),
                               segment(m, vec2(0.44, -0.2), vec2(0.58, -0.5)))));
      float feelers = min(segment(m, vec2(0.06, 0.72), vec2(0.22, 0.86)),
                          segment(m, vec2(0.22, 0.86), vec2(0.24, 0.93)));
      float limbs = min(legs - 0.065, feelers - 0.04);
      d = min(body, limbs);
      color *= body < 0.0 ? (q.x < 0.0 ? 1.12 : 0.88) : 0.78;
    } else if (kind == 16) {  // drill bit, point down to the lower right: a collar over a fluted cone
      float c = 0.8660254, sn = 0.5;  // turned 30 degrees
      vec2 r = vec2(c * q.x + sn * q.y, -sn * q.x + c * q.y);
      float collar = rounded_box(r - vec2(0.0, 0.68), vec2(0.3, 0.2), 0.06);
      float cone = max(max(edge(r, vec2(-0.42, 0.46), vec2(0.0, -0.98)),
                           edge(r, vec2(0.0, -0.98), vec2(0.42, 0.46))),
                       r.y - 0.46);
      d = min(collar, cone);
      color *= r.x < 0.0 ? 1.12 : 0.86;
      // The flutes: darker bands that wind round the cone.
      if (cone < 0.0 && fract((r.y + 0.7 * r.x) * 2.6) < 0.38) color *= 0.72;
      if (collar < 0.0) color *= 0.9;
    } else if (kind == 17) {  // stopwatch: a round case with a crown, the hand at ten past
      vec2 c = vec2(0.0, -0.1);
      float r = length(q - c);
      float crown = min(rounded_box(q - vec2(0.0, 0.8), vec2(0.18, 0.09), 0.04),
                        box(q, vec2(-0.07, 0.6), vec2(0.07, 0.75)));
      d = min(r - 0.78, crown);
      color *= q.y - c.y > q.x ? 1.1 : 0.85;
      // The face: a darker well inside the rim, and the hands cut out of it.
      float hands = min(segment(q, c, c + vec2(0.0, 0.5)), segment(q, c, c + vec2(0.36, 0.2))) - 0.07;
      if (r < 0.6) color *= hands < 0.0 ? 1.25 : 0.7;
    } else {  // speaker, with waves (on) or a cross (off)
      d = speaker(q);
      if (kind == 12) {
        d = min(d, arc(q, vec2(0.0, 0.0), 0.35, 0.13, 0.85));
        d = min(d, arc(q, vec2(0.0, 0.0), 0.7, 0.13, 0.85));
      } else {
        vec2 x = q - vec2(0.55, 0.0);
        vec2 r1 = vec2(x.x + x.y, x.y - x.x) * 0.7071;
        float cross_d = min(box(r1, vec2(-0.42, -0.07), vec2(0.42, 0.07)),
                            box(r1, vec2(-0.07, -0.42), vec2(0.07, 0.42)));
        d = min(d, cross_d);
      }
    }
    alpha = cover(d * s);
  }

  // A radial fill keeps the wedge from the start angle through the signed sweep.
  if (kind <= 3 && abs(v_shape.w) < kTau - 1e-3) {
    float a = atan(p.y, p.x);
    float rel = v_shape.w >= 0.0 ? mod(a - v_shape.z, kTau) : mod(v_shape.z - a, kTau);
    if (rel > abs(v_shape.w)) alpha = 0.0;
  }
  float a = v_color.a * alpha;
  if (a <= 0.002) discard;
  frag_color = vec4(color, a);
}
)";

}  // namespace platform::shaders
