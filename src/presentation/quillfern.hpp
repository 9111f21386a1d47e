#pragma once
// The publisher's start-up object: made once per run and kept across scene loads; it starts the
// advertising service and, when asked, the social one. Neither exists here: each start is a log
// line and an event in the local event log. The account settings are this object's scene fields,
// never part of the code.

#include <string>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class Quillfern : public platform::Behaviour {
 public:
  static inline platform::Ref<Quillfern> _instance;

  static constexpr std::size_t kAdKeyLength = 86;

  std::string AdAccountKey;      // 86 letters, digits, "-" or "_"; empty: not configured
  bool startSocialSdk = true;    // start the social service as well
  std::string SocialAppId;       // the social service's application id
  std::string SocialClientToken;
  bool socialStarted = false;    // the social service was started in this run (here or by FBManager)

  // An advertising key the service would take: empty, or 86 characters of its alphabet.
  [[nodiscard]] static bool ValidAdKey(const std::string& key);

 protected:
  void awake() override;
  void start() override;
};

}  // namespace burrow
