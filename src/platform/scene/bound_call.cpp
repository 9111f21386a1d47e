/*
 * Runs an operation by name through one process-wide caller; until set_caller installs it, every
 * invoke returns false.
 */
#include "platform/scene/bound_call.hpp"

namespace platform {
namespace {

BoundCall::Caller g_caller = nullptr;

}  // namespace

void BoundCall::set_caller(Caller caller) noexcept { g_caller = caller; }

bool BoundCall::invoke() const {
  Object* o = target.get();
  if (!o || call.empty() || !g_caller) return false;
  return g_caller(*o, call);
}

}  // namespace platform
