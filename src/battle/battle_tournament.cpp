/*
 * Runs the knock-out tournament from its entry button to the payout, as one object that outlives
 * scene loads. OpenTournament resets the run and picks the prize, EnterTournament takes the fee,
 * and after a battle RoundWinning or LosingRound sets _playerRound and winningAmount and offers
 * the next choices. NextButton loads another battle, while ClaimButton starts Claiming, which pays
 * winningAmount and restarts the game. The amounts come from tournament_rules, and
 * tournament_progression picks between single-run and stage behaviour throughout. Update keeps the
 * canvas and entry buttons in step with the playing state.
 */
#include "battle/battle_tournament.h"

#include <algorithm>

#include "battle/battle_dump.h"
#include "battle/battle_rules.h"
#include "battle/tournament_rules.h"
#include "battle/tournament_tab.h"
#include "battle/unlock_stage_popup.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/script/state_dump.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<BattleTournament> BattleTournament::instance;

namespace {

constexpr int kTournamentWinningObjective = 2;
constexpr int kHeirloomFilter = 3;
constexpr int kPrizeMaxLevel = 1000;
// Card copies the player needs before the tournament opens, one for each place in a five-card
// hand.
constexpr int kCopiesToPlay = 5;
constexpr float kAvatarSlide = 1;
constexpr float kClaimWait = 2;
constexpr float kPrizeEffectLifetime = 3;

// Null while no GameManager exists, so callers test the result before using it.
GameManager* Game() {
  return GameManager::instance.get();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

template <class T>
void ShowOf(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject().SetActive(shown);
}

// Applies the value multiplier itself, so an amount that already contains it must be divided by it
// first. With a multiplier of 10, passing 35 prints the text for 350.
std::string Money(float amount) {
  const GameManager* game = Game();
  const float multiplier = game ? static_cast<float>(game->game_values_multiplier) : 1;
  return "$" + VariablesExtensions::Rounding(amount * multiplier);
}

bool InRunnerScene(const engine::World& world) {
  const std::string& scene = world.activeSceneName();
  return scene == "Runner Scene" || scene == "Runner Scene Old Ui";
}

}  // namespace

// A later copy destroys itself before it registers anything. Its _isPrimary stays false, which
// keeps its Update and OnDestroy from touching the state of the surviving tournament.
void BattleTournament::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = engine::Ref<BattleTournament>(*this);
  _isPrimary = true;
  world().DontDestroyOnLoad(gameObject());
  // OnDestroy leaves the two hooks below in place, so every callback holds a reference and tests
  // it when called instead of capturing a bare pointer.
  const engine::Ref<BattleTournament> self(*this);
  Hooks().unlockTournamentInterface = [self] {
    if (self) self->UnlockTournamentUI();
  };
  Hooks().checkForUnlockNewStage = [self] {
    if (self) self->CheckForUnlockNewStage();
  };
  _reviveReward =
      AdRewardReceivers().Register(RewardVideoType::TournamentRevive, [self](const RewardGrant&) {
        if (self) self->ReviveFunction();
      });
  RegisterBattleDump();
}

void BattleTournament::RecordBattle(bool won) {
  // With no tournament object the battle goes uncounted.
  if (BattleTournament* tournament = instance.get())
    (won ? tournament->battlesWon : tournament->battlesLost) += 1;
}

void BattleTournament::OnDestroy() {
  if (!_isPrimary) return;
  AdRewardReceivers().Unregister(_reviveReward);
  if (instance.get() == this) instance.reset();
}

// The tabs before the reached round count as done: a value of 2 marks the first two, and 5,
// reached by winning the final stage, marks all five. In a single run nothing is stored and every
// tab is marked not done.
void BattleTournament::SetPlayerRound(int value) {
  _playerRound = value;
  const GameManager* game = Game();
  const bool stages = game && game->tournament_progression;
  if (stages) engine::PlayerPrefs::SetInt(kPlayerRoundKey, value);
  for (std::size_t i = 0; i < _tournamentTabs.size(); ++i)
    if (TournamentTab* tab = _tournamentTabs[i].get())
      tab->SetDone(stages && static_cast<int>(i) < _playerRound);
}

bool BattleTournament::IsAvailable() const {
  const GameManager* game = Game();
  if (!game || game->battle_version != 3 || game->levelNo < game->first_battle_level) return false;
  // An unset hook makes the tournament unavailable, as does having too few cards.
  const auto& copies = Hooks().unlockedCardsOfGameCardType;
  return copies && copies() >= kCopiesToPlay;
}

void BattleTournament::UnlockTournamentUI() {
  if (!IsAvailable()) {
    Show(tournamentButton, false);
    return;
  }
  Show(tournamentButton, true);
  SaveManager* save = SaveManager::instance.get();
  if (!save || save->activeSave.playerSaveData.hasViewedTournamentTutorial) return;
  // Marked and saved before the animation starts, so the tutorial does not play again even if the
  // game closes halfway through it.
  save->activeSave.playerSaveData.hasViewedTournamentTutorial = true;
  save->Save();
  TutorialAnimation("Tournament Tutorial Unlocked Animation");
  if (engine::Canvas* canvas = tournamentCanvas.get()) {
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
    canvas->sortingOrder = kTopOrder;
  }
}

// Visibility is worked out again every frame, so a change made elsewhere to the canvas or the
// entry button lasts only until the next Update. Without a GameManager, IsAvailable is false and
// they are all hidden.
void BattleTournament::Update() {
  if (!_isPrimary) return;
  const GameManager* game = Game();
  const AdsManager* ads = AdsManager::instance.get();
  if (engine::Button* revive = reviveButton.get())
    revive->interactable = ads && ads->CanShowRewardedVideo();
  const bool available = IsAvailable();
  const PlayingState state = game ? game->playingState : PlayingState::Idle;
  const bool idle = state == PlayingState::Idle && InRunnerScene(world());
  // The canvas stays on while battling because the result panels are shown on it after each round;
  // the buttons below need the idle runner scene.
  ShowOf(tournamentCanvas, available && (idle || state == PlayingState::Battling));
  Show(tournamentButton, available && idle);
  ShowOf(closeTournamentButton, available && idle);
  // With stages this button is left to OpenTournament, which shows it, and to the result methods,
  // which hide it.
  if (game && !game->tournament_progression) ShowOf(enteryButton, available && idle);
}

void BattleTournament::TutorialAnimation(const std::string& animationName) {
  const GameManager* game = Game();
  std::string clip = animationName;
  // With the unlock tutorial switched off, the variant without the hand plays instead and the
  // tutorial panel is hidden one second later.
  if (clip == "Tournament Tutorial Open Button Animation" && game &&
      !game->tournament_unlock_tutorial) {
    clip = "Tournament Tutorial Open Button Without Hand Animation";
    StartRoutine(HideTutorialLater());
  }
  if (engine::Animation* animation = tournamentCanvasAnimation.get()) animation->Play(clip);
}

engine::Routine BattleTournament::HideTutorialLater() {
  co_await engine::WaitSeconds{1};
  Show(tournamentTutorialPanel, false);
}

void BattleTournament::MoveAvatar(int round, bool slide) {
  engine::RectTransform* avatar = playerAvatar.get();
  // Rounds without a panel are ignored, so the avatar stays where it was.
  if (!avatar || round < 0 || round >= static_cast<int>(roundPanels.size())) return;
  engine::GameObject* panel = roundPanels[static_cast<std::size_t>(round)].get();
  if (!panel) return;
  // The avatar becomes a child of the round's panel, so an anchored height of 0 means that panel's
  // own place. Sliding animates to that height over a second; otherwise it is set at once.
  avatar->transform().SetParent(&panel->transform(), false);
  if (slide)
    engine::DOAnchorPosY(*avatar, 0, kAvatarSlide);
  else
    avatar->anchoredPosition = {avatar->anchoredPosition.x, 0};
}

void BattleTournament::ShowPanel() {
  Show(tournamentPanel, true);
  // Raises the canvas over the other screens; CloseTournament and EnterTournament put it back to
  // kButtonOrder.
  if (engine::Canvas* canvas = tournamentCanvas.get()) canvas->sortingOrder = kTopOrder;
  if (engine::Animation* animation = tournamentCanvasAnimation.get()) animation->Play(kOpenClip);
}

void BattleTournament::ShowResult(const std::string& text) {
  if (engine::Text* result = resultText.get()) {
    result->SetText(text);
    result->gameObject().SetActive(!text.empty());
  }
}

// Clears what the previous run left behind before anything new is shown. The round has to be
// settled before the avatar, fee and tabs, which all depend on it.
void BattleTournament::OpenTournament() {
  GameManager* game = Game();
  if (!game) return;
  hasRevived = false;
  _finalWon = false;
  _lastResult.clear();
  Show(winChoicesPanel, false);
  Show(loseChoicesPanel, false);
  ShowOf(claimButton, false);
  // An empty text also hides the label.
  ShowResult("");
  // Winning the final stage stores 5, one past the last round. The clamp turns that into 4, so a
  // player who has finished all the stages is offered the final again.
  const int stored =
      std::clamp(engine::PlayerPrefs::GetInt(kPlayerRoundKey, 0), 0, tournament_rules::kFinalRound);
  SetPlayerRound(game->tournament_progression ? stored : 0);
  roundName = std::string(tournament_rules::RoundName(0));
  winningAmount = 0;
  Show(winningPanel, false);
  MoveAvatar(_playerRound, false);
  Show(tournamentTutorialPanel, false);
  Show(tournamentPanel, true);
  enteryPrice = tournament_rules::EntryFee(*game, _playerRound);
  if (engine::Text* fee = enteryPriceText.get()) fee->SetText(Money(enteryPrice));
  if (engine::Button* enter = enteryButton.get()) {
    enter->gameObject().SetActive(true);
    // EnterTournament checks the balance again, since it may have changed by the time the button
    // is pressed.
    enter->interactable = game->Currency() >= enteryPrice;
  }
  float prizeCardPrice = 0;
  isNewCardAvailable = false;
  // The chosen card's type, id and level stay in the members until Claiming looks the card up and
  // saves it.
  const CardDataPtr prize = VariablesExtensions::SetNewPackCard(
      static_cast<PackCardType>(kHeirloomFilter), kPrizeMaxLevel, isNewCardAvailable, cardType,
      cardId, cardLevel, prizeCardPrice);
  Show(finalPrizeCard, isNewCardAvailable);
  Show(finalPrizeCash, !isNewCardAvailable);
  // The level is checked against the card's level list because it is used as an index right below.
  if (isNewCardAvailable && prize && cardLevel >= 0 &&
      cardLevel < static_cast<int>(prize->cardLevelData.size()))
    if (engine::Image* image = finalPrizeCardImage.get()) {
      const engine::TexturePtr& texture =
          prize->cardLevelData[static_cast<std::size_t>(cardLevel)].cardTexture;
      if (texture) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "Prize Card";
        sprite->texture = texture;
        image->sprite = std::move(sprite);
      }
    }
  // Ordered by round, so that the index of a label is the round whose prize it shows.
  const engine::Ref<engine::Text> labels[] = {last32Prize, last16Prize, quarterPrize,
                                              semiFinalPrize, finalPrize};
  for (int round = tournament_rules::kFinalRound; round >= 0; --round)
    if (engine::Text* label = labels[round].get())
      label->SetText(Money(tournament_rules::RoundPrize(*game, round) /
                           static_cast<float>(std::max(game->game_values_multiplier, 1))));
  ShowPanel();
  if (engine::Canvas* canvas = tournamentCanvas.get())
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
  StartRoutine(OpenTabs());
}

// Waits for the tabs one after another, since Locked is read only once all of them have finished
// their check. Tab numbers start at 1 and rounds at 0, so round 2 belongs to tab 3.
engine::Routine BattleTournament::OpenTabs() {
  for (const auto& ref : _tournamentTabs) {
    TournamentTab* tab = ref.get();
    if (!tab) continue;
    co_await tab->CheckForLockingAndLockIfNeededRoutine();
  }
  for (const auto& ref : _tournamentTabs)
    if (TournamentTab* tab = ref.get(); tab && tab->TournamentTabNumber() == _playerRound + 1) {
      Show(_eneterBattleBtn, !tab->Locked());
      Show(_afterWinNextBtn, !tab->Locked());
    }
}

void BattleTournament::CloseTournament() {
  Show(tournamentPanel, false);
  if (engine::Canvas* canvas = tournamentCanvas.get()) canvas->sortingOrder = kButtonOrder;
}

// The fee is taken here, once, and later rounds of a single run cost nothing more. Nothing changes
// if the player cannot afford it.
void BattleTournament::EnterTournament() {
  GameManager* game = Game();
  if (!game || game->Currency() < enteryPrice) return;
  game->SetCurrency(game->Currency() - enteryPrice);
  if (Analytics* analytics = Analytics::instance.get()) {
    analytics->PlayerSpendMoney("TournamentEntry");
    analytics->TournamentAnalytics("Start");
  }
  // Update reads this state: it keeps the canvas on during the battle and hides the entry buttons.
  game->playingState = PlayingState::Battling;
  if (const auto& refresh = Hooks().refreshMoneyText) refresh();
  if (engine::Canvas* canvas = tournamentCanvas.get()) canvas->sortingOrder = kButtonOrder;
  Show(tournamentPanel, false);
  if (!InRunnerScene(world())) return;
  if (const auto& pick = Hooks().openBattlePickCollectionDeck) {
    // From here the picker takes over, so the loading screen below is not requested.
    pick();
    return;
  }
  // Without the album's card picker the hand plays the player's strongest cards.
  game->battleCards.clear();
  if (const auto& load = Hooks().showBattleLoadingScreen) load();
}

void BattleTournament::RoundWinning() {
  GameManager* game = Game();
  if (!game) return;
  _lastResult = "won";
  // Must be read before SetPlayerRound moves the round on.
  _finalWon = _playerRound == tournament_rules::kFinalRound;
  ShowPanel();
  // Replaces the earlier prize instead of adding to it. With a base of 500 and a multiplier of 1,
  // winning the first two single-run rounds gives 35 and then 65, and claiming pays 65.
  winningAmount = tournament_rules::RoundPrize(*game, _playerRound);
  const int won = _playerRound;
  if (game->tournament_progression) {
    roundName = std::string(tournament_rules::RoundName(std::min(won + 1, 4)));
    // Stages go one past the final, to 5, which is how Claiming recognises a completed tournament.
    SetPlayerRound(won + 1);
    ShowOf(enteryButton, false);
    Show(winChoicesPanel, false);
    Show(loseChoicesPanel, false);
    ShowOf(claimButton, true);
    MoveAvatar(std::min(_playerRound, tournament_rules::kFinalRound), true);
  } else if (won < tournament_rules::kFinalRound) {
    roundName = std::string(tournament_rules::RoundName(won + 1));
    SetPlayerRound(won + 1);
    Show(winChoicesPanel, true);
    Show(loseChoicesPanel, false);
    ShowOf(claimButton, false);
    MoveAvatar(_playerRound, true);
  } else {
    // In a single run the round stays at the final and _finalWon carries the victory, leaving only
    // the claim.
    Show(winChoicesPanel, false);
    Show(loseChoicesPanel, false);
    ShowOf(claimButton, true);
    if (isNewCardAvailable) {
      Show(winningPanel, true);
      Show(newCardImage, true);
    } else {
      MoveAvatar(tournament_rules::kFinalRound, true);
    }
  }
  // Uses the saved round, because _playerRound may already point at the next one.
  ShowResult(
      "YOU WON THE " + std::string(tournament_rules::RoundName(won)) + "! " +
      (won == tournament_rules::kFinalRound && isNewCardAvailable && !game->tournament_progression
           ? "NEW HEIRLOOM CARD"
           : Money(winningAmount / static_cast<float>(std::max(game->game_values_multiplier, 1)))));
}

// The round is left unchanged, so a revive plays the same one again. With stages the player may
// revive or leave without a payout; a single run ends here and can only be claimed.
void BattleTournament::LosingRound() {
  GameManager* game = Game();
  if (!game) return;
  _lastResult = "lost";
  ShowPanel();
  if (game->tournament_progression) {
    Show(winChoicesPanel, false);
    Show(loseChoicesPanel, true);
    ShowOf(loseLaterButton, true);
    ShowOf(reviveButton, true);
    ShowOf(loseClaimButton, false);
    ShowOf(enteryButton, false);
    ShowResult("YOU LOST THE " + std::string(tournament_rules::RoundName(_playerRound)));
    return;
  }
  ShowOf(loseClaimButton, true);
  ShowOf(loseLaterButton, false);
  ShowOf(reviveButton, false);
  Show(winChoicesPanel, false);
  Show(loseChoicesPanel, true);
  // The result includes what was won before, and Claiming later pays it as a whole.
  winningAmount = tournament_rules::Consolation(*game, _playerRound, winningAmount);
  ShowResult("YOU LOST THE " + std::string(tournament_rules::RoundName(_playerRound)) + " - " +
             Money(winningAmount / static_cast<float>(std::max(game->game_values_multiplier, 1))));
}

void BattleTournament::NextButton() {
  GameManager* game = Game();
  if (!game) return;
  Show(tournamentPanel, false);
  // Loading may have to wait for the interstitial to end, so the load is passed on as a callback
  // that checks the tournament still exists.
  auto loadRound = [self = engine::Ref<BattleTournament>(*this)] {
    if (self) self->world().LoadScene("Battle Scene");
  };
  AdsManager* ads = AdsManager::instance.get();
  if (ads && tournament_rules::ShowsInterstitial(*game, _playerRound, game->timeSinceLastVideoAd)) {
    ads->ShowInterstitial("Tournament Interstitial", loadRound);
    return;
  }
  loadRound();
}

void BattleTournament::ClaimButton() {
  // A second press during the wait in Claiming would pay the prize twice. The flag is cleared on
  // both ways out of that routine.
  if (_claiming) return;
  _claiming = true;
  StartRoutine(Claiming());
}

void BattleTournament::Pay(float amount) {
  GameManager* game = Game();
  if (!game) return;
  game->SetCurrency(game->Currency() + amount);
  if (Analytics* analytics = Analytics::instance.get())
    analytics->PlayerGetMoney("Tournament", amount);
  if (const auto& refresh = Hooks().refreshMoneyText) refresh();
}

// Payment comes first and the restart last, with a pause between them for the prize effect.
engine::Routine BattleTournament::Claiming() {
  Show(tournamentPanel, false);
  GameManager* game = Game();
  if (!game) {
    _claiming = false;
    co_return;
  }
  Analytics* analytics = Analytics::instance.get();
  // A single run that stops after the semi-final stands at the final too, but has not won it.
  const bool finalWon =
      game->tournament_progression ? _playerRound >= tournament_rules::kRounds : _finalWon;
  bool effect = false;
  if (finalWon) {
    if (analytics) analytics->TournamentAnalytics("Completed");
    if (const auto& track = Hooks().trackMission) track(kTournamentWinningObjective, 1);
    const CardsManager* cards = CardsManager::instance.get();
    const CardDataPtr prize = cards ? cards->CardAt(cardType, cardId) : nullptr;
    if (isNewCardAvailable && prize) VariablesExtensions::SaveCard(*prize, cardLevel);
    if (!isNewCardAvailable || !game->tournament_progression) Pay(winningAmount);
    effect = true;
  } else {
    if (!game->tournament_progression && analytics) analytics->TournamentAnalytics("Forfeited");
    Pay(winningAmount);
  }
  if (effect && winningParticles) {
    engine::GameObject& particles = winningParticles(world(), nullptr);
    // The effect lives for three seconds, one longer than the wait below.
    world().Destroy(particles, kPrizeEffectLifetime);
  }
  co_await engine::WaitSeconds{kClaimWait};
  // Raises the single-run fee and prizes of the next tournament: going from 0 to 1 moves the fee
  // from 50 to 100 and the prize base from 500 to 1000.
  game->battlesLevelNo += 1;
  _claiming = false;
  game->RestartFunction();
}

// The round is not restarted here; that happens in ReviveFunction, through the reward receiver
// registered in Awake.
void BattleTournament::ReviveButton() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->TournamentReviveRv();
}

void BattleTournament::ReviveFunction() {
  Show(tournamentPanel, false);
  // Stays set until the next OpenTournament. IsForcedLossRound answers no for a revived player.
  hasRevived = true;
  world().LoadScene(world().activeSceneName());
}

// Leaves without paying and without raising battlesLevelNo, so the reached stage is kept.
void BattleTournament::LaterButton() {
  Show(tournamentPanel, false);
  if (GameManager* game = Game()) game->RestartFunction();
}

void BattleTournament::CheckForUnlockNewStage() {
  StartRoutine(UnlockNewStage());
}

engine::Routine BattleTournament::UnlockNewStage() {
  // The unlock levels are compared only once the tab dictionary is ready. The wait also ends if
  // the GameManager disappears, which the check after it handles.
  co_await engine::WaitUntil{[] {
    const GameManager* game = GameManager::instance.get();
    return !game || game->TournamentTabDictInited();
  }};
  const GameManager* game = Game();
  if (!game) co_return;
  for (const auto& ref : _tournamentTabs) {
    TournamentTab* tab = ref.get();
    // The first stage gets no popup, and skipping the one announced last keeps a repeated check at
    // the same level from showing it again.
    if (!tab || tab->TournamentTabNumber() == 1 ||
        tab->TournamentTabNumber() == _previousUnlockedStageNumber)
      continue;
    // Only an exact match counts, so a stage is announced on reaching its level and not on later
    // ones.
    if (tab->GetUnlockLevel() != game->levelNo) continue;
    if (UnlockStagePopUp* popup = _unlockStagePopUp.get()) popup->ShowPopUp(tab->TabName());
    _previousUnlockedStageNumber = tab->TournamentTabNumber();
  }
}

}  // namespace deckrunner
