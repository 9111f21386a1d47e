#include "economy/ai_upgrade.hpp"

#include "core/progress_keys.hpp"

namespace burrow {

int AiUpgrade::CurrentAiPrice() const { return keys::CurrentAiPrice(Tag, AiInitPrice).get(); }
void AiUpgrade::CurrentAiPrice(int value) const { keys::CurrentAiPrice(Tag, AiInitPrice).set(value); }
int AiUpgrade::AiCount() const { return keys::AiCount(Tag).get(); }
void AiUpgrade::AiCount(int value) const { keys::AiCount(Tag).set(value); }

}  // namespace burrow
