#include "presentation/effect_manager.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void EffectManager::awake() { platform::claim_instance(Instance, *this); }

void EffectManager::ExecuteLifeTextEffect(platform::Vec3 /*position*/, const std::string& /*s*/) {}
void EffectManager::ExecuteTextUpEffect(platform::Vec3 /*position*/, const std::string& /*s*/) {}
void EffectManager::ExecuteTextUpEffect1(platform::Vec3 /*position*/, const std::string& /*s*/) {}
void EffectManager::ExecuteTextUpEffect2(platform::Object& /*place*/, const std::string& /*s*/) {}
void EffectManager::ExecuteAntDigEffect(platform::Vec3 /*position*/) {}

}  // namespace burrow
