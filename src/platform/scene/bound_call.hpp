#pragma once
// A call bound by name to an operation (a member function without arguments) of a component on
// an object, as a scene file writes it for a button: {"ref": "power-settings", "call":
// "OnPressAntSpeedIncrease"}. The field registry knows the operations of each type and installs
// the caller that finds them; a template copy points the target at the copy like any other ref.

#include <string>
#include <string_view>

#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {

struct BoundCall {
  Ref<Object> target;  // the object whose component has the operation
  std::string call;    // the operation's registered name; empty: nothing bound

  [[nodiscard]] bool bound() const noexcept { return !call.empty(); }
  // Runs the operation on the first component of the target that has it. Returns whether one
  // ran: false when nothing is bound, the target is gone, or no installed registry knows it.
  bool invoke() const;

  // Finds and runs an operation by name on an object; installed by the field registry.
  using Caller = bool (*)(Object&, std::string_view);
  static void set_caller(Caller caller) noexcept;
};

}  // namespace platform
