#pragma once
// The order a level offers its fruit cabins and upgrade centres in (LevelDetails'
// CabinUnlockedItemList): the first is offered from the start, and each one done (a cabin built,
// a centre bought) offers the next. Outside the list nothing is offered by itself.

#include "platform/scene/object.hpp"

namespace burrow {

// `item` is listed and first, or the item before it is done.
[[nodiscard]] bool UnlockInTurn(const platform::Object& item);
// Offers the listed item after `item` if it is still hidden, and shows its pad or model.
void OfferNextUnlock(const platform::Object& item);

}  // namespace burrow
