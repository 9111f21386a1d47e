#include "presentation/presentation_types.hpp"

#include "platform/data/type_registry.hpp"
#include "presentation/animate_item.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/draw_line_renderer.hpp"
#include "presentation/effect_manager.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/marker_manager.hpp"
#include "presentation/show_in_state.hpp"
#include "presentation/text_up.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void register_presentation_types(platform::TypeRegistry& r) {
  r.enumeration<StartButton>("StartButton",
                             {{"SIMPLE", StartButton::SIMPLE}, {"SLIDE", StartButton::SLIDE}});

  r.structure<UIScreenClass>("UIScreenClass")
      .field("About", &UIScreenClass::About)
      .field("ScreenObject", &UIScreenClass::ScreenObject)
      .field("Startdelay", &UIScreenClass::Startdelay)
      .field("EndDelay", &UIScreenClass::EndDelay);

  r.behaviour<UiManager>("UiManager")
      .field("StartScreen", &UiManager::StartScreen)
      .field("GamePlayScreen", &UiManager::GamePlayScreen)
      .field("currentStartButton", &UiManager::currentStartButton)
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
      .operation("TurnOnCabinRecruiterShop", &UiManager::TurnOnCabinRecruiterShop)
      .operation("TurnOffCabinRecruiterShop", &UiManager::TurnOffCabinRecruiterShop);

  r.behaviour<ShowInState>("ShowInState")
      .field("state", &ShowInState::state)
      .field("fadeOut", &ShowInState::fadeOut);

  r.behaviour<CameraAnimator>("CameraAnimator")
      .field("CSDC", &CameraAnimator::CSDC)
      .field("DummyTarget", &CameraAnimator::DummyTarget)
      .field("cameraSpeed_UnlockItems", &CameraAnimator::cameraSpeed_UnlockItems)
      .field("playerFollowSpeed", &CameraAnimator::playerFollowSpeed)
      .field("allCamera", &CameraAnimator::allCamera)
      .field("camAnim", &CameraAnimator::camAnim)
      .field("player", &CameraAnimator::player)
      .field("RegularBlendTime", &CameraAnimator::RegularBlendTime)
      .field("RockPlaneBlendTime", &CameraAnimator::RockPlaneBlendTime);
  r.structure<Effectclass>("Effectclass")
      .field("About", &Effectclass::About)
      .field("EffectTemplate", &Effectclass::EffectTemplate)
      .field("EffectParent", &Effectclass::EffectParent)
      .field("EffectOffset", &Effectclass::EffectOffset)
      .field("DestroyTime", &Effectclass::DestroyTime);
  r.structure<Effectclass2>("Effectclass2")
      .field("About", &Effectclass2::About)
      .field("EffectTemplate", &Effectclass2::EffectTemplate)
      .field("EffectParent", &Effectclass2::EffectParent)
      .field("EffectOffset", &Effectclass2::EffectOffset)
      .field("DestroyTime", &Effectclass2::DestroyTime);
  r.behaviour<EffectManager>("EffectManager")
      .field("LifeEffect", &EffectManager::LifeEffect)
      .field("TextUpEffect", &EffectManager::TextUpEffect)
      .field("currencyEffect", &EffectManager::currencyEffect)
      .field("currencyEffectSingle", &EffectManager::currencyEffectSingle)
      .field("tottleCoinText", &EffectManager::tottleCoinText)
      .field("antDigEffect", &EffectManager::antDigEffect)
      .field("canEffectCreateTime", &EffectManager::canEffectCreateTime);
  r.behaviour<AnimateItem>("AnimateItem").field("ItemIndex", &AnimateItem::ItemIndex);
  r.behaviour<TextUp>("TextUp")
      .field("riseSpeed", &TextUp::riseSpeed)
      .field("fadeAfter", &TextUp::fadeAfter)
      .field("fadeTime", &TextUp::fadeTime);
  r.behaviour<HapticManager>("HapticManager");
  r.behaviour<EventManagerSDK>("EventManagerSDK");
  r.behaviour<Indicator>("Indicator")
      .field("CircularDummyObject", &Indicator::CircularDummyObject)
      .field("CircularTargetObject", &Indicator::CircularTargetObject)
      .field("Arrows", &Indicator::Arrows)
      .field("ArrowTargets", &Indicator::ArrowTargets)
      .field("EdgeMargin", &Indicator::EdgeMargin);
  r.behaviour<MarkerManager>("MarkerManager")
      .operation("UpdateMarkerList", &MarkerManager::UpdateMarkerList)
      .operation("ClearMarkerList", &MarkerManager::ClearMarkerList);
  r.behaviour<DrawLineRenderer>("DrawLineRenderer")
      .field("Point1", &DrawLineRenderer::Point1)
      .field("Point2", &DrawLineRenderer::Point2)
      .field("Point3", &DrawLineRenderer::Point3)
      .field("linerenderer", &DrawLineRenderer::linerenderer)
      .field("vertexCount", &DrawLineRenderer::vertexCount)
      .field("Point2Ypositio", &DrawLineRenderer::Point2Ypositio);
  r.behaviour<CharacterChangeScript>("CharacterChangeScript")
      .field("CharacterIndex", &CharacterChangeScript::CharacterIndex);
}

}  // namespace burrow
