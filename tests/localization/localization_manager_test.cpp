/*
 * Runs the localization manager inside a small game world and checks which language it picks, what
 * a key turns into and how labels on screen follow a change. A test sets the device language,
 * launches the managers, steps some frames and then reads the manager, the save or the label
 * texts. The device language comes from a variable of this file through a replaceable source, and
 * the save outlives a relaunch, so the two can be set against each other. The last test checks the
 * plain mapping functions without a world.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "localization/language_table.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

// Shared by all tests here through Device. SetUp empties it, so a language set by one test does
// not reach the next.
std::string deviceLanguage;
std::string Device() {
  return deviceLanguage;
}

std::shared_ptr<const LocalizationContent> Content() {
  auto content = std::make_shared<LocalizationContent>();
  // The gaps are intended: German and Chinese lack SELL, which gives a known language with a
  // missing key, and there is no language 5, which gives a number without any content.
  content->languages.push_back({"English", 0, {{"NEXT LEVEL", "NEXT LEVEL"}, {"SELL", "SELL"}}});
  content->languages.push_back({"German", 1, {{"NEXT LEVEL", "NÄCHSTES LEVEL"}}});
  content->languages.push_back({"Chinese (Traditional)", 12, {{"NEXT LEVEL", "下一關"}}});
  return content;
}

class LocalizationManagerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    deviceLanguage = "";
    LocalizationManager::SetDeviceLanguageSource(&Device);
  }
  void TearDown() override {
    // Takes Device out again, so that tests of other files do not read the variable above.
    LocalizationManager::SetDeviceLanguageSource(nullptr);
    CoreTest::TearDown();
  }
  LocalizationManager& Launch() {
    // The scope stays open until the function returns, so the game, save and localization managers
    // are all added within it. Callers step a few frames before they rely on the chosen language.
    engine::World::SpawnScope scope(world());
    AddGameManager();
    AddSaveManager();
    auto& manager =
        world().CreateObject("Localization").AddComponent<LocalizationManager>(Content());
    return manager;
  }
  engine::Text& Label(const std::string& text) {
    auto& object = world().CreateObject("Label " + text);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    return label;
  }
  // Reads the save in memory; SavedOnDisk, used beside it, shows whether the choice was also
  // written out.
  int Saved() { return SaveManager::instance->activeSave.playerSaveData.savedLanguage; }
};

TEST_F(LocalizationManagerTest, ADeviceSetToGermanStoresLanguageOneAtEveryStart) {
  deviceLanguage = "German";
  // Held as a pointer because each relaunch is followed by a new Launch, whose manager replaces
  // this one.
  LocalizationManager* manager = &Launch();
  Step(3);
  EXPECT_EQ(manager->languageId(), 1);
  EXPECT_EQ(Saved(), 1);
  manager->ChangeLanguage(12);
  Step(2);
  EXPECT_EQ(SavedOnDisk().playerSaveData.savedLanguage, 12);

  Relaunch();
  manager = &Launch();
  Step(3);
  // The save said 12, but the device language German is in the table and wins at the start, and
  // the save is overwritten with 1. Only a device language without a number, like Klingon below,
  // lets the saved 12 stand.
  EXPECT_EQ(manager->languageId(), 1);
  EXPECT_EQ(SavedOnDisk().playerSaveData.savedLanguage, 1);

  // A device language outside the table keeps the saved choice.
  manager->ChangeLanguage(12);
  Step(2);
  deviceLanguage = "Klingon";
  Relaunch();
  manager = &Launch();
  Step(3);
  EXPECT_EQ(manager->languageId(), 12);
}

// Two fallbacks differ here. A loaded language that lacks the key gives "Undefined", while no
// manager or a language without content gives the key itself.
TEST_F(LocalizationManagerTest, LooksUpTheKeyInTheLanguageAndShowsUndefinedForAMissingOne) {
  EXPECT_EQ(Localize("SELL"), "SELL") << "without a manager the authored text shows";
  LocalizationManager& manager = Launch();
  Step(3);
  manager.ChangeLanguage(1);
  EXPECT_EQ(Localize("NEXT LEVEL"), "NÄCHSTES LEVEL");
  EXPECT_EQ(Localize("SELL"), "Undefined");
  // A language whose file could not be read shows the authored texts.
  manager.ChangeLanguage(5);
  EXPECT_EQ(Localize("SELL"), "SELL");
}

TEST_F(LocalizationManagerTest, LabelsFollowTheLanguageWithinAFrameAndRunTimeTextsStayAsTheyAre) {
  LocalizationManager& manager = Launch();
  engine::Text& title = Label("NEXT LEVEL");
  engine::Text& price = Label("$120");
  auto& sign = world().CreateObject("Sign").AddComponent<engine::TextMesh>();
  sign.text = "NEXT LEVEL";
  engine::GameObject& hidden = world().CreateObject("Hidden");
  // Inactive before the label is added, so the walk over the root objects below has to reach
  // labels on hidden objects too.
  hidden.SetActive(false);
  auto& later = hidden.AddComponent<engine::Text>();
  later.text = "NEXT LEVEL";
  for (engine::GameObject* root : world().RootObjects()) LocalizeTexts(*root);
  // "$120" is not a key of the content, so the label gets no LocalizedText and no language change
  // can touch it.
  EXPECT_EQ(price.GetComponent<LocalizedText>(), nullptr);
  Step(3);

  manager.ChangeLanguage(12);
  Step();
  EXPECT_EQ(title.text, "下一關");
  EXPECT_EQ(sign.text, "下一關");
  EXPECT_EQ(price.text, "$120");
  EXPECT_EQ(title.GetComponent<LocalizedText>()->font, LanguageFont::Tiwanese)
      << "language 12 uses its own fonts though no device language chooses it";
  hidden.SetActive(true);
  Step();
  EXPECT_EQ(later.text, "下一關") << "a panel shown later is translated when it shows";

  // The game writes labels: an authored key is translated, any other text stays as written.
  title.text = "SELL";
  // This label already has a LocalizedText, so a text that is no key must end its translation;
  // otherwise the next language change would write NEXT LEVEL over the price.
  later.text = "$5";
  Step();
  EXPECT_EQ(title.text, "Undefined") << "language 12 lacks SELL";
  EXPECT_EQ(later.text, "$5");
  manager.ChangeLanguage(0);
  Step();
  // The label showed "Undefined" a frame ago. It can return to SELL only if the key is remembered
  // apart from the shown text.
  EXPECT_EQ(title.text, "SELL");
  EXPECT_EQ(later.text, "$5");
}

// The region and encoding of a locale are dropped, so "de_DE.UTF-8" becomes German, while an
// unknown locale comes back whole. "zh_TW" becomes plain Chinese and thus 11, so 12 has to be
// chosen by the player. Device names are matched with their case, and the numbers 13 and -1 get
// the English font.
TEST(LanguageTableTest, MapsLocaleNamesToTheTableAndFontsToLanguages) {
  EXPECT_EQ(DeviceLanguageOfLocale("de_DE.UTF-8"), "German");
  EXPECT_EQ(DeviceLanguageOfLocale("pt_BR"), "Portuguese");
  EXPECT_EQ(DeviceLanguageOfLocale("zh_TW.UTF-8"), "Chinese");
  EXPECT_EQ(DeviceLanguageOfLocale("hi"), "Hindi");
  EXPECT_EQ(DeviceLanguageOfLocale("tlh_XX"), "tlh_XX");
  EXPECT_EQ(LanguageOfDeviceName("German"), 1);
  EXPECT_EQ(LanguageOfDeviceName("Chinese"), 11);
  EXPECT_EQ(LanguageOfDeviceName("Chinese (Traditional)"), std::nullopt);
  EXPECT_EQ(LanguageOfDeviceName("german"), std::nullopt);
  EXPECT_EQ(FontOfLanguage(4), LanguageFont::Indian);
  EXPECT_EQ(FontOfLanguage(12), LanguageFont::Tiwanese);
  EXPECT_EQ(FontOfLanguage(13), LanguageFont::English);
  EXPECT_EQ(FontOfLanguage(-1), LanguageFont::English);
}

}  // namespace
}  // namespace deckrunner
