/*
 * Builds the daily missions canvas in code and hands its pieces to one DailyMissions component on
 * the root object. SpawnDailyMissions adds that component first, so that the click handlers can
 * refer to it, then builds the missions button, the panel and the secret area beneath the root and
 * stores a reference to each part the component works with. The secret row is made here at once,
 * while the daily rows are left to the component, which receives a function that makes one row
 * under a given parent. The panel is switched off at the end, so the canvas starts with only the
 * button side showing.
 */
#include "missions/daily_missions_template.h"

#include "core/interface_pieces.h"
#include "missions/daily_missions.h"
#include "missions/mission_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/canvas_pieces.h"
#include "shop/meta_panel.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kCanvasOrder = meta_panel::kButtonsOrder;
const Vec2 kCardSize{960, 1560};

void AddPanelClips(engine::Animation& animation) {
  engine::AnimationClip open;
  open.name = "Open Daily Missions Animation";
  open.length = 0.25f;
  // The card grows past its full size to 1.05 at 0.18 seconds and settles at 1. The last key sits
  // at the clip's length, 0.25, so the clip ends exactly at full size.
  open.Add(engine::AnimationClip::Property::LocalScale,
           {{0, Vec3(0.6f, 0.6f, 1)}, {0.18f, Vec3(1.05f, 1.05f, 1)}, {0.25f, Vec3(1, 1, 1)}});
  animation.AddClip(open);
  engine::AnimationClip close;
  close.name = "Close Daily Missions Animation";
  close.length = 0.2f;
  // Shrinks to 0.6, the scale at which the open clip starts, so the two clips join without a jump.
  close.Add(engine::AnimationClip::Property::LocalScale,
            {{0, Vec3(1, 1, 1)}, {0.2f, Vec3(0.6f, 0.6f, 1)}});
  animation.AddClip(close);
  animation.useUnscaledTime = true;
}

// The missions button on the left of the main screen, under the money counter.
engine::Button& MissionsButton(engine::World& world, engine::Transform& screen,
                               engine::GameObject*& badge) {
  // The button's own caption stays empty because the text is a separate label placed below the
  // icon.
  engine::Button& button = canvas_pieces::LippedButton(
      world, "Missions Button", screen, {120, 1400}, {170, 150}, meta_panel::kBlue, "", 40, 36);
  engine::GameObject& icon =
      PlaceElement(world, "Missions Icon", button.transform(), {85, 90}, {80, 80});
  AddImage(icon, meta_panel::kText, canvas_pieces::Rounded({80, 80}, 14)).raycastTarget = false;
  engine::GameObject& tick =
      PlaceElement(world, "Missions Tick", icon.transform(), {40, 36}, {70, 60});
  canvas_pieces::OutlinedLabel(tick, "\u2713", 60, meta_panel::kGreen, 0);
  meta_panel::Label(world, "Missions Label", button.transform(), {85, 28}, {170, 44}, "Missions",
                    30);
  engine::GameObject& dot =
      PlaceElement(world, "Missions Badge", button.transform(), {155, 135}, {50, 50});
  AddImage(dot, Color::FromRgb(0xe5484d), canvas_pieces::Disc(50)).raycastTarget = false;
  meta_panel::Label(world, "Missions Badge Mark", dot.transform(), {25, 25}, {50, 50}, "!", 36);
  // The badge starts hidden, and the caller gets it through the reference parameter to switch it
  // on later.
  dot.SetActive(false);
  badge = &dot;
  return button;
}

// The secret row: locked, it shows how many daily missions are finished; unlocked, a mission row.
void SecretArea(engine::World& world, engine::Transform& card, DailyMissions& missions) {
  // Holds two alternatives stretched over the same area. The locked one starts visible and the
  // unlocked one hidden, so whoever shows one has to hide the other.
  engine::GameObject& area = PlaceElement(world, "Secret Mission", card, {480, 235}, {860, 300});
  engine::GameObject& locked = StretchElement(world, "Secret Locked", area.transform());
  AddImage(locked, Color::FromRgb(0x1c1442), canvas_pieces::Rounded({860, 300}, 34));
  meta_panel::Label(world, "Secret Title", locked.transform(), {430, 240}, {760, 70},
                    "Secret Mission", 54, meta_panel::kTitle);
  meta_panel::Label(world, "Secret Hint", locked.transform(), {430, 170}, {780, 60},
                    "Finish all three missions to unlock it", 38);
  engine::Slider& slider = meta_panel::ProgressBar(world, "Secret Progress", locked.transform(),
                                                   {430, 80}, {600, 60}, meta_panel::kTitle);
  engine::Text& count = meta_panel::Label(world, "Secret Progress Text", slider.transform(),
                                          {300, 30}, {300, 54}, "0/3", 40);
  engine::GameObject& unlocked = StretchElement(world, "Secret Unlocked", area.transform());
  meta_panel::Label(world, "Secret Unlocked Title", unlocked.transform(), {430, 280}, {760, 50},
                    "Secret Mission", 40, meta_panel::kTitle);
  engine::GameObject& row = SpawnMissionRow(world, &unlocked.transform());
  row.name = "Secret Mission Row";
  // Moves the row down from the middle of the area to make room for the title. At 125 a row 230
  // high covers 10 to 240, and the title, 50 high around 280, begins at 255.
  row.GetComponent<engine::RectTransform>()->anchoredPosition = {430, 125};
  row.GetComponent<engine::Image>()->color = Color::FromRgb(0x5a2c8a);
  unlocked.SetActive(false);
  // SpawnMissionRow puts a MissionController on each row it makes, so this lookup finds one.
  missions.secretMission = *row.GetComponent<MissionController>();
  missions.secretLockedPanel = locked;
  missions.secretUnlockedPanel = unlocked;
  missions.secretProgressText = count;
  missions.secretSlider = slider;
}

}  // namespace

DailyMissions* SpawnDailyMissions(engine::World& world) {
  if (DailyMissions::instance) return DailyMissions::instance.get();
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = meta_panel::SpawnCanvas(world, "Daily Missions", kCanvasOrder);
  auto& missions = root.AddComponent<DailyMissions>();
  // Both click handlers keep a copy of this reference and test it, so a click after the component
  // is gone does nothing.
  engine::Ref<DailyMissions> self(missions);
  engine::Transform& screen = root.transform();

  // MissionsButton sets this pointer on its single path, which is why it can be dereferenced below
  // without a test.
  engine::GameObject* badge = nullptr;
  engine::Button& button = MissionsButton(world, screen, badge);
  button.onClick.Add([self] {
    if (self) self->OpenDailyMissions();
  });
  missions.missionsButton = button.gameObject();
  missions.notificationBadge = *badge;

  meta_panel::Modal panel =
      meta_panel::SpawnModal(world, "Daily Missions Panel", screen, kCardSize, "Daily Missions");
  panel.close->onClick.Add([self] {
    if (self) self->CloseDailyMissions();
  });
  engine::Transform& card = panel.card->transform();
  meta_panel::Label(world, "Timer Caption", card, {330, 1385}, {420, 60}, "New missions in", 40);
  engine::Text& timer = meta_panel::Label(world, "Timer Text", card, {650, 1385}, {260, 70},
                                          "24:00:00", 52, meta_panel::kTitle);
  // Three rows of 230 take 690 of the 740 units, which leaves 50 for the gaps. The holder covers
  // 565 to 1305 of the card, clear of the secret area, which ends at 385.
  engine::GameObject& holder = PlaceElement(world, "Missions Holder", card, {480, 935}, {860, 740});
  // The clips scale the object they sit on, so they belong to the card, while the panel's root is
  // the object switched on and off.
  auto& animation = panel.card->AddComponent<engine::Animation>();
  AddPanelClips(animation);
  SecretArea(world, card, missions);

  missions.missionsPanel = *panel.root;
  missions.panelAnimation = animation;
  missions.timerText = timer;
  missions.missionsHolder = holder;
  // The function captures nothing and takes the world as an argument, so the component can keep it
  // and call it at any time.
  missions.missionTemplate = [](engine::World& w,
                                engine::Transform* parent) -> engine::GameObject& {
    return SpawnMissionRow(w, parent);
  };
  panel.root->SetActive(false);
  return &missions;
}

}  // namespace deckrunner
