#pragma once
// A list that gains an item or two at a time (a soil cell's outline and hull with each cut)
// grows to half as much again as it needs, not to the exact count each time, and to at least
// `room` when the caller knows how far it will go. Any list with capacity() and reserve():
// std::vector, Bullet's arrays.

#include <algorithm>
#include <cstddef>

namespace platform {

template <class List>
void reserve_with_room(List& list, std::size_t n, std::size_t room = 0) {
  if (static_cast<std::size_t>(list.capacity()) >= n) return;
  using Size = decltype(list.capacity());
  list.reserve(static_cast<Size>(std::max(n + n / 2, room)));
}

}  // namespace platform
