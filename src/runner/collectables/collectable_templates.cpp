/*
 * Builds the money, key, gem and skin pickups of the course out of simple shapes. Each spawn
 * function starts with Root, which makes the object with its controller, trigger and shadow.
 * Money, key and gem then get a spinning model and a burst of particles, while the skin pickups
 * get a podium, a label and a holder filled with one model per skin. Last, the spawn function
 * hands these objects to the controller as references, in the fields that belong to its
 * collectable type. Amounts, movement and skins are read from the active content during the spawn,
 * so content has to be installed before it.
 */
#include "runner/collectables/collectable_templates.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "runner/collectables/collectables_content.h"
#include "runner/collectables/collectables_controller.h"
#include "runner/collectables/shape_meshes.h"
#include "runner/collectables/skin_models.h"
#include "runner/gates/model_kit.h"
#include "runner/gates/object_animation.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec3;
using namespace model_kit;

const Color kGold = Color::FromRgb(0xffc533);
const Color kGoldRim = Color::FromRgb(0xd4901a);
const Color kNote = Color::FromRgb(0x3fbf5a);
const Color kNoteInner = Color::FromRgb(0xb9f2b0);
const Color kNoteInk = Color::FromRgb(0x14602a);
const Color kGem = Color::FromRgb(0x35e6ff);
const Color kShadow = Color::FromRgb(0x000000, 0.28f);
const Color kPodium = Color::FromRgb(0x7a4dff, 0.55f);
const Color kSkinLabel = Color::FromRgb(0xffffff);

// Height of a pickup's model above the road: where the card rides in the hand.
constexpr float kFloat = 0.85f;
const Vec3 kPickupTriggerSize{0.9f, 1.3f, 0.8f};
const Vec3 kSkinTriggerSize{1.1f, 1.5f, 0.8f};

// The common base of the pickups. The type set here has to agree with the controller fields the
// caller fills afterwards, since each kind has fields of its own for its model and particles.
CollectablesController& Root(engine::World& world, engine::Transform* parent,
                             const std::string& name, CollectableType type, Vec3 triggerSize) {
  engine::GameObject& root = world.CreateObject(name, parent);
  auto& collectable = root.AddComponent<CollectablesController>();
  collectable.collectableType = type;
  // Centred at half its height so that the box starts at road level: a height of 1.3 covers 0 to
  // 1.3, one of 1.5 covers 0 to 1.5.
  Trigger(root, {0, triggerSize.y / 2, 0}, triggerSize);
  Part(world, "Shadow", root.transform(), UnitCylinder(), Glass("Pickup Shadow", kShadow),
       {0, 0.01f, 0}, {0.6f, 0.01f, 0.4f});
  return collectable;
}

// The spinning model of a pickup, floating above its shadow.
engine::GameObject& SpinningModel(engine::World& world, engine::Transform& root) {
  // The spin goes on this child and not on the root, so the trigger and the shadow do not turn
  // with the model. Part positions are relative to this node: a coin at y 0.02 is 0.87 above the
  // road.
  engine::GameObject& model = Node(world, "Model", &root, {0, kFloat, 0});
  model.AddComponent<ObjectAnimation>().Apply(CollectablesContent::Active().pickupSpin);
  return model;
}

engine::ParticleSystem& CollectedParticles(engine::World& world, engine::Transform& root,
                                           Color color) {
  // A sibling of the model, not its child, so the burst does not spin with it and does not depend
  // on the model staying active.
  engine::GameObject& object = Node(world, "Collected Particles", &root, {0, kFloat, 0});
  return ReadyBurst(object, color, 26, 2.6f, 0.13f);
}

void MoneyModel(engine::World& world, engine::Transform& model) {
  auto gold = Glowing("Coin", kGold, 0.15f);
  auto rim = Lit("Coin Rim", kGoldRim);
  // Coins of 0.065 in steps of 0.07 leave a gap of 0.005 between them. Colour and sideways shift
  // alternate: coins 1 and 3 are gold at x -0.03, coin 2 is rim-coloured at 0.03.
  for (int i = 0; i < 3; ++i)
    Part(world, "Stack Coin " + std::to_string(i + 1), model, UnitCylinder(), i % 2 ? rim : gold,
         {0.03f * static_cast<float>(i % 2 ? 1 : -1), -0.42f + 0.07f * static_cast<float>(i), 0},
         {0.34f, 0.065f, 0.34f});
  Part(world, "Coin", model, UnitCylinder(), gold, {0, 0.02f, 0}, {0.5f, 0.07f, 0.5f}, {90, 0, 0});
  // Narrower than the coin but thicker, 0.075 against 0.07, so it stands out 0.0025 on both faces
  // as a darker disc instead of vanishing inside the coin.
  Part(world, "Coin Rim", model, UnitCylinder(), rim, {0, 0.02f, 0}, {0.42f, 0.075f, 0.42f},
       {90, 0, 0});
  // The rim's face lies at z -0.0375, so the mark floats 0.0075 in front of it. Thickening the
  // coin or rim means moving the marks out as well.
  Label(world, "Coin Mark", model, "$", 0.3f, kGoldRim, {0, 0.02f, -0.045f});
  Label(world, "Coin Mark Back", model, "$", 0.3f, kGoldRim, {0, 0.02f, 0.045f})
      .transform()
      .SetLocalEulerAngles({0, 180, 0});
  Part(world, "Banknote", model, UnitBox(), Lit("Banknote", kNote), {0, 0.02f, 0.06f},
       {0.62f, 0.3f, 0.015f}, {0, 0, 8});
  // Shares the note's centre and tilt and is 0.003 thicker, so it shows 0.0015 beyond the note on
  // both sides and the surfaces do not coincide.
  Part(world, "Banknote Face", model, UnitBox(), Lit("Banknote Face", kNoteInner),
       {0, 0.02f, 0.06f}, {0.3f, 0.2f, 0.018f}, {0, 0, 8});
  // The note's face starts at z 0.06 - 0.009 = 0.051, which puts the mark just in front of it.
  Label(world, "Banknote Mark", model, "$", 0.16f, kNoteInk, {0.2f, 0.05f, 0.05f});
}

void KeyModel(engine::World& world, engine::Transform& model) {
  auto gold = Glowing("Key", kGold, 0.25f);
  Part(world, "Bow", model, shape_meshes::Torus(), gold, {0, 0.2f, 0}, Vec3::One() * 0.55f);
  Part(world, "Shaft", model, UnitBox(), gold, {0, -0.12f, 0}, {0.09f, 0.46f, 0.09f});
  // Both teeth start at x 0.02, inside the shaft, whose side is at 0.045; the overlap keeps them
  // joined to it.
  Part(world, "Tooth 1", model, UnitBox(), gold, {0.08f, -0.3f, 0}, {0.12f, 0.07f, 0.08f});
  Part(world, "Tooth 2", model, UnitBox(), gold, {0.07f, -0.19f, 0}, {0.1f, 0.06f, 0.08f});
  Part(world, "Collar", model, UnitCylinder(), Lit("Key Collar", kGoldRim), {0, 0.06f, 0},
       {0.14f, 0.05f, 0.14f});
}

void GemModel(engine::World& world, engine::Transform& model) {
  auto gem = Glowing("Gem", kGem, 0.45f);
  gem->SetFloat("_ShineLocation", 0.5f);
  Part(world, "Gem", model, shape_meshes::Gem(), gem, {0, 0.02f, 0}, {0.55f, 0.55f, 0.55f});
  // Placed under the model, so the glitter's node turns with the gem.
  Glitter(Node(world, "Gem Glitter", &model), Color{0.85f, 1, 1, 1}, 8, 0.35f);
}

// A skin collectable: a glowing podium, a label and the holder of the skin models, which spins
// while the whole collectable may sweep across the road.
engine::GameObject& SkinHolder(engine::World& world, CollectablesController& collectable,
                               const std::string& label) {
  engine::Transform& root = collectable.transform();
  Part(world, "Podium", root, UnitCylinder(), Glowing("Skin Podium", kPodium, 0.6f), {0, 0.03f, 0},
       {0.9f, 0.05f, 0.9f});
  Glitter(Node(world, "Podium Glitter", &root, {0, 0.5f, 0}), Color{0.85f, 0.75f, 1, 1}, 10, 0.45f);
  Label(world, "Label", root, label, 0.22f, kSkinLabel, {0, 1.45f, -0.05f});
  engine::GameObject& holder = Node(world, "Skin Holder", &root, {0, 0.2f, 0});
  // The mover sits on the root while its target is the holder. That split lets the podium and
  // label travel with the collectable without spinning along with the skins.
  auto& mover = collectable.gameObject().AddComponent<VarfoldSkinGateMovement>();
  mover.Apply(CollectablesContent::Active().skinMover);
  mover.target = engine::Ref<engine::GameObject>(holder);
  return holder;
}

}  // namespace

engine::GameObject& SpawnMoneyCollectable(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  CollectablesController& money =
      Root(world, parent, "Money Collectable", CollectableType::Money, kPickupTriggerSize);
  money.moneyAmount = CollectablesContent::Active().moneyAmount;
  engine::GameObject& model = SpinningModel(world, money.transform());
  MoneyModel(world, model.transform());
  money.moneyModel = engine::Ref<engine::GameObject>(model);
  money.moneyCollectedParticles =
      engine::Ref<engine::ParticleSystem>(CollectedParticles(world, money.transform(), kGold));
  return money.gameObject();
}

engine::GameObject& SpawnKeyCollectable(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  CollectablesController& key =
      Root(world, parent, "Key Collectable", CollectableType::Key, kPickupTriggerSize);
  engine::GameObject& model = SpinningModel(world, key.transform());
  KeyModel(world, model.transform());
  key.keyAnimation = engine::Ref<engine::GameObject>(model);
  key.keyCollectedParticles =
      engine::Ref<engine::ParticleSystem>(CollectedParticles(world, key.transform(), kGold));
  return key.gameObject();
}

engine::GameObject& SpawnGemCollectable(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  CollectablesController& gem =
      Root(world, parent, "Gem Collectable", CollectableType::Gem, kPickupTriggerSize);
  engine::GameObject& model = SpinningModel(world, gem.transform());
  GemModel(world, model.transform());
  gem.gemModel = engine::Ref<engine::GameObject>(model);
  gem.gemCollectedParticles =
      engine::Ref<engine::ParticleSystem>(CollectedParticles(world, gem.transform(), kGem));
  return gem.gameObject();
}

engine::GameObject& SpawnHandSkinCollectable(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  CollectablesController& skin =
      Root(world, parent, "Hand Skin Collectable", CollectableType::HandSkin, kSkinTriggerSize);
  engine::GameObject& holder = SkinHolder(world, skin, "NEW HAND");
  // Models are added in the order of the content's list, so the default skin comes first. Keep
  // other nodes out of the holder, so that its order stays that of the skins.
  for (const HandSkinLook& look : CollectablesContent::Active().handSkins)
    HandSkinModel(world, holder.transform(), look);
  skin.HandSkinHolder = engine::Ref<engine::GameObject>(holder);
  return skin.gameObject();
}

engine::GameObject& SpawnCardBackSkinCollectable(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  CollectablesController& skin = Root(world, parent, "Card Back Skin Collectable",
                                      CollectableType::CardBackSkin, kSkinTriggerSize);
  engine::GameObject& holder = SkinHolder(world, skin, "NEW CARD BACK");
  // The card is raised 0.6 within a holder that is itself at 0.2, which puts it 0.8 above the
  // road.
  for (const CardBackSkinLook& look : CollectablesContent::Active().cardBackSkins)
    CardBackSkinModel(world, holder.transform(), look).transform().SetLocalPosition({0, 0.6f, 0});
  skin.cardBackSkinHolder = engine::Ref<engine::GameObject>(holder);
  return skin.gameObject();
}

}  // namespace deckrunner
