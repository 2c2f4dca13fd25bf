/*
 * Runs the progress bar after a level and decides what the player sees next.
 * ActivateCardPackManager fixes the new bar value and starts Fill, which animates up to it and
 * then either shows the pack offer or hands over to RequestBattlePrompt. From the offer, OpenPack
 * shows the first pack, and PromptSecondPack, an ad reward and OpenSecondPack lead to the second,
 * with _secondPackOffered guarding each step. Awake connects this object to the game hooks and ad
 * rewards, and OnDestroy undoes that.
 */
#include "collection/packs/card_pack_manager.h"

#include <string>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "collection/packs/card_pack_controller.h"
#include "collection/packs/pack_progress.h"
#include "collection/packs/packs_dump.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/script/state_dump.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "runner/card/card_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<CardPackManager> CardPackManager::instance;

namespace {

constexpr const char* kDumpName = "packs";
constexpr float kShowDelay = 0.75f;
constexpr float kFadeStepSeconds = 0.01f;
constexpr float kFadeStep = 0.1f;
constexpr float kFadeMost = 0.8f;
constexpr float kFillStepSeconds = 0.015f;
constexpr float kBattlePromptPause = 0.5f;
// Owned copies of the runner card's type above which the bar waits before the battle prompt.
constexpr std::size_t kCopiesForPausedPrompt = 4;

// An empty reference is ignored, so optional scene objects need no checks at the call sites; an
// object already in the wanted state is not switched again.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void CardPackManager::Awake() {
  instance = engine::Ref<CardPackManager>(*this);
  // The callbacks below capture this reference instead of `this` and test it on every call,
  // because they are held elsewhere and could be called once the manager is gone.
  const engine::Ref<CardPackManager> self(*this);
  _secondPackRewardId =
      AdRewardReceivers().Register(RewardVideoType::OpenSecondPack, [self](const RewardGrant&) {
        if (CardPackManager* manager = self.get()) manager->OpenSecondPack();
      });
  Hooks().activateCardPackManager = [self] {
    CardPackManager* manager = self.get();
    if (!manager) return false;
    manager->ActivateCardPackManager();
    return true;
  };
  Hooks().openSpecialPack = [self](int packCardType, int cardsPackAmount, int maxLevel) {
    CardPackManager* manager = self.get();
    // The hook passes the type as a plain int, so it is checked against the enum's range before
    // the cast; Heirloom is the highest value accepted.
    if (!manager || packCardType < 0 || packCardType > static_cast<int>(PackCardType::Heirloom))
      return false;
    return manager->OpenSpecialPack(static_cast<PackCardType>(packCardType), cardsPackAmount,
                                    maxLevel);
  };
  engine::StateDump::Register(kDumpName, [] { return DescribePacks(); });
}

void CardPackManager::OnDestroy() {
  AdRewardReceivers().Unregister(_secondPackRewardId);
  // The reward registration belongs to this object and is always removed. The instance, the hooks
  // and the dump are shared: if another manager has since taken over in its own Awake, they are
  // now its own and must stay.
  if (instance.get() != this) return;
  instance.reset();
  Hooks().activateCardPackManager = nullptr;
  Hooks().openSpecialPack = nullptr;
  engine::StateDump::Unregister(kDumpName);
}

void CardPackManager::Start() {
  if (engine::Text* text = packProgressText.get())
    packProgressTextRectTransform = engine::Ref<engine::RectTransform>(
        text->gameObject().GetComponent<engine::RectTransform>());
  if (engine::Slider* slider = packProgressSlider.get()) {
    slider->SetMinValue(0);
    slider->SetMaxValue(pack_progress::kFull);
    // The bar only displays progress; the player cannot drag it, which matters because Fill reads
    // its value to decide on the pack.
    slider->interactable = false;
  }
}

void CardPackManager::Update() {
  if (const engine::Slider* slider = packProgressSlider.get()) {
    // The label's text and position are derived from the slider each frame, so Fill only has to
    // move the slider.
    if (engine::Text* text = packProgressText.get())
      text->text = pack_progress::Label(slider->value());
    if (engine::RectTransform* rect = packProgressTextRectTransform.get())
      rect->anchoredPosition.SetX(pack_progress::LabelPosition(slider->value()));
  }
  // Developer shortcuts: U fills the bar as after a level, P opens the level's pack.
  const auto* launch = world().FindModule<engine::LaunchSettings>();
  const auto* input = world().FindModule<engine::Input>();
  if (!launch || !launch->developerMode || !input) return;
  if (input->GetKeyDown(engine::Key::U)) ActivateCardPackManager();
  if (input->GetKeyDown(engine::Key::P)) OpenPack(true);
}

void CardPackManager::ActivateCardPackManager() {
  // A second call during the animation would advance the bar twice for one level.
  if (_filling) return;
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  const SaveData* save = card_context::ActiveSave();
  // The active save's value wins over the game manager's copy, which serves only when there is no
  // save.
  percentage = save ? save->playerSaveData.packPercentage : game->packPercentage;
  if (engine::Slider* slider = packProgressSlider.get()) slider->SetValue(percentage);
  const float target =
      pack_progress::NextPercentage(percentage, game->packsOpened, game->pack_level_rate);
  // The new value is stored before the animation starts; Fill only displays it and later resets it
  // to 0 if the bar is full.
  game->packPercentage = target;
  _filling = true;
  StartRoutine(Fill(target));
}

engine::Routine CardPackManager::FadeInBackground() {
  SetShown(background, true);
  // Written as the steps add up, so the last shade shown is the one below the limit.
  for (float alpha = 0; alpha <= kFadeMost; alpha += kFadeStep) {
    if (engine::Image* image = backgroundImage.get()) image->color = {0, 0, 0, alpha};
    co_await engine::WaitSeconds{kFadeStepSeconds};
  }
}

// Waits 0.75 s, shows the bar, waits as long again, then adds one point every 0.015 s: from 20 to
// 45 it sets 26 values in about 0.4 s. References are fetched again after waits, since the objects
// may have gone meanwhile.
engine::Routine CardPackManager::Fill(float target) {
  co_await engine::WaitSeconds{kShowDelay};
  StartRoutine(FadeInBackground());
  SetShown(packProgressPanel, true);
  co_await engine::WaitSeconds{kShowDelay};
  engine::Slider* slider = packProgressSlider.get();
  for (float count = percentage; count <= target; count += 1) {
    if ((slider = packProgressSlider.get())) slider->SetValue(count);
    co_await engine::WaitSeconds{kFillStepSeconds};
  }
  // The bar ends on its new value even when the steps from a fractional start step over it.
  if ((slider = packProgressSlider.get())) slider->SetValue(target);
  _filling = false;
  GameManager* game = GameManager::instance.get();
  if (!game) co_return;

  if (slider && slider->value() == pack_progress::kFull) {
    SetShown(completedPanel, true);
    // The bar starts over as soon as the pack is offered, whether or not the player opens it, and
    // the reset comes before the save is written.
    game->packPercentage = 0;
    card_context::WriteSave();
    co_return;
  }
  // Here the prompt is requested at once, with no pause, and the bar panels are left as they are.
  if (game->levelNo <= 3 || game->battle_frequency == "never" || game->battle_version == 3) {
    RequestBattlePrompt();
    card_context::WriteSave();
    co_return;
  }
  const CardController* card = CardController::instance.get();
  // Five or more copies are needed, as four do not exceed the limit. With them the bar pauses and
  // disappears before the prompt; otherwise the prompt comes first and the bar goes half a second
  // later.
  const bool manyCopies =
      game->basketball_available && card && card->cardData &&
      VariablesExtensions::GetUnlockedCardType(*card->cardData).size() > kCopiesForPausedPrompt;
  // The prompt is asked for once: a second request would count a second prompt or end the
  // level twice.
  if (manyCopies) {
    co_await engine::WaitSeconds{kBattlePromptPause};
    HideBarPanels();
    RequestBattlePrompt();
  } else {
    RequestBattlePrompt();
    co_await engine::WaitSeconds{kBattlePromptPause};
    HideBarPanels();
  }
  card_context::WriteSave();
}

// Without a runner card there is nothing to show the prompt, so the level is marked won instead of
// stalling.
void CardPackManager::RequestBattlePrompt() {
  if (CardController* card = CardController::instance.get()) {
    card->ShowBattlePrompt();
    return;
  }
  if (GameManager* game = GameManager::instance.get()) game->SetHasWon(true);
}

void CardPackManager::HideBarPanels() {
  SetShown(background, false);
  SetShown(packProgressPanel, false);
  SetShown(completedPanel, false);
}

void CardPackManager::HidePanels() {
  HideBarPanels();
  SetShown(secondPackPanel, false);
  // Clearing the flag with the panel withdraws the offer: a video reward arriving afterwards finds
  // it false in OpenSecondPack and opens nothing.
  _secondPackOffered = false;
}

void CardPackManager::OpenPack(bool isFirstPack) {
  if (!isFirstPack) {
    // Asking for the second pack only starts the video. The offer stays open until the reward
    // calls OpenSecondPack, so an unfinished video can be requested again.
    if (!_secondPackOffered) return;
    if (AdsManager* ads = AdsManager::instance.get())
      ads->OpenSecondPackRewardVideo();
    else
      engine::Log::Warning("card packs: no ad manager to show the second pack's video");
    return;
  }
  // A level's packs are dealt once: a pack on screen or already opened stays as it is.
  for (const CardPackController* pack : {cardPackFree.get(), cardPackRv.get()})
    if (pack && (pack->gameObject().activeSelf() || pack->WasOpened())) return;
  SetShown(completedPanel, false);
  const bool twoPacks = card_context::Game().double_packs;
  // With two packs a level the free one comes first and the rewarded one waits for its video; with
  // one, cardPackRv opens directly.
  CardPackController* pack = (twoPacks ? cardPackFree : cardPackRv).get();
  if (!pack) {
    engine::Log::Warning("card packs: the scene has no end-of-level pack");
    RequestBattlePrompt();
    return;
  }
  pack->gameObject().SetActive(true);
}

void CardPackManager::OpenSecondPack() {
  if (!_secondPackOffered) return;
  // Cleared before the pack is shown, so a repeated reward has no effect.
  _secondPackOffered = false;
  SetShown(secondPackPanel, false);
  if (CardPackController* pack = cardPackRv.get())
    pack->gameObject().SetActive(true);
  else
    RequestBattlePrompt();
}

void CardPackManager::PromptSecondPack() {
  if (Analytics* analytics = Analytics::instance.get())
    analytics->SuggestRewardAdAnalytics("Second Pack Suggested");
  // The free pack leaves the screen before the offer appears, and the flag set below is what lets
  // OpenPack(false) and OpenSecondPack proceed.
  if (CardPackController* pack = cardPackFree.get()) pack->gameObject().SetActive(false);
  SetShown(secondPackPanel, true);
  _secondPackOffered = true;
}

bool CardPackManager::OpenSpecialPack(PackCardType packedCardType, int cardsPackAmount,
                                      int maxLevel) {
  if (!cardPackTemplate) return false;
  engine::GameObject& object = cardPackTemplate(world(), nullptr);
  auto* pack = object.GetComponent<CardPackController>();
  if (!pack) {
    // A copy without a controller can never be used or close itself, so it is removed at once.
    world().Destroy(object);
    return false;
  }
  // The settings go in while the copy is still inactive; activated earlier, the pack could start
  // with its defaults, such as three cards of any type. Clearing isPackEol marks it as a special
  // pack, which closes itself at the end.
  pack->packCardType = packedCardType;
  pack->cardsPackAmount = cardsPackAmount;
  pack->packMaxLevel = maxLevel;
  pack->isPackFree = true;
  pack->isPackEol = false;
  object.SetActive(true);
  return true;
}

// Both offer buttons check this first. Since HidePanels hides both panels, a second press finds no
// offer and cannot end the level twice.
bool CardPackManager::IsOfferShown() const {
  const engine::GameObject* completed = completedPanel.get();
  const engine::GameObject* second = secondPackPanel.get();
  return (completed && completed->activeSelf()) || (second && second->activeSelf());
}

void CardPackManager::LoseItButton() {
  GameManager* game = GameManager::instance.get();
  if (!game || !IsOfferShown()) return;
  HidePanels();
  // Battle version 3 restarts here instead of asking for a battle; either way the save is written
  // afterwards.
  if (game->battle_version == 3)
    game->RestartFunction();
  else
    RequestBattlePrompt();
  card_context::WriteSave();
}

void CardPackManager::NextLevelButton() {
  GameManager* game = GameManager::instance.get();
  if (!game || !IsOfferShown()) return;
  // The offer goes with its background, so that the won level's panel stands alone.
  HidePanels();
  // Skips the battle prompt and goes straight to the won state, unlike LoseItButton.
  game->SetHasWon(true);
}

}  // namespace deckrunner
