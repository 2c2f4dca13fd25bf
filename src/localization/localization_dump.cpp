/*
 * Publishes a JSON snapshot of the localization state through the engine's state dump.
 * Registration installs a callback under one fixed name; each time it runs, it builds the JSON
 * from the manager's content and from the text components found in its world. Nothing is cached
 * between calls.
 */
#include "localization/localization_dump.h"

#include <nlohmann/json.hpp>

#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

constexpr const char* kDumpName = "locale";

nlohmann::json Describe(const LocalizationManager& manager) {
  nlohmann::json languages = nlohmann::json::array();
  for (const Language& language : manager.content().languages)
    languages.push_back({{"id", language.languageID},
                         {"name", language.languageString},
                         {"entries", language.textKeyValueList.size()}});
  nlohmann::json texts = nlohmann::json::array();
  for (const LocalizedText* text : manager.world().FindObjectsOfType<LocalizedText>())
    texts.push_back({{"path", text->gameObject().Path()},
                     {"key", text->key},
                     {"text", text->Shown()},
                     {"font", LanguageFontName(text->font)}});
  // An id that Find does not know gives loaded false, while the other fields are still filled in.
  const int id = manager.languageId();
  return {{"languageId", id},
          {"language", LanguageName(id)},
          {"loaded", manager.content().Find(id) != nullptr},
          {"font", LanguageFontName(FontOfLanguage(id))},
          {"deviceLanguage", LocalizationManager::GetDeviceLanguage()},
          {"ready", manager.ready()},
          {"languages", std::move(languages)},
          {"texts", std::move(texts)}};
}

}  // namespace

void RegisterLocalizationDump() {
  engine::StateDump::Register(kDumpName, [] {
    // The manager is looked up on each call, so registration may come before it exists; until then
    // the part is an empty object.
    const LocalizationManager* manager = LocalizationManager::Instance.get();
    return manager ? Describe(*manager) : nlohmann::json::object();
  });
}

void UnregisterLocalizationDump() {
  engine::StateDump::Unregister(kDumpName);
}

}  // namespace deckrunner
