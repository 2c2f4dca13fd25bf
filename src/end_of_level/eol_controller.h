#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "cards/card_data.h"
#include "cards/object_template.h"
#include "end_of_level/eol_battle_card.h"
#include "end_of_level/slot_material_copies.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace engine {
class Animation;
class Collider;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace deckrunner {

// The end zone at the end of a course. When the runner card reaches it, either the tap fight
// against an enemy of the card's own line starts (and its end finishes the level), or the level
// finishes at once: the game state becomes Eol (or, on the battle road, the card's level board
// shrinks and the wind streaks start), the runner slides to the middle of the road and the card
// knows it is in the end zone. On the battle road it first lines up rows of enemy cards. Its
// album page (the deck) shows the card's evolution line, where a kept card is finally placed.
// The finish runs once. The most recent end zone is `instance`.
class EolController : public engine::Component {
 public:
  static engine::Ref<EolController> instance;

  CardDataPtr pickedCardData;
  // The colour code being drawn on an album slot.
  int cardColor = 0;
  // Glow of colour c at index c - 1.
  std::vector<engine::TexturePtr> cardColorBackgrounds;
  // The album page; its children tagged "Card Placement" are the slots.
  engine::Ref<engine::GameObject> characterPage;
  std::vector<engine::Ref<engine::GameObject>> characterCards;
  // One rarity label per slot, for the page of six levels.
  engine::Ref<engine::GameObject> collectionRarityText;
  // By rarity: Common, Uncommon, Rare, Epic, Legendary, Heirloom.
  std::vector<engine::Color> cardRarityTextColor;
  engine::Ref<engine::GameObject> currentCardPlacement;
  engine::Ref<engine::GameObject> eolCardDeck;
  // The finish has run; it runs once.
  bool isEolTriggered = false;
  // The end-of-level fight has started; it starts once.
  bool isFightTriggered = false;

  // --- battle road ---------------------------------------------------------------------------
  engine::Ref<engine::GameObject> eolBattleCardsHolder;
  ObjectTemplate eolBattleCardsRowTemplate;
  int eolBattleCardsRowAmount = 0;
  std::vector<engine::Ref<engine::GameObject>> battleCardRows;
  // Candidate enemy cards, weakest first.
  std::vector<EolBattleCardsStats> eolBattleCardsStats;

  // --- fight ---------------------------------------------------------------------------------
  bool isTestFighting = false;
  int testLevel = 1;
  int testFightingLevel = 0;
  ObjectTemplate fightingCard;
  engine::Vec3 fightingCardPosition{0, 0, 3.2f};
  // Seconds since the fight started.
  float fightDuration = 0;
  engine::Ref<engine::GameObject> fightingCanvas;
  engine::Ref<engine::Animation> fightingCanvasAnimation;
  engine::Ref<engine::Slider> fightingPlayerHealthSlider;
  engine::Ref<engine::Slider> fightingBossHealthSlider;
  // The health numbers on the two bars.
  engine::Ref<engine::Text> fightingPlayerHealthText;
  engine::Ref<engine::Text> fightingBossHealthText;
  engine::Ref<engine::GameObject> eolMultiplierWalls;
  // Played on a won finish.
  std::vector<engine::Ref<engine::ParticleSystem>> eolConfetti;

  // Finishes the end zone for the body that reached it; the card-only steps run only for the
  // body tagged "Card".
  void EolTriggerFinish(engine::Collider& collider, bool hasWon);
  // Picks the album slot of the runner card's level.
  void SetCardPlacement();
  // Ends a battle-road run; after a lost duel (`isScaling`) the deck comes up behind the card.
  engine::Routine FinishEol(bool isScaling);
  void BeginFinishEol(bool isScaling);
  // Redraws the album page: the card's whole evolution line, or six levels from `linearPage`.
  void SetCharacterCards();
  void SetLinearCard(int linearPage);
  // The keep animation: the runner card takes its place on the album page.
  engine::Routine KeepingCard();
  engine::Routine KeepingLinearCard(int linearPage);
  // Plays a clip of the fight overlay.
  void FightingCanvasAnimation(const std::string& animationName);
  // Lines up the battle-road rows from the stats.
  void SpawnBattleRows();
  // The enemy's level index for this level number.
  int EnemyLevel() const;

  // More fields for `dump eol`, added by the parts that follow the end zone (runway, chests).
  void AddEolDumpFields(std::function<void(nlohmann::json&)> fields);
  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine SetUp();
  engine::Routine StartFightRoutine();
  void AddStatsOfCard(const CardData& card, int cardType, int cardId);
  void SortAndSpawnRows();
  void SlideRunnerToMiddle();
  void DrawSlot(engine::GameObject& slot, const CardData& card, int level);
  void RefreshCopyCounts(const CardData& card, int level);
  void ShowDeck(bool active);
  void MoveDeckY(float by);
  bool HasFightingCharacter() const;
  const char* Phase() const;
  void ShowFightProgress();

  std::vector<std::function<void(nlohmann::json&)>> _dumpFields;
  // The linear page drawn last, 0 for the whole line.
  int _linearPage = 0;
  SlotMaterialCopies _slotCopies;
  // Lists kept for drawing the album's slots again, so that doing it in a run builds none.
  std::vector<engine::GameObject*> _rarityLabels;
  std::vector<engine::GameObject*> _copyLabels;
  bool _fightResultShown = false;
};

}  // namespace deckrunner
