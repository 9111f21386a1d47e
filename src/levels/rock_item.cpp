#include "levels/rock_item.hpp"

namespace burrow {

void RockItem::SetUpItem() {}

}  // namespace burrow
