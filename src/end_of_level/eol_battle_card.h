#pragma once

#include <cstdint>
#include <vector>

#include "cards/card_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Animation;
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace deckrunner {

// One candidate enemy card of the battle road: a level of a catalogue card and its power.
struct EolBattleCardsStats {
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  int cardPower = 0;
};

// One enemy card of a battle-road row. When the runner card runs into it the two powers decide:
// a weaker runner card devolves and ends the run, an equal or stronger one evolves and runs on.
// Its frame lights up red or green while the runner card comes towards it.
class EolBattleCard : public engine::Component {
 public:
  bool isFinalRow = false;
  engine::Ref<engine::MeshRenderer> cardMeshRenderer;
  engine::Ref<engine::GameObject> levelBoard;
  engine::Ref<engine::GameObject> cardFrame;
  // Layers the frame's look-back ray is cast against.
  std::uint32_t playerCard = 0xffffffffu;
  MaterialList cardMaterials;
  MaterialList levelBoardMaterials;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  int cardPower = 0;

  // Draws the card and its level board from the catalogue entry.
  void SetCard();

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine LoseRow();
  engine::Routine FinishRoad();
  bool _isTriggered = false;
};

// A row of three enemy cards across the road. On its first frame it gives its cards their stats
// and shuffles them over the three lanes.
class EolBattleCardRow : public engine::Component {
 public:
  bool isFinalRow = false;
  std::vector<engine::Ref<EolBattleCard>> eolBattleCards;
  std::vector<EolBattleCardsStats> eolBattleCardsStats;
  std::vector<engine::Ref<engine::GameObject>> moneyColletables;
  // Plays "WinCardRow" and "LoseCardRow".
  engine::Ref<engine::Animation> rowAnimation;
  // The runner card has run into one of its cards.
  bool isMet = false;

  void RowAnimation(const char* clip);

  void Start() override;
};

// The runner's speed factor on the battle road after `rowsEntered` rows (the count starts at 1).
float BattleRoadSpeed(int rowsEntered);

}  // namespace deckrunner
