/*
 * Publishes the live rating prompt's state as one part of the state dump. Registering stores a
 * reference to the prompt and installs a callback that reads it afresh on each dump, adding the
 * game manager's rating and level fields when a manager exists.
 */
#include "services/rating_prompt_dump.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/core/ref.h"
#include "platform/script/state_dump.h"
#include "platform/services/services.h"
#include "services/rating_prompt.h"

namespace deckrunner {
namespace {

constexpr const char* kDumpName = "rating";

// The prompt whose part is registered; a newer scene's prompt replaces it.
engine::Ref<StoreRatingController>& Current() {
  static engine::Ref<StoreRatingController> current;
  return current;
}

}  // namespace

void RegisterRatingPromptDump(StoreRatingController& prompt) {
  Current() = prompt;
  engine::StateDump::Register(kDumpName, [] {
    // The callback captures nothing and looks the prompt up when the dump runs, so once the prompt
    // is gone the part is an empty object.
    const StoreRatingController* rating = Current().get();
    if (!rating) return nlohmann::json::object();
    nlohmann::json part = {{"shown", rating->IsShown()},
                           {"checked", rating->checked()},
                           {"reviewing", rating->reviewing()},
                           {"gdprRegion", engine::Services::Privacy().IsGdprRegion()}};
    if (const GameManager* game = GameManager::instance.get()) {
      part["hasRated"] = game->hasRated;
      part["rating_first_level"] = game->rating_first_level;
      part["ratingLevelDelay"] = game->ratingLevelDelay;
      part["levelNo"] = game->levelNo;
    }
    return part;
  });
}

void UnregisterRatingPromptDump(const StoreRatingController& prompt) {
  // A prompt that a newer one has replaced stops here, so its late teardown cannot remove the
  // newer prompt's part.
  if (Current().get() != &prompt) return;
  Current() = {};
  engine::StateDump::Unregister(kDumpName);
}

}  // namespace deckrunner
