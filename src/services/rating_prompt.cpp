/*
 * Decides once per start whether to ask for a store rating, and handles the player's answer. The
 * check waits for the save to load, since the levels and the rated flag it compares are kept
 * there. Accepting runs a two-step review flow and records the rating on success; declining moves
 * the first eligible level further on. Both answers write the save and close the prompt.
 */
#include "services/rating_prompt.h"

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/rating_prompt_dump.h"

namespace deckrunner {
namespace {

bool SaveLoaded() {
  return SaveManager::instance && SaveManager::instance->hasLoaded;
}

// The save copies the game state's statistics (hasRated, rating_first_level) when it writes.
void SaveProgress() {
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

// Any kind of network counts; this does not prove that a server can be reached.
bool Connected() {
  return engine::Services::Network().Reachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void StoreRatingController::Awake() {
  if (ratingcanvas) ratingcanvas->SetActive(false);
  RegisterRatingPromptDump(*this);
}

void StoreRatingController::OnDestroy() {
  UnregisterRatingPromptDump(*this);
}

void StoreRatingController::Start() {
  StartRoutine(CheckPrompt());
}

engine::Routine StoreRatingController::CheckPrompt() {
  co_await engine::WaitUntil{&SaveLoaded};
  // Marks that the check ran, not that the prompt was shown; it is set even when the conditions
  // below fail.
  _checked = true;
  const GameManager* game = GameManager::instance.get();
  if (!game || !ratingcanvas) co_return;
  // All five conditions must hold at this one moment, and a failed check is not repeated until the
  // next Start.
  if (game->levelNo >= game->rating_first_level && game->timeSinceLastVideoAd >= kQuietSeconds &&
      !game->hasRated && game->sessionTime >= kQuietSeconds && Connected())
    ratingcanvas->SetActive(true);
}

bool StoreRatingController::IsShown() const {
  return ratingcanvas && ratingcanvas->activeSelf();
}

void StoreRatingController::AcceptRatingButton() {
  // Ignores further taps while a review is under way. Each failure clears the flag and leaves the
  // prompt open, so the player can tap again.
  if (_reviewing) return;
  _reviewing = true;
  engine::Ref<StoreRatingController> self(*this);
  // Each step answers later; a prompt gone by then (a scene change) is left alone.
  engine::Services::Review().RequestReviewFlow(
      [self](engine::ReviewError error, engine::ReviewInfo info) {
        if (!self) return;
        if (error != engine::ReviewError::None) {
          self->_reviewing = false;
          return;
        }
        engine::Services::Review().LaunchReviewFlow(info, [self](engine::ReviewError launch) {
          if (!self) return;
          self->_reviewing = false;
          if (launch != engine::ReviewError::None) return;
          if (GameManager* game = GameManager::instance.get()) {
            // Set before saving, because the save copies the flag from the game state as it
            // writes.
            game->hasRated = true;
            SaveProgress();
          }
          self->Close();
        });
      });
}

void StoreRatingController::DeclineRatingButton() {
  if (GameManager* game = GameManager::instance.get()) {
    // With a first level of 8 and a delay of 5, declining moves it to 13: level 12 no longer
    // qualifies, level 13 does.
    game->rating_first_level += game->ratingLevelDelay;
    // The later first level is kept, so the postponement survives a restart.
    SaveProgress();
  }
  Close();
}

void StoreRatingController::Close() {
  if (ratingcanvas) ratingcanvas->SetActive(false);
}

}  // namespace deckrunner
