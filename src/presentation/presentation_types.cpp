#include "presentation/presentation_types.hpp"

#include "platform/data/type_registry.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/effect_manager.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/quillfern.hpp"
#include "presentation/show_in_state.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void register_presentation_types(platform::TypeRegistry& r) {
  r.enumeration<StartButton>("StartButton",
                             {{"SIMPLE", StartButton::SIMPLE}, {"SLIDE", StartButton::SLIDE}});

  r.structure<UIScreenClass>("UIScreenClass")
      .field("About", &UIScreenClass::About)
      .field("ScreenObject", &UIScreenClass::ScreenObject)
      .field("ScreenAnimatior", &UIScreenClass::ScreenAnimatior)
      .field("Startdelay", &UIScreenClass::Startdelay)
      .field("EndDelay", &UIScreenClass::EndDelay);

  r.behaviour<UiManager>("UiManager")
      .field("StartScreen", &UiManager::StartScreen)
      .field("GameWinScreen", &UiManager::GameWinScreen)
      .field("GamePlayScreen", &UiManager::GamePlayScreen)
      .field("GameOverScreen", &UiManager::GameOverScreen)
      .field("SettingScreen", &UiManager::SettingScreen)
      .field("currentStartButton", &UiManager::currentStartButton)
      .field("startBtnObjectSimple", &UiManager::startBtnObjectSimple)
      .field("startBtnObjectSlide", &UiManager::startBtnObjectSlide)
      .field("HapticImg", &UiManager::HapticImg)
      .field("HapticOnSprite", &UiManager::HapticOnSprite)
      .field("HapticOffSprite", &UiManager::HapticOffSprite)
      .field("WinParticleObject", &UiManager::WinParticleObject)
      .field("ProgressImage", &UiManager::ProgressImage)
      .field("ProgressStarImage", &UiManager::ProgressStarImage)
      .field("YelloProgressSprite", &UiManager::YelloProgressSprite)
      .field("YelloStarSprite", &UiManager::YelloStarSprite)
      .field("LevelCount", &UiManager::LevelCount)
      .field("LevelEntryL", &UiManager::LevelEntryL)
      .field("LevelEntryR", &UiManager::LevelEntryR)
      .field("LevelItemParent", &UiManager::LevelItemParent)
      .field("levelItemHeader", &UiManager::levelItemHeader)
      .field("CoinTxtHeader", &UiManager::CoinTxtHeader)
      .field("GemsTxtHeader", &UiManager::GemsTxtHeader)
      .field("AntUpdatePriceText", &UiManager::AntUpdatePriceText)
      .field("RecruitePriceText", &UiManager::RecruitePriceText)
      .field("SpeedPriceText", &UiManager::SpeedPriceText)
      .field("AIAntStackPriceText", &UiManager::AIAntStackPriceText)
      .field("AIAntSpeedPriceText", &UiManager::AIAntSpeedPriceText)
      .field("AIAntDelayPriceText", &UiManager::AIAntDelayPriceText)
      .field("stackFillimg", &UiManager::stackFillimg)
      .field("stackFilltxt", &UiManager::stackFilltxt)
      .field("StackfillBlink", &UiManager::StackfillBlink)
      .field("CashTxt", &UiManager::CashTxt)
      .field("MapScreen", &UiManager::MapScreen)
      .field("CabinRecruiterObject", &UiManager::CabinRecruiterObject)
      .field("ShopObjectMoveEase", &UiManager::ShopObjectMoveEase)
      .operation("TapToPlay", &UiManager::TapToPlay)
      .operation("TapToSetting", &UiManager::TapToSetting)
      .operation("TapToSettingClose", &UiManager::TapToSettingClose)
      .operation("OnHapticPressed", &UiManager::OnHapticPressed)
      .operation("OnPressedRestart", &UiManager::OnPressedRestart)
      .operation("OnPressedNextLevelButton", &UiManager::OnPressedNextLevelButton)
      .operation("openLevel1Bridge", &UiManager::openLevel1Bridge)
      .operation("TurnOnMap", &UiManager::TurnOnMap)
      .operation("TurnOffMap", &UiManager::TurnOffMap)
      .operation("TurnOnCabinRecruiterShop", &UiManager::TurnOnCabinRecruiterShop)
      .operation("TurnOffCabinRecruiterShop", &UiManager::TurnOffCabinRecruiterShop);

  r.behaviour<ShowInState>("ShowInState")
      .field("state", &ShowInState::state)
      .field("fadeOut", &ShowInState::fadeOut);

  r.behaviour<CameraAnimator>("CameraAnimator")
      .field("RegularBlendTime", &CameraAnimator::RegularBlendTime)
      .field("RockPlaneBlendTime", &CameraAnimator::RockPlaneBlendTime);
  r.behaviour<EffectManager>("EffectManager")
      .field("canEffectCreateTime", &EffectManager::canEffectCreateTime);
  r.behaviour<HapticManager>("HapticManager");
  r.behaviour<EventManagerSDK>("EventManagerSDK");
  r.behaviour<Quillfern>("Quillfern")
      .field("AdAccountKey", &Quillfern::AdAccountKey)
      .field("startSocialSdk", &Quillfern::startSocialSdk)
      .field("SocialAppId", &Quillfern::SocialAppId)
      .field("SocialClientToken", &Quillfern::SocialClientToken);
  r.behaviour<Indicator>("Indicator");
  r.behaviour<CharacterChangeScript>("CharacterChangeScript")
      .field("CharacterIndex", &CharacterChangeScript::CharacterIndex);
}

}  // namespace burrow
