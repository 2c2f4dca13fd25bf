#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/runtime_platform.h"

namespace deckrunner {

// An object meant for some platforms only: when it comes on anywhere else it switches itself off.
class PlatformFilter : public engine::Component {
 public:
  std::vector<engine::RuntimePlatform> platforms;
  // The platform the check is made for: this build's unless a test sets another.
  engine::RuntimePlatform current = engine::CurrentPlatform();

  void OnEnable() override;
};

}  // namespace deckrunner
