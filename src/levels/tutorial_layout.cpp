#include "levels/tutorial_layout.hpp"

#include <algorithm>

#include "core/game_manager.hpp"

namespace burrow {

namespace {

bool Ours(const std::vector<platform::Ref<platform::Object>>& held,
          const std::vector<platform::Ref<platform::Object>>& mine) {
  return std::equal(held.begin(), held.end(), mine.begin(), mine.end(),
                    [](const auto& a, const auto& b) { return a.get() == b.get(); });
}

}  // namespace

void TutorialLayout::awake() { Hand(); }

void TutorialLayout::Hand() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->TutPlaces = TutPlaces;
  gm->TutArrow = TutArrow;
}

void TutorialLayout::on_destroy() {
  // The next level has no guide: entries pointing into this level would read none anyway, but
  // a short list is what tells the steps' hooks that there is nothing left to point at. A reload
  // of this level hands its new copy's lists in before the old copy goes: those stay.
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !Ours(gm->TutPlaces, TutPlaces)) return;
  gm->TutPlaces.clear();
  gm->TutArrow.clear();
  gm->ArrowTarget = {};
}

}  // namespace burrow
