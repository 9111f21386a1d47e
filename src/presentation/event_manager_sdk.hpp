#pragma once
// The app events of a level: started, won, lost, each with the level number as decimal text.
//
// Not built yet: no event is recorded.

#include <string>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class EventManagerSDK : public platform::Behaviour {
 public:
  static inline platform::Ref<EventManagerSDK> Instance;

  void SSGameStarEventCall(const std::string& levelnumber);
  void SSGameWinEventCall(const std::string& levelnumber);
  void SSGameOverEventCall(const std::string& levelnumber);

 protected:
  void awake() override;
};

}  // namespace burrow
