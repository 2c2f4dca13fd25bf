/*
 * Builds a card's 3D fighter from the same CreatureLook that drives its painted picture, using
 * scaled spheres, boxes and capsules. SpawnFighter creates a root, a holder under it and the
 * character under that, then hangs the body parts on the character through Builder and
 * AddFaceAndCrest. AddAnimations gives the holder the scaling clips and the character the moving
 * ones. The particle effects hang on the root, and CardFighterParts records the pieces to be
 * driven later.
 */
#include "cards/art/fighter_model.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec3;

// Holds one mesh of each kind, so the parts of a fighter share them instead of each making its
// own.
struct Builder {
  engine::World& world;
  std::shared_ptr<engine::Mesh> sphere = engine::Primitives::Sphere(0.5f, 16, 10);
  std::shared_ptr<engine::Mesh> box = engine::Primitives::Box();
  std::shared_ptr<engine::Mesh> capsule = engine::Primitives::Capsule(0.5f, 2.0f, 12, 4);

  // Makes a new material on each call, so recolouring one part later leaves the others alone.
  engine::MaterialPtr Paint(Color c) const {
    auto m = std::make_shared<engine::Material>("Fighter", "Standard");
    m->color = c;
    return m;
  }
  // Position, scale and angles are relative to parent, so a part placed under a scaled head
  // shrinks with it.
  engine::GameObject& Part(engine::Transform& parent, const char* name, const engine::MeshPtr& mesh,
                           Color c, Vec3 position, Vec3 scale, Vec3 euler = {}) const {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{Paint(c)});
    return o;
  }
};

engine::ParticleSystem& Effect(engine::World& world, engine::Transform& parent, const char* name,
                               Color color, int count, float speed) {
  engine::GameObject& o = world.CreateObject(name, &parent);
  o.transform().SetLocalPosition({0, 0.4f, 0});
  auto& p = o.AddComponent<engine::ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.duration = 0.5f;
  // With no steady rate, the particles come only from the burst of count at time 0.
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.startLifetime = 0.6f;
  p.startSpeed = speed;
  p.startSize = 0.12f;
  p.startColor = color;
  p.shape = engine::ParticleSystem::Shape::Sphere;
  p.gravityModifier = 0.3f;
  return p;
}

// Offsets are in the head's local space, where y points up, the face looks along -z and a head
// sphere has radius 0.5. The same numbers serve a real head and the empty one used by headless
// shapes.
void AddFaceAndCrest(const Builder& b, engine::Transform& head, const CreatureLook& look) {
  using C = CreatureLook::Crest;
  const Color white = Color::White(), black = Color::FromRgb(0x1b1b24);
  float eyeSize = look.bigEyes ? 0.3f : 0.22f;
  auto eye = [&](float x, float y) {
    b.Part(head, "Eye", b.sphere, white, {x, y, -0.4f}, {eyeSize, eyeSize, eyeSize * 0.6f});
    // Sits 0.07 further along -z than the white, so the pupil shows in front of it.
    b.Part(head, "Pupil", b.sphere, black, {x, y, -0.47f},
           {eyeSize * 0.5f, eyeSize * 0.5f, eyeSize * 0.3f});
  };
  if (look.eyes == 1) eye(0, 0.08f);
  if (look.eyes >= 2) eye(-0.2f, 0.08f), eye(0.2f, 0.08f);
  if (look.eyes == 3) eye(0, 0.3f);
  Color mouth =
      look.mouth == CreatureLook::Mouth::Beak ? Color::FromRgb(0xffb52e) : Darker(look.body, 0.6f);
  b.Part(head, "Mouth", b.box, mouth, {0, -0.2f, -0.45f},
         {look.mouth == CreatureLook::Mouth::Grin ? 0.5f : 0.25f, 0.08f, 0.1f});
  Color horn = Lighter(look.accent, 0.45f);
  switch (look.crest) {
    // The model has fewer crest forms than the painting: these four share one pair of capsules,
    // and only the colour sets Pointy apart.
    case C::Pointy:
    case C::Horns:
    case C::CurledHorns:
    case C::Spikes:
      for (float side : {-1.0f, 1.0f})
        b.Part(head, "Horn", b.capsule, look.crest == C::Pointy ? look.body : horn,
               {side * 0.28f, 0.5f, 0}, {0.12f, 0.2f, 0.12f}, {0, 0, -side * 25});
      break;
    case C::RoundEars:
    case C::LongEars:
      for (float side : {-1.0f, 1.0f})
        b.Part(head, "Ear", b.sphere, look.body, {side * 0.35f, 0.45f, 0},
               look.crest == C::LongEars ? Vec3{0.18f, 0.6f, 0.12f} : Vec3{0.3f, 0.3f, 0.12f});
      break;
    case C::Antennae:
      for (float side : {-1.0f, 1.0f})
        b.Part(head, "Antenna", b.capsule, look.outline, {side * 0.18f, 0.6f, 0},
               {0.04f, 0.2f, 0.04f}, {0, 0, -side * 20});
      break;
    case C::Leaves:
    case C::Flame:
    case C::Fin:
      b.Part(head, "Crest", b.sphere,
             look.crest == C::Leaves  ? Color::FromRgb(0x5fbf4a)
             : look.crest == C::Flame ? Color::FromRgb(0xff8a1f)
                                      : look.accent,
             {0, 0.55f, 0}, {0.25f, 0.45f, 0.12f});
      break;
    case C::Cap:
      b.Part(head, "Cap", b.sphere, Color::FromRgb(0xd8363a), {0, 0.45f, 0}, {1.3f, 0.5f, 1.3f});
      break;
    case C::None:
      break;
  }
  if (look.ornaments >= 4)
    b.Part(head, "Crown", b.box, Color::FromRgb(0xffd23c), {0, 0.62f, 0}, {0.4f, 0.15f, 0.3f});
}

// The holder's clips drive scale and the character's clips drive position and rotation. They are
// kept on separate objects because the spawn clip ends at scale 1, which on the character would
// replace the size SpawnFighter gave it.
void AddAnimations(engine::GameObject& holder, engine::GameObject& main) {
  auto& animation = holder.AddComponent<engine::Animation>();
  AnimationClip spawn;
  spawn.name = "Card Character Spawn";
  spawn.length = 0.5f;
  // Grows from nothing past full size to 1.15 at 0.35 seconds, then settles at 1 for a small
  // bounce.
  spawn.Add(AnimationClip::Property::LocalScale,
            {{0, {0, 0, 0}}, {0.35f, {1.15f, 1.15f, 1.15f}}, {0.5f, {1, 1, 1}}});
  animation.AddClip(spawn);
  AnimationClip despawn;
  despawn.name = "Card Character Despawn";
  despawn.length = 0.4f;
  despawn.Add(AnimationClip::Property::LocalScale, {{0, {1, 1, 1}}, {0.4f, {0, 0, 0}}});
  animation.AddClip(despawn);

  auto& animator = main.AddComponent<engine::Animator>();
  AnimationClip idle;
  idle.name = "Idle";
  idle.length = 1.0f;
  idle.loop = true;
  // The keys start and end at the same place, so the loop has no jump. They are local positions
  // around zero, so an offset for the fighter belongs on the holder or root, not on the character.
  idle.Add(AnimationClip::Property::LocalPosition,
           {{0, {0, 0, 0}}, {0.5f, {0, 0.05f, 0}}, {1.0f, {0, 0, 0}}});
  animator.AddState("Idle", idle);
  // A strike lunges towards the face, which looks down -z.
  AnimationClip hit;
  hit.name = "Hit";
  hit.length = 0.4f;
  hit.Add(AnimationClip::Property::LocalPosition,
          {{0, {0, 0, 0}}, {0.15f, {0, 0.1f, -0.35f}}, {0.4f, {0, 0, 0}}});
  animator.AddState("Hit", hit);
  AnimationClip lost;
  lost.name = "Lost";
  lost.length = 0.6f;
  lost.Add(AnimationClip::Property::LocalEulerAngles, {{0, {0, 0, 0}}, {0.6f, {-85, 0, 0}}});
  animator.AddState("Lost", lost);
  AnimationClip won;
  won.name = "Won";
  won.length = 0.6f;
  won.loop = true;
  won.Add(AnimationClip::Property::LocalPosition,
          {{0, {0, 0, 0}}, {0.3f, {0, 0.3f, 0}}, {0.6f, {0, 0, 0}}});
  animator.AddState("Won", won);
  // Transitions use the exact names given to AddState, so a rename must be made in both places.
  // Won is entered from Idle, so a strike returns to Idle before the victory hops begin.
  animator.AddTransition({"", "Hit", "hit", "", true, false});
  animator.AddTransition({"Hit", "Idle", "", "", true, true});
  animator.AddTransition({"", "Lost", "lost", "", true, false});
  animator.AddTransition({"Idle", "Won", "", "hasWon", true, false});
}

}  // namespace

engine::GameObject& SpawnFighter(engine::World& world, engine::Transform* parent,
                                 const CreatureLook& look, const std::string& name) {
  // Lives until the function returns, so the whole tree is created inside one spawn scope.
  engine::World::SpawnScope scope(world);
  Builder b{world};
  engine::GameObject& root = world.CreateObject(name, parent);
  auto& parts = root.AddComponent<CardFighterParts>();
  parts.isStanding =
      look.shape == CreatureLook::Body::Tall || look.shape == CreatureLook::Body::Pear;

  engine::GameObject& holder = world.CreateObject("Character Holder", &root.transform());
  engine::GameObject& main = world.CreateObject("Character", &holder.transform());
  // Level size carries over from the picture: 0.62 becomes a scale of 0.341 and 1.0 becomes 0.55.
  const float s = 0.55f * look.size;
  main.transform().SetLocalScale({s, s, s});
  engine::Transform& body = main.transform();

  const bool tall = parts.isStanding;
  const float bodyHeight = tall ? 1.1f : 0.8f;
  // The sphere mesh is one unit high, so a y scale of bodyHeight with the centre at half of it
  // puts the underside at y = 0.
  b.Part(body, "Body", b.sphere, look.body, {0, bodyHeight * 0.5f, 0},
         {look.shape == CreatureLook::Body::Wide || look.shape == CreatureLook::Body::Blob ? 1.3f
                                                                                           : 0.9f,
          bodyHeight, 0.85f});
  // Pushed forward so that it shows: its front reaches z = -0.45, just past the body's -0.425.
  b.Part(body, "Belly", b.sphere, look.belly, {0, bodyHeight * 0.45f, -0.3f},
         {0.55f, bodyHeight * 0.6f, 0.3f});
  const bool separateHead = tall || look.shape == CreatureLook::Body::Pear;
  // Shapes without a head of their own get an empty Head object, so AddFaceAndCrest has a
  // transform to attach to either way.
  engine::GameObject& head = separateHead ? b.Part(body, "Head", b.sphere, look.body,
                                                   {0, bodyHeight + 0.3f, 0}, {0.75f, 0.75f, 0.75f})
                                          : world.CreateObject("Head", &body);
  if (!separateHead) head.transform().SetLocalPosition({0, bodyHeight * 0.6f, -0.05f});
  AddFaceAndCrest(b, head.transform(), look);
  for (float side : {-1.0f, 1.0f}) {
    b.Part(body, "Arm", b.capsule, Darker(look.body, 0.08f), {side * 0.5f, bodyHeight * 0.5f, 0},
           {0.16f, 0.2f, 0.16f}, {0, 0, side * 30});
    // Ghost and Blob skip the feet, just as PaintCreature does for these shapes.
    if (look.shape != CreatureLook::Body::Ghost && look.shape != CreatureLook::Body::Blob)
      b.Part(body, "Foot", b.sphere, Darker(look.body, 0.15f), {side * 0.25f, 0.05f, -0.05f},
             {0.3f, 0.14f, 0.4f});
  }
  if (look.wings)
    for (float side : {-1.0f, 1.0f})
      b.Part(body, "Wing", b.box, Lighter(look.accent, 0.35f),
             {side * 0.6f, bodyHeight * 0.7f, 0.25f}, {0.7f, 0.4f, 0.05f},
             {0, side * 30, side * 20});
  // Any tail other than None becomes the same capsule; only Flame changes its colour.
  if (look.tail != CreatureLook::Tail::None)
    b.Part(body, "Tail", b.capsule,
           look.tail == CreatureLook::Tail::Flame ? Color::FromRgb(0xff8a1f) : look.body,
           {0, 0.3f, 0.5f}, {0.15f, 0.25f, 0.15f}, {60, 0, 0});
  if (look.ball)
    b.Part(body, "Ball", b.sphere, Color::FromRgb(0xf07a1e), {0.45f, 0.35f, -0.35f},
           {0.35f, 0.35f, 0.35f});

  AddAnimations(holder, main);
  parts.characterHolder = holder;
  parts.mainCharacter = main;
  // Hung on the root instead of the holder, so the spawn and despawn scaling does not act on the
  // effect's transform.
  parts.spawnParticles =
      Effect(world, root.transform(), "Spawn Effect", Lighter(look.accent, 0.3f), 24, 2.0f);
  parts.hitParticles =
      Effect(world, root.transform(), "Hit Effect", Color::FromRgb(0xfff0a0), 12, 3.0f);
  parts.loseParticles =
      Effect(world, root.transform(), "Lose Effect", Color{0.55f, 0.55f, 0.6f, 1}, 30, 1.5f);
  return root;
}

}  // namespace deckrunner
