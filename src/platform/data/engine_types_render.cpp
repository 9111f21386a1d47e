/*
 * Describes materials, meshes, lines, sprites and particle effects to the type registry. The
 * primitive names are built from the enum at run time instead of being listed by hand, so files
 * and primitive_name always agree on them. The rest are chains of fields, where a range applies to
 * the field just before it; the points of a line go through accessors.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace platform {

void register_render_types(TypeRegistry& r) {
  // Every primitive by the name primitive_name gives it, in the enum's order.
  std::vector<std::pair<std::string, PrimitiveKind>> primitives{{"None", PrimitiveKind::None}};
  // Starts at 1 because None is already in the list, and stops before Count, which is an end mark
  // and no shape. This relies on the enumerators having consecutive values; a primitive added
  // before Count is picked up here without a change, but needs a name from primitive_name.
  for (int i = 1; i < static_cast<int>(PrimitiveKind::Count); ++i)
    primitives.emplace_back(std::string(primitive_name(static_cast<PrimitiveKind>(i))),
                            static_cast<PrimitiveKind>(i));
  r.enumeration<PrimitiveKind>("PrimitiveKind", primitives);
  r.structure<Material>("Material")
      .field("name", &Material::name)
      .field("color", &Material::color)
      .field("mainTexture", &Material::main_texture)
      .field("mainTextureOffset", &Material::main_texture_offset)
      .field("mainTextureScale", &Material::main_texture_scale);
  // A mesh made by code is not file data; a file picks a primitive.
  r.component<MeshFilter>("MeshFilter").field("primitive", &MeshFilter::primitive);
  // sortingOrder has the same bounds here as in SpriteRenderer below; change the two together.
  r.component<MeshRenderer>("MeshRenderer")
      .field("material", &MeshRenderer::material)
      .field("sortingOrder", &MeshRenderer::sorting_order)
      .range(-32768, 32767);
  // The points are read as a copy and written as a whole list through set_points, so a file
  // replaces the line's points and does not add to them.
  r.component<LineRenderer>("LineRenderer")
      .field("startWidth", &LineRenderer::start_width)
      .range(ranges::kSize)
      .field("endWidth", &LineRenderer::end_width)
      .range(ranges::kSize)
      .field("startColor", &LineRenderer::start_color)
      .field("endColor", &LineRenderer::end_color)
      .field("useWorldSpace", &LineRenderer::use_world_space)
      .field("material", &LineRenderer::material)
      .property<std::vector<Vec3>>(
          "points", [](const LineRenderer& l) { return l.points(); },
          [](LineRenderer& l, const std::vector<Vec3>& p) { l.set_points(p); });
  r.component<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sorting_order)
      .range(-32768, 32767);
  // duration has a lower bound just above 0, so a file cannot ask for an effect of no length,
  // while burstCount may be 0. gravity may take either sign.
  r.component<ParticleEffect>("ParticleEffect")
      .field("startColor", &ParticleEffect::start_color)
      .field("startLifetime", &ParticleEffect::start_lifetime)
      .range(ranges::kSeconds)
      .field("startSpeed", &ParticleEffect::start_speed)
      .range(ranges::kSpeed)
      .field("startSize", &ParticleEffect::start_size)
      .range(ranges::kSize)
      .field("burstCount", &ParticleEffect::burst_count)
      .range(0, 10000)
      .field("spreadAngle", &ParticleEffect::spread_angle)
      .range(0, 360)
      .field("gravity", &ParticleEffect::gravity)
      .range(-10000, 10000)
      .field("looping", &ParticleEffect::looping)
      .field("duration", &ParticleEffect::duration)
      .range(0.001, 3600)
      .field("playOnAwake", &ParticleEffect::play_on_awake);
}

}  // namespace platform
