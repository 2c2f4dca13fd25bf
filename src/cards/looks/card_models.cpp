/*
 * Builds cards as a root object that carries the animator and a child that carries the renderer.
 * The look variants reuse that build for 3 x 6 = 18 models, mark each with its rarity and file it
 * in the changer under its variant number. Their material slots start empty, and the replacers
 * added here are only told which renderers to work on. Moving the materials is left to a later
 * call, once the card has its list.
 */
#include "cards/looks/card_models.h"

#include "cards/looks/card_model_changer.h"
#include "cards/looks/material_replacers.h"
#include "cards/rarity.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner::card_models {
namespace {

using engine::AnimationClip;

void AddCardAnimator(engine::GameObject& root) {
  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Idle");
  AnimationClip flip;
  flip.name = "Card Upgrade";
  flip.length = 0.6f;
  // The turn ends at 360 degrees, the same pose as 0, so the return to Idle shows no jump.
  // Halfway, at 0.3 s, the back is in view while the scale peaks at 1.12.
  flip.Add(AnimationClip::Property::LocalEulerAngles,
           {{0, {0, 0, 0}}, {0.3f, {0, 180, 0}}, {0.6f, {0, 360, 0}}}, "Mesh");
  flip.Add(AnimationClip::Property::LocalScale,
           {{0, {1, 1, 1}}, {0.3f, {1.12f, 1.12f, 1.12f}}, {0.6f, {1, 1, 1}}}, "Mesh");
  animator.AddState("Upgrade", flip);
  AnimationClip eol;
  eol.name = "Card Eol";
  eol.length = 2.0f;
  eol.loop = true;
  // The first and last keys are equal, so the loop closes without a jump.
  eol.Add(AnimationClip::Property::LocalPosition,
          {{0, {0, 0, 0}}, {1.0f, {0, 0.03f, 0}}, {2.0f, {0, 0, 0}}}, "Mesh");
  animator.AddState("Eol", eol);
  animator.AddTransition({"", "Upgrade", "cardUpgrade", "", true, false});
  animator.AddTransition({"Upgrade", "Idle", "", "", true, true});
  // One flag drives both directions: true leads from Idle to Eol, false leads back. Eol can be
  // entered only from Idle, so a card that flips reaches it after the flip has ended.
  animator.AddTransition({"Idle", "Eol", "", "isCardEol", true, false});
  animator.AddTransition({"Eol", "Idle", "", "isCardEol", false, false});
}

engine::GameObject& SpawnModel(engine::World& world, engine::Transform* parent,
                               const engine::MeshPtr& mesh, const std::string& name,
                               const std::string& rarity) {
  // The marker sits on the root, not on the mesh child, so switching the marked object on or off
  // takes the whole model with it, banner included.
  engine::GameObject& model = SpawnCard(world, parent, mesh, {}, name);
  auto& marker = model.AddComponent<RCardModel>();
  marker.rarity = rarity;
  marker.skinnedMeshRenderer = RendererOf(model);
  return model;
}

engine::MeshRenderer& AddBanner(engine::World& world, engine::GameObject& model,
                                const engine::MeshPtr& mesh, const engine::MaterialPtr& base) {
  engine::GameObject& banner = world.CreateObject("Banner", &model.transform());
  banner.transform().SetLocalPosition({0, 0, 0});
  // Only the ribbon in slot 0 gets a material here; the picture parts above it wait for the
  // replacer.
  return banner.AddComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{base});
}

}  // namespace

engine::GameObject& SpawnCard(engine::World& world, engine::Transform* parent,
                              const engine::MeshPtr& mesh, const MaterialList& materials,
                              const std::string& name) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject(name, parent);
  root.transform().SetLocalPosition({0, 0, 0});
  engine::GameObject& body = world.CreateObject("Mesh", &root.transform());
  body.transform().SetLocalPosition({0, 0, 0});
  body.AddComponent<engine::MeshRenderer>(mesh, materials);
  AddCardAnimator(root);
  return root;
}

engine::MeshRenderer* RendererOf(engine::GameObject& card) {
  // The child is found by the name that SpawnCard gives it and that the animation clips address,
  // so the three must change together. An object without such a child yields nullptr.
  engine::Transform* body = card.transform().Find("Mesh");
  return body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::Animator* AnimatorOf(engine::GameObject& card) {
  return card.GetComponent<engine::Animator>();
}

CardModelChanger& SpawnLookVariants(engine::World& world, engine::Transform* parent,
                                    const CardLookKit& kit) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Card Look Variants", parent);
  auto& changer = root.AddComponent<CardModelChanger>();
  for (int variant = 1; variant <= 3; ++variant) {
    CardModelChanger::TestingVariant entry;
    entry.variantNumber = variant;
    // The order must match RRarity::all, because slot r receives the model made for rarity r.
    engine::Ref<RCardModel>* slots[] = {&entry.common, &entry.unCommon,  &entry.rare,
                                        &entry.epic,   &entry.legendary, &entry.heirloom};
    for (std::size_t r = 0; r < RRarity::all.size(); ++r) {
      const std::string rarity(RRarity::all[r]);
      // Index 2 is Rare. In variant 3 this picks the five-slot mesh for Rare and above and the
      // six-slot mesh for Common and Uncommon, the same counts that MaterialReplacerForV4 leaves
      // on the card.
      const bool rareOrAbove = r >= 2;
      engine::MeshPtr mesh = kit.cardMesh;
      if (variant == 3) mesh = rareOrAbove ? kit.cardMeshFiveSlots : kit.cardMeshSixSlots;
      engine::GameObject& model =
          SpawnModel(world, &root.transform(), mesh,
                     "Variant " + std::to_string(variant) + " " + rarity, rarity);
      engine::MeshRenderer* card = RendererOf(model);
      const engine::MaterialPtr& bannerBase = kit.bannerMaterials[r];
      // Index 3 is Epic, so variant 2 models up to Rare stay plain cards with neither banner nor
      // replacer.
      if (variant == 2 && r >= 3) {
        auto& replacer = model.AddComponent<MaterialReplacerForV3>();
        replacer._cardRend = card;
        replacer._bannerRend = &AddBanner(world, model, kit.bannerMeshV3, bannerBase);
      } else if (variant == 3) {
        auto& replacer = model.AddComponent<MaterialReplacerForV4>();
        replacer._cardRend = card;
        if (rareOrAbove)
          replacer._bannerRend = &AddBanner(world, model, kit.bannerMeshV4, bannerBase);
      }
      model.SetActive(false);
      *slots[r] = model.GetComponent<RCardModel>();
    }
    // The list takes a copy, so the entry is added only after its six references are set.
    changer._variants.push_back(entry);
  }
  return changer;
}

engine::GameObject& SpawnLevelBoard(engine::World& world, engine::Transform* parent,
                                    const CardLookKit& kit, const MaterialList& battleMaterials) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& board = world.CreateObject("Level Board", parent);
  board.AddComponent<engine::MeshRenderer>(kit.levelBoardMesh, battleMaterials);
  return board;
}

}  // namespace deckrunner::card_models
