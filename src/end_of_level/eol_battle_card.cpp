/*
 * Runs the battle road, where the runner card meets one enemy card per row. The row's Start hands
 * out stats, has each card draw itself and shuffles the lanes; each card then watches for the
 * runner card and compares powers on contact. A win upgrades the runner card, and on the final row
 * ends the road after a pause; a loss downgrades it and starts the finish at once. Cards of a row
 * share its isMet flag, and PlayerController's row count sets the speed.
 */
#include "end_of_level/eol_battle_card.h"

#include <algorithm>
#include <utility>

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_manager.h"
#include "end_of_level/eol_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/animation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweening.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

constexpr const char* kCardTag = "Card";
constexpr float kLookBackHeight = 0.5f;
constexpr float kLookBackDistance = 5;
const engine::Color kStrongerColor{1, 0, 0, 1};
const engine::Color kWeakerColor{0, 1, 0, 1};
constexpr float kLostCardScale = 1.5f;
constexpr float kLostCardScaleDuration = 0.25f;
constexpr float kLoseRowDelay = 0.35f;
constexpr float kFinalRowDelay = 2.5f;
// The lanes of a row, left to right.
constexpr engine::Vec3 kLanes[] = {{-0.75f, 0.25f, 2.5f}, {0, 0.25f, 2.5f}, {0.75f, 0.25f, 2.5f}};

// The search starts at the parent, so a card without a parent or without a row above it gives
// null, and the callers then go on without a row.
EolBattleCardRow* RowOf(const EolBattleCard& card) {
  const engine::Transform* parent = card.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<EolBattleCardRow>() : nullptr;
}

void SetFrameColor(engine::GameObject& frame, engine::Color color) {
  if (auto* renderer = frame.GetComponent<engine::MeshRenderer>())
    for (const auto& material : renderer->materials)
      if (material) material->color = color;
}

}  // namespace

// Each bound belongs to the slower step: 3 rows still give 2.5, the fourth gives 3, and from 16 on
// the speed stays at 3.625.
float BattleRoadSpeed(int rowsEntered) {
  if (rowsEntered <= 3) return 2.5f;
  if (rowsEntered <= 6) return 3;
  if (rowsEntered <= 9) return 3.25f;
  if (rowsEntered <= 12) return 3.375f;
  if (rowsEntered <= 15) return 3.5f;
  return 3.625f;
}

// An unknown card or a level outside its list returns before anything is changed, so the card
// keeps its present look.
void EolBattleCard::SetCard() {
  const CardsManager* cards = CardsManager::instance.get();
  const CardDataPtr data = cards ? cards->CardAt(cardType, cardId) : nullptr;
  if (!data || cardLevel < 0 || cardLevel >= static_cast<int>(data->cardLevelData.size())) return;
  const CardLevelData& level = data->cardLevelData[static_cast<std::size_t>(cardLevel)];
  cardMaterials = level.levelMaterials;
  if (engine::MeshRenderer* renderer = cardMeshRenderer.get()) renderer->materials = cardMaterials;
  levelBoardMaterials = level.battleMaterials;
  const GameManager* game = GameManager::instance.get();
  // In linear progression the level board uses only its first two layers.
  if (game && game->linear_progression && levelBoardMaterials.size() > 2)
    levelBoardMaterials.resize(2);
  if (engine::GameObject* board = levelBoard.get())
    if (auto* renderer = board->GetComponent<engine::MeshRenderer>())
      renderer->materials = levelBoardMaterials;
}

// The frame shows the runner card coming: red when it is weaker than this card.
void EolBattleCard::Update() {
  engine::GameObject* frame = cardFrame.get();
  if (!frame) return;
  // The ray starts half a unit above the card and runs 5 units towards -z, the side the runner
  // comes from, so the frame goes dark again once the runner card is out of that range.
  const engine::Vec3 origin = transform().position() + engine::Vec3{0, kLookBackHeight, 0};
  bool seen = false;
  for (const auto& hit : world().Module<engine::Physics>().RaycastAll(
           origin, {0, 0, -1}, kLookBackDistance, playerCard, true))
    if (hit.collider && hit.collider->CompareTag(kCardTag)) seen = true;
  frame->SetActive(seen);
  if (!seen) return;
  const CardController* card = CardController::instance.get();
  // The same strict comparison as in OnTriggerEnter, so the colour foretells the outcome: equal
  // powers show green, and so does a missing runner card.
  SetFrameColor(*frame, card && card->cardPower < cardPower ? kStrongerColor : kWeakerColor);
}

void EolBattleCard::OnTriggerEnter(engine::Collider& other) {
  if (_isTriggered || !other.CompareTag(kCardTag)) return;
  const GameManager* game = GameManager::instance.get();
  if (!game || game->playingState == PlayingState::Eol) return;
  // The runner card meets one card per row, even running between two lanes.
  EolBattleCardRow* row = RowOf(*this);
  if (row && row->isMet) return;
  _isTriggered = true;
  if (row) row->isMet = true;

  if (PlayerController* player = PlayerController::instance.get()) {
    // Counted before the speed is chosen, so the new row already matters: going from 3 to 4 raises
    // the speed from 2.5 to 3.
    ++player->eolBattleRows;
    player->speed = BattleRoadSpeed(player->eolBattleRows);
  }
  CardController* card = CardController::instance.get();
  // The powers are compared before either level change below. Only a strictly lower power loses: 5
  // against 5 is a win.
  if (card && card->cardPower < cardPower) {
    if (CameraHolder* camera = CameraHolder::instance.get()) camera->CameraShake(0.25f, 0.25f);
    VariablesExtensions::HapticFeedback(engine::HapticPattern::Warning);
    card->DowngradeCardLevel();
    engine::DOScale(transform(), kLostCardScale, kLostCardScaleDuration);
    if (EolController* eol = EolController::instance.get()) eol->BeginFinishEol(true);
    StartRoutine(LoseRow());
    return;
  }
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Selection);
  if (card) card->UpgradeCardLevel();
  if (row) row->RowAnimation("WinCardRow");
  if (isFinalRow) StartRoutine(FinishRoad());
}

engine::Routine EolBattleCard::LoseRow() {
  co_await engine::WaitSeconds{kLoseRowDelay};
  // The row is looked up after the delay, not before it, so no row pointer is held across the
  // wait.
  if (EolBattleCardRow* row = RowOf(*this)) row->RowAnimation("LoseCardRow");
}

engine::Routine EolBattleCard::FinishRoad() {
  co_await engine::WaitSeconds{kFinalRowDelay};
  if (EolController* eol = EolController::instance.get()) eol->BeginFinishEol(false);
}

void EolBattleCardRow::RowAnimation(const char* clip) {
  if (engine::Animation* animation = rowAnimation.get()) animation->Play(clip);
}

// Stats are paired with cards by index, so this must happen before the shuffle reorders the card
// list. If the lists differ in length, the extra entries are left out.
void EolBattleCardRow::Start() {
  const std::size_t count = std::min(eolBattleCards.size(), eolBattleCardsStats.size());
  for (std::size_t i = 0; i < count; ++i) {
    EolBattleCard* card = eolBattleCards[i].get();
    if (!card) continue;
    const EolBattleCardsStats& stats = eolBattleCardsStats[i];
    card->cardType = stats.cardType;
    card->cardId = stats.cardId;
    card->cardLevel = stats.cardLevel;
    card->cardPower = stats.cardPower;
    card->isFinalRow = isFinalRow;
    card->SetCard();
  }
  // At most three cards take part, one per lane; a fourth would keep its place. Each step swaps a
  // randomly drawn card into position i, and the lanes are then dealt in list order.
  const int lanes = static_cast<int>(std::min(eolBattleCards.size(), std::size(kLanes)));
  for (int i = 0; i < lanes; ++i)
    std::swap(eolBattleCards[static_cast<std::size_t>(i)],
              eolBattleCards[static_cast<std::size_t>(engine::Random::Range(i, lanes))]);
  for (int i = 0; i < lanes; ++i)
    if (EolBattleCard* card = eolBattleCards[static_cast<std::size_t>(i)].get())
      card->transform().SetLocalPosition(kLanes[i]);
  for (const auto& money : moneyColletables)
    if (engine::GameObject* object = money.get()) {
      engine::Vec3 at = object->transform().localPosition();
      at.z += static_cast<float>(engine::Random::Range(-1, 1));
      object->transform().SetLocalPosition(at);
    }
}

}  // namespace deckrunner
