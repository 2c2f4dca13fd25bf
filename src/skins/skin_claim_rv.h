#pragma once

#include "cards/card_enums.h"
#include "platform/core/component.h"

namespace deckrunner {

// The keep-the-skin offer after a skin collected on the course: keep it for a rewarded video, or
// let it go.
class SkinClaimRv : public engine::Component {
 public:
  int skinNumber = 0;
  SkinType skinType = SkinType::Hand;

  void UnlockSkinRewardButton();
  void LoseSkinButton();
};

}  // namespace deckrunner
