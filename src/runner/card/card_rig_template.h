#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/core/ref.h"

namespace engine {
class Animation;
class Canvas;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Text;
class TextMesh;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class CardDataContainer;
class CardModelChanger;
struct CardLookKit;

// The runner card's objects in the world. The holder rides in the hand; the card model stands
// in it facing the runner camera, the price tag floats above it and the level board below.
struct CardRigParts {
  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::MeshRenderer> cardRenderer;
  engine::Ref<engine::GameObject> priceTag;
  engine::Ref<engine::GameObject> levelBoard;
  // The simplified-look models, when the card look kit has their art.
  engine::Ref<CardModelChanger> modelChanger;
  engine::Ref<CardDataContainer> dataContainer;
  std::vector<engine::Ref<engine::ParticleSystem>> upgradingParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> colorUpgradingParticles;
};

// Builds the card holder under `parent` from the card look kit: the card model with its nine
// material slots, the simplified-look models, the price tag with its flash material, its text
// and its "Price Tag Upgrade Animation", the level board, and the evolution and colour particles.
// `dataContainerOwner` gets the card-data container of the simplified look.
CardRigParts SpawnCardRig(engine::World& world, engine::Transform* parent, const CardLookKit& kit,
                          engine::GameObject& dataContainerOwner);

// The "+$" / "-$" text that rises from the price tag; the card sets its text and colour.
ObjectTemplate PricePopupTemplate();

// The card's own screen layer ("Card Canvas"): the level label and the cover shown while the card
// loads.
struct CardCanvasParts {
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> cardLoadingScreen;
};
CardCanvasParts SpawnCardCanvas(engine::World& world);

}  // namespace deckrunner
