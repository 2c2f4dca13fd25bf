// Every scene and panel in every language: no label shows "Undefined", and every authored label of
// a screen is translated by every language file.
#include <gtest/gtest.h>

#include <set>

#include "cards/card_content_loader.h"
#include "core/core_fixture.h"
#include "end_of_level/end_zone_template.h"
#include "end_of_level/fight_overlay_template.h"
#include "end_of_level/runway/runway_templates.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "scenes/runner_content.h"
#include "scenes/scene_names.h"
#include "scenes/scenes.h"

namespace deckrunner {
namespace {

// "C" names no language, so the results do not depend on the locale of the machine that runs the
// tests.
std::string NoDevice() {
  return "C";
}

class EveryLanguageTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LocalizationManager::SetDeviceLanguageSource(&NoDevice);
    load_ = LoadLocalization(DR_ASSETS_DIR);
    InstallLocalizationContent(load_.content);
  }
  // The content and the device source are set globally, so both are taken back here, or they would
  // carry over into the next test.
  void TearDown() override {
    InstallLocalizationContent(nullptr);
    LocalizationManager::SetDeviceLanguageSource(nullptr);
    CoreTest::TearDown();
  }

  // The loading scene, then the runner scene with the panels that come later (end zone, runway,
  // fight overlay) spawned beside it.
  void StartRunnerScene() {
    // A failed ASSERT in this helper leaves only the helper, not the test that called it. That is
    // why the tests check the LocalizationManager for null afterwards.
    CardCatalogueLoad cards = LoadCardCatalogue(DR_ASSETS_DIR);
    RunnerContentLoad runner = LoadRunnerContent(DR_ASSETS_DIR);
    ASSERT_TRUE(cards && runner);
    auto content = std::make_shared<const RunnerContent>(runner.content);
    RegisterScenes(world(), cards.catalogue, content);
    world().LoadScene(FirstSceneName());
    const auto inRunner = [this] {
      return world().activeSceneName() == SceneNames::kRunner ||
             world().activeSceneName() == SceneNames::kRunnerOldUi;
    };
    // The loading scene takes an unknown number of frames, so the wait ends when either runner
    // scene is active. The limit of 3000 steps turns a stuck load into a failure instead of an
    // endless loop.
    for (int i = 0; i < 3000 && !inRunner(); ++i) Step();
    ASSERT_TRUE(inRunner()) << world().activeSceneName();
    engine::World::SpawnScope scope(world());
    // This covers the roots that exist now; the three panels below are spawned after it.
    for (engine::GameObject* root : world().RootObjects()) LocalizeTexts(*root);
    EndZoneTemplate(content->eolFight)(world(), nullptr);
    MultiplierRunwayTemplate()(world(), nullptr);
    SpawnFightOverlay(world(), nullptr);
    // The new panels get two frames to start before their labels are read.
    Step(2);
  }

  // Collects canvas texts and world texts alike, inactive ones included, each with its path so
  // that a failure names the label.
  std::vector<std::pair<std::string, std::string>> Labels() {
    std::vector<std::pair<std::string, std::string>> labels;
    for (auto* text : world().FindObjectsOfType<engine::Text>(true))
      labels.emplace_back(text->gameObject().Path(), text->text);
    for (auto* text : world().FindObjectsOfType<engine::TextMesh>(true))
      labels.emplace_back(text->gameObject().Path(), text->text);
    return labels;
  }

  LocalizationLoad load_;
};

TEST_F(EveryLanguageTest, EveryLanguageFileReadsAndHasEveryKeyOfTheEnglishOne) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(load_.problems.empty()) << load_.problems.front().Message();
  EXPECT_TRUE(load_.warnings.empty()) << load_.warnings.front().Message();
  ASSERT_EQ(load_.content->languages.size(), static_cast<std::size_t>(kLanguageCount));
  const Language* english = load_.content->Find(0);
  ASSERT_NE(english, nullptr);
  for (int id = 0; id < kLanguageCount; ++id) {
    const Language* language = load_.content->Find(id);
    ASSERT_NE(language, nullptr) << "no file for language " << id;
    EXPECT_EQ(language->languageString, LanguageName(id));
    // The check runs both ways: every English key must be found, and the equal sizes below then
    // leave no room for extra keys, as long as none is repeated.
    for (const TextKeyValue& entry : english->textKeyValueList)
      EXPECT_NE(language->Find(entry.key), nullptr)
          << language->languageString << " lacks " << entry.key;
    EXPECT_EQ(language->textKeyValueList.size(), english->textKeyValueList.size())
        << language->languageString << " has keys English lacks";
  }
}

TEST_F(EveryLanguageTest, NoLabelOfTheRunnerSceneShowsUndefinedInAnyLanguage) {
  StartRunnerScene();
  LocalizationManager* manager = LocalizationManager::Instance.get();
  ASSERT_NE(manager, nullptr);
  std::set<std::string> translated;
  for (int id = 0; id < kLanguageCount; ++id) {
    manager->ChangeLanguage(id);
    // Labels take up the new language within a frame, so they are read only after this step.
    Step();
    for (const auto& [path, text] : Labels()) {
      EXPECT_NE(text, kUndefinedText) << path << " in " << LanguageName(id);
    }
    // Hidden panels translate when they show: their keys must be in every language too.
    for (const LocalizedText* label : world().FindObjectsOfType<LocalizedText>(true)) {
      EXPECT_NE(manager->GetText(label->key), kUndefinedText)
          << label->gameObject().Path() << " in " << LanguageName(id);
      // Only active labels are required to have switched already.
      if (label->isActiveAndEnabled()) {
        EXPECT_EQ(label->languageId, id) << label->gameObject().Path();
      }
      translated.insert(label->key);
    }
  }
  // Without this the test would also pass if no LocalizedText were found at all. The set counts a
  // key once, however many labels and languages use it.
  EXPECT_GT(translated.size(), 10u);
}

TEST_F(EveryLanguageTest, TheSettingsSwitchesSayTheirStateInTheLanguageChosenSinceTheyWereFlipped) {
  StartRunnerScene();
  LocalizationManager* manager = LocalizationManager::Instance.get();
  engine::GameObject* panel = world().FindByPath("Main Canvas/Settings Panel");
  ASSERT_TRUE(manager && panel);
  // The panel is shown before anything is flipped, so its switches are running when the language
  // changes.
  panel->SetActive(true);
  Step();
  const std::string face = "Main Canvas/Settings Panel/Card/Card Face/";
  engine::GameObject* sound = world().FindByPath(face + "Sound Switch");
  ASSERT_NE(sound, nullptr);
  // Reads the word beside a switch. A missing object gives "(none)", so the comparison fails with
  // a readable text instead of a null access.
  auto word = [&](const std::string& name) {
    engine::GameObject* state =
        world().FindByPath(face + name + " Switch/" + name + " Switch State");
    return state ? state->GetComponent<engine::Text>()->text : std::string("(none)");
  };
  // The switch is flipped in language 1, which is not among those checked below. A word fixed at
  // the moment of flipping would therefore show up as stale.
  manager->ChangeLanguage(1);
  Step();
  // Only the sound is turned off; the haptics switch is left alone, so both the OFF and the ON
  // word are checked in each language.
  sound->GetComponent<engine::Toggle>()->SetIsOn(false);
  Step();
  for (int id : {6, 4, 0}) {
    manager->ChangeLanguage(id);
    Step();
    EXPECT_EQ(word("Sound"), manager->GetText("OFF")) << LanguageName(id);
    EXPECT_EQ(word("Haptics"), manager->GetText("ON")) << LanguageName(id);
  }
}

}  // namespace
}  // namespace deckrunner
