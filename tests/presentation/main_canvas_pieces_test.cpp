/*
 * Checks the smaller parts of the main canvas, some inside the whole canvas and some alone on bare
 * objects. For the whole canvas, OpenCanvas starts a game, writes the content folder, spawns the
 * canvas and steps it; the tests then click by path and read back texts, flags and saved data. The
 * tests on bare objects build just the components they need and set their fields before stepping.
 * Paths and frame counts tie the two together: a click takes a frame to show, and 60 frames make a
 * second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/varfold.h"
#include "platform/core/launch_settings.h"
#include "platform/core/transform.h"
#include "platform/render/video_player.h"
#include "platform/services/local_remote_variables.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "presentation/input_events_keeper.h"
#include "presentation/looping_video.h"
#include "presentation/main_canvas_template.h"
#include "presentation/platform_filter.h"
#include "presentation/settings_panel.h"
#include "presentation/toggle_relay.h"
#include "presentation/ui_variant_swap.h"
#include "presentation/version_label.h"

namespace deckrunner {
namespace {

using engine::RuntimePlatform;

class CanvasPiecesTest : public testing::CoreTest {
 protected:
  // A content folder holding the build number `code` (none when empty) and the app's version.
  void Content(const std::string& code) {
    auto& launch = world().Module<engine::LaunchSettings>();
    launch.appVersion = "2.3.4";
    launch.contentFolder = folder() / "content";
    std::filesystem::create_directories(launch.contentFolder / "resources");
    // An empty code leaves the file out altogether, which is the case where the label logs that it
    // cannot be read.
    if (!code.empty())
      std::ofstream(launch.contentFolder / "resources" / "bundleVersionCode.txt") << code;
  }

  // The main canvas in a started game, the game state set up first.
  void OpenCanvas(const std::function<void(GameManager&)>& before = {}, bool withVarfold = false) {
    // The callback sets up the game state before any canvas object exists, so the parts meet that
    // state on their first frame.
    game_ = &StartGame(before);
    if (withVarfold) world().CreateObject("Varfold").AddComponent<Varfold>();
    // Written before the canvas is spawned, because the version label reads the build number on
    // its first frame.
    Content("41\n");
    parts_ = SpawnMainCanvas(world());
    Step(2);
  }
  GameManager& game() { return *game_; }
  // The lookup reaches inactive objects as well, so a closed panel can still be examined.
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = world().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Goes through the UI system instead of calling a handler, so a click that cannot land fails the
  // test with the reason. The Step afterwards lets its effects show before the caller checks them.
  bool Click(const std::string& path) {
    std::string why;
    const bool clicked = world().Module<engine::UiSystem>().ClickPath(path, &why);
    EXPECT_TRUE(clicked) << path << ": " << why;
    Step();
    return clicked;
  }
  std::string Text(const std::string& path) {
    return Find(path).GetComponent<engine::Text>()->text;
  }

  MainCanvasParts parts_;

 private:
  GameManager* game_ = nullptr;
};

// This is the label's path while the panel is closed; an open panel takes the label as its child.
constexpr const char* kVersion = "Main Canvas/Version Label";
constexpr const char* kSettings = "Main Canvas/Settings Panel";
constexpr const char* kSettingsButton = "Main Canvas/Menu Buttons/Settings Button";
constexpr const char* kFace = "Main Canvas/Settings Panel/Card/Card Face";

// The first line is trimmed and cut to 24 characters: the 28-digit code loses its last four. A
// blank first line means no brackets, even when a second line holds a number, as in " \n7".
TEST(VersionLabelText, IsTheVersionAndTheFirstLineOfTheBuildNumber) {
  struct Case {
    const char* code;
    const char* label;
  };
  for (const Case& c : {Case{"12", "v0.1.0 (12)"}, Case{" 12 \r\nsecond line", "v0.1.0 (12)"},
                        Case{"", "v0.1.0"}, Case{" \n7", "v0.1.0"},
                        Case{"1234567890123456789012345678", "v0.1.0 (123456789012345678901234)"}})
    EXPECT_EQ(VersionLabel::Compose("0.1.0", c.code), c.label) << c.code;
}

TEST_F(CanvasPiecesTest, VersionLabelReadsTheBuildNumberResourceOnItsFirstFrame) {
  for (const char* code : {"41\n", ""}) {
    SCOPED_TRACE(code);
    // Both codes run in one test, so each begins afresh with its own content folder and label.
    Fresh();
    Content(code);
    engine::GameObject& label = world().CreateObject("Label");
    label.AddComponent<engine::Text>();
    label.AddComponent<VersionLabel>();
    Step();
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, *code ? "v2.3.4 (41)" : "v2.3.4");
    if (!*code) {
      EXPECT_NE(log().find("bundleVersionCode.txt cannot be read"), std::string::npos);
    }
  }
}

TEST_F(CanvasPiecesTest, SettingsPanelHoldsTheVersionLabelOnlyWhileShown) {
  OpenCanvas();
  // Held by reference, since opening the panel moves the label and kVersion no longer leads to it.
  engine::GameObject& label = Find(kVersion);
  // The label is hidden by a zero scale, and its text is already composed while it is hidden.
  EXPECT_EQ(label.transform().localScale().x, 0) << "hidden until the panel opens";
  EXPECT_EQ(Text(kVersion), "v2.3.4 (41)");

  // The second round shows that closing hands the label back in a state from which the panel can
  // take it again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Click(kSettingsButton);
    ASSERT_TRUE(Find(kSettings).activeInHierarchy());
    EXPECT_EQ(label.transform().parent(), &Find(kSettings).transform());
    EXPECT_EQ(label.transform().localScale().x, 1);
    const engine::Rect rect = label.GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Rect card =
        Find("Main Canvas/Settings Panel/Card").GetComponent<engine::RectTransform>()->CanvasRect();
    // The label's top and bottom edges must both lie strictly inside the card.
    EXPECT_GT(rect.y, card.y);
    EXPECT_LT(rect.y + rect.height, card.y + card.height) << "on the card";
    Click(std::string(kFace) + "/Close Button");
    EXPECT_FALSE(Find(kSettings).activeSelf());
    EXPECT_EQ(label.transform().localScale().x, 0);
  }
}

TEST_F(CanvasPiecesTest, SwitchesShowTheGameStateAndChangeIt) {
  // Sound is off before the canvas is built, so the switch has to take its first state from the
  // game and not from a default.
  OpenCanvas([](GameManager& g) { g.SetIsSoundOn(false); });
  Click(kSettingsButton);
  const std::string sound = std::string(kFace) + "/Sound Switch";
  const std::string haptics = std::string(kFace) + "/Haptics Switch";
  EXPECT_FALSE(parts_.settingsPanel->soundToggle->isOn());
  EXPECT_EQ(Text(sound + "/Sound Switch State"), "OFF");
  EXPECT_EQ(Text(haptics + "/Haptics Switch State"), "ON");

  Click(sound);
  EXPECT_TRUE(game().IsSoundOn());
  EXPECT_EQ(Text(sound + "/Sound Switch State"), "ON");
  Click(haptics);
  EXPECT_FALSE(game().IsHapticOn());
  // Reads the save back from disk, so a change held only in memory would not pass.
  EXPECT_FALSE(SavedOnDisk().playerSaveData.isHapticOn) << "the haptics switch saves";
  EXPECT_EQ(Text(haptics + "/Haptics Switch State"), "OFF");

  // Changed elsewhere while the panel was closed: the switch follows when it opens again.
  Click(std::string(kFace) + "/Close Button");
  game().SetIsSoundOn(false);
  Click(kSettingsButton);
  // Opening the panel must bring the switch to the game's state. If the switch sent its old "ON"
  // to the game instead, this would fail.
  EXPECT_FALSE(game().IsSoundOn());
  EXPECT_EQ(Text(sound + "/Sound Switch State"), "OFF");
}

// The buttons follow playingState on the next frame, with no event raised by the test.
TEST_F(CanvasPiecesTest, MenuButtonsShowOnlyBetweenRuns) {
  OpenCanvas();
  EXPECT_TRUE(Find(kSettingsButton).activeInHierarchy());
  game().playingState = PlayingState::Playing;
  Step();
  EXPECT_FALSE(Find(kSettingsButton).activeInHierarchy());
  game().playingState = PlayingState::Idle;
  Step();
  EXPECT_TRUE(Find(kSettingsButton).activeInHierarchy());
}

TEST_F(CanvasPiecesTest, QuitButtonIsOfferedOnDesktopComputersOnly) {
  OpenCanvas();
  Click(kSettingsButton);
  // The expected value comes from the platform the test runs on, so the same check holds on
  // desktop and mobile.
  EXPECT_EQ(Find(std::string(kFace) + "/Quit Button").activeSelf(),
            !engine::IsMobilePlatform(engine::CurrentPlatform()));
}

// The old layout swaps the canvas's buttons for its own, once the start-up decision is made.
TEST_F(CanvasPiecesTest, OldLayoutSwapsTheButtonsOnceTheSettingsAreDecided) {
  for (bool redesign : {true, false}) {
    SCOPED_TRACE(redesign);
    Fresh();
    // Installed before the canvas and Varfold exist, so the request for settings finds these
    // values.
    engine::Services::InstallRemoteVariables(std::make_unique<engine::LocalRemoteVariables>(
        nlohmann::json{{"B_UI_RE_DESIGN", redesign}}, 1.0));
    world().Module<engine::ServicesClock>();
    OpenCanvas([](GameManager& g) { g.isVarfoldFetching = true; }, true);
    // The replacement sits at the same path, so the path cannot tell the two apart. The Ref can:
    // it turns empty when the original is destroyed.
    engine::Ref<engine::GameObject> restart(Find("Main Canvas/Restart Button"));
    const engine::Vec2 place = restart->GetComponent<engine::RectTransform>()->anchoredPosition;
    const int order = restart->transform().GetSiblingIndex();
    // Half a second in, the settings are still undecided; the 60 frames that follow bring the
    // total to 1.5 s, by which time they are.
    Step(30);
    EXPECT_TRUE(restart) << "nothing changes before the decision";
    Step(60);
    ASSERT_TRUE(Varfold::instance->hasInitialized);
    // With the redesign on, the original button stays; with it off, the button has been destroyed
    // and replaced.
    EXPECT_EQ(static_cast<bool>(restart), redesign);
    engine::GameObject& now = Find("Main Canvas/Restart Button");
    EXPECT_EQ(now.GetComponent<engine::RectTransform>()->anchoredPosition.x, place.x);
    EXPECT_EQ(now.GetComponent<engine::RectTransform>()->anchoredPosition.y, place.y);
    // The sibling index is compared because a replacement added at the end of the parent would
    // otherwise change the order.
    EXPECT_EQ(now.transform().GetSiblingIndex(), order);
    // Whichever layout, the settings button opens the settings.
    Click(kSettingsButton);
    EXPECT_TRUE(Find(kSettings).activeInHierarchy());
  }
}

TEST_F(CanvasPiecesTest, SwapKeepsPlaceTurnScaleOrderAndActiveFlag) {
  // With the redesign flag off, the swap goes ahead.
  GameManager& game = AddGameManager([](GameManager& g) { g.ui_re_design = false; });
  engine::GameObject& parent = world().CreateObject("Parent");
  parent.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
  world().CreateObject("First", &parent.transform());
  engine::GameObject& original = world().CreateObject("Original", &parent.transform());
  world().CreateObject("Last", &parent.transform());
  auto& rect = original.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.anchoredPosition = {30, -40};
  original.transform().SetLocalEulerAngles({0, 0, 15});
  original.transform().SetLocalScale({2, 2, 1});
  // Inactive on purpose: the copy must take over the flag, though a new object starts active.
  original.SetActive(false);
  // A plain object without a RectTransform, to check that its position carries over too.
  engine::GameObject& world3d = world().CreateObject("Prop");
  world3d.transform().SetPosition({1, 2, 3});

  auto& swap = world().CreateObject("Swap").AddComponent<UiVariantSwap>();
  auto element = [](engine::World& w, engine::Transform* p) -> engine::GameObject& {
    engine::GameObject& copy = w.CreateObject("Copy", p);
    copy.AddComponent<engine::RectTransform>().sizeDelta = {10, 20};
    return copy;
  };
  auto prop = [](engine::World& w, engine::Transform* p) -> engine::GameObject& {
    return w.CreateObject("Prop Copy", p);
  };
  // Four kinds of pair: a UI element, a plain object, a missing original, which is passed over,
  // and a missing template, which leaves its original in place.
  swap.replacements = {{original, element}, {world3d, prop}, {nullptr, prop}, {parent, nullptr}};
  Step(2);

  engine::GameObject& copy = Find("Parent/Copy");
  const auto& copyRect = *copy.GetComponent<engine::RectTransform>();
  EXPECT_EQ(copyRect.anchorMin.y, 1);
  EXPECT_EQ(copyRect.anchoredPosition.x, 30);
  EXPECT_EQ(copyRect.anchoredPosition.y, -40);
  // Anchors, position, turn and scale come from the original, but the size stays the template's:
  // 20 high.
  EXPECT_EQ(copyRect.sizeDelta.y, 20) << "the template's own size";
  EXPECT_NEAR(copy.transform().localEulerAngles().z, 15, 1e-3);
  EXPECT_EQ(copy.transform().localScale().x, 2);
  // The copy takes the original's place, between First at 0 and Last at 2.
  EXPECT_EQ(copy.transform().GetSiblingIndex(), 1);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(world().FindByPath("Parent/Original"), nullptr);
  EXPECT_EQ(world().FindByPath("Prop"), nullptr);
  EXPECT_EQ(Find("Prop Copy").transform().position().z, 3);
  EXPECT_NE(world().FindByPath("Parent"), nullptr) << "a pair without a template stays";
  // Swapping again replaces the copies, not the destroyed originals.
  swap.SwapAll();
  Step();
  // First, the newest copy and Last; a copy left over from the first swap would make it four.
  EXPECT_EQ(parent.transform().childCount(), 3);
  (void)game;
}

TEST_F(CanvasPiecesTest, LoopingVideoStartsAgainAtEveryEnd) {
  for (bool looping : {false, true}) {
    SCOPED_TRACE(looping);
    Fresh();
    engine::GameObject& object = world().CreateObject("Video");
    auto& player = object.AddComponent<engine::VideoPlayer>();
    player.length = 1;
    if (looping) object.AddComponent<LoopingVideo>();
    int ends = 0;
    player.loopPointReached.Add([&ends](engine::VideoPlayer&) { ++ends; });
    // 210 frames are 3.5 s of a 1 s clip. With the looping component it ends at 1, 2 and 3 s and
    // is 0.5 s into the fourth run; without it, it ends once and stops.
    Step(60 * 3 + 30);
    EXPECT_EQ(ends, looping ? 3 : 1);
    EXPECT_EQ(player.isPlaying(), looping);
    if (looping) {
      EXPECT_NEAR(player.time(), 0.5, 0.05);
    }
  }
}

TEST_F(CanvasPiecesTest, PlatformFilterSwitchesItsObjectOffElsewhere) {
  struct Case {
    std::vector<RuntimePlatform> platforms;
    bool stays;
  };
  // The platform under test is LinuxPlayer: the first list lacks it, the second has it, and an
  // empty list matches no platform, so the object goes off.
  for (const Case& c :
       {Case{{RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}, false},
        Case{{RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}, true}, Case{{}, false}}) {
    engine::GameObject& object = world().CreateObject("Filtered");
    world().CreateObject("Child", &object.transform());
    // Kept inactive while the filter is added and its fields are set, so that it decides with
    // these values once the object is switched on.
    object.SetActive(false);
    auto& filter = object.AddComponent<PlatformFilter>();
    filter.platforms = c.platforms;
    // Set by hand, so the result does not depend on the machine running the test.
    filter.current = RuntimePlatform::LinuxPlayer;
    object.SetActive(true);
    Step();
    EXPECT_EQ(object.activeSelf(), c.stays) << c.platforms.size();
  }
}

TEST_F(CanvasPiecesTest, InputEventsKeeperLeavesOnlyItsOwnEventSystem) {
  // The extra system is created before the keeper's own, so keeping whichever came first would
  // fail here.
  engine::GameObject& extra = world().CreateObject("Popup Events");
  extra.AddComponent<engine::EventSystem>();
  engine::GameObject& own = world().CreateObject("EventSystem");
  own.AddComponent<engine::EventSystem>();
  own.AddComponent<InputEventsKeeper>();
  engine::GameObject& other = world().CreateObject("Other");
  Step();
  EXPECT_NE(log().find("2 event systems are active"), std::string::npos);
  EXPECT_FALSE(extra.activeSelf());
  EXPECT_TRUE(own.activeSelf());
  EXPECT_TRUE(other.activeSelf()) << "objects without an event system stay";
}

TEST_F(CanvasPiecesTest, ToggleRelayRaisesAtCreationAndOnEveryChange) {
  for (bool startsOn : {true, false}) {
    SCOPED_TRACE(startsOn);
    std::vector<std::string> raised;
    engine::GameObject* object = nullptr;
    {
      // The scope holds back the start of the new components until it closes, so both listeners
      // are in place when the relay raises its first event.
      engine::World::SpawnScope scope(world());
      object = &world().CreateObject("Switch");
      // Sets the starting state without raising a change, so the first entry recorded comes from
      // the relay's creation.
      object->AddComponent<engine::Toggle>().SetIsOnWithoutNotify(startsOn);
      auto& relay = object->AddComponent<ToggleRelay>();
      relay.onActivated.Add([&raised] { raised.push_back("on"); });
      relay.onDeactivated.Add([&raised] { raised.push_back("off"); });
    }
    auto& toggle = *object->GetComponent<engine::Toggle>();
    toggle.SetIsOn(!startsOn);
    toggle.SetIsOn(!startsOn);  // no change, nothing raised
    toggle.SetIsOn(startsOn);
    const std::string first = startsOn ? "on" : "off";
    const std::string second = startsOn ? "off" : "on";
    // Starting on, the relay raises "on" at creation, "off" at the first change, nothing for the
    // repeated value and "on" at the last.
    EXPECT_EQ(raised, (std::vector<std::string>{first, second, first}));
    // Only the relay goes; the toggle lives on and still changes, so the relay must no longer be
    // listening to it.
    world().Destroy(*object->GetComponent<ToggleRelay>());
    Step();
    toggle.SetIsOn(!startsOn);
    EXPECT_EQ(raised.size(), 3u) << "a destroyed relay raises nothing";
  }
}

}  // namespace
}  // namespace deckrunner
