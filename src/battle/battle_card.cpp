/*
 * Deals a battle card, gives it its look and plays its upgrade and burn effects. A player's card
 * takes its type, id and level from the battle rules at once, while a computer card waits for the
 * player's hand and is then drawn against the card facing it. Both paths raise the hand's shared
 * cardNumber and finish by showing the lock state and applying the level's materials. Unlocking
 * and merging reuse the same look code, with the new materials swapped in halfway through a fade.
 * The level, colour and power must be settled before the look is applied, because the look is
 * built from them.
 */
#include "battle/battle_card.h"

#include <algorithm>
#include <memory>

#include "battle/battle_controller.h"
#include "battle/battle_hand.h"
#include "battle/battle_rules.h"
#include "battle/battle_tournament.h"
#include "battle/tournament_rules.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/services/haptics.h"

namespace deckrunner {
namespace {

constexpr float kFadeStepSeconds = 0.03f;
constexpr float kBurnStepSeconds = 0.025f;
constexpr float kMergeEffectLifetime = 2;
const engine::Color kUpgradeBurn{0, 1, 0, 1};
const engine::Color kKillBurn{0, 0, 0, 0};
const engine::Color kGlowOverlay{0, 0, 0, 1};

CardDataPtr Catalogue(int type, int id) {
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->CardAt(type, id) : nullptr;
}

// The type is used as an index into the catalogue, so it is checked against the list's bounds
// first; null means there is nothing to draw from.
const std::vector<CardDataPtr>* TypeList(int type) {
  const CardsManager* cards = CardsManager::instance.get();
  if (!cards || type < 0 || type >= static_cast<int>(cards->androidCardsDataList.size()))
    return nullptr;
  return &cards->androidCardsDataList[static_cast<std::size_t>(type)].cardsData;
}

// Colours are saved per level. A level without a saved entry counts as colour 0, and saved values
// are held to 0 to 3, so a 5 would be read as 3.
int SavedColour(const CardData& data, int level) {
  const CardVariables& record = VariablesExtensions::GetCardType(data);
  if (level < 0 || level >= static_cast<int>(record.cardColor.size())) return 0;
  return std::clamp(record.cardColor[static_cast<std::size_t>(level)], 0, 3);
}

bool IsForcedLoss(const GameManager& game) {
  const BattleTournament* tournament = BattleTournament::instance.get();
  return game.battle_version == 3 && tournament &&
         tournament_rules::IsForcedLossRound(game, tournament->playerRound(), tournament->roundName,
                                             tournament->hasRevived);
}

}  // namespace

// With linear progression the card shares the game's current card data. Otherwise the game's card
// supplies only the type, and the card's own id picks the entry from the catalogue.
void BattleCard::Awake() {
  _battleHand = engine::Ref<BattleHand>(gameObject().GetComponentInParent<BattleHand>());
  const GameManager* game = GameManager::instance.get();
  if (!game) return;
  if (game->gameCardData && game->linear_progression) {
    cardData = game->gameCardData;
  } else if (game->gameCardData) {
    cardData = Catalogue(static_cast<int>(game->gameCardData->cardInformation.cardType), cardId);
  }
  if (cardData) cardType = static_cast<int>(cardData->cardInformation.cardType);
}

BattleHand* BattleCard::hand() const {
  return _battleHand.get();
}

// Null covers both a card without data and a level outside its list, so callers test the result
// instead of checking the index themselves.
const CardLevelData* BattleCard::Level() const {
  if (!cardData || cardLevel < 0 || cardLevel >= static_cast<int>(cardData->cardLevelData.size()))
    return nullptr;
  return &cardData->cardLevelData[static_cast<std::size_t>(cardLevel)];
}

void BattleCard::SetHandCards() {
  if (cardPlayer == PlayerType::User)
    DealPlayerCard();
  else
    StartRoutine(DealNpcCard());
}

void BattleCard::DealPlayerCard() {
  BattleHand* owner = hand();
  const GameManager* game = GameManager::instance.get();
  if (!owner || !game) return;
  // The opening battle uses card 0 with a level set by the position in the hand instead of drawing
  // from the player's cards. When neither this rule nor ChoosePlayerEntry yields a card, the
  // identity the card already had is kept.
  if (battle_rules::FirstBattleRule(game->battlesLevelNo, game->duplicates_enabled,
                                    game->battle_version, game->tournament_tutorial)) {
    cardId = 0;
    if (CardDataPtr first = Catalogue(cardType, 0); first && !game->linear_progression)
      cardData = first;
    const int levels = cardData ? static_cast<int>(cardData->cardLevelData.size()) : 1;
    cardLevel = battle_rules::FirstBattleLevel(owner->cardNumber, levels);
  } else if (auto entry = battle_rules::ChoosePlayerEntry(
                 owner->availableCards, owner->cardNumber, game->battleCards, game->battle_version,
                 game->linear_progression, owner->hasDuplicated)) {
    cardType = entry->cardType;
    cardId = entry->cardId;
    cardLevel = entry->cardLevel;
    if (!game->linear_progression)
      if (CardDataPtr picked = Catalogue(cardType, cardId)) cardData = picked;
  }
  // The chosen level may be beyond what this card offers: level 6 on a card with five levels
  // becomes 4, the last index. With no levels at all it becomes 0, and Level() then returns null.
  if (cardData) {
    const int levels = static_cast<int>(cardData->cardLevelData.size());
    cardLevel = std::clamp(cardLevel, 0, std::max(levels - 1, 0));
  }
  const CardLevelData* level = Level();
  cardPower = level ? level->cardPower : 0;
  cardColor = cardData ? SavedColour(*cardData, cardLevel) : 0;
  // In linear progression colour adds to strength: a level power of 5 with colour 2 gives 7.
  if (game->linear_progression) cardPower += cardColor;
  // The rules above read cardNumber as this card's position, so it is raised only after the choice
  // is made. The next card dealt then sees the next position.
  owner->cardNumber += 1;
  ShowLockState();
  ApplyLevelLook();
}

// The wait is needed because the draw reads the power of the player's card at the same position,
// which is not settled before that hand is ready. Without a player hand there is nothing to wait
// for and the facing power stays 0.
engine::Routine BattleCard::DealNpcCard() {
  co_await engine::WaitUntil{[this] {
    const BattleController* battle = BattleController::instance.get();
    const BattleHand* player = battle ? battle->playerHand.get() : nullptr;
    return !player || player->IsHandReady();
  }};
  // The hand and the game are looked up after the wait, since either may have gone in the
  // meantime.
  BattleHand* owner = hand();
  const GameManager* game = GameManager::instance.get();
  if (!owner || !game) co_return;
  const bool ownType = game->linear_progression || game->basketball_available;
  if (!ownType) cardType = engine::Random::Range(1, 3);
  int playerPower = 0;
  if (const BattleController* battle = BattleController::instance.get())
    if (const BattleHand* player = battle->playerHand.get())
      if (const BattleCard* facing = player->CardAt(cardHandId)) playerPower = facing->cardPower;
  // A forced tournament loss is passed into this choice, so the rule can take it into account when
  // deciding which positions get a strong card.
  const bool strong =
      battle_rules::IsStrongNpcPosition(cardHandId, owner->npcStrongCard, IsForcedLoss(*game));
  // In linear progression the computer is held to the same card id, so the draw varies in level
  // and power but not in the card itself.
  std::optional<int> fixedId;
  if (game->linear_progression && cardData) fixedId = cardData->cardInformation.ID;
  if (const auto* list = TypeList(cardType))
    if (auto drawn = battle_rules::DrawNpcCard(*list, playerPower, strong, fixedId)) {
      cardId = drawn->cardId;
      cardLevel = drawn->cardLevel;
      cardPower = drawn->cardPower;
      if (!game->linear_progression) cardData = Catalogue(cardType, cardId);
    }
  cardColor = 0;
  owner->cardNumber += 1;
  ShowLockState();
  ApplyLevelLook();
}

// The tag is what the controller reads on a touch: a locked card leads to the unlock video, a
// fetch card can be lifted. Computer cards get neither tag here. The face stays down while the
// card is locked, or for a computer card when ai_hide_cards is on.
void BattleCard::ShowLockState() {
  if (cardPlayer == PlayerType::User) gameObject().tag = isLocked ? kLockedTag : kFetchTag;
  if (engine::GameObject* lock = cardLock.get()) lock->SetActive(isLocked);
  if (engine::GameObject* board = levelBoard.get()) board->SetActive(!isLocked);
  const GameManager* game = GameManager::instance.get();
  const bool hidden = cardPlayer == PlayerType::NPC && game && game->ai_hide_cards;
  ShowFace(!isLocked && !hidden);
}

void BattleCard::ShowFace(bool faceUp) {
  if (engine::GameObject* model = card.get())
    model->transform().SetLocalEulerAngles({faceUp ? 90.0f : -90.0f, 0, faceUp ? 0.0f : 180.0f});
  if (engine::TextMesh* text = powerText.get()) text->gameObject().SetActive(faceUp);
}

void BattleCard::ApplyLevelLook() {
  const CardLevelData* level = Level();
  if (!level) return;
  // Each material is copied for this card. The fades and glow write into the materials, and
  // without copies they would change every card that shares the level's data. Empty slots stay
  // null so that the slot numbers still match.
  cardMaterials.clear();
  for (const engine::MaterialPtr& material : level->levelMaterials)
    cardMaterials.push_back(material ? std::make_shared<engine::Material>(*material) : nullptr);
  for (std::size_t slot : {std::size_t{1}, std::size_t{2}}) {
    if (slot >= cardMaterials.size() || !cardMaterials[slot]) continue;
    engine::Material& m = *cardMaterials[slot];
    // Colour codes start at 1 while the textures start at index 0, so code 2 uses texture 1. Code
    // 0, or a code with no texture, switches the glow off.
    const bool glows = cardColor > 0 && cardColor <= static_cast<int>(cardColorBackgrounds.size());
    m.SetColor("_OverlayColor", glows ? kGlowOverlay : engine::Color::White());
    m.SetTexture("_GlowTex",
                 glows ? cardColorBackgrounds[static_cast<std::size_t>(cardColor - 1)] : nullptr);
    m.SetFloat("_Glow", glows ? 0.5f : 0.0f);
  }
  if (engine::MeshRenderer* renderer = cardSkinnedMesh.get()) renderer->materials = cardMaterials;
  levelBoardMaterials = level->battleMaterials;
  const GameManager* game = GameManager::instance.get();
  if (game && game->linear_progression && !levelBoardMaterials.empty()) {
    // Entry 0 is always kept and the second is picked by colour: with five materials colour 2
    // takes index 3, with three it is held to index 2.
    const std::size_t power = std::min<std::size_t>(static_cast<std::size_t>(cardColor) + 1,
                                                    levelBoardMaterials.size() - 1);
    // The list on the right copies both entries before the assignment replaces the old contents,
    // so reading from the same list is fine here.
    levelBoardMaterials = {levelBoardMaterials[0], levelBoardMaterials[power]};
  }
  if (engine::GameObject* board = levelBoard.get())
    if (auto* renderer = board->GetComponentInChildren<engine::MeshRenderer>(true))
      renderer->materials = levelBoardMaterials;
  if (engine::TextMesh* text = powerText.get()) text->SetText(std::to_string(cardPower));
}

void BattleCard::SetFade(float amount, engine::Color burn) {
  for (const engine::MaterialPtr& material : cardMaterials) {
    if (!material) continue;
    material->SetFloat("_FadeAmount", amount);
    material->SetColor("_FadeBurnColor", burn);
  }
}

void BattleCard::UnlockCard() {
  isLocked = false;
  ShowLockState();
  ApplyLevelLook();
  StartRoutine(UpgradeCard());
}

// Raises the level by one, stopping at the last, then works out the data and power for it. The
// power text changes at once, but the new materials wait for UpgradeCard, which swaps them while
// the card is faded.
void BattleCard::SetMergedCard() {
  if (BattleController* battle = BattleController::instance.get()) battle->isCardMerging = false;
  if (mergeParticles) {
    engine::GameObject& effect = mergeParticles(world(), nullptr);
    effect.transform().SetPosition(transform().position());
    world().Destroy(effect, kMergeEffectLifetime);
  }
  VariablesExtensions::HapticFeedback(engine::HapticPattern::MediumImpact);
  const GameManager* game = GameManager::instance.get();
  const int levels = cardData ? static_cast<int>(cardData->cardLevelData.size()) : 0;
  cardLevel = std::min(cardLevel + 1, std::max(levels - 1, 0));
  if (game && game->linear_progression) {
    if (game->gameCardData) cardData = game->gameCardData;
  } else if (game && game->gameCardData) {
    if (CardDataPtr card =
            Catalogue(static_cast<int>(game->gameCardData->cardInformation.cardType), cardId);
        card && cardType == static_cast<int>(game->gameCardData->cardInformation.cardType))
      cardData = card;
    else if (CardDataPtr own = Catalogue(cardType, cardId))
      cardData = own;
  }
  const CardLevelData* level = Level();
  cardPower =
      (level ? level->cardPower : cardPower) + (game && game->linear_progression ? cardColor : 0);
  if (engine::TextMesh* text = powerText.get()) text->SetText(std::to_string(cardPower));
  StartRoutine(UpgradeCard());
}

void BattleCard::ResetMergedCard() {
  isTriggered = false;
  otherCard.reset();
  if (engine::GameObject* frame = cardFrame.get()) frame->SetActive(false);
}

// The fade rises from -0.1 to 1 in steps of 0.1, about eleven steps or a third of a second, and
// then returns the same way. The limits are set exactly by min and max, so rounding errors cannot
// keep either loop running.
engine::Routine BattleCard::UpgradeCard() {
  if (engine::Animator* animator = cardAnimator.get()) animator->SetTrigger("cardUpgrade");
  float fade = -0.1f;
  SetFade(fade, kUpgradeBurn);
  while (fade < 1) {
    co_await engine::WaitSeconds{kFadeStepSeconds};
    fade = std::min(fade + 0.1f, 1.0f);
    SetFade(fade, kUpgradeBurn);
  }
  ApplyLevelLook();
  // ApplyLevelLook has just made fresh copies that know nothing of the running fade. Without
  // setting it again the card would jump into view before the way back begins.
  SetFade(fade, kUpgradeBurn);
  while (fade > -0.1f) {
    co_await engine::WaitSeconds{kFadeStepSeconds};
    fade = std::max(fade - 0.1f, -0.1f);
    SetFade(fade, kUpgradeBurn);
  }
}

// Going from -0.1 to 1.1 in steps of 0.025 takes about 48 steps, or 1.2 seconds of waiting. The
// routine only changes the look; removing the object is left to the controller.
engine::Routine BattleCard::CardKilled() {
  float fade = -0.1f;
  SetFade(fade, kKillBurn);
  if (engine::TextMesh* text = powerText.get()) text->gameObject().SetActive(false);
  while (fade < 1.1f) {
    co_await engine::WaitSeconds{kBurnStepSeconds};
    fade = std::min(fade + 0.025f, 1.1f);
    SetFade(fade, kKillBurn);
  }
}

void BattleCard::Update() {
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->duplicates_enabled) return;
  if (engine::Animator* animator = cardAnimator.get())
    animator->SetBool("isCardDuplicated", isDuplicated);
}

}  // namespace deckrunner
