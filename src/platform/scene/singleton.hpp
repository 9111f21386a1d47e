#pragma once
// The managers' singleton rule: the first one created wins, and a destroyed one gives way to the
// next (which is how a scene reload installs fresh managers).

#include "platform/scene/ref.hpp"

namespace platform {

// Makes `self` the instance when there is none or the old one was destroyed. Returns whether it
// did.
template <class T>
bool claim_instance(Ref<T>& instance, T& self) {
  if (instance) return false;
  instance = Ref<T>(&self);
  return true;
}

}  // namespace platform
