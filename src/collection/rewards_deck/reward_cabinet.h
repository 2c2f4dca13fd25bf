#pragma once

#include <vector>

#include "cards/card_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace deckrunner {

// One display cabinet of the rewards deck: the name of a block of six evolution levels of a
// character and, in its six places, the 3D cards of the levels of that block the player owns.
class RewardCabinet : public engine::Component {
 public:
  CardDataPtr rewardedCardData;
  // The first level of the block.
  int cabinetCharacterNumber = 0;
  engine::Ref<engine::TextMesh> characterName;
  // Kept for the scene data; every model of the deck is drawn by the deck's own camera.
  int renderUiLayerId = 0;
  std::vector<engine::Ref<engine::GameObject>> rarityHolders;

  // Names the cabinet and puts the owned levels' models in their places.
  void SetCabinetReward();
  // The models shown, by place; empty where the level is not owned.
  const std::vector<int>& ShownLevels() const { return _shownLevels; }

 private:
  std::vector<int> _shownLevels;
};

}  // namespace deckrunner
