/*
 * Builds the gates out of simple shapes, labels and particle effects, with sizes and colours from
 * the active content. GateRoot makes the part common to all: an object with its controller, its
 * trigger and the two effects. Each builder then adds a frame and a door and hands the controller
 * the mesh and label it will later repaint. A spawn scope is opened before the root is created and
 * held until the gate is complete, because the controller reads its type as it wakes. Layers of a
 * door are stacked towards negative z, each a little in front of the last.
 */
#include "runner/gates/gate_templates.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "runner/collectables/collectable_templates.h"
#include "runner/gates/fitted_label.h"
#include "runner/gates/gate_controller.h"
#include "runner/gates/gates_content.h"
#include "runner/gates/model_kit.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec3;
using namespace model_kit;

const Color kSign = Color::FromRgb(0x0c0a24, 0.38f);
const Color kFoot = Color::FromRgb(0x3b3f57);
const Color kAdBadge = Color::FromRgb(0xff8a1f);

// Dims the colour channels and keeps alpha, so a see-through colour stays as see-through as it
// was.
Color Darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// The posts, the top bar and the feet of a gate `w` wide.
void Frame(engine::World& world, engine::Transform& gate, const GatesContent& content, float w,
           Color color) {
  const float h = content.gateHeight;
  auto metal = Lit("Gate Frame", color);
  auto foot = Lit("Gate Foot", kFoot);
  // Runs twice, for -1 and 1: a gate 2 wide gets its posts at x -1 and 1.
  for (int side = -1; side <= 1; side += 2) {
    const float x = side * w / 2;
    const std::string name = side < 0 ? "Left" : "Right";
    // The centre is half of the height scale, so the post rises from the ground: a gate height of
    // 2 gives 1.05 and 2.1. Change both together.
    Part(world, name + " Post", gate, UnitCylinder(), metal, {x, h / 2 + 0.05f, 0},
         {0.15f, h + 0.1f, 0.15f});
    Part(world, name + " Cap", gate, UnitSphere(), metal, {x, h + 0.12f, 0}, Vec3::One() * 0.24f);
    Part(world, name + " Foot", gate, UnitBox(), foot, {x, 0.05f, 0}, {0.34f, 0.1f, 0.34f});
  }
  Part(world, "Top Bar", gate, UnitBox(), metal, {0, h + 0.02f, 0}, {w, 0.13f, 0.13f});
}

// The see-through door panel between the posts of a gate `w` wide.
engine::MeshRenderer& Door(engine::World& world, engine::Transform& gate,
                           const GatesContent& content, float w, engine::MaterialPtr material) {
  const float h = content.gateHeight;
  // Narrower than the gate by one post's thickness, half of it at each side, so the panel ends
  // where the posts begin. The part must carry a renderer, as the result is dereferenced.
  return *Part(world, "Door", gate, UnitBox(), std::move(material), {0, h / 2 + 0.02f, 0},
               {w - 0.15f, h - 0.06f, 0.03f})
              .GetComponent<engine::MeshRenderer>();
}

// The gate object, `w` wide, with its controller and trigger; fields are set before the
// controller wakes.
GateController& GateRoot(engine::World& world, engine::Transform* parent, const std::string& name,
                         const GatesContent& content, float w) {
  // The caller must already hold the spawn scope, since type, door and label are filled in after
  // this returns.
  engine::GameObject& gate = world.CreateObject(name, parent);
  auto& controller = gate.AddComponent<GateController>();
  // Centred at half the gate's height, so the trigger reaches from the ground to the top.
  Trigger(gate, {0, content.gateHeight / 2, 0}, {w, content.gateHeight, content.triggerDepth});
  // The colour is captured by value because the effect is spawned when a card passes, long after
  // this call has returned.
  controller.goodParticlesEffect = [color = content.goodEffectColor](
                                       engine::World& w,
                                       engine::Transform* p) -> engine::GameObject& {
    engine::GameObject& effect = Node(w, "Good Gate Effect", p, {0, 0.3f, 0});
    Burst(effect, color, 30, 2.4f, 0.14f);
    return effect;
  };
  controller.badParticlesEffect = [color = content.badEffectColor](
                                      engine::World& w,
                                      engine::Transform* p) -> engine::GameObject& {
    engine::GameObject& effect = Node(w, "Bad Gate Effect", p, {0, 0.3f, 0});
    Burst(effect, color, 30, 2.4f, 0.14f);
    return effect;
  };
  return controller;
}

engine::GameObject& ColorGate(engine::World& world, engine::Transform* parent,
                              const GatesContent& content, GateColor color) {
  engine::World::SpawnScope scope(world);
  // The colour's number is the index, so the content must list the looks in the order of
  // GateColor.
  const ColorGateLook& look = content.colorGates[static_cast<std::size_t>(color)];
  const float w = content.gateWidth;
  GateController& gate =
      GateRoot(world, parent, std::string(GateColorName(color)) + " Color Gate", content, w);
  gate.gateType = GateType::Color;
  gate.gateColor = color;
  engine::Transform& root = gate.transform();
  Frame(world, root, content, w, Darker(look.doorColor, 0.85f));
  auto door = Glass("Color Gate Door", look.doorColor);
  door->SetFloat("_Glow", look.glow);
  // Alpha is set to 1 here, so the door's transparency does not carry over into its glow.
  door->SetColor("_GlowColor", Color{look.doorColor.r, look.doorColor.g, look.doorColor.b, 1});
  door->SetFloat("_ShineLocation", 0.35f);
  door->SetColor("_ShineColor", Color{1, 1, 1, 0.45f});
  gate.gateDoorMesh = engine::Ref<engine::MeshRenderer>(Door(world, root, content, w, door));
  gate.gateValueText = engine::Ref<engine::TextMesh>(
      Label(world, "Label", root, look.label, content.labelHeight * 0.9f, look.labelColor,
            {0, content.gateHeight * 0.6f, -0.06f}));
  engine::GameObject& glitter =
      Node(world, "Glitter", &root, {0, content.gateHeight * 0.55f, -0.1f});
  // Grows with the colour's number: 0 gives 6 and 2 gives 18.
  Glitter(glitter, Color{1, 1, 1, 0.9f}, 6 + 6 * static_cast<float>(color), 0.8f);
  return gate.gameObject();
}

}  // namespace

engine::GameObject& SpawnValueGate(engine::World& world, engine::Transform* parent) {
  const GatesContent& content = GatesContent::Active();
  engine::World::SpawnScope scope(world);
  const float w = content.valueGateWidth;
  // The type stays at its default, Addition, with a value of 0; whoever places the gate sets both.
  GateController& gate = GateRoot(world, parent, "Value Gate", content, w);
  engine::Transform& root = gate.transform();
  Frame(world, root, content, w, content.frameColor);
  // The good colour is a starting point: UpdateTextValues repaints the door by type when the gate
  // starts.
  gate.gateDoorMesh = engine::Ref<engine::MeshRenderer>(
      Door(world, root, content, w, Glass("Value Gate Door", content.goodGateColor)));
  // Sign and label share this height. The door's face lies at z -0.015, the sign's at -0.045 and
  // the text at -0.07, so no two surfaces coincide.
  const float labelY = content.gateHeight * 0.6f;
  Part(world, "Label Sign", root, UnitBox(), Glass("Label Sign", kSign), {0, labelY, -0.035f},
       {w - 0.2f, content.labelHeight * 1.25f, 0.02f});
  engine::TextMesh& label = Label(world, "Label", root, "+$0", content.labelHeight,
                                  content.labelColor, {0, labelY, -0.07f});
  // Later labels can be longer than "+$0". With 1.8 of width and a line height of 0.5, five
  // characters keep the full height, while six shrink to about 0.47.
  auto& fit = label.gameObject().AddComponent<FittedLabel>();
  fit.maxWidth = w - 0.2f;
  fit.lineHeight = content.labelHeight;
  gate.gateValueText = engine::Ref<engine::TextMesh>(label);
  return gate.gameObject();
}

engine::GameObject& SpawnUpgradeGate(engine::World& world, engine::Transform* parent) {
  const GatesContent& content = GatesContent::Active();
  engine::World::SpawnScope scope(world);
  const float w = content.gateWidth;
  GateController& gate = GateRoot(world, parent, "Upgrade Gate", content, w);
  // Must be set inside the scope: Awake registers the gate as the upgrade gate by this type.
  gate.gateType = GateType::Upgrade;
  gate.moneyCollectable = &SpawnMoneyCollectable;
  gate.gameObject().AddComponent<VarfoldNewCardGateMovement>().Apply(content.upgradeGateMover);
  engine::Transform& root = gate.transform();
  Frame(world, root, content, w, content.upgradeFrameColor);
  // The returned renderer is dropped on purpose of the picture below, which is the mesh the
  // controller works on.
  Door(world, root, content, w, Glass("Upgrade Gate Door", content.upgradeDoorColor));

  // The card on offer, upright in a gold frame in the middle of the door.
  const float h = content.gateHeight;
  // Keeps the card picture's proportions of 128 to 176: a gate height of 2 gives 1.24 tall and
  // about 0.9 wide.
  const float pictureHeight = h * 0.62f, pictureWidth = pictureHeight * 128.0f / 176.0f;
  const float pictureY = h * 0.47f;
  // Larger than the picture by 0.1 each way, which leaves a border of 0.05 on every side.
  Part(world, "Picture Frame", root, UnitBox(),
       Glowing("Picture Frame", content.upgradeFrameColor, 0.3f), {0, pictureY, -0.03f},
       {pictureWidth + 0.1f, pictureHeight + 0.1f, 0.03f});
  // This quad, not the glass panel, is the controller's door mesh, so changing the offered level
  // swaps the picture's texture. It lies at -0.05, just before the frame's face at -0.045.
  gate.gateDoorMesh = engine::Ref<engine::MeshRenderer>(
      *Part(world, "Picture", root, UnitQuad(), Unlit("Upgrade Gate Picture", Color::White()),
            {0, pictureY, -0.05f}, {pictureWidth, pictureHeight, 1})
           .GetComponent<engine::MeshRenderer>());
  gate.gateValueText = engine::Ref<engine::TextMesh>(
      Label(world, "Label", root, content.upgradeLabel, content.labelHeight * 0.7f,
            content.labelColor, {0, h * 0.88f, -0.06f}));

  // "AD" on the picture's corner: passing asks for a rewarded video.
  const Vec3 corner{pictureWidth / 2, pictureY + pictureHeight / 2, 0};
  Part(world, "Ad Badge", root, UnitBox(), Lit("Ad Badge", kAdBadge), corner + Vec3{0, 0, -0.07f},
       {0.36f, 0.2f, 0.03f}, {0, 0, -12});
  // Tilted by the same 12 degrees as the badge and set slightly in front of its face at -0.085, so
  // the text lies along it and stays visible.
  Label(world, "Ad Label", root, "AD", 0.15f, Color::White(), corner + Vec3{0, 0, -0.09f})
      .transform()
      .SetLocalEulerAngles({0, 0, -12});
  engine::GameObject& glitter = Node(world, "Glitter", &root, {0, pictureY, -0.1f});
  Glitter(glitter, content.upgradeFrameColor, 10, 0.7f);
  return gate.gameObject();
}

std::vector<ObjectTemplate> ColorGateTemplates() {
  std::vector<ObjectTemplate> templates;
  // One template for each colour, in number order, so the list can be indexed by GateColor.
  for (int c = 0; c < kGateColorCount; ++c)
    templates.emplace_back(
        [c](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
          // The content is looked up when a gate is spawned, not when the list is made, so the
          // list holds no reference to it.
          return ColorGate(world, parent, GatesContent::Active(), static_cast<GateColor>(c));
        });
  return templates;
}

}  // namespace deckrunner
