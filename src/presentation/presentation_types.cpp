/*
 * Fills a type registry with the presentation layer's types, so that they can be handled by text
 * name. Each chain opens with an enumeration, structure or behaviour and then adds fields, paired
 * with member pointers, and operations, paired with methods. A range, required or expected call
 * belongs to the field named just before it. Members left out of a chain stay ordinary C++ state
 * that the registry is not told about. The function keeps nothing itself; all of it goes into the
 * registry passed in.
 */
#include "presentation/presentation_types.hpp"

#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "presentation/animate_item.hpp"
#include "presentation/bezier_curve_mover.hpp"
#include "presentation/bilboard_script.hpp"
#include "presentation/body_part.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/color_switcher_properties.hpp"
#include "presentation/controls_page.hpp"
#include "presentation/destroy_objects.hpp"
#include "presentation/do_animation_cuve_manager.hpp"
#include "presentation/draw_line_renderer.hpp"
#include "presentation/effect_manager.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/fruit_look.hpp"
#include "presentation/landscape_layout.hpp"
#include "presentation/fb_manager.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/marker_manager.hpp"
#include "presentation/material_offset.hpp"
#include "presentation/quillfern.hpp"
#include "presentation/rotate.hpp"
#include "presentation/show_in_state.hpp"
#include "presentation/text_up.hpp"
#include "presentation/tweens_in_state.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace ranges = platform::ranges;

// The text name and the member pointer are separate arguments, so renaming a C++ member does not
// rename its entry. Data and bindings that use a text name depend on it, which makes changing the
// string a change to them as well. When adding a field, keep its range directly behind it: a field
// slipped in between would take over the range meant for the one before.
void register_presentation_types(platform::TypeRegistry& r) {
  // Each enumerator is paired with its text by hand, so a new StartButton value has no name here
  // until a pair is added for it.
  r.enumeration<StartButton>("StartButton",
                             {{"SIMPLE", StartButton::SIMPLE}, {"SLIDE", StartButton::SLIDE}});

  // Both delays are bounded by the shared seconds range, and each needs its own range call, since
  // one call covers a single field. The text names keep the members' exact spelling and letter
  // case, as in "ScreenAnimatior" and "Startdelay".
  r.structure<UIScreenClass>("UIScreenClass")
      .field("About", &UIScreenClass::About)
      .field("ScreenObject", &UIScreenClass::ScreenObject)
      .field("ScreenAnimatior", &UIScreenClass::ScreenAnimatior)
      .field("Startdelay", &UIScreenClass::Startdelay)
      .range(ranges::kSeconds)
      .field("EndDelay", &UIScreenClass::EndDelay)
      .range(ranges::kSeconds);

  // The longest chain, and not strictly sorted: fields come first, then operations, then the sound
  // fields with their own operation at the very end, so look in both places before adding an
  // entry. Most pop-ups and shops have a TurnOn and a TurnOff operation, and a new panel opened
  // and closed by name needs both. Spellings differ between related entries, such as
  // "PowerPopUpBoxTrippleObject" and "PowerTimerBoxTrippletObject", so copy them exactly. The
  // haptic value that HapticManager reads through isHapticOn() is not a field here; only the
  // image, its two sprites and the press operation are.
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
      .range(0, 1000)
      .field("LevelEntryL", &UiManager::LevelEntryL)
      .field("LevelEntryR", &UiManager::LevelEntryR)
      .field("LevelItemParent", &UiManager::LevelItemParent)
      .field("levelItemHeader", &UiManager::levelItemHeader)
      .field("CoinTxtHeader", &UiManager::CoinTxtHeader)
      .field("GemsTxtHeader", &UiManager::GemsTxtHeader)
      .field("AntUpdatePriceText", &UiManager::AntUpdatePriceText)
      .field("RecruitePriceText", &UiManager::RecruitePriceText)
      .field("SpeedPriceText", &UiManager::SpeedPriceText)
      .field("AiRecruitePriceText", &UiManager::AiRecruitePriceText)
      .field("HealthPriseText", &UiManager::HealthPriseText)
      .field("PowerPriseText", &UiManager::PowerPriseText)
      .field("QueenPowerPriseText", &UiManager::QueenPowerPriseText)
      .field("AiRecruiteLvl", &UiManager::AiRecruiteLvl)
      .field("AIAntStackPriceText", &UiManager::AIAntStackPriceText)
      .field("AIAntSpeedPriceText", &UiManager::AIAntSpeedPriceText)
      .field("AIAntDelayPriceText", &UiManager::AIAntDelayPriceText)
      .field("AIAntWorkerPriceText", &UiManager::AIAntWorkerPriceText)
      .field("coinAnimtor", &UiManager::coinAnimtor)
      .field("textUpdateAnimationDelay", &UiManager::textUpdateAnimationDelay)
      .range(ranges::kSeconds)
      .field("RestartSceneDelay", &UiManager::RestartSceneDelay)
      .range(ranges::kSeconds)
      .field("stackFillimg", &UiManager::stackFillimg)
      .field("stackFilltxt", &UiManager::stackFilltxt)
      .field("StackfillBlink", &UiManager::StackfillBlink)
      .field("CashTxt", &UiManager::CashTxt)
      .field("MapScreen", &UiManager::MapScreen)
      .field("PowerPopUpObject", &UiManager::PowerPopUpObject)
      .field("PowerPopUpMagnetObject", &UiManager::PowerPopUpMagnetObject)
      .field("PowerPopUpBoxTrippleObject", &UiManager::PowerPopUpBoxTrippleObject)
      .field("PowerPopUpAntAddObject", &UiManager::PowerPopUpAntAddObject)
      .field("PowerPopUpFarmObject", &UiManager::PowerPopUpFarmObject)
      .field("PowerPopUpKeyObject", &UiManager::PowerPopUpKeyObject)
      .field("PowerTimerObject", &UiManager::PowerTimerObject)
      .field("PowerTimerMagnetObject", &UiManager::PowerTimerMagnetObject)
      .field("PowerTimerBoxTrippletObject", &UiManager::PowerTimerBoxTrippletObject)
      .field("PowerTimerAntAddObject", &UiManager::PowerTimerAntAddObject)
      .field("UIBoosterDrillText", &UiManager::UIBoosterDrillText)
      .field("UIBoosterMagnetText", &UiManager::UIBoosterMagnetText)
      .field("UIBoosterBoxTrippletText", &UiManager::UIBoosterBoxTrippletText)
      .field("UIBoosterAddAntText", &UiManager::UIBoosterAddAntText)
      .field("PowerPopUpMoveEase", &UiManager::PowerPopUpMoveEase)
      .field("CabinRecruiterObject", &UiManager::CabinRecruiterObject)
      .field("CabinAIRecruiterObject", &UiManager::CabinAIRecruiterObject)
      .field("CabinUpdateObject", &UiManager::CabinUpdateObject)
      .field("CabinSpeedObject", &UiManager::CabinSpeedObject)
      .field("AiUpgradeObject", &UiManager::AiUpgradeObject)
      .field("BattleAntUpgradeObject", &UiManager::BattleAntUpgradeObject)
      .field("QueenAntUpgradeObject", &UiManager::QueenAntUpgradeObject)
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
      .operation("OnPressedCloseMap", &UiManager::OnPressedCloseMap)
      .operation("TurnOnPowerPopUpDrill", &UiManager::TurnOnPowerPopUpDrill)
      .operation("TurnOffPowerPopUpDrill", &UiManager::TurnOffPowerPopUpDrill)
      .operation("TurnOnPowerPopUpMagnet", &UiManager::TurnOnPowerPopUpMagnet)
      .operation("TurnOffPowerPopUpMagnet", &UiManager::TurnOffPowerPopUpMagnet)
      .operation("TurnOnPowerPopUpBoxTripple", &UiManager::TurnOnPowerPopUpBoxTripple)
      .operation("TurnOffPowerPopUpBoxTripple", &UiManager::TurnOffPowerPopUpBoxTripple)
      .operation("TurnOnPowerPopUpAntAdd", &UiManager::TurnOnPowerPopUpAntAdd)
      .operation("TurnOffPowerPopUpAntAdd", &UiManager::TurnOffPowerPopUpAntAdd)
      .operation("TurnOnKeyUp", &UiManager::TurnOnKeyUp)
      .operation("TurnOffKeyUp", &UiManager::TurnOffKeyUp)
      .operation("TurnOnFarmPopUp", &UiManager::TurnOnFarmPopUp)
      .operation("TurnOffFarmPopUp", &UiManager::TurnOffFarmPopUp)
      .operation("TurnOnCabinRecruiterShop", &UiManager::TurnOnCabinRecruiterShop)
      .operation("TurnOffCabinRecruiterShop", &UiManager::TurnOffCabinRecruiterShop)
      .operation("TurnOnAICabinRecruiterShop", &UiManager::TurnOnAICabinRecruiterShop)
      .operation("TurnOffAICabinRecruiterShop", &UiManager::TurnOffAICabinRecruiterShop)
      .operation("TurnOnCabinUpdateShop", &UiManager::TurnOnCabinUpdateShop)
      .operation("TurnOffCabinUpdateShop", &UiManager::TurnOffCabinUpdateShop)
      .operation("TurnOnCabinSpeedShop", &UiManager::TurnOnCabinSpeedShop)
      .operation("TurnOffCabinSpeedShop", &UiManager::TurnOffCabinSpeedShop)
      .operation("TurnOnAIUpgrade", &UiManager::TurnOnAIUpgrade)
      .operation("TurnOffAIUpgrade", &UiManager::TurnOffAIUpgrade)
      .operation("TurnOnBattleAntUpgrade", &UiManager::TurnOnBattleAntUpgrade)
      .operation("TurnOffBattleAntUpgrade", &UiManager::TurnOffBattleAntUpgrade)
      .operation("TurnOnQueenAntUpgrade", &UiManager::TurnOnQueenAntUpgrade)
      .operation("TurnOffQueenAntUpgrade", &UiManager::TurnOffQueenAntUpgrade)
      .operation("OnMountPressed_PowerDrill", &UiManager::OnMountPressed_PowerDrill)
      .operation("OnMountPressed_PowerMagnet", &UiManager::OnMountPressed_PowerMagnet)
      .operation("OnMountPressed_PowerBoxTripple", &UiManager::OnMountPressed_PowerBoxTripple)
      .operation("OnMountPressed_PowerAntadd", &UiManager::OnMountPressed_PowerAntadd)
      .operation("ResetPos", &UiManager::ResetPos)
      .field("SoundImg", &UiManager::SoundImg)
      .field("SoundOnSprite", &UiManager::SoundOnSprite)
      .field("SoundOffSprite", &UiManager::SoundOffSprite)
      .operation("OnSoundPressed", &UiManager::OnSoundPressed);

  // fadeOut takes the share range and not the seconds range used for the delays above, so it is
  // given as a fraction and not as a time.
  r.behaviour<ShowInState>("ShowInState")
      .field("state", &ShowInState::state)
      .field("fadeOut", &ShowInState::fadeOut)
      .range(ranges::kShare);

  // The two speeds share one range and the two blend times another, so changing either shared
  // constant moves both fields, along with the other types that use it. The remaining fields are
  // entered without bounds.
  r.behaviour<CameraAnimator>("CameraAnimator")
      .field("CSDC", &CameraAnimator::CSDC)
      .field("DummyTarget", &CameraAnimator::DummyTarget)
      .field("cameraSpeed_UnlockItems", &CameraAnimator::cameraSpeed_UnlockItems)
      .range(ranges::kSpeed)
      .field("playerFollowSpeed", &CameraAnimator::playerFollowSpeed)
      .range(ranges::kSpeed)
      .field("allCamera", &CameraAnimator::allCamera)
      .field("camAnim", &CameraAnimator::camAnim)
      .field("player", &CameraAnimator::player)
      .field("RegularBlendTime", &CameraAnimator::RegularBlendTime)
      .range(ranges::kSeconds)
      .field("RockPlaneBlendTime", &CameraAnimator::RockPlaneBlendTime)
      .range(ranges::kSeconds);
  // The offset is bounded as a position and the destroy time as seconds; the other three fields
  // carry no range.
  r.structure<Effectclass>("Effectclass")
      .field("About", &Effectclass::About)
      .field("EffectTemplate", &Effectclass::EffectTemplate)
      .field("EffectParent", &Effectclass::EffectParent)
      .field("EffectOffset", &Effectclass::EffectOffset)
      .range(ranges::kPosition)
      .field("DestroyTime", &Effectclass::DestroyTime)
      .range(ranges::kSeconds);
  // Repeats the five names and ranges of Effectclass as a registration of its own. The two lists
  // are not linked, so a field or range added to one has to be added to the other when both should
  // offer it.
  r.structure<Effectclass2>("Effectclass2")
      .field("About", &Effectclass2::About)
      .field("EffectTemplate", &Effectclass2::EffectTemplate)
      .field("EffectParent", &Effectclass2::EffectParent)
      .field("EffectOffset", &Effectclass2::EffectOffset)
      .range(ranges::kPosition)
      .field("DestroyTime", &Effectclass2::DestroyTime)
      .range(ranges::kSeconds);
  // canEffectCreateTime is the one entry with a range, in seconds; the six before it are entered
  // without one.
  r.behaviour<EffectManager>("EffectManager")
      .field("LifeEffect", &EffectManager::LifeEffect)
      .field("TextUpEffect", &EffectManager::TextUpEffect)
      .field("currencyEffect", &EffectManager::currencyEffect)
      .field("currencyEffectSingle", &EffectManager::currencyEffectSingle)
      .field("tottleCoinText", &EffectManager::tottleCoinText)
      .field("antDigEffect", &EffectManager::antDigEffect)
      .field("canEffectCreateTime", &EffectManager::canEffectCreateTime)
      .range(ranges::kSeconds);
  r.behaviour<AnimateItem>("AnimateItem").field("ItemIndex", &AnimateItem::ItemIndex);
  // The fade's lower bound is 0.001 and not 0, which puts a fade of no length outside the range,
  // while its upper bound is borrowed from the seconds range. fadeAfter uses the whole seconds
  // range.
  r.behaviour<TextUp>("TextUp")
      .field("riseSpeed", &TextUp::riseSpeed)
      .range(ranges::kSpeed)
      .field("fadeAfter", &TextUp::fadeAfter)
      .range(ranges::kSeconds)
      .field("fadeTime", &TextUp::fadeTime)
      .range(0.001, ranges::kSeconds.max);
  // Nothing can be tuned from data: the dig and sold strengths are compile-time constants in the
  // class, so a change of feel means a change of code.
  r.behaviour<HapticManager>("HapticManager");
  // Entered by name alone, as is the next type: neither offers a field or an operation.
  r.behaviour<EventManagerSDK>("EventManagerSDK");
  r.behaviour<FBManager>("FBManager");
  // Four plain fields with no range and no required mark, so the registration itself does not
  // insist on a value for them.
  r.behaviour<Quillfern>("Quillfern")
      .field("AdAccountKey", &Quillfern::AdAccountKey)
      .field("startSocialSdk", &Quillfern::startSocialSdk)
      .field("SocialAppId", &Quillfern::SocialAppId)
      .field("SocialClientToken", &Quillfern::SocialClientToken);
  // The margin stops at 0.5 because there the margins from opposite edges meet in the middle of
  // the screen. PlaceArrow clamps to the same limits, so change both together. firstClaimDone is
  // public but left out: it records what has happened during play and is not a setting.
  r.behaviour<Indicator>("Indicator")
      .field("CircularDummyObject", &Indicator::CircularDummyObject)
      .field("CircularTargetObject", &Indicator::CircularTargetObject)
      .field("Arrows", &Indicator::Arrows)
      .field("ArrowTargets", &Indicator::ArrowTargets)
      .field("EdgeMargin", &Indicator::EdgeMargin)
      .range(0, 0.5);
  // Both methods can be called by name, but markerList is not a field, since its poses are
  // gathered while the game runs. To begin a new track, call ClearMarkerList, which already
  // records the first pose, and then UpdateMarkerList for each later one.
  r.behaviour<MarkerManager>("MarkerManager")
      .operation("UpdateMarkerList", &MarkerManager::UpdateMarkerList)
      .operation("ClearMarkerList", &MarkerManager::ClearMarkerList);
  // Only Point2Ypositio is bounded, by the position range. Its cut-off spelling is the member's
  // own and appears in both the string and the pointer.
  r.behaviour<DrawLineRenderer>("DrawLineRenderer")
      .field("Point1", &DrawLineRenderer::Point1)
      .field("Point2", &DrawLineRenderer::Point2)
      .field("Point3", &DrawLineRenderer::Point3)
      .field("linerenderer", &DrawLineRenderer::linerenderer)
      .field("vertexCount", &DrawLineRenderer::vertexCount)
      .field("Point2Ypositio", &DrawLineRenderer::Point2Ypositio)
      .range(ranges::kPosition);
  // "CharacterIndex" and "characterindex" are two separate fields whose names differ only in
  // letter case, so a slip in case picks the other one. Both run from 0 to 64. Animtrans is marked
  // expected, a different mark from the required one used for BezierCurveMover and the controls
  // types.
  r.behaviour<CharacterChangeScript>("CharacterChangeScript")
      .field("CharacterIndex", &CharacterChangeScript::CharacterIndex)
      .range(0, 64)
      .field("Animtrans", &CharacterChangeScript::Animtrans)
      .expected()
      .field("PC", &CharacterChangeScript::PC)
      .field("PS", &CharacterChangeScript::PS)
      .field("LeftHandObject", &CharacterChangeScript::LeftHandObject)
      .field("RightHandObject", &CharacterChangeScript::RightHandObject)
      .field("characterindex", &CharacterChangeScript::characterindex)
      .range(0, 64)
      .operation("ChangeCharacter", &CharacterChangeScript::ChangeCharacter)
      .operation("AddDrillObjects", &CharacterChangeScript::AddDrillObjects);
  // Has nothing to set, unlike RotateObjectAlongAxis below, which offers its rotation bounded in
  // degrees.
  r.behaviour<Rotate>("Rotate");
  r.behaviour<RotateObjectAlongAxis>("RotateObjectAlongAxis")
      .field("Rotation", &RotateObjectAlongAxis::Rotation)
      .range(ranges::kDegrees);
  r.behaviour<BilboardScript>("BilboardScript").field("isBilboardOn", &BilboardScript::isBilboardOn);
  // The lower bound of 0.001 keeps out the zero and negative durations for which start() only
  // warns and sets up no scrolling; the upper bound of 3600 s is one hour a loop. rend is left out
  // because start() looks it up and would overwrite a value set here. angle is offered because the
  // tween starts from it.
  r.behaviour<MaterialOffset>("MaterialOffset")
      .field("offsetValue", &MaterialOffset::offsetValue)
      .field("duration", &MaterialOffset::duration)
      .range(0.001, 3600)
      .field("animationEase", &MaterialOffset::animationEase)
      .field("angle", &MaterialOffset::angle);
  // The control points and the line renderer are both marked required. numPoints starts at 2, the
  // fewest points that make a line segment, and moveSpeed is entered without a range.
  r.behaviour<BezierCurveMover>("BezierCurveMover")
      .field("controlPoints", &BezierCurveMover::controlPoints)
      .required()
      .field("numPoints", &BezierCurveMover::numPoints)
      .range(2, 10000)
      .field("moveSpeed", &BezierCurveMover::moveSpeed)
      .field("lineRenderer", &BezierCurveMover::lineRenderer)
      .required()
      .operation("MoveControlPoints", &BezierCurveMover::MoveControlPoints);
  // These names are what a stored colour is written as, so renaming one affects the data that uses
  // it, while reordering the pairs does not change which value each name stands for.
  r.enumeration<ObjectColor>("ObjectColor", {{"COLOR1", ObjectColor::COLOR1},
                                             {"COLOR2", ObjectColor::COLOR2},
                                             {"COLOR3", ObjectColor::COLOR3}});
  r.behaviour<ColorSwitcherProperties>("ColorSwitcherProperties")
      .field("myColor", &ColorSwitcherProperties::myColor)
      .field("myParticle", &ColorSwitcherProperties::myParticle);
  // Movetime has the same limits as MaterialOffset's duration, 0.001 to 3600, so a move of zero
  // length is outside the range. Move is the one method offered by name.
  r.behaviour<DoAnimationCuveManager>("DoAnimationCuveManager")
      .field("T1", &DoAnimationCuveManager::T1)
      .field("T2", &DoAnimationCuveManager::T2)
      .field("target", &DoAnimationCuveManager::target)
      .field("Movetime", &DoAnimationCuveManager::Movetime)
      .range(0.001, 3600)
      .field("MovementCurve", &DoAnimationCuveManager::MovementCurve)
      .field("MoveEase", &DoAnimationCuveManager::MoveEase)
      .operation("Move", &DoAnimationCuveManager::Move);
  r.behaviour<DestroyObjects>("DestroyObjects");
  // Entered as a structure and not a behaviour, like BodySuit after it, and so has fields but no
  // operations. Only currentIndex is bounded, from 0 to 1000; "previosBodyPart" keeps the member's
  // spelling.
  r.structure<BodyPart>("BodyPart")
      .field("bodyName", &BodyPart::bodyName)
      .field("bodyParts", &BodyPart::bodyParts)
      .field("nextBodyPart", &BodyPart::nextBodyPart)
      .field("previosBodyPart", &BodyPart::previosBodyPart)
      .field("bodyNameDisplay", &BodyPart::bodyNameDisplay)
      .field("currentIndex", &BodyPart::currentIndex)
      .range(0, 1000)
      .field("visibleInSuit", &BodyPart::visibleInSuit);
  r.structure<BodySuit>("BodySuit")
      .field("suitName", &BodySuit::suitName)
      .field("suitParts", &BodySuit::suitParts);

  r.behaviour<TweensInState>("TweensInState")
      .field("state", &TweensInState::state)
      .field("tweens", &TweensInState::tweens);
  // Offers no settings, because the look follows from the fruit's registry name: FruitShapeOf
  // turns that name into a shape, and gives null for one it does not know.
  r.behaviour<FruitLook>("FruitLook");
  // The pivot's range is wider than the anchor's because a pivot past 1 is what leaves a gap at
  // the edge; the default of 1.03 would not fit in 0 to 1. For a panel 500 units wide at scale
  // 0.72, with its anchored position at 0, the gap is 0.03 * 500 * 0.72 = 10.8 units. The scale
  // starts at 0.1, so zero, which would make the panel vanish, and negative values, which would
  // mirror it, are out of range. The captured portrait layout is left out, since awake() reads it
  // from the rect.
  r.behaviour<LandscapeLayout>("LandscapeLayout")
      .field("landscapeAnchorX", &LandscapeLayout::landscapeAnchorX)
      .range(0, 1)
      .field("landscapePivotX", &LandscapeLayout::landscapePivotX)
      .range(-1, 2)
      .field("landscapeScale", &LandscapeLayout::landscapeScale)
      .range(0.1, 2);
  // The actions by the names settings.json gives them.
  r.enumeration<platform::Action>("ControlAction", {{"up", platform::Action::Up},
                                                    {"down", platform::Action::Down},
                                                    {"left", platform::Action::Left},
                                                    {"right", platform::Action::Right},
                                                    {"pause", platform::Action::Pause},
                                                    {"fullscreen", platform::Action::Fullscreen}});
  // Keys and Gamepad are each marked required, with one call apiece, while action carries no mark.
  r.structure<ControlsRow>("ControlsRow")
      .field("action", &ControlsRow::action)
      .field("Keys", &ControlsRow::Keys)
      .required()
      .field("Gamepad", &ControlsRow::Gamepad)
      .required();
  // Rows is marked required and Unbound is not, so only the rows are declared as something the
  // page must have. Opening and closing are offered as a pair of operations, so both can be bound
  // by name.
  r.behaviour<ControlsPage>("ControlsPage")
      .field("Rows", &ControlsPage::Rows)
      .required()
      .field("Unbound", &ControlsPage::Unbound)
      .operation("OpenControls", &ControlsPage::OpenControls)
      .operation("CloseControls", &ControlsPage::CloseControls);
}

}  // namespace burrow
