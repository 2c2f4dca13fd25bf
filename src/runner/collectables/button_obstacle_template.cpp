/*
 * Builds the button obstacle: a shredder on the road and, before it along the course, a button
 * that moves it away. SpawnButtonObstacle makes both under one root, then ties them together
 * through components on the button: ObjectButton gets the button top, the shredder and their
 * target positions and times, ShredderVariant the button, its label and the connection line. These
 * components hold references, so the parts are made first and wired last. Targets and times come
 * from the content active at the moment of the spawn.
 */
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/text_mesh.h"
#include "runner/collectables/collectables_content.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/collectables/obstacle_parts.h"
#include "runner/collectables/obstacle_templates.h"
#include "runner/gates/model_kit.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::World;
using namespace model_kit;

const Color kButtonRed = Color::FromRgb(0xff2e3b);
const Color kButtonPressed = Color::FromRgb(0x3ddc5a);
const Color kButtonBase = Color::FromRgb(0x2c2f38);
const Color kSteel = Color::FromRgb(0x8f98a6);
const Color kDarkSteel = Color::FromRgb(0x343844);
const Color kSlot = Color::FromRgb(0x111216);
const Color kCable = Color::FromRgb(0xffd21f);

// Along the course: the button, and the shredder it sinks.
constexpr float kButtonZ = -1.6f;
constexpr float kShredderZ = 1.2f;
// Centre of the button top: 0.1 high, it spans 0.08 to 0.18 and so rests on the base, which ends
// at 0.08.
constexpr float kButtonTopY = 0.13f;
using obstacle_parts::kTriggerHeight;

void Shredder(World& world, GameObject& shredder) {
  Transform& t = shredder.transform();
  // Drum and blades hang on this node so that one rotation turns them together; the housing
  // belongs to the shredder itself and stays still.
  GameObject& roller = Node(world, "Roller", &t, {0, 0.38f, 0});
  auto& spin = roller.AddComponent<ObjectAnimation>();
  spin.isRotating = true;
  spin.roatatingSpeed = -360;
  spin.rotatingDirection = {1, 0, 0};
  Part(world, "Drum", roller.transform(), UnitCylinder(), Lit("Shredder Drum", kDarkSteel), {},
       {0.4f, 1.9f, 0.4f}, {0, 0, 90});
  auto blade = Glowing("Shredder Blade", kSteel, 0.1f);
  // Each box runs through the axis, so four of them 45 degrees apart give eight tips per ring. Odd
  // rings are turned by a further 22.5 degrees, half a step, which staggers neighbouring rings.
  // Ring centres run from -0.8 to -0.8 + 0.32 * 5 = 0.8.
  for (int ring = 0; ring < 6; ++ring)
    for (int b = 0; b < 4; ++b)
      Part(world, "Blade", roller.transform(), UnitBox(), blade,
           {-0.8f + 0.32f * static_cast<float>(ring), 0, 0}, {0.06f, 0.62f, 0.12f},
           {45.0f * static_cast<float>(b) + 22.5f * static_cast<float>(ring % 2), 0, 0});
  for (int end = -1; end <= 1; end += 2)
    Part(world, "Housing", t, UnitBox(), obstacle_parts::Hazard("Shredder Housing"),
         {1.08f * static_cast<float>(end), 0.38f, 0}, {0.18f, 0.76f, 0.62f});
}

}  // namespace

GameObject& SpawnButtonObstacle(World& world, Transform* parent, int buttonSide) {
  World::SpawnScope scope(world);
  const CollectablesContent& content = CollectablesContent::Active();
  const float side = buttonSide < 0 ? -0.5f : 0.5f;
  GameObject& root =
      world.CreateObject(buttonSide < 0 ? "Left Button Obstacle" : "Right Button Obstacle", parent);

  GameObject& shredder =
      obstacle_parts::ObstacleRoot(world, &root.transform(), "Shredder", "button",
                                   {0, kTriggerHeight / 2, 0}, {2.1f, kTriggerHeight, 0.8f});
  shredder.transform().SetLocalPosition({0, 0, kShredderZ});
  Shredder(world, shredder);
  // A child of the root, not of the shredder, so the slot stays in the road when the shredder
  // moves.
  Part(world, "Slot", root.transform(), UnitBox(), Lit("Shredder Slot", kSlot),
       {0, 0.005f, kShredderZ}, {2.2f, 0.01f, 0.7f});

  GameObject& button = Node(world, "Button", &root.transform(), {side, 0, kButtonZ});
  Trigger(button, {0, kTriggerHeight / 2, 0}, {0.9f, kTriggerHeight, 0.8f});
  Part(world, "Button Base", button.transform(), UnitCylinder(), Lit("Button Base", kButtonBase),
       {0, 0.04f, 0}, {0.72f, 0.08f, 0.72f});
  GameObject& top =
      Part(world, "Button Top", button.transform(), UnitCylinder(),
           Glowing("Button", kButtonRed, 0.35f), {0, kButtonTopY, 0}, {0.56f, 0.1f, 0.56f});
  engine::TextMesh& text =
      Label(world, "Button Text", button.transform(), "PUSH", 0.22f, Color::White(), {0, 0.5f, 0});
  auto& press = button.AddComponent<ObjectButton>();
  press.buttonClickedMaterial = Glowing("Button Pressed", kButtonPressed, 0.35f);
  press.buttonTriggered = engine::Ref<GameObject>(top);
  press.buttonNewLocation = content.buttonNewLocation;
  press.buttonMovingTime = content.buttonMovingTime;
  press.objectTriggered = engine::Ref<GameObject>(shredder);
  // The built-in target has z 1.2, equal to kShredderZ; keep the two equal if the shredder is to
  // sink straight down.
  press.objectNewLocation = content.objectNewLocation;
  press.ObjectMovingTime = content.ObjectMovingTime;

  // The roll variant's line from its nearer button to the shredder, shown only in that variant.
  constexpr float kRollButtonZ = -0.75f, lineEnd = kShredderZ - 0.35f;
  // Centred between its two ends and scaled to their distance: from -0.75 to 1.2 - 0.35 = 0.85
  // gives centre 0.05 and length 1.6.
  GameObject& line =
      Part(world, "Connection Line", root.transform(), UnitBox(),
           Glowing("Connection Line", kCable, 0.4f), {side, 0.02f, (kRollButtonZ + lineEnd) / 2},
           {0.06f, 0.03f, lineEnd - kRollButtonZ});
  auto& roll = button.AddComponent<ShredderVariant>();
  roll._btn = engine::Ref<GameObject>(button);
  roll._btnText = engine::Ref<GameObject>(text.gameObject());
  roll._connectionLine = engine::Ref<GameObject>(line);
  return root;
}

}  // namespace deckrunner
