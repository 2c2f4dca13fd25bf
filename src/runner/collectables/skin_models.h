#pragma once

#include "platform/render/texture.h"
#include "runner/collectables/collectables_content.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// A hand of the skin's colours, palm to the camera and fingers up, about 0.8 high from its wrist
// at the origin.
engine::GameObject& HandSkinModel(engine::World& world, engine::Transform& parent,
                                  const HandSkinLook& look);
// A card standing upright with the skin's picture on it, centred on the origin.
engine::GameObject& CardBackSkinModel(engine::World& world, engine::Transform& parent,
                                      const CardBackSkinLook& look);
// The skin's card-back picture, painted once per look.
engine::TexturePtr CardBackPicture(const CardBackSkinLook& look);

}  // namespace deckrunner
