#pragma once
// A shop's upgrades, each described once: where its value, its next price and its purchase
// count are kept, the designer's fields they start from, its cap, its markers and its current
// step. The player's shop and the worker shop are tables of these; the rules every upgrade
// shares (a counter that lets one purchase past its limit through, a cap that may or may not
// take one purchase at the cap, the markers) live here once.

#include <string_view>

#include "core/progress_keys.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// Designer fields come as ints or floats; the table reads every one of them as a float.
template <class T>
[[nodiscard]] constexpr float AsFloat(T v) {
  return static_cast<float>(v);
}

template <class Owner>
struct UpgradeDef {
  using Marker = platform::Ref<platform::Object> Owner::*;

  NumberKey value{};                         // the upgraded value
  std::string_view price{};                  // the next step's price
  StoreKey<int> bought{};                    // purchases made
  float (*startValue)(const Owner&) = nullptr;  // defaults of the value and the price
  float (*startPrice)(const Owner&) = nullptr;
  int Owner::*cap = nullptr;                 // the value's cap
  bool capInclusive = true;                  // a value at the cap may still be raised once
  Marker buyable = nullptr;                  // shown while it can be bought; null: no markers
  Marker maxed = nullptr;                    // shown once it is maxed
  float (*priceStep)(const Owner&) = nullptr;  // the current step, from its table
  float (*valueStep)(const Owner&) = nullptr;

  [[nodiscard]] float Value(const Owner& o) const { return value.get(startValue(o)); }
  void SetValue(float v) const { value.set(v); }
  [[nodiscard]] float Price(const Owner& o) const {
    return StoreKey<float>{price, startPrice(o)}.get();
  }
  void SetPrice(float v) const { StoreKey<float>{price, 0}.set(v); }
  [[nodiscard]] int Bought() const { return bought.get(); }

  // What the markers call maxed: the value at its cap, or the purchases at their limit.
  [[nodiscard]] bool Maxed(const Owner& o, int limit) const {
    return Value(o) >= static_cast<float>(o.*cap) || Bought() >= limit;
  }
  // Whether one more may be bought, money aside. The counter test is "at most the limit", so one
  // purchase gets past the point where the marker already shows maxed.
  [[nodiscard]] bool Open(const Owner& o, int limit) const {
    const float c = static_cast<float>(o.*cap);
    return Bought() <= limit && (capInclusive ? Value(o) <= c : Value(o) < c);
  }
  void ShowMarkers(const Owner& o, int limit) const {
    if (!buyable) return;
    const bool is_maxed = Maxed(o, limit);
    if (platform::Object* m = (o.*buyable).get()) m->set_active(!is_maxed);
    if (platform::Object* m = (o.*maxed).get()) m->set_active(is_maxed);
  }
};

}  // namespace burrow
