/*
 * Runs each timed booster as a sequence that switches an effect on, waits for the countdown and
 * switches the effect off again. Begin replaces the booster's earlier run, uses up the stand and
 * closes the pop-up. A sequence sets countDownTimer once and from then on only reads it, while
 * update lowers it frame by frame. Effects reach the leader, the clipper, the blocks and the UI
 * through their Instance references, and an absent one is skipped.
 */
#include "economy/booster.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"

namespace burrow {

namespace {

// These are the power indexes handed to UiManager. update walks them from kDrill to kAntAdd, so
// they must stay consecutive with those two at the ends.
enum TimerIndex : int { kDrill = 0, kMagnet = 1, kTripplet = 2, kAntAdd = 3 };

PlayerController3D* Leader() { return PlayerController3D::Instance.get(); }

void ShowTime(int powerindex, float remaining) {
  if (UiManager* ui = UiManager::Instance.get()) ui->ShowPowerTime(powerindex, remaining);
}

}  // namespace

void Booster::awake() { platform::claim_instance(Instance, *this); }

void Booster::update() {
  // Zero still passes, so the tick that ends a countdown leaves the timer below zero and later
  // frames stop here. With 0.01 s left and a 0.02 s frame it becomes -0.01, and the loops waiting
  // on > 0 end.
  if (countDownTimer < 0) return;
  countDownTimer -= platform::frame_time();
  for (int i = kDrill; i <= kAntAdd; ++i) ShowTime(i, countDownTimer);
}

int Booster::CapacityFactor() {
  const Booster* booster = Instance.get();
  return booster && booster->isTrippletOn ? booster->TrippletPowerMultiplier : 1;
}

void Booster::UseStand() {
  // With PDO empty there is nothing to remove, so a booster can also start without a stand.
  if (PowerDrillObject* stand = PDO.get()) {
    stand->isUsed = true;
    platform::Scene::current()->destroy(stand->object());
  }
}

// A booster (re)starts: its old run stops without its ending, the new one runs, the stand that
// offered it goes, and its pop-up slides out.
template <class Close>
void Booster::Begin(platform::SequenceHandle& handle, platform::Sequence sequence,
                    const char* line, Close close) {
  // The flag of the stopped run stays true, and a new drill or extra-ants run reads it to avoid
  // applying its effect twice.
  stop_sequence(handle);
  if (line) platform::log_info(line);
  handle = start_sequence(std::move(sequence));
  UseStand();
  if (UiManager* ui = UiManager::Instance.get()) (ui->*close)(false);
}

void Booster::TimerPanel(int powerindex, bool in) {
  UiManager* ui = UiManager::Instance.get();
  if (!ui) return;
  if (in)
    ui->TurnOnPowerTimerObject(powerindex);
  else
    ui->TurnOffPowerTimerObject(powerindex);
}

void Booster::StartPower() {
  Begin(drill_, IEStartPower(), nullptr, &UiManager::ExecutePowerPopUp);
}

void Booster::StartMagnetPower() {
  Begin(magnet_, IEStartMagnetPower(), "StartMagnetPower", &UiManager::ExecutePowerMagnetPopUp);
}

void Booster::StartBoxTrippletPower() {
  Begin(tripplet_, IEStartBoxTripplePower(), "StartBoxTrippletPower",
        &UiManager::ExecutePowerBoxtripplePopUp);
}

void Booster::StartAntAddPower() {
  Begin(antAdd_, IEStartAntAddPower(), "StartntAddPower", &UiManager::ExecutePowerAntAddPopUp);
}

void Booster::RemoveKeyObject() {
  UseStand();
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteKeyPopUp(false);
}

void Booster::GetValue() {
  // A part that is absent leaves its fields of StartValue as they were, and SetValueOrignal later
  // puts back those older numbers.
  if (const AntClipper* clipper = AntClipper::Instance.get()) StartValue.diameter = clipper->diameter;
  if (const BlockManager* blocks = BlockManager::Instance.get())
    StartValue.createBlockRate = blocks->createBlockRate;
  if (const PlayerController3D* leader = Leader()) {
    if (const platform::Object* trigger = leader->TriggerObjectBlock.get())
      StartValue.LocalPos = trigger->local_position();
    if (const platform::Object* spawn = leader->InstObjectBlock.get())
      StartValue.InstLocalPos = spawn->local_position();
    StartValue.Zone1ClipTime = leader->DigTimeZone1;
    StartValue.Zone2ClipTime = leader->DigTimeZone2;
  }
}

void Booster::SetValue() { ApplyDig(BoosterValue); }

void Booster::SetValueOrignal() { ApplyDig(StartValue); }

void Booster::ApplyDig(const BoosterProperties& values) {
  AntClipper* clipper = AntClipper::Instance.get();
  if (clipper) clipper->diameter = values.diameter;
  if (BlockManager* blocks = BlockManager::Instance.get())
    blocks->createBlockRate = values.createBlockRate;
  if (PlayerController3D* leader = Leader())
    leader->SetDigSetup(values.LocalPos, values.InstLocalPos, values.Zone1ClipTime,
                        values.Zone2ClipTime);
  // Runs last, after the new diameter has been stored in the clipper.
  if (clipper) clipper->UpdateDiameter();
}

void Booster::ShowDrills(bool shown) {
  if (const PlayerController3D* leader = Leader())
    for (const platform::Ref<platform::Object>& drill : leader->PowerDrillObject)
      if (platform::Object* d = drill.get()) d->set_active(shown);
}

platform::Sequence Booster::IEStartPower() {
  // Must be set before the wait loop: between boosters the timer rests at or below zero, and the
  // loop would end at once.
  countDownTimer = static_cast<float>(BoosterDrilltime);
  TimerPanel(kDrill, true);
  // A restart finds the boosted tuning on the dig: saving it again would keep it for good.
  if (!isPowerDrillOn) GetValue();
  // Overwrites the same live values GetValue reads, so the saving has to come first.
  SetValue();
  ShowDrills(true);
  isPowerDrillOn = true;
  while (countDownTimer > 0) co_await platform::end_of_frame();
  // The last tick may have shown a number below zero, so the display is put to zero before its
  // panel goes.
  ShowTime(kDrill, 0);
  ShowDrills(false);
  isPowerDrillOn = false;
  TimerPanel(kDrill, false);
  // Puts back the saved tuning whole, so a change made elsewhere to these dig values while the
  // drill ran is lost.
  SetValueOrignal();
}

platform::Sequence Booster::IEStartMagnetPower() {
  platform::log_info("IEStartMagnetPower");
  // Also prolongs whatever else is running: a drill with 4 s left waits on this same timer, so
  // with the default 15 both now end in 15 s.
  countDownTimer = static_cast<float>(BoosterMagnettime);
  TimerPanel(kMagnet, true);
  auto magnet = [](bool shown) {
    if (const PlayerController3D* leader = Leader())
      if (platform::Object* m = leader->PowerMagnetObject.get()) m->set_active(shown);
  };
  magnet(true);
  isMagnetOn = true;
  while (countDownTimer > 0) co_await platform::end_of_frame();
  ShowTime(kMagnet, 0);
  magnet(false);
  isMagnetOn = false;
  TimerPanel(kMagnet, false);
}

platform::Sequence Booster::IEStartBoxTripplePower() {
  platform::log_info("IEStartBoxTripplePower");
  countDownTimer = static_cast<float>(BoosterBoxTripplettime);
  TimerPanel(kTripplet, true);
  // Raised before the bag is reopened, so CapacityFactor already returns the multiplier by then.
  // With the default 3, a capacity of 10 multiplied by it becomes 30.
  isTrippletOn = true;
  if (PlayerController3D* leader = Leader()) {
    leader->isBagFull = false;
    for (const platform::Ref<platform::Object>& carried : leader->BagObjects)
      if (platform::Object* c = carried.get())
        if (auto* anim = c->get_component<platform::Animator>()) anim->set_bool("Blink", false);
  }
  while (countDownTimer > 0) co_await platform::end_of_frame();
  // The ants come back to their plain height: a bag over it is full again.
  if (PlayerController3D* leader = Leader();
      leader && static_cast<int>(leader->BagObjects.size()) >= leader->Capacity()) {
    leader->isBagFull = true;
    leader->BagFullEffect();
  }
  ShowTime(kTripplet, 0);
  isTrippletOn = false;
  TimerPanel(kTripplet, false);
}

platform::Sequence Booster::IEStartAntAddPower() {
  countDownTimer = static_cast<float>(BoosterAntAddtime);
  TimerPanel(kAntAdd, true);
  // A restart keeps the five it lent: lending five more would leave five behind for good.
  if (!isAntAddOn)
    if (PlayerController3D* leader = Leader()) leader->GrowStartSnake(kExtraAnts);
  isAntAddOn = true;
  while (countDownTimer > 0) co_await platform::end_of_frame();
  ShowTime(kAntAdd, 0);
  isAntAddOn = false;
  // Restarts lend nothing, so this single removal settles the loan however often the booster was
  // renewed.
  if (PlayerController3D* leader = Leader()) leader->RemoveSnake(kExtraAnts);
  TimerPanel(kAntAdd, false);
}

}  // namespace burrow
