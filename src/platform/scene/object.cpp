/*
 * Keeps an object's place in the tree, its active state and its transform. Only the local pose is
 * stored: world values are worked out through the parents on each read, and world setters convert
 * to local and go through the local setters. A pose change is announced to the whole subtree by
 * mark_transform_changed. When a change flips whether the object is active in the hierarchy, the
 * scene is told to activate or deactivate the tree.
 */
#include "platform/scene/object.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

Object::~Object() = default;

bool Object::active_in_hierarchy() const noexcept {
  if (template_) return false;
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_self_) return false;
  return true;
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  const bool was = active_in_hierarchy();
  active_self_ = active;
  const bool now = active_in_hierarchy();
  // Under an inactive parent or in a template the flag is only remembered: the effective state
  // stays false, so no hooks run.
  if (was == now) return;
  if (now)
    scene_->activate_tree(*this);
  else
    scene_->deactivate_tree(*this);
}

Object* Object::find_child(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Object* c : children_) {
    if (c->name != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed descent goes on to the next sibling of the same name: for "a/b", a first "a"
    // without a "b" does not hide a second one that has it.
    if (Object* found = c->find_child(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Object::is_child_of(const Object& ancestor) const noexcept {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

std::size_t Object::sibling_index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Object::set_parent(Object* parent, bool keep_world) {
  assert(parent != this && (!parent || !parent->is_child_of(*this)) &&
         "set_parent would make a cycle: an object cannot go under itself or its children");
  if (parent == parent_) return;
  const bool was_active = active_in_hierarchy();
  // The world pose must be read before the parent changes, since it is computed through the old
  // parent chain.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  const Vec3 world_scale = lossy_scale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    const Quat parent_rot = parent_ ? parent_->rotation() : Quat(1, 0, 0, 0);
    const Vec3 parent_scale = parent_ ? parent_->lossy_scale() : Vec3(1);
    local_rotation_ = glm::normalize(glm::inverse(parent_rot) * world_rot);
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0 there is nothing to divide by, so the world value is stored as it is.
    for (int i = 0; i < 3; ++i)
      local_scale_[i] = parent_scale[i] != 0 ? world_scale[i] / parent_scale[i] : world_scale[i];
    local_position_ = parent_ ? parent_->inverse_transform_point(world_pos) : world_pos;
  }
  mark_transform_changed();
  const bool now_active = active_in_hierarchy();
  // Moving between an active and an inactive parent changes activity without touching the object's
  // own flag. This comes last, so the scene sees the new parent and pose.
  if (was_active != now_active) {
    if (now_active)
      scene_->activate_tree(*this);
    else
      scene_->deactivate_tree(*this);
  }
}

bool Object::refuse_non_finite(bool finite, const char* what) const {
  if (finite) return false;
  log_error("Object \"" + name + "\": " + what + " is not a finite number; ignored");
  return true;
}

void Object::set_local_position(Vec3 p) {
  if (refuse_non_finite(is_finite(p), "position")) return;
  local_position_ = p;
  mark_transform_changed();
}
void Object::set_local_rotation(Quat q) {
  // Normalised before the check, because an infinite component becomes NaN here and is then
  // refused too.
  const Quat n = glm::normalize(q);
  if (refuse_non_finite(is_finite(n), "rotation")) return;
  local_rotation_ = n;
  mark_transform_changed();
}
void Object::set_local_scale(Vec3 s) {
  if (refuse_non_finite(is_finite(s), "scale")) return;
  local_scale_ = s;
  mark_transform_changed();
}

Vec3 Object::position() const {
  return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

Quat Object::rotation() const {
  Quat q = local_rotation_;
  // Each parent's rotation goes on the left, so the local rotation applies first and the root's
  // last.
  for (const Object* o = parent_; o; o = o->parent_) q = o->local_rotation_ * q;
  return q;
}

Vec3 Object::lossy_scale() const {
  Vec3 s = local_scale_;
  // A plain product per axis that ignores rotation, so it is only approximate when a rotated child
  // sits under a parent scaled unevenly.
  for (const Object* o = parent_; o; o = o->parent_) s *= o->local_scale_;
  return s;
}

void Object::set_position(Vec3 p) {
  set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void Object::set_rotation(Quat q) {
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Object::set_position_and_rotation(Vec3 p, Quat q) {
  set_position(p);
  set_rotation(q);
}

void Object::look_at(Vec3 target, Vec3 world_up) {
  const Vec3 dir = target - position();
  // The limit is on the squared distance, so it means closer than about a millionth of a unit,
  // where no direction can be told.
  if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself leaves the rotation alone
  set_rotation(look_rotation(dir, world_up));
}

void Object::rotate(Vec3 local_euler_degrees) {
  // Multiplying on the right turns the object about its own axes, not its parent's.
  set_local_rotation(local_rotation_ * quat_from_euler(local_euler_degrees));
}

Mat4 Object::local_matrix() const {
  Mat4 m = glm::translate(Mat4(1), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

Mat4 Object::world_matrix() const {
  return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

Vec3 Object::transform_point(Vec3 local) const {
  // Scale, then rotate, then translate, the same order as local_matrix; inverse_transform_point
  // undoes the steps in reverse.
  const Vec3 p = local_rotation_ * (local * local_scale_) + local_position_;
  return parent_ ? parent_->transform_point(p) : p;
}

Vec3 Object::inverse_transform_point(Vec3 world) const {
  // The outermost parent is undone first, so the point arrives here in this object's parent space.
  // With position 5, scale 2 and no rotation, 9 becomes (9 - 5) / 2 = 2.
  const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
  const Vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
  const Vec3 s = local_scale_;
  // An axis scaled to 0 has no inverse; it yields 0 instead of an infinity or NaN.
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
          s.z != 0 ? unrotated.z / s.z : 0};
}

void Object::mark_transform_changed() {
  ++transform_version_;
  // queued_ keeps the object on the list once however often it moves, until unqueue_transform
  // clears it. The version still rises on each change, and the children are visited either way.
  if (change_list_ && !queued_) {
    queued_ = true;
    change_list_->push_back(this);
  }
  for (Object* c : children_) c->mark_transform_changed();
}

Component& Object::adopt(std::unique_ptr<Component> c, Component::CloneFn clone,
                         bool is_behaviour, void (*configure)(Component&, void*),
                         void* configure_arg) {
  c->object_ = this;
  c->clone_ = clone;
  c->is_behaviour_ = is_behaviour;
  // Taken before the move empties `c`. It stays valid when the vector grows, since only the owning
  // pointers move.
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Runs after the back-pointer is set, so `configure` may call object(), and before the scene
  // takes the component over and can wake it.
  if (configure) configure(ref, configure_arg);
  scene_->adopt_component(*this, ref);
  return ref;
}

}  // namespace platform
