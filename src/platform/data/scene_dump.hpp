#pragma once
// Writes objects back in the scene-file format, through the field registry: a loaded file dumped
// and loaded again gives the same scene. Objects that refs point at get ids (made from their
// names); refs to a template loaded by name are written as {"template": name}; a ref to anything
// else outside the dumped trees is written as null. Components of unregistered types are left out.

#include <string>
#include <vector>

#include "platform/data/type_registry.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class Resources;

// {"objects": [...]} with the given root objects and everything below them.
[[nodiscard]] std::string dump_objects(const std::vector<const Object*>& roots,
                                       const TypeRegistry& registry,
                                       const Resources* resources = nullptr);
// Every live root object of the scene (templates are named, not written).
[[nodiscard]] std::string dump_scene(const Scene& scene, const TypeRegistry& registry,
                                     const Resources* resources = nullptr);
// {"template": {...}} with one object tree.
[[nodiscard]] std::string dump_template(const Object& root, const TypeRegistry& registry,
                                        const Resources* resources = nullptr);

}  // namespace platform
