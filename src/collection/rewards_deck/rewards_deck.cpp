/*
 * Runs the trophy view from level start to closing. SetVariables, started through a game hook,
 * chooses between posters and cabinets; OpenRewardButton switches the screen over and fills the
 * chosen view; Update then scrolls the cabinets and closes the deck once the game leaves idle.
 * SetDeckView stores the fog and the canvases it hides and puts them back on closing, so opening
 * and closing must alternate, which the IsOpen tests in its two callers ensure.
 */
#include "collection/rewards_deck/rewards_deck.h"

#include <algorithm>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "collection/rewards_deck/poster_wall.h"
#include "collection/rewards_deck/poster_wall_mesh.h"
#include "collection/rewards_deck/reward_cabinet.h"
#include "collection/rewards_deck/rewards_deck_dump.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/script/state_dump.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "runner/camera/cameras_provider.h"
#include "runner/card/card_controller.h"

namespace deckrunner {

engine::Ref<RewardsDeck> RewardsDeck::instance;

namespace {

constexpr const char* kDumpName = "rewards";
// The deck's button shows from this level on.
constexpr int kFirstRewardLevel = 4;
// Canvases below this drawing order (the menus, the counters) are hidden while the deck shows;
// the notices and ads above it stay.
constexpr int kCoveredBelowSortingOrder = 1000;

// Leaves an object alone when it is already in the wanted state, so Update can call this every
// frame without switching it again.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// Prefers the card of the runner in the scene and falls back on the one in the game state. The
// result can be null, so callers test it.
CardDataPtr RunnerCharacter() {
  if (const CardController* card = CardController::instance.get(); card && card->cardData)
    return card->cardData;
  return card_context::Game().gameCardData;
}

// The comparison is strict: with the constant at 4, `levelNo` 4 fails and 5 passes.
bool ButtonDue() {
  const GameManager& game = card_context::Game();
  return game.reward_availability && game.levelNo > kFirstRewardLevel;
}

}  // namespace

void RewardsDeck::Awake() {
  instance = engine::Ref<RewardsDeck>(*this);
  const engine::Ref<RewardsDeck> self(*this);
  // The hook captures a reference and tests it at each call, since the hook is kept outside this
  // object.
  Hooks().setUpRewardsDeck = [self] {
    if (RewardsDeck* deck = self.get()) deck->StartRoutine(deck->SetVariables());
  };
  engine::StateDump::Register(kDumpName, [] { return DescribeRewardsDeck(); });
}

void RewardsDeck::OnDestroy() {
  // A deck that is no longer the registered one must not clear the hook and the dump that its
  // successor has set up.
  if (instance.get() != this) return;
  instance.reset();
  Hooks().setUpRewardsDeck = nullptr;
  engine::StateDump::Unregister(kDumpName);
}

engine::Routine RewardsDeck::SetVariables() {
  // The tutorial flag and the owned levels read below come from the save, so nothing is set up
  // until it has loaded.
  co_await engine::WaitUntil{[] {
    const SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded;
  }};
  const GameManager& game = card_context::Game();
  pickedCardData = RunnerCharacter();
  SetShown(rewardButton, ButtonDue());
  const bool linear = game.linear_progression;
  SetShown(rewardPoster, !linear);
  SetShown(posterHint, !linear);
  SetShown(rewardCabinet, linear);
  // A tab's index is its card type. Under the linear progression all tabs are off; otherwise tab 0
  // also depends on `basketball_available`.
  for (std::size_t tab = 0; tab < categoryTabs.size(); ++tab)
    if (engine::Toggle* toggle = categoryTabs[tab].get())
      toggle->gameObject().SetActive(!linear && (tab != 0 || game.basketball_available));
  const SaveData* save = card_context::ActiveSave();
  // Switched off first, so the early exit below leaves the hint hidden.
  SetShown(rewardTutorial, false);
  if (!save || save->playerSaveData.hasViewedRewardTutorial || !ButtonDue() || !pickedCardData)
    co_return;
  // A block of six levels all owned is worth a visit.
  const CardVariables& record = VariablesExtensions::GetCardType(*pickedCardData);
  const std::size_t levels =
      std::min(pickedCardData->cardLevelData.size(), record.cardsUnlocked.size());
  // Only full blocks count: with 14 levels the blocks at 0 and 6 are tested and the last two
  // levels are ignored.
  for (std::size_t first = 0; first + kPosterLevels <= levels; first += kPosterLevels) {
    const auto begin = record.cardsUnlocked.begin() + static_cast<std::ptrdiff_t>(first);
    if (std::all_of(begin, begin + kPosterLevels, [](bool owned) { return owned; })) {
      SetShown(rewardTutorial, true);
      break;
    }
  }
}

bool RewardsDeck::IsOpen() const {
  const engine::GameObject* panel = rewardPanel.get();
  return panel && panel->activeSelf();
}

void RewardsDeck::SetDeckView(bool open) {
  // The course's fog would veil the deck, which stands far from it.
  if (auto* render = world().FindModule<engine::RenderSettings>()) {
    if (open) {
      // A second opening in a row would store the fog as already off, and closing would then leave
      // it off.
      _fogWasOn = render->fog;
      render->fog = false;
    } else {
      render->fog = _fogWasOn;
    }
  }
  // The deck is a screen of its own: the menus drawn over the course are taken off while it shows.
  if (open) {
    for (engine::Canvas* canvas : world().FindObjectsOfType<engine::Canvas>()) {
      // Canvases that are already disabled are passed over, so closing turns on only those that
      // were on before.
      if (canvas == rewardCanvas.get() || !canvas->enabled() || !canvas->isRootCanvas() ||
          canvas->effectiveSortingOrder() >= kCoveredBelowSortingOrder)
        continue;
      canvas->SetEnabled(false);
      _coveredCanvases.emplace_back(*canvas);
    }
  } else {
    for (const auto& canvas : _coveredCanvases)
      if (engine::Canvas* covered = canvas.get()) covered->SetEnabled(true);
    _coveredCanvases.clear();
  }
  SetShown(rewardPanel, open);
  SetShown(deckCamera, open);
  if (CamerasProvider* cameras = CamerasProvider::Instance.get())
    cameras->SetActiveMainCamera(!open);
}

void RewardsDeck::OpenRewardButton() {
  if (IsOpen()) return;
  const GameManager& game = card_context::Game();
  if (game.playingState != PlayingState::Idle) return;
  pickedCardData = RunnerCharacter();
  // Tested before the view is switched, because OpenCabinets uses the character without a check of
  // its own.
  if (!pickedCardData) return;
  SetDeckView(true);
  if (game.linear_progression) {
    OpenCabinets();
    return;
  }
  const int type = static_cast<int>(pickedCardData->cardInformation.cardType);
  // The tabs are matched to the character's type without notification, and the wall is then filled
  // by the direct call below.
  for (std::size_t tab = 0; tab < categoryTabs.size(); ++tab)
    if (engine::Toggle* toggle = categoryTabs[tab].get())
      toggle->SetIsOnWithoutNotify(static_cast<int>(tab) == type);
  ShowPosters(type);
}

void RewardsDeck::ShowPosters(int cardType) {
  const CardsManager* cards = CardsManager::instance.get();
  engine::GameObject* poster = rewardPoster.get();
  // A type outside the list leaves both the wall and `_posterType` as they were.
  if (!cards || !poster || cardType < 0 ||
      cardType >= static_cast<int>(cards->androidCardsDataList.size()))
    return;
  _posterType = cardType;
  const MaterialList materials =
      PosterMaterials(cards->androidCardsDataList[static_cast<std::size_t>(cardType)],
                      VariablesExtensions::SavedCardTypeList(cardType));
  if (auto* renderer = poster->GetComponent<engine::MeshRenderer>()) {
    // The first material is the theme poster, so there is one character poster fewer than
    // materials. 13 materials give 12 posters and 13 submeshes, one for each material in the same
    // order.
    renderer->mesh = PosterWallMesh(static_cast<int>(materials.size()) - 1);
    renderer->materials = materials;
  }
}

void RewardsDeck::OpenCabinets() {
  GameManager* game = GameManager::instance.get();
  SaveData* save = card_context::ActiveSave();
  // The first visit is saved at once, so the particles play a single time per save and
  // SetVariables stops at the flag instead of showing the hint again.
  if (save && game && !save->playerSaveData.hasViewedRewardTutorial &&
      game->levelNo > kFirstRewardLevel) {
    save->playerSaveData.hasViewedRewardTutorial = true;
    card_context::WriteSave();
    if (engine::ParticleSystem* particles = rewardParticleSystem.get()) particles->Play();
    SetShown(rewardTutorial, false);
  }
  engine::GameObject* container = rewardCabinet.get();
  if (!container || !cabinetTemplate) return;
  // An earlier visit may have left the stack scrolled or still moving.
  container->transform().SetLocalPosition({0, 0, 0});
  if (auto* body = container->GetComponent<engine::Rigidbody>()) body->velocity = {};
  for (int first : CabinetBlocks(*pickedCardData)) {
    engine::GameObject& cabinet = cabinetTemplate(world(), &container->transform());
    // The count so far gives the place, so the cabinets hang downwards: the third sits at -3.5 * 2
    // = -7.
    cabinet.transform().SetLocalPosition(
        {0, -kCabinetSpacing * static_cast<float>(cabinetsAmount), 0});
    if (auto* reward = cabinet.GetComponent<RewardCabinet>()) {
      // The cabinet uses this number as an index into the levels, so `cardLevel` must equal the
      // level's position in the list.
      reward->cabinetCharacterNumber =
          pickedCardData->cardLevelData[static_cast<std::size_t>(first)].cardLevel;
      reward->rewardedCardData = pickedCardData;
      reward->SetCabinetReward();
    }
    cabinets.emplace_back(cabinet);
    cabinetsAmount += 1;
  }
}

// The cabinets and their count are cleared together, since the count places the next cabinets and
// sets the scroll range. The view is switched back only if the deck is open, which keeps
// SetDeckView's calls in pairs.
void RewardsDeck::CloseRewardButton() {
  for (const auto& cabinet : cabinets)
    if (engine::GameObject* object = cabinet.get()) world().Destroy(*object);
  cabinets.clear();
  cabinetsAmount = 0;
  isTouched = false;
  if (IsOpen()) SetDeckView(false);
}

void RewardsDeck::Update() {
  const GameManager& game = card_context::Game();
  const bool idle = game.playingState == PlayingState::Idle;
  SetShown(rewardButton, idle && ButtonDue() && !IsOpen());
  if (!IsOpen()) return;
  // Leaving idle closes the deck, which gives the course its fog, canvases and main camera back.
  if (!idle) {
    CloseRewardButton();
    return;
  }
  if (game.linear_progression) Scroll();
}

void RewardsDeck::Scroll() {
  const auto* input = world().FindModule<engine::Input>();
  GameManager* game = GameManager::instance.get();
  engine::GameObject* container = rewardCabinet.get();
  if (!input || !game || !container) return;
  // One finger scrolls. With two or more neither branch runs, and `isTouched` keeps its value.
  if (input->touchCount() == 1) {
    const engine::Touch& touch = input->GetTouch(0);
    const engine::TouchPhase phase = touch.phase;
    if (phase == engine::TouchPhase::Began || (phase == engine::TouchPhase::Moved && !isTouched)) {
      _swipe = touch.position;
      isTouched = true;
    } else if (phase == engine::TouchPhase::Stationary ||
               (phase == engine::TouchPhase::Moved && isTouched)) {
      touchDrag =
          (touch.position - game->swipe) * game->touch_sensitivity * world().time().deltaTime;
      game->swipe = touch.position;
      if (auto* body = container->GetComponent<engine::Rigidbody>())
        body->AddForce({0, touchDrag.y, 0});
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled ||
               (phase == engine::TouchPhase::None && isTouched)) {
      isTouched = false;
    }
  } else if (input->touchCount() == 0) {
    isTouched = false;
  }
  // Needed with or without a finger down, because the body's velocity keeps moving the stack after
  // release.
  ClampContainer();
}

void RewardsDeck::ClampContainer() {
  engine::GameObject* container = rewardCabinet.get();
  if (!container) return;
  engine::Vec3 position = container->transform().localPosition();
  // Raising the container brings lower cabinets into view, so 0 shows the first and `top` the
  // last. With one cabinet the range is 0 and the stack stays put.
  const float top = CabinetScrollRange(cabinetsAmount);
  const float height = std::clamp(position.y, 0.0f, top);
  auto* body = container->GetComponent<engine::Rigidbody>();
  // At either end the stack stops rather than pressing on.
  if (body && height != position.y) body->velocity = {};
  // Writing zero to the other two axes keeps the stack on its vertical line.
  container->transform().SetLocalPosition({0, height, 0});
}

}  // namespace deckrunner
