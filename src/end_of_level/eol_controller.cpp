/*
 * Runs the end zone of a course, from the moment the runner card enters the trigger until the
 * finish. OnTriggerEnter either starts the fight routine or goes straight to EolTriggerFinish,
 * which Awake also offers to the fight code as a hook. The flags isFightTriggered and
 * isEolTriggered guard these entries, so neither the fight nor the finish starts twice. With
 * eol_version 2 the finish opens a road of card rows instead, and FinishEol ends that run later.
 * SetUp must wait for the save before it reads the card and fills the stats from which the rows
 * are cut.
 */
#include "end_of_level/eol_controller.h"

#include <algorithm>
#include <cmath>

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "end_of_level/eol_album_deactivator.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "platform/script/state_dump.h"
#include "platform/tween/tweening.h"
#include "platform/ui/graphic.h"
#include "presentation/audio_controller.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/fight/card_character_controller.h"
#include "runner/fight/eol_fight_hooks.h"
#include "runner/fight/eol_fighting_controller.h"
#include "runner/player/player_controller.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<EolController> EolController::instance;

namespace {

constexpr const char* kCardTag = "Card";
constexpr const char* kDumpName = "eol";
constexpr float kSlideDuration = 0.5f;
constexpr float kBattleRoadBoardScale = 0.75f;
// Longer than kSlideDuration, so the 0.5 s slide to the middle is over before the enemy is
// spawned.
constexpr float kFightSlideWait = 0.65f;
constexpr float kFightTextWait = 2;
constexpr float kDeckLift = 4;
constexpr float kDeckLiftDuration = 1;
// Equal to kRowFloorLength in eol_templates.cpp, so each row's stretch of floor ends where the
// next begins. Change the two together.
constexpr float kRowSpacing = 7.5f;
constexpr float kDeckBeyondLastRow = 10;
constexpr float kDeckX = -0.57f;
constexpr float kDeckY = 1.75f;
constexpr float kFinishDeckWait = 0.5f;
constexpr float kDeckBehindCard = 2.5f;
constexpr engine::Vec3 kLostDeckScale{0.75f, 1, 1};
constexpr float kOverlayLinger = 0.45f;

// SetUp polls this through WaitUntil, so it has to answer false while there is no SaveManager yet.
bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

// A null card counts as having no fighters. EnemyLevel takes the count minus one as the last
// usable level index, which holds as long as the levels with a fighter come first in the list.
int LevelsWithFighter(const CardData* card) {
  if (!card) return 0;
  return static_cast<int>(std::count_if(card->cardLevelData.begin(), card->cardLevelData.end(),
                                        [](const CardLevelData& l) { return !!l.cardCharacter; }));
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// What the choice panels offer for the card, once they are up: the plain price, the price after
// the sale video at the wheel's factor, and which choices stand on screen.
nlohmann::json DescribeSale(const CardController& card) {
  // While the panel is down the sale is null in the dump, so prices appear only when there is
  // something to choose.
  if (!Shown(card.eolPanel)) return nullptr;
  nlohmann::json choices = nlohmann::json::array();
  if (Shown(card.keepPanel)) choices.push_back("keep");
  if (Shown(card.sellPanel)) choices.push_back("sell");
  if (Shown(card.sellRvPanel)) choices.push_back("sell for a video");
  if (Shown(card.upgradePanel)) choices.push_back("upgrade for a video");
  const float factor = card.SellVideoFactor();
  return {{"plain", card.SellAmount(1)},
          {"factor", factor},
          {"video", card.SellAmount(factor)},
          {"choices", choices}};
}

// Switches the drawing and not the object: SetUp activates the walls but keeps them undrawn, and
// OnTriggerEnter reveals them when the card arrives. Without a spawner nothing happens.
void DrawRunway(engine::GameObject& walls, bool drawn) {
  if (auto* spawner = walls.GetComponentInChildren<EolMultiplierSpawner>(true))
    spawner->SetDrawn(drawn);
}

void StopWind() {
  if (CameraHolder* camera = CameraHolder::instance.get())
    if (camera->windSpeed) camera->windSpeed->Stop();
}

}  // namespace

// Connects the hooks through which other code reaches this end zone. The lambdas that need the
// zone hold a Ref and test it first, because OnDestroy leaves the hooks in place: a late call then
// does nothing, or returns 0 or null. The Awake of a later zone overwrites them. The album hook
// needs no Ref to the zone, as it goes through the deactivator's own instance.
void EolController::Awake() {
  instance = engine::Ref<EolController>(*this);
  const engine::Ref<EolController> self(*this);
  Hooks().placeEolCard = [self] {
    if (self) self->SetCardPlacement();
  };
  Hooks().setLinearEolCard = [self](int page) {
    if (self) self->SetLinearCard(page);
  };
  // The two keep hooks start a routine on this component, so the caller does not wait for the
  // animation to end.
  Hooks().keepLinearEolCard = [self](int page) {
    if (self) self->StartRoutine(self->KeepingLinearCard(page));
  };
  Hooks().keepEolCard = [self] {
    if (self) self->StartRoutine(self->KeepingCard());
  };
  Hooks().setEolCharacterCards = [self] {
    if (self) self->SetCharacterCards();
  };
  Hooks().setAlbumDeckActive = [](bool active) {
    if (EolAlbumDeactivator* deck = EolAlbumDeactivator::Instance.get())
      deck->SetAlbumDeckActive(active);
  };
  EolFightHooks& fight = EolHooks();
  fight.fightingCanvasAnimation = [self](const std::string& clip) {
    if (self) self->FightingCanvasAnimation(clip);
  };
  fight.triggerFinish = [self](engine::Collider& collider, bool hasWon) {
    if (self) self->EolTriggerFinish(collider, hasWon);
  };
  fight.fightDuration = [self] { return self ? self->fightDuration : 0.0f; };
  fight.playerHealthSlider = [self]() -> engine::Slider* {
    return self ? self->fightingPlayerHealthSlider.get() : nullptr;
  };
  engine::StateDump::Register(kDumpName, [self] { return self ? self->Describe() : nullptr; });
}

void EolController::Start() {
  StartRoutine(SetUp());
}

void EolController::OnDestroy() {
  // A newer zone may already have replaced `instance` and registered its dump under the same name,
  // so an older one destroyed afterwards must leave both alone.
  if (instance.get() != this) return;
  instance.reset();
  engine::StateDump::Unregister(kDumpName);
}

void EolController::Update() {
  // Time is counted only between the start of the fight and the finish, so fightDuration then
  // keeps its final value for the hook and the dump. It includes the intro, about 2.65 s before
  // the runner card is told to fight.
  if (!isFightTriggered || isEolTriggered) return;
  fightDuration += world().time().deltaTime;
  ShowFightProgress();
}

// The health numbers follow the bars, and the result is announced as soon as it is known.
void EolController::ShowFightProgress() {
  const CardController* card = CardController::instance.get();
  const engine::GameObject* fighterObject = card ? card->fightingCharacter.get() : nullptr;
  const auto* fighter =
      fighterObject ? fighterObject->GetComponent<CardCharacterController>() : nullptr;
  const EolFightingController* enemy = EolFightingController::instance.get();
  auto show = [](const engine::Ref<engine::Text>& label, float health) {
    // Rounding up turns 0.2 health into 1, so the label reads 0 only when nothing is left. A
    // health of -3.5 becomes -3 and is then raised to 0.
    if (engine::Text* text = label.get())
      text->text = VariablesExtensions::Rounding(std::max(std::ceil(health), 0.0f));
  };
  if (fighter) show(fightingPlayerHealthText, fighter->health);
  if (enemy && enemy->hasLoaded) show(fightingBossHealthText, enemy->health);
  // The enemy's health counts only once hasLoaded is set; a starting value of zero could otherwise
  // be announced as a victory.
  if (_fightResultShown || !fighter || !enemy || !enemy->hasLoaded) return;
  // The player is checked first, so if both sides reach zero in the same frame the defeat is
  // shown. Describe decides in the same order.
  if (fighter->health <= 0) {
    _fightResultShown = true;
    FightingCanvasAnimation("Show Defeat Text Animation");
  } else if (enemy->health <= 0) {
    _fightResultShown = true;
    FightingCanvasAnimation("Show Victory Text Animation");
  }
}

// Gathers the album slots at once, then waits for the save before anything that depends on the
// card. Linear progression ends with the card's own page update, and the other mode ends with
// SetCharacterCards. In both, battle rows are made only for eol_version 2.
engine::Routine EolController::SetUp() {
  if (engine::GameObject* page = characterPage.get()) {
    characterCards.clear();
    // The order of the page's children becomes the slot index, which Describe reports as
    // currentCardPlacement.
    for (engine::GameObject* child : page->transform().children())
      if (child->CompareTag("Card Placement")) characterCards.emplace_back(*child);
  }
  co_await engine::WaitUntil{&SaveLoaded};
  GameManager* game = GameManager::instance.get();
  CardController* card = CardController::instance.get();
  if (!game || !card) co_return;
  // This overwrites the game's own level number, so it also reaches EnemyLevel and other readers
  // of levelNo.
  if (isTestFighting) game->levelNo = testLevel;
  pickedCardData = card->cardData;
  if (game->eol_3d_fight && game->eol_fight_multiplier_walls && game->eol_version == 1)
    if (engine::GameObject* walls = eolMultiplierWalls.get()) {
      walls->SetActive(true);
      DrawRunway(*walls, false);
    }
  if (!pickedCardData) co_return;
  const CardInformation& info = pickedCardData->cardInformation;
  if (game->linear_progression) {
    if (game->eol_version == 2) {
      // In linear progression the road is filled from the levels of the picked card alone, while
      // the branch further down takes the cards of its whole type.
      AddStatsOfCard(*pickedCardData, static_cast<int>(info.cardType), info.ID);
      SortAndSpawnRows();
    }
    card->UpdateLinearCardEol();
    co_return;
  }
  if (game->eol_version == 2) {
    if (const CardsManager* cards = CardsManager::instance.get()) {
      const auto type = static_cast<std::size_t>(info.cardType);
      // A negative type turns into a huge number in the cast to size_t, so this one comparison
      // rejects both ends of the range.
      if (type < cards->androidCardsDataList.size()) {
        const auto& list = cards->androidCardsDataList[type].cardsData;
        // Empty entries are skipped but still use up their number, so cardId stays the card's
        // position in cardsData.
        for (std::size_t id = 0; id < list.size(); ++id)
          if (list[id]) AddStatsOfCard(*list[id], static_cast<int>(type), static_cast<int>(id));
      }
    }
    SortAndSpawnRows();
  }
  SetCharacterCards();
}

// Adds one candidate per level, so a card with six levels gives six entries. Nothing is cleared
// here, and entries added after SortAndSpawnRows would be neither sorted nor given a row.
void EolController::AddStatsOfCard(const CardData& card, int cardType, int cardId) {
  for (std::size_t l = 0; l < card.cardLevelData.size(); ++l)
    eolBattleCardsStats.push_back(
        {cardType, cardId, static_cast<int>(l), card.cardLevelData[l].cardPower});
}

void EolController::SortAndSpawnRows() {
  // A stable sort keeps entries of equal power in the order they were added, so the same cards
  // give the same road.
  std::stable_sort(eolBattleCardsStats.begin(), eolBattleCardsStats.end(),
                   [](const EolBattleCardsStats& a, const EolBattleCardsStats& b) {
                     return a.cardPower < b.cardPower;
                   });
  // Each row takes three neighbours from the sorted list and the next row starts one entry later,
  // so n entries make n - 2 rows: 8 give 6, 3 give 1, and 2 or fewer give none. The size is cast
  // to int first, because an unsigned 1 - 2 would wrap around to a huge number.
  eolBattleCardsRowAmount = std::max(static_cast<int>(eolBattleCardsStats.size()) - 2, 0);
  SpawnBattleRows();
}

void EolController::SpawnBattleRows() {
  engine::GameObject* holder = eolBattleCardsHolder.get();
  if (!holder || !eolBattleCardsRowTemplate) return;
  // The row amount is a public field, so it is capped again here to keep the window of three
  // inside the list. With fewer than three entries the result is zero or negative and the loop
  // does not run.
  const int amount =
      std::min(eolBattleCardsRowAmount, static_cast<int>(eolBattleCardsStats.size()) - 2);
  float lastZ = 0;
  for (int i = 0; i < amount; ++i) {
    engine::World::SpawnScope scope(world());
    engine::GameObject& row = eolBattleCardsRowTemplate(world(), &holder->transform());
    lastZ = kRowSpacing * static_cast<float>(i);
    row.transform().SetLocalPosition({0, 0, lastZ});
    if (auto* cards = row.GetComponent<EolBattleCardRow>()) {
      // With powers 1, 2, 3, 4 the first row gets 1, 2, 3 and the second 2, 3, 4, so the road
      // grows harder one entry at a time.
      const auto first = eolBattleCardsStats.begin() + i;
      cards->eolBattleCardsStats.assign(first, first + 3);
      cards->isFinalRow = i == amount - 1;
    }
    battleCardRows.emplace_back(row);
  }
  // With six rows lastZ is 37.5, which puts the deck 47.5 past the holder. Rows are placed
  // relative to the holder, so its own z is added; this fits a deck and a holder under the same
  // parent.
  if (amount > 0)
    if (engine::GameObject* deck = eolCardDeck.get())
      deck->transform().SetLocalPosition(
          {kDeckX, kDeckY, holder->transform().localPosition().z + lastZ + kDeckBeyondLastRow});
}

// The level is checked against the list before it is used as an index. A missing card, a negative
// level or one past the end counts as no fighter, and the zone then finishes without a fight.
bool EolController::HasFightingCharacter() const {
  const CardController* card = CardController::instance.get();
  if (!card || !card->cardData || card->cardLevel < 0 ||
      card->cardLevel >= static_cast<int>(card->cardData->cardLevelData.size()))
    return false;
  return !!card->cardData->cardLevelData[static_cast<std::size_t>(card->cardLevel)].cardCharacter;
}

// Only the runner card finishes the level: a stray body (a pushed obstacle, a shard) reaching
// the zone first must not use up its one finish. The fight belongs to the end zone that stops
// the run; on the battle road the rows are the challenge.
void EolController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kCardTag) || isEolTriggered || isFightTriggered) return;
  if (engine::GameObject* walls = eolMultiplierWalls.get()) DrawRunway(*walls, true);
  CardController* card = CardController::instance.get();
  const GameManager* game = GameManager::instance.get();
  if (game && game->eol_3d_fight && game->eol_version == 1 && HasFightingCharacter()) {
    StartRoutine(StartFightRoutine());
    ShowDeck(true);
    if (card) card->SaveLocalPositionAndRotation();
    return;
  }
  if (card) card->SaveLocalPositionAndRotation();
  // Arriving without a fight counts as won, so the confetti plays.
  EolTriggerFinish(other, true);
}

// The enemy gains a level every second game level. With four fighter levels, game levels 0 and 1
// give 0, 2 and 3 give 1, and from 6 on it stays at 3. A line without fighters gives 0, as `last`
// is held at 0 to keep the bounds of clamp in order.
int EolController::EnemyLevel() const {
  const GameManager* game = GameManager::instance.get();
  if (!game) return 0;
  const int n = LevelsWithFighter(game->gameCardData.get());
  const int last = std::max(n - 1, 0);
  if (isTestFighting && game->isTesting) return std::clamp(testFightingLevel, 0, last);
  return std::clamp(game->levelNo / 2, 0, last);
}

// Plays the intro in fixed steps: the slide, then the enemy with the fight text, then the start
// signal to the runner card. The deck's 1 s lift fits inside the 2 s text wait, so it is over
// before the fight begins.
engine::Routine EolController::StartFightRoutine() {
  if (isFightTriggered) co_return;
  if (Analytics* analytics = Analytics::instance.get()) analytics->EOLStarted();
  // Raised before the first wait, so a second body entering during the intro finds the fight
  // already started.
  isFightTriggered = true;
  fightDuration = 0;
  if (engine::GameObject* canvas = fightingCanvas.get()) canvas->SetActive(true);
  if (GameManager* game = GameManager::instance.get(); game && game->eol_version == 1) {
    game->SetIsFighting(true);
    SlideRunnerToMiddle();
  }
  co_await engine::WaitSeconds{kFightSlideWait};

  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("Fight Start");
  if (fightingCard) {
    engine::World::SpawnScope scope(world());
    engine::GameObject& enemyObject = fightingCard(world(), &transform());
    enemyObject.transform().SetLocalPosition(fightingCardPosition);
    if (auto* enemy = enemyObject.GetComponent<EolFightingController>()) {
      enemy->cardLevel = EnemyLevel();
      enemy->healthBar = fightingBossHealthSlider;
    }
  }
  MoveDeckY(kDeckLift);
  FightingCanvasAnimation("Show Fight Text Animation");
  co_await engine::WaitSeconds{kFightTextWait};

  FightingCanvasAnimation("Hide Fight Text Animation");
  // The card is fetched again after the waits, since it may have gone in the meantime.
  if (CardController* card = CardController::instance.get())
    card->EolFighting(FightingState::Start);
}

void EolController::FightingCanvasAnimation(const std::string& animationName) {
  if (engine::Animation* animation = fightingCanvasAnimation.get()) animation->Play(animationName);
}

// The one finish for both ways in: straight from the trigger, or from the fight through the
// triggerFinish hook. The flag goes up before anything else, so a call made by one of the steps
// below returns at once.
void EolController::EolTriggerFinish(engine::Collider& collider, bool hasWon) {
  if (isEolTriggered) return;
  isEolTriggered = true;
  if (isFightTriggered) {
    FightingCanvasAnimation("Hide Health Text Animation");
    MoveDeckY(-kDeckLift);
    // The overlay leaves the screen to the level's end panels once its bars have gone.
    engine::DOVirtual::DelayedCall(kOverlayLinger, [canvas = fightingCanvas] {
      // The callback holds its own Ref to the canvas and not the zone, so it does not depend on
      // the zone still being there after 0.45 s.
      if (canvas) canvas->SetActive(false);
    });
  }
  if (hasWon)
    for (const auto& confetti : eolConfetti)
      if (confetti) confetti->Play();
  GameManager* game = GameManager::instance.get();
  CardController* card = CardController::instance.get();
  // A body with another tag still uses up the finish and goes through the steps around this block;
  // it just does not change the state of the game or the runner.
  if (collider.CompareTag(kCardTag) && game) {
    if (game->eol_version == 1) {
      game->SetIsEol(true);
      SlideRunnerToMiddle();
      if (card) card->isEol = true;
    } else {
      // The Eol state and the card's isEol are not set on this path. They wait for FinishEol, at
      // the end of the road.
      if (card && card->levelBoard)
        engine::DOScale(card->levelBoard->transform(), kBattleRoadBoardScale, kSlideDuration);
      if (CameraHolder* camera = CameraHolder::instance.get())
        if (camera->windSpeed) camera->windSpeed->Play();
      // A card line too short for a single row has no road to run: the level ends here.
      if (battleCardRows.empty()) BeginFinishEol(false);
    }
  }
  SetCardPlacement();
}

void EolController::BeginFinishEol(bool isScaling) {
  StartRoutine(FinishEol(isScaling));
}

engine::Routine EolController::FinishEol(bool isScaling) {
  if (GameManager* game = GameManager::instance.get()) {
    // The playing state is the guard against a second finish here, because isEolTriggered is
    // already set when the road begins. It relies on SetIsEol moving the game to Eol.
    if (game->playingState == PlayingState::Eol) co_return;
    game->SetIsEol(true);
  }
  SlideRunnerToMiddle();
  if (CardController* card = CardController::instance.get()) card->isEol = true;
  StopWind();
  co_await engine::WaitSeconds{kFinishDeckWait};
  // Without scaling the deck stays where it is, for instance beyond the last row, where
  // SpawnBattleRows put it.
  if (!isScaling) co_return;
  engine::GameObject* deck = eolCardDeck.get();
  const CardController* card = CardController::instance.get();
  if (!deck || !card) co_return;
  ShowDeck(true);
  // The card object can stand at another z than its controller, so its own position is preferred
  // when there is one.
  const float cardZ =
      card->card ? card->card->transform().position().z : card->transform().position().z;
  // Shrunk to nothing before the move, so the deck grows in at its new place. A card at z 100 puts
  // it at 102.5, in world space, unlike the local position used in SpawnBattleRows.
  deck->transform().SetLocalScale({0, 0, 0});
  deck->transform().SetPosition({kDeckX, kDeckY, cardZ + kDeckBehindCard});
  engine::DOScale(deck->transform(), kLostDeckScale, kSlideDuration);
}

// The runner's lateral position is its own x on a straight course and the hands holder's x on
// a curved one, where the runner itself stands on the path.
void EolController::SlideRunnerToMiddle() {
  PlayerController* player = PlayerController::instance.get();
  if (!player) return;
  if (player->IsCurved() && player->handsHolder)
    engine::DOLocalMoveX(player->handsHolder->transform(), 0, kSlideDuration);
  else
    engine::DOLocalMoveX(player->transform(), 0, kSlideDuration);
}

// The target is counted from the deck's height at the time of the call, so the +4 at the start of
// the fight is undone by the -4 at the finish.
void EolController::MoveDeckY(float by) {
  if (engine::GameObject* deck = eolCardDeck.get())
    engine::DOLocalMoveY(deck->transform(), deck->transform().localPosition().y + by,
                         kDeckLiftDuration);
}

void EolController::AddEolDumpFields(std::function<void(nlohmann::json&)> fields) {
  // Empty functions are dropped here because Describe calls each entry unchecked, and calling an
  // empty std::function throws.
  if (fields) _dumpFields.push_back(std::move(fields));
}

// Tests the latest stage first, since the two flags stay set after the finish and would hide the
// end states. In a fight, the enemy's body tells the stages apart: kinematic, or not there yet,
// means "fight", and driven by physics means "runway".
const char* EolController::Phase() const {
  const GameManager* game = GameManager::instance.get();
  if (game &&
      (game->playingState == PlayingState::Eol || game->playingState == PlayingState::Winning ||
       game->playingState == PlayingState::Losing))
    return "choice";
  if (!isEolTriggered && !isFightTriggered) return "waiting";
  if (game && game->eol_version == 2) return "battle road";
  if (isFightTriggered) {
    const EolFightingController* enemy = EolFightingController::instance.get();
    const engine::Rigidbody* body = enemy ? enemy->Body() : nullptr;
    return body && !body->isKinematic ? "runway" : "fight";
  }
  return "waiting";
}

nlohmann::json EolController::Describe() const {
  nlohmann::json out;
  out["phase"] = Phase();
  out["isEolTriggered"] = isEolTriggered;
  out["isFightTriggered"] = isFightTriggered;
  const CardController* card = CardController::instance.get();
  const engine::GameObject* fighter = card ? card->fightingCharacter.get() : nullptr;
  const auto* fighterStats = fighter ? fighter->GetComponent<CardCharacterController>() : nullptr;
  // Values not known yet are written as null, so a missing fighter can be told from one with no
  // health left.
  out["playerHealth"] = fighterStats ? nlohmann::json(fighterStats->health) : nlohmann::json();
  const EolFightingController* enemy = EolFightingController::instance.get();
  const bool enemyReady = enemy && enemy->hasLoaded;
  out["enemyHealth"] = enemyReady ? nlohmann::json(enemy->health) : nlohmann::json();
  out["enemyPower"] = enemyReady ? nlohmann::json(enemy->power) : nlohmann::json();
  // Given without waiting for hasLoaded, as StartFightRoutine sets the level when it spawns the
  // enemy.
  out["enemyLevel"] = enemy ? nlohmann::json(enemy->cardLevel) : nlohmann::json();
  out["fightDuration"] = fightDuration;
  const char* result = nullptr;
  if (fighterStats && fighterStats->health <= 0)
    result = "lost";
  else if (fighterStats && enemyReady && enemy->health <= 0)
    result = "won";
  // The check is needed because a JSON string must not be built from a null character pointer.
  out["fightResult"] = result ? nlohmann::json(result) : nlohmann::json();
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& rowObject : battleCardRows) {
    const auto* row = rowObject ? rowObject->GetComponent<EolBattleCardRow>() : nullptr;
    if (!row) continue;
    nlohmann::json powers = nlohmann::json::array();
    for (const EolBattleCardsStats& stats : row->eolBattleCardsStats)
      powers.push_back(stats.cardPower);
    rows.push_back({{"powers", powers},
                    {"z", rowObject->transform().localPosition().z},
                    {"final", row->isFinalRow},
                    {"met", row->isMet}});
  }
  out["battleRows"] = rows;
  // Stays -1 until a slot has been picked, or when the picked object is not among the gathered
  // slots.
  int placement = -1;
  for (std::size_t i = 0; i < characterCards.size(); ++i)
    if (currentCardPlacement && characterCards[i].get() == currentCardPlacement.get())
      placement = static_cast<int>(i);
  out["currentCardPlacement"] = placement;
  out["sale"] = card ? DescribeSale(*card) : nlohmann::json();
  for (const auto& fields : _dumpFields) fields(out);
  return out;
}

}  // namespace deckrunner
