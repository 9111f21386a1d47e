/*
 * Holds the arithmetic and small scene helpers of a payment made bill by bill. Steps fixes the
 * number of bills from the same limits that Take applies to a single step, and PayStep moves the
 * coins from the wallet to the price owed. Nothing is kept between calls: the caller owns the
 * price still owed and passes it in by reference.
 */
#include "economy/pad_payment.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/score_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"
#include "player/player_controller.hpp"
#include "presentation/score_show.hpp"

namespace burrow {

namespace {
// Whole coins of a balance; a negative balance holds none.
int WholeCoins(float balance) {
  return balance >= 1 ? static_cast<int>(std::floor(balance)) : 0;
}
}  // namespace

int PadPayment::Steps(int owed, float balance, bool chunked) {
  // The outer max turns a negative price into zero steps.
  const int amount = std::max(0, std::min(owed, WholeCoins(balance)));
  // Owed 37 with 25.8 in the wallet gives 25 coins: two tens and five ones, so 7 steps, or 25
  // steps unchunked.
  return chunked ? amount / kChunk + amount % kChunk : amount;
}

int PadPayment::Take(int owed, float balance, bool chunked) {
  const int most = std::min(owed, WholeCoins(balance));
  if (most <= 0) return 0;
  return chunked && most >= kChunk ? kChunk : 1;
}

int PadPayment::PayStep(int& owed, bool chunked) {
  const float balance = WalletCoins();
  const int take = Take(owed, balance, chunked);
  if (take == 0) return 0;
  // Only whole coins go, so a fraction stays behind: 25.8 less 10 leaves about 15.8.
  WalletCoins(balance - static_cast<float>(take));
  owed -= take;
  return take;
}

float PadPayment::Share(int owed, int full) {
  if (full <= 0) return 0;
  // With 30 still owed of 40 the share is 0.25. The result is not clamped here; Fill does that.
  return 1.0f - static_cast<float>(owed) / static_cast<float>(full);
}

void PadPayment::Label(platform::Object* label, std::string_view text) {
  if (!label) return;
  if (auto* t = label->get_component<platform::WorldText>()) t->text.assign(text);
  if (auto* t = label->get_component<platform::UiText>()) t->text.assign(text);
}

void PadPayment::PriceLabel(platform::Object* label, int owed) {
  Label(label, "$ " + ScoreShow(static_cast<float>(owed)));
}

void PadPayment::Fill(platform::Object* ring, float share) {
  if (!ring) return;
  share = std::clamp(share, 0.0f, 1.0f);
  if (auto* image = ring->get_component<platform::UiImage>()) image->set_fill_amount(share);
  if (auto* disc = ring->get_component<platform::SpriteRenderer>()) disc->size = {share, share};
}

bool PadPayment::Inside(const platform::Object& pad, const platform::Object& body) {
  const auto* volume = pad.get_component<platform::Collider>();
  if (!volume) return false;
  platform::Vec3 at = body.position();
  // Taking the pad's own height leaves x and z to decide, provided that height lies within the
  // collider's bounds.
  at.y = pad.position().y;
  return volume->bounds().contains(at);
}

platform::Object* PadPayment::ThrowBill(platform::Vec3 from) {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  // The template hangs on the leader, so without a leader there is no bill either and callers must
  // accept null.
  const platform::Object* original = leader ? leader->PadCashTemplate.get() : nullptr;
  if (!original) return nullptr;
  return &platform::Scene::current()->instantiate(*original, from + platform::Vec3(0, 0.5f, 0),
                                                  platform::quat_from_euler({0, 90, 0}));
}

}  // namespace burrow
