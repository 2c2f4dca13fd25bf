#pragma once

// The text lookup every screen can call.
//
//   #include "localization/localization.h"
//   label.SetText(deckrunner::Localize("NEXT LEVEL"));
//
// The key is the English text as the screen authors it; the language files in
// assets/localization/ give its translation in each language. For a label whose whole text is an
// authored key, prefer LocalizeText(object) (localization/localized_text.h): it translates the
// label again whenever the player's language changes. Texts the game writes at run time (prices,
// counters, "Claimed") are not translated.

#include <memory>
#include <string>
#include <string_view>

#include "localization/language_table.h"
#include "localization/localization_content.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class World;
}

namespace deckrunner {

// What a language lacks: the text shown for a key its file does not have.
inline constexpr std::string_view kUndefinedText = "Undefined";

// The text of `key` in the player's language:
// - the language's value for the key, the first entry of that key in its file;
// - "Undefined" when the language has no such key, so a missing translation shows at once;
// - the key itself (the authored English text) when the language could not be read at start-up
//   or when no LocalizationManager exists (a test world), so a player always sees text.
std::string Localize(std::string_view key);

// The player's language number (0 when no manager exists).
int CurrentLanguage();

// The languages start-up read, which the next LocalizationManager spawned takes; none until then.
void InstallLocalizationContent(std::shared_ptr<const LocalizationContent> content);
std::shared_ptr<const LocalizationContent> InstalledLocalizationContent();

// Chooses and keeps the language: at every start the device's language (when the table has it),
// then the player's choice; the number is stored in the save as savedLanguage. Lives for the
// whole run of the app; the first one created stays.
class LocalizationManager : public engine::Component {
 public:
  static engine::Ref<LocalizationManager> Instance;

  explicit LocalizationManager(std::shared_ptr<const LocalizationContent> content);

  // See Localize.
  std::string GetText(std::string_view key) const;
  // Shows language `languageId` from the next frame on and stores it in the save once the save
  // has loaded. A number without a language file shows the authored texts.
  void ChangeLanguage(int languageId);
  // The device language's English name; the environment unless replaced (tests).
  static std::string GetDeviceLanguage();
  static void SetDeviceLanguageSource(std::string (*source)());

  int languageId() const { return languageId_; }
  // The language was taken from the save and the device, so texts may translate.
  bool ready() const { return ready_; }
  const LocalizationContent& content() const { return *content_; }

  // Raised after every change of language, with its number.
  engine::Event<int> LanguageChanged;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ChooseLanguage();
  engine::Routine StoreLanguage(int languageId);

  std::shared_ptr<const LocalizationContent> content_;
  int languageId_ = 0;
  bool ready_ = false;
};

// A LocalizationManager on its own object, with the installed languages.
LocalizationManager& SpawnLocalizationManager(engine::World& world);

}  // namespace deckrunner
