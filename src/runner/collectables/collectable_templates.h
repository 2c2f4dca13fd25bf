#pragma once

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The collectable templates, built from the collectable content in use
// (CollectablesContent::Active). Each stands on the road at its object's position with a trigger
// deep enough that the runner's physics steps cannot skip it.
engine::GameObject& SpawnMoneyCollectable(engine::World& world, engine::Transform* parent);
engine::GameObject& SpawnKeyCollectable(engine::World& world, engine::Transform* parent);
engine::GameObject& SpawnGemCollectable(engine::World& world, engine::Transform* parent);
// The skin collectables carry one model per skin and show the one on offer; they sweep across
// the road when they are the chosen moving skin gate.
engine::GameObject& SpawnHandSkinCollectable(engine::World& world, engine::Transform* parent);
engine::GameObject& SpawnCardBackSkinCollectable(engine::World& world, engine::Transform* parent);

}  // namespace deckrunner
