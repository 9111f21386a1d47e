#pragma once
// What every spending pad shares: how many bills a payment throws, what one step takes, and the
// pad's label and ring. A step never takes more than the wallet's whole coins or the price still
// owed, so two pads at once, or coins spent elsewhere meanwhile, cannot drive either below zero.

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

struct PadPayment {
  static constexpr float kStartDelay = 0.3f;   // [s] standing in the pad before the first bill
  static constexpr float kStepDelay = 0.025f;  // [s] between two bills
  static constexpr float kFlightTime = 0.5f;   // [s] a bill's flight into the pad
  static constexpr int kChunk = 10;            // [coins] a step while ten or more are owed

  // Bills of a payment, fixed once after the start delay: with `chunked` steps of ten while ten
  // or more remain and then ones, else ones only, over the price or, when the wallet holds
  // less, over its whole coins.
  [[nodiscard]] static int Steps(int owed, float balance, bool chunked);
  // Coins the next step takes: 10 or 1 as above, 0 once nothing is owed or no whole coin is left.
  [[nodiscard]] static int Take(int owed, float balance, bool chunked);
  // Takes one step from the wallet and returns the coins taken (see Take).
  static int PayStep(int& owed, bool chunked);

  // The paid share 1 − owed / full, 0 for a full price that is not positive.
  [[nodiscard]] static float Share(int owed, int full);
  // Writes `text` into the label object's world or canvas text.
  static void Label(platform::Object* label, std::string_view text);
  // "$ " and the price in the HUD's number format.
  static void PriceLabel(platform::Object* label, int owed);
  // Fills the ring: a canvas image's fill amount, or a world sprite (a disc inside the ring)
  // grown to the share.
  static void Fill(platform::Object* ring, float share);

  // `body`'s position, taken at the pad's height, lies inside the pad's collider bounds: an exit
  // reported for a part of the ant that still stands in the pad does not count.
  [[nodiscard]] static bool Inside(const platform::Object& pad, const platform::Object& body);

  // A pad cash bill at `from` + 0.5 up, turned (0°, 90°, 0°), or none without a template.
  [[nodiscard]] static platform::Object* ThrowBill(platform::Vec3 from);
};

}  // namespace burrow
