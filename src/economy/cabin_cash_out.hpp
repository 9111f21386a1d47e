#pragma once
// Marks the cabin where worker ants cash out: where their bills fly and which model pulses. It has
// no behaviour of its own; the worker ant reads it off a "Cabin" body it reaches.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CabinCashOut final : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> CashTarget;          // where a worker's cash bills fly
  platform::Ref<platform::Object> ShopAnimatedObject;  // the cabin model that pulses on a cash-out
};

}  // namespace burrow
