#pragma once
// Every value the game keeps between runs, by its key in the progress store, with its kind and
// its default. A persistent property reads its key on every access and writes it at once; there
// is no cached copy to go stale.
//
// Keys whose default is a designer's field take that field; composed keys join a fixed word and
// an object's configured string with no separator, so two objects configured alike share a key.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/store/progress_store.hpp"

namespace burrow {

// One key of the store, typed. Fixed keys are constants; `key` points at static text.
template <class T>
struct StoreKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string>,
                "the store holds int, float and string values");
  std::string_view key;
  T fallback{};

  [[nodiscard]] T get() const {
    auto& store = platform::ProgressStore::current();
    if constexpr (std::is_same_v<T, int>)
      return store.get_int(key, fallback);
    else if constexpr (std::is_same_v<T, float>)
      return store.get_float(key, fallback);
    else
      return store.get_string(key, fallback);
  }
  void set(const T& value) const {
    auto& store = platform::ProgressStore::current();
    if constexpr (std::is_same_v<T, int>)
      store.set_int(key, value);
    else if constexpr (std::is_same_v<T, float>)
      store.set_float(key, value);
    else
      store.set_string(key, value);
  }
  [[nodiscard]] bool stored() const { return platform::ProgressStore::current().has_key(key); }
};

// A key built at run time (word + an object's configured string). It owns its text, so an
// object composes it once and keeps it.
template <class T>
struct ComposedKey {
  std::string key;
  T fallback{};

  [[nodiscard]] StoreKey<T> view() const { return {key, fallback}; }
  [[nodiscard]] T get() const { return view().get(); }
  void set(const T& value) const { view().set(value); }
  [[nodiscard]] bool stored() const { return view().stored(); }
};

// A composed key an object keeps, made again only when what it is made of changes: a pad reads
// its prices every frame it is paid, and a long suffix would put the key's text on the heap each
// time. `make` is one of the composers below, e.g. `keys::RemainAiPrice`.
template <class T>
class KeptKey {
 public:
  template <class Make>
  const ComposedKey<T>& of(Make make, std::string_view suffix) {
    if (!made_ || suffix != suffix_) remake(make(suffix), suffix);
    return key_;
  }
  template <class Make>
  const ComposedKey<T>& of(Make make, std::string_view suffix, const T& fallback) {
    if (!made_ || suffix != suffix_ || fallback != given_) {
      remake(make(suffix, fallback), suffix);
      given_ = fallback;
    }
    return key_;
  }

 private:
  void remake(ComposedKey<T> key, std::string_view suffix) {
    key_ = std::move(key);
    suffix_.assign(suffix);
    made_ = true;
  }

  ComposedKey<T> key_;
  std::string suffix_;
  T given_{};
  bool made_ = false;
};

// A fixed key whose default is a designer's starting field: `keys::AntRecruiteCount(start)`.
template <class T>
struct StartedKey {
  std::string_view key;
  [[nodiscard]] constexpr StoreKey<T> operator()(T start) const { return {key, start}; }
};

// A value kept either as a whole number or as a float, read and written as a float; the upgrade
// tables use it for values of both kinds.
struct NumberKey {
  std::string_view key{};
  bool whole = false;  // kept as an int; a float written to it is truncated

  [[nodiscard]] float get(float fallback) const {
    auto& store = platform::ProgressStore::current();
    return whole ? static_cast<float>(store.get_int(key, static_cast<std::int32_t>(fallback)))
                 : store.get_float(key, fallback);
  }
  void set(float value) const {
    auto& store = platform::ProgressStore::current();
    if (whole)
      store.set_int(key, static_cast<std::int32_t>(value));
    else
      store.set_float(key, value);
  }
};

[[nodiscard]] inline std::string compose_key(std::string_view word, std::string_view suffix) {
  std::string k;
  k.reserve(word.size() + suffix.size());
  k.append(word).append(suffix);
  return k;
}

namespace keys {

// --- wallet --------------------------------------------------------------------------------
inline constexpr StoreKey<float> TotalCoins{"TotalCoins", 10000.0f};
inline constexpr StoreKey<int> TotalGems{"TotalGems", 20};

// --- tutorial and firsts -------------------------------------------------------------------
inline constexpr StoreKey<int> TutorialQueen{"Tutorial_Queen", 0};   // TutIndx
inline constexpr StoreKey<int> isTutorialDone{"isTutorialDone", 0};
inline constexpr StoreKey<int> FirstGemCollect{"FirstGemCollect", 0};  // writes always store 1
inline constexpr StoreKey<int> FirstSell{"FirstSell", 0};
inline constexpr StoreKey<int> FirstEgg{"FirstEgg", 0};

// --- levels --------------------------------------------------------------------------------
inline constexpr StoreKey<int> CurrentLevelIndex{"CurrentLevelIndex", 0};
inline constexpr StoreKey<int> LastUnlockedIndex{"LastUnlockedIndex", 0};  // read only
// A soil block's saved-shape marker, keyed by its cell index as decimal text.
[[nodiscard]] inline ComposedKey<std::string> BlockShape(std::string_view boxName) {
  return {std::string(boxName), "DF"};
}
inline constexpr StoreKey<int> ItemStawbery{"ItemStawbery", 0};

// --- pads (Tag: the pad's configured string) -----------------------------------------------
[[nodiscard]] inline ComposedKey<int> RemainAreaPrice(std::string_view Tag, int AreaInitPrice) {
  return {compose_key("RemainAreaPrice", Tag), AreaInitPrice};
}
[[nodiscard]] inline ComposedKey<int> CurrentAreaPrice(std::string_view Tag, int AreaInitPrice) {
  return {compose_key("CurrentAreaPrice", Tag), AreaInitPrice};
}
[[nodiscard]] inline ComposedKey<int> RemainAiPrice(std::string_view Tag, int AiInitPrice) {
  return {compose_key("RemainAiPrice", Tag), AiInitPrice};
}
[[nodiscard]] inline ComposedKey<int> CurrentAiPrice(std::string_view Tag, int AiInitPrice) {
  return {compose_key("CurrentAiPrice", Tag), AiInitPrice};
}
[[nodiscard]] inline ComposedKey<int> AiCount(std::string_view Tag) {
  return {compose_key("AiCount", Tag), 1};
}
inline constexpr StoreKey<int> BattleAntUpgradeIsOpen{"BattleAntUpgradeIsOpen", 0};
inline constexpr StoreKey<int> QueenRecruiterIsOpen{"QueenRecruiterIsOpen", 0};

// --- cabins (CabinNamePP: the cabin's configured string) -----------------------------------
[[nodiscard]] inline ComposedKey<int> CabinBought(std::string_view CabinNamePP,
                                                  int CabinValueDefault) {
  return {std::string(CabinNamePP), CabinValueDefault};
}
[[nodiscard]] inline ComposedKey<int> IsOpenArea(std::string_view CabinNamePP) {
  return {compose_key(CabinNamePP, "IsOpenArea"), 0};
}
[[nodiscard]] inline ComposedKey<int> RemainPrice(std::string_view CabinNamePP,
                                                  int PriceRecruite) {
  return {compose_key(CabinNamePP, "RemainPrice"), PriceRecruite};
}
[[nodiscard]] inline ComposedKey<int> AiAvailable(std::string_view CabinNamePP) {
  return {compose_key(CabinNamePP, "AiAvailable"), 0};
}
// Tag: the Tag of the cabin's worker pad (MyAiRecruitPlace).
[[nodiscard]] inline ComposedKey<int> Tier(std::string_view Tag) {
  return {compose_key("Tier", Tag), 0};
}
inline constexpr StoreKey<int> isAiUnLocked{"isAiUnLocked", 0};
[[nodiscard]] inline ComposedKey<int> AiUnLocked(std::string_view Tag) {
  return {compose_key("AiUnLocked", Tag), 0};
}
inline constexpr StoreKey<int> UpgradUnlocked{"UpgradUnlocked", 0};

// --- player upgrades (defaults: the upgrade settings' starting values) ---------------------
inline constexpr StartedKey<int> AntRecruiteCount{"AntRecruiteCount"};
inline constexpr StartedKey<int> AntUpdateCount{"AntUpdateCount"};
inline constexpr StartedKey<float> AntDigSpeedCount{"AntDigSpeedCount"};
inline constexpr StartedKey<float> AntDamageCount{"AntDamageCount"};
inline constexpr StartedKey<float> AntHealthCount{"AntHealthCount"};
inline constexpr StartedKey<float> AntPowerCount{"AntPowerCount"};
inline constexpr StartedKey<float> QueenPowerCount{"QueenPowerCount"};
inline constexpr StartedKey<int> BattleAntHealth{"BattleAntHealth"};
inline constexpr StartedKey<int> BattleAntPower{"BattleAntPower"};
inline constexpr StartedKey<float> PriceRecruite{"PriceRecruite"};
inline constexpr StartedKey<float> PriceAntUpdate{"PriceAntUpdate"};
inline constexpr StartedKey<float> PriceSpeed{"PriceSpeed"};
inline constexpr StartedKey<float> PriceDamage{"PriceDamage"};
inline constexpr StartedKey<float> PriceHealth{"PriceHealth"};
inline constexpr StartedKey<float> PricePower{"PricePower"};
inline constexpr StartedKey<float> QueenPower{"QueenPower"};
// Purchase counters, 0 to 11; "AntDigSpeedCount110" is also the dig level.
inline constexpr StoreKey<int> AntRecruiteCount110{"AntRecruiteCount110", 0};
inline constexpr StoreKey<int> AntUpdateCount110{"AntUpdateCount110", 0};
inline constexpr StoreKey<int> AntDigSpeedCount110{"AntDigSpeedCount110", 0};
inline constexpr StoreKey<int> AntDamageCount110{"AntDamageCount110", 0};
inline constexpr StoreKey<int> AntHealthCount110{"AntHealthCount110", 0};
inline constexpr StoreKey<int> AntPowerCount110{"AntPowerCount110", 0};
inline constexpr StoreKey<int> QueenPowerCount110{"QueenPowerCount110", 0};
// Levels shown on the recruit, speed and carry buttons.
inline constexpr StoreKey<int> AntRecruiterCount{"AntRecruiterCount", 1};
inline constexpr StoreKey<int> AntSpeedCount{"AntSpeedCount", 1};
inline constexpr StoreKey<int> AntWeightCount{"AntWeightCount", 1};

// --- worker upgrades -----------------------------------------------------------------------
inline constexpr StartedKey<float> AntAntStackCount{"AntAntStackCount"};
inline constexpr StartedKey<float> AntAntSpeedCount{"AntAntSpeedCount"};
inline constexpr StartedKey<float> AntAntDelayCount{"AntAntDelayCount"};
inline constexpr StartedKey<int> AntAntWorkerCount{"AntAntWorkerCount"};
inline constexpr StartedKey<float> PriceAntStack{"PriceAntStack"};
inline constexpr StartedKey<float> PriceAntSpeed{"PriceAntSpeed"};
inline constexpr StartedKey<float> PriceAntDelay{"PriceAntDelay"};
inline constexpr StartedKey<float> PriceAntWorker{"PriceAntWorker"};
inline constexpr StoreKey<int> AntAntStack110{"AntAntStack110", 0};
inline constexpr StoreKey<int> AntAntSpeed110{"AntAntSpeed110", 0};
inline constexpr StoreKey<int> AntAntDelay110{"AntAntDelay110", 0};
inline constexpr StoreKey<int> AntAntWorker110{"AntAntWorker110", 0};

// --- queen ---------------------------------------------------------------------------------
inline constexpr StoreKey<int> CubeNeedCount{"CubeNeedCount", 5};
inline constexpr StoreKey<int> QueenTire{"QueenTire", 1};

// --- settings ------------------------------------------------------------------------------
// Named the opposite of its meaning: 0 haptics play, anything else haptics off.
inline constexpr StoreKey<int> isHapticOn{"isHapticOn", 0};
// 1: the game makes no sound (effects and music); 0 or missing: it does.
inline constexpr StoreKey<int> SoundMuted{"SoundMuted", 0};

}  // namespace keys
}  // namespace burrow
