#pragma once

#include <string>

#include "cards/card_data.h"
#include "cards/looks/card_look_kit.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class CardModelChanger;

// Builds the objects of a 3D card: a root with the card's animator (trigger "cardUpgrade" flips
// the card once, flag "isCardEol" holds it in its end-of-level pose) and a child "Mesh" with the
// renderer. Materials are given to the renderer as they are; the owner instances them before
// writing parameters.
namespace card_models {

engine::GameObject& SpawnCard(engine::World& world, engine::Transform* parent,
                              const engine::MeshPtr& mesh, const MaterialList& materials,
                              const std::string& name);

// The renderer and animator of a card made by SpawnCard (or a simplified-look model).
engine::MeshRenderer* RendererOf(engine::GameObject& card);
engine::Animator* AnimatorOf(engine::GameObject& card);

// Every simplified-look model for variants 1 to 3 and the six rarities, hidden, under one
// object that carries the model changer. Variant 2 models of Epic and above and every variant 3
// model have a banner and the matching material replacer.
CardModelChanger& SpawnLookVariants(engine::World& world, engine::Transform* parent,
                                    const CardLookKit& kit);

// A level board showing a level's battle materials.
engine::GameObject& SpawnLevelBoard(engine::World& world, engine::Transform* parent,
                                    const CardLookKit& kit, const MaterialList& battleMaterials);

}  // namespace card_models
}  // namespace deckrunner
