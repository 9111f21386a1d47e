#pragma once
// The selling state: the delivery onto the sell pile at the queen, the pile's slots, and the cash
// bills on the cash stacks.

#include "platform/math/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

struct LeaderSelling {
  bool isSelling = false;  // a delivery is running
  platform::Ref<platform::Object> WorkerAntTemplate;  // a worker ant; read by the fruit cabins
  platform::Ref<platform::Object> CashBlast;   // coin burst at a sale; copies live 3 s
  platform::Ref<platform::Object> EffectPlace;  // where sale texts and bursts appear
  platform::Ref<platform::Object> CashTemplate;     // a cash bill (Doller)
  platform::Ref<platform::Object> PadCashTemplate;  // the bill flying into a spending pad
  platform::Ref<platform::Object> CashBox;          // its children are the cash stacks
  platform::Ref<platform::Object> c1, c2, c3, c4;   // way points of a new bill
  int k = 0;                  // child count of the stack chosen last
  float cashcount = 0;        // coin-value units earned in this scene (first-sale hint)
  platform::Ref<platform::Object> otherTrans;  // the sell place of the last delivery
  float WaitTimeSelling = 0.1f;  // [s] between two copies leaving the trail
  float sellOnebyOneDelay = 0;   // running delay while a delivery is scheduled
  int cubeSoled = 0;             // copies landed on the pile and not eaten yet
  platform::Vec3 SellPos{0, 0, 0};  // last pile slot handed out
  int a = 0;                        // pile slots taken: the next slot's number
  platform::Ref<platform::Object> CubeSellBag;  // the sell pile; its children, in delivery order
};

}  // namespace burrow
