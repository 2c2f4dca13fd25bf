/*
 * Holds the language in use and answers text lookups from the installed content. The content has
 * to be installed before SpawnLocalizationManager, which hands it to the new manager. Awake
 * settles which manager stays; Start then waits for the save, takes its language and lets the
 * device's language replace it. ChangeLanguage sets the number, raises the event and starts a
 * routine that writes the save.
 */
#include "localization/localization.h"

#include "core/save_manager.h"
#include "localization/localization_dump.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"

namespace deckrunner {

engine::Ref<LocalizationManager> LocalizationManager::Instance;

namespace {

std::string (*deviceLanguageSource)() = &DeviceLanguageFromEnvironment;

// A static inside a function is built on first use, so installing does not depend on the order in
// which other statics are set up.
std::shared_ptr<const LocalizationContent>& Installed() {
  static std::shared_ptr<const LocalizationContent> content;
  return content;
}

// Having no SaveManager counts as ready; otherwise the routines would wait forever in a world
// without one.
bool SaveReady() {
  return !SaveManager::instance || SaveManager::instance->hasLoaded;
}

}  // namespace

std::string Localize(std::string_view key) {
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  return manager ? manager->GetText(key) : std::string(key);
}

int CurrentLanguage() {
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  return manager ? manager->languageId() : 0;
}

void InstallLocalizationContent(std::shared_ptr<const LocalizationContent> content) {
  Installed() = std::move(content);
}

std::shared_ptr<const LocalizationContent> InstalledLocalizationContent() {
  return Installed();
}

LocalizationManager& SpawnLocalizationManager(engine::World& world) {
  return world.CreateObject("LocalizationManager")
      .AddComponent<LocalizationManager>(InstalledLocalizationContent());
}

// A null content is replaced by an empty one, so content_ can be used without a test; lookups then
// give back the key.
LocalizationManager::LocalizationManager(std::shared_ptr<const LocalizationContent> content)
    : content_(content ? std::move(content) : std::make_shared<const LocalizationContent>()) {}

std::string LocalizationManager::GetText(std::string_view key) const {
  const Language* language = content_->Find(languageId_);
  if (!language) return std::string(key);
  const std::string* value = language->Find(key);
  return value ? *value : std::string(kUndefinedText);
}

void LocalizationManager::ChangeLanguage(int languageId) {
  // Set before the event is raised, so a handler that calls Localize already gets the new
  // language.
  languageId_ = languageId;
  LanguageChanged.Invoke(languageId);
  StartRoutine(StoreLanguage(languageId));
}

std::string LocalizationManager::GetDeviceLanguage() {
  return deviceLanguageSource();
}

void LocalizationManager::SetDeviceLanguageSource(std::string (*source)()) {
  deviceLanguageSource = source ? source : &DeviceLanguageFromEnvironment;
}

void LocalizationManager::Awake() {
  // A second manager destroys its own object and leaves Instance alone. Start and OnDestroy
  // compare with Instance for the same reason: the second one must neither choose a language nor
  // unregister the first one's dump.
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = *this;
  world().DontDestroyOnLoad(gameObject());
  RegisterLocalizationDump();
}

void LocalizationManager::Start() {
  if (Instance.get() != this) return;
  StartRoutine(ChooseLanguage());
}

void LocalizationManager::OnDestroy() {
  if (Instance.get() == this) UnregisterLocalizationDump();
}

engine::Routine LocalizationManager::ChooseLanguage() {
  co_await engine::WaitUntil{&SaveReady};
  // Assigned directly, so taking the saved number raises no LanguageChanged; only a device
  // language found in the table does that below.
  if (SaveManager::instance)
    languageId_ = SaveManager::instance->activeSave.playerSaveData.savedLanguage;
  ready_ = true;
  // The device's language wins at every start; one outside the table keeps the saved choice.
  if (std::optional<int> device = LanguageOfDeviceName(GetDeviceLanguage()))
    ChangeLanguage(*device);
}

engine::Routine LocalizationManager::StoreLanguage(int languageId) {
  co_await engine::WaitUntil{&SaveReady};
  SaveManager* save = SaveManager::instance.get();
  // Skips the write when the save already holds this number, as at a start where the device's
  // language has not changed.
  if (!save || save->activeSave.playerSaveData.savedLanguage == languageId) co_return;
  save->activeSave.playerSaveData.savedLanguage = languageId;
  save->Save();
}

}  // namespace deckrunner
