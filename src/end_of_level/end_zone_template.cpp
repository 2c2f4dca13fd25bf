/*
 * Builds the end zone in code as a tree of objects under one root. SpawnEndZone creates the root
 * and its EolController first, because AddChallenge then fills that controller with the fight
 * overlay, templates, row holder, runway and album deck. The finish trigger, line, floor, arch and
 * confetti follow, all placed in the zone's local space with z = 0 at the start of the line.
 * EndZoneTemplate wraps the same call for code that spawns the zone later.
 */
#include "end_of_level/end_zone_template.h"

#include <memory>
#include <string>

#include "cards/cards_manager.h"
#include "end_of_level/chests/chest_room_dump.h"
#include "end_of_level/eol_album_deactivator.h"
#include "end_of_level/eol_controller.h"
#include "end_of_level/eol_fight_tuning.h"
#include "end_of_level/eol_templates.h"
#include "end_of_level/fight_overlay_template.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "end_of_level/runway/runway_dump.h"
#include "end_of_level/runway/runway_reveal.h"
#include "end_of_level/runway/runway_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"

namespace deckrunner {
namespace {

constexpr float kWidth = 2.3f;
constexpr float kLineDepth = 0.8f;
// Measured from the zone's origin, so it includes the finish line: the line covers z 0 to 0.8 and
// the floor block the remaining 7.2. The row holder and the runway are both placed at this
// distance and move with it.
constexpr float kFloorLength = 8.0f;
// High enough that the banner stays above the fight the camera films under it.
constexpr float kArchHeight = 3.8f;
constexpr float kPostSize = 0.16f;
// Across the road and well beyond its edges, and 3 units deep: at any speed the runner spends
// many physics steps inside it.
constexpr engine::Vec3 kTriggerSize{4.0f, 3.0f, 3.0f};
// The album deck appears as the runner card comes this close to the finish line.
constexpr float kDeckRevealDistance = 25;

// Each call makes a new material, so the finish line can take the chequer texture without changing
// another block.
engine::MaterialPtr Plain(const std::string& name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

// The texture is built on the first call and shared from then on. Halving x and y groups the
// pixels into 2 by 2 squares, and an odd sum makes a square dark: pixel (2, 0) gives 1 + 0 and is
// dark, pixel (2, 2) gives 1 + 1 and stays white.
engine::TexturePtr Chequer() {
  static const engine::TexturePtr texture = [] {
    auto t = std::make_shared<engine::Texture>("Finish Chequer", 16, 4, engine::Color::White());
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x)
        if ((x / 2 + y / 2) % 2 == 1) t->SetPixel(x, y, engine::Color::FromRgb(0x1b1f24));
    return t;
  }();
  return texture;
}

engine::GameObject& Block(engine::World& world, engine::Transform& parent, const char* name,
                          engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(centre);
  object.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                            std::vector<engine::MaterialPtr>{std::move(material)});
  return object;
}

// The emitter stays idle until it is played. With a rate of 0 its particles come from the two
// bursts alone, 40 at once and 30 more after 0.3 seconds, so the last ones end about 2.1 seconds
// after the start.
engine::ParticleSystem& Confetti(engine::World& world, engine::Transform& parent, const char* name,
                                 engine::Vec3 at, engine::Color color) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 1.5f;
  particles.rateOverTime = 0;
  particles.bursts = {{0, 40}, {0.3f, 30}};
  particles.startLifetime = 1.8f;
  particles.startSpeed = 4.5f;
  particles.startSize = 0.09f;
  particles.startColor = color;
  particles.gravityModifier = 0.45f;
  particles.shapeAngle = 35;
  particles.endAlpha = 0.2f;
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  return particles;
}

// The fight overlay, the enemy, the battle road and the album deck of the zone.
void AddChallenge(engine::World& world, engine::GameObject& zone, EolController& controller,
                  const EolFightTuning* tuning) {
  // The glow colours are copied now, so they are set only if the cards manager already exists when
  // the zone is spawned.
  if (const CardsManager* cards = CardsManager::instance.get())
    controller.cardColorBackgrounds = cards->looks().cardColorBackgrounds;
  if (tuning) controller.fightingCardPosition = tuning->fightingCardPosition;
  controller.fightingCard = FightingCardTemplate();
  controller.eolBattleCardsRowTemplate = BattleCardRowTemplate();
  const FightOverlay overlay = SpawnFightOverlay(world, &zone.transform());
  controller.fightingCanvas = overlay.canvas;
  controller.fightingCanvasAnimation = overlay.animation;
  controller.fightingPlayerHealthSlider = overlay.playerHealth;
  controller.fightingBossHealthSlider = overlay.bossHealth;
  controller.fightingPlayerHealthText = overlay.playerHealthText;
  controller.fightingBossHealthText = overlay.bossHealthText;
  // The battle road starts beyond the finish floor, so that the camera has passed under the
  // finish arch when the card meets the first row.
  auto& rows = world.CreateObject("Battle Cards Holder", &zone.transform());
  rows.transform().SetLocalPosition({0, 0, kFloorLength});
  controller.eolBattleCardsHolder = rows;
  // The runway of multiplier platforms starts where the finish floor ends.
  auto& walls = SpawnMultiplierRunway(world, &zone.transform());
  walls.transform().SetLocalPosition({0, 0, kFloorLength});
  controller.AddEolDumpFields([](nlohmann::json& out) {
    out["runway"] = DescribeRunway();
    out["chestRoom"] = DescribeChestRoom();
  });
  controller.eolMultiplierWalls = walls;

  engine::GameObject& deck = SpawnAlbumDeck(world, zone.transform(), controller);
  auto& reveal = world.CreateObject("Album Deck Reveal", &zone.transform());
  reveal.transform().SetLocalPosition({0, 0, -kDeckRevealDistance});
  auto& revealTrigger = reveal.AddComponent<engine::BoxCollider>();
  revealTrigger.isTrigger = true;
  revealTrigger.size = kTriggerSize;
  // Half the height lifts the bottom of the box to the road and half the depth makes it begin at
  // the object's origin, so the reveal volume spans z -25 to -22 of the zone.
  revealTrigger.center = {0, kTriggerSize.y / 2, kTriggerSize.z / 2};
  if (engine::Transform* page = deck.transform().Find("Character Page"))
    reveal.AddComponent<EOLcardDeckActivateDeactivate>()._cardDeck = page->gameObject();
  if (auto* spawner = walls.GetComponentInChildren<EolMultiplierSpawner>(true))
    reveal.AddComponent<RunwayReveal>().runway = *spawner;
}

}  // namespace

engine::GameObject& SpawnEndZone(engine::World& world, engine::Transform* parent,
                                 const EolFightTuning* tuning) {
  engine::World::SpawnScope scope(world);
  auto& zone = world.CreateObject("End Zone", parent);
  auto& controller = zone.AddComponent<EolController>();
  AddChallenge(world, zone, controller, tuning);
  auto& trigger = zone.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kTriggerSize;
  trigger.center = {0, kTriggerSize.y / 2, kTriggerSize.z / 2};

  auto line = Plain("Finish Line", engine::Color::White());
  line->mainTexture = Chequer();
  Block(world, zone.transform(), "Finish Line", {0, 0.01f, kLineDepth / 2},
        {kWidth, 0.04f, kLineDepth}, line);
  // The floor begins where the line ends: its centre is 0.8 + 7.2 / 2 = 4.4, which makes it run
  // from 0.8 to 8.
  Block(world, zone.transform(), "Finish Floor",
        {0, 0.005f, kLineDepth + (kFloorLength - kLineDepth) / 2},
        {kWidth, 0.03f, kFloorLength - kLineDepth}, Plain("Finish Floor", {1.0f, 0.82f, 0.3f}));

  auto arch = Plain("Finish Arch", engine::Color::FromRgb(0xf4f6ff));
  // Half a post beyond half the road, 1.15 + 0.08 = 1.23, so the inner faces of the posts are
  // flush with the road edges and do not narrow it.
  const float postX = kWidth / 2 + kPostSize / 2;
  Block(world, zone.transform(), "Left Post", {-postX, kArchHeight / 2, kLineDepth / 2},
        {kPostSize, kArchHeight, kPostSize}, arch);
  Block(world, zone.transform(), "Right Post", {postX, kArchHeight / 2, kLineDepth / 2},
        {kPostSize, kArchHeight, kPostSize}, arch);
  // At 2.3 + 0.32 = 2.62 wide the banner reaches the outer faces of both posts, and its centre at
  // 3.55 puts its top level with theirs at 3.8.
  auto& banner = Block(world, zone.transform(), "Banner", {0, kArchHeight - 0.25f, kLineDepth / 2},
                       {kWidth + 2 * kPostSize, 0.5f, 0.12f},
                       Plain("Banner", engine::Color::FromRgb(0xe0284a)));
  auto& label = world.CreateObject("Finish Text", &banner.transform());
  // The banner is 0.12 thick, so its near face is at -0.06; the text sits 0.01 in front of it, on
  // the side the runner comes from.
  label.transform().SetLocalPosition({0, 0, -0.07f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = "FINISH";
  text.characterSize = 0.36f;
  text.bold = true;
  text.color = engine::Color::White();

  for (auto* confetti :
       {&Confetti(world, zone.transform(), "Confetti Left", {-postX, kArchHeight, kLineDepth / 2},
                  engine::Color::FromRgb(0xffd23f)),
        &Confetti(world, zone.transform(), "Confetti Right", {postX, kArchHeight, kLineDepth / 2},
                  engine::Color::FromRgb(0x3fc8ff))})
    controller.eolConfetti.emplace_back(*confetti);
  return zone;
}

ObjectTemplate EndZoneTemplate(std::shared_ptr<const EolFightTuning> tuning) {
  // Capturing the shared pointer by value keeps the tuning alive as long as the template. A null
  // pointer is passed on and leaves the controller's own fighting position.
  return [tuning](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    return SpawnEndZone(world, parent, tuning.get());
  };
}

}  // namespace deckrunner
