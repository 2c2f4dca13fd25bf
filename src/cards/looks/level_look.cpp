/*
 * Makes the materials of one card level on first use and keeps them. Attach gives the level
 * handles and factories that each hold the look, and the first of them to need a material list
 * runs Build. Build draws on the shared art cache and fills the level, locked and battle lists in
 * one go, so asking for one also makes the others. The creature is kept apart from these lists, so
 * a fighter can be spawned without making any card material.
 */
#include "cards/looks/level_look.h"

#include <algorithm>
#include <utility>

#include "cards/art/card_face_art.h"
#include "cards/art/card_layers.h"
#include "cards/art/fighter_model.h"
#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "cards/looks/flat_face.h"
#include "cards/rarity.h"

namespace deckrunner {
namespace {

using card_art::Layer;
using engine::Color;
using engine::MaterialPtr;
using engine::TexturePtr;

constexpr Color kSilhouette{0.1f, 0.1f, 0.14f, 1};
constexpr Color kLockedBackground{0.45f, 0.45f, 0.5f, 1};

// Matches the text anywhere in the name, but only with this capital letter.
bool IsBeast(const std::string& characterName) {
  return characterName.find("Beast") != std::string::npos;
}

}  // namespace

// Copies what it needs from the card and the level, so neither has to outlive the look. A rarity
// text that is not in the table has index -1, which is raised to 0, and the level is then drawn as
// Common.
LevelLook::LevelLook(std::shared_ptr<LevelLookShared> shared, const CardData& card,
                     const CardLevelData& level, int index)
    : shared_(std::move(shared)),
      cardName_(card.cardInformation.cardName),
      characterName_(level.characterName),
      cardType_(card.cardInformation.cardType),
      environment_(level.cardEnvironmentType),
      index_(index),
      levelCount_(static_cast<int>(card.cardLevelData.size())),
      rarity_(std::max(0, RRarity::Index(level.rarity))),
      power_(level.cardPower),
      cardLevel_(level.cardLevel) {}

const CreatureLook& LevelLook::Creature() const {
  if (!creature_)
    creature_ =
        DescribeCreature(cardName_, characterName_, cardType_, index_, levelCount_, rarity_);
  return *creature_;
}

const engine::TexturePtr& LevelLook::Portrait() const {
  // Called for its effect: it fills made_, which the next line reads.
  Build();
  return made_->portrait;
}

const LevelLook::Lists& LevelLook::Build() const {
  // The lists are made once and not replaced, so returned references hold for the life of the
  // look.
  if (made_) return made_->lists;
  card_art::ArtCache& art = shared_->art;
  const int r = rarity_;
  TexturePtr portrait = card_art::Portrait(Creature(), characterName_, environment_, art.Look(r));

  MaterialPtr background = Layer("Background", art.Background(r), false);
  card_art::AddOverlay(*background, shared_->overlayTexture);
  MaterialPtr sheen = Layer("Sheen", art.Sheen(), true);
  card_art::AddOverlay(*sheen, shared_->overlayTexture);
  MaterialPtr frame = Layer("Frame", art.Frame(r), true);
  MaterialPtr power = Layer("Power", art.Power(power_, r), true);
  MaterialPtr rarity = Layer("Rarity", art.RarityLabel(r), true);
  MaterialPtr picture = Layer("Portrait", portrait, true);
  MaterialPtr foil = Layer("Foil", art.Foil(r), true);

  Lists lists;
  MaterialList& m = lists.level;
  // Positions in this list are the numbers in card_slots. Four entries here and four from the
  // branch below make eight; for Common, slots 4 to 7 become badge, power, rarity and portrait.
  m = {shared_->cardBackMaterial, background, sheen, frame};
  if (r == 0)
    m.insert(m.end(), {Layer("Badge", art.Badge(r), true), power, rarity, picture});
  else if (IsBeast(characterName_))
    m.insert(m.end(), {power, rarity, foil, picture});
  else
    m.insert(m.end(), {power, rarity, picture, foil});
  // The face is drawn as one picture from the background up, or from the frame or the slot after
  // it while the layers below are animated or replaced. The locked look's copies share it.
  auto flat = std::make_shared<const FlatFace>(m.size());
  // A run can start at slot 1, 3 or 4 and goes on to slot 7, so it merges seven, five or four
  // layers.
  for (int s : {card_slots::kBackground, card_slots::kFrame, card_slots::kFrame + 1})
    m[static_cast<std::size_t>(s)]->flattener = flat;

  // Slots are told apart by pointer, not by name. Hidden layers become empty entries instead of
  // being dropped, so the locked list keeps the same slot numbers. The remaining entries are the
  // very materials of the level list, and a change to one shows in both.
  for (const MaterialPtr& slot : m) {
    if (slot == background)
      lists.locked.push_back(card_art::Tinted(slot, kLockedBackground));
    else if (slot == picture)
      lists.locked.push_back(card_art::Tinted(slot, kSilhouette));
    else if (slot == foil || slot == sheen)
      lists.locked.push_back(nullptr);
    else
      lists.locked.push_back(slot);
  }

  lists.battle = {Layer("Level Board", art.Board(cardLevel_, r), true)};
  // The board power goes up by one with each colour: a card power of 20 gives 20, 21, 22 and 23,
  // in list slots 1 to 4.
  for (int colour = 0; colour < 4; ++colour)
    lists.battle.push_back(Layer("Board Power", art.BoardPower(power_ + colour, colour), true));
  made_.emplace(Made{std::move(lists), std::move(portrait)});
  return made_->lists;
}

std::vector<engine::TexturePtr> LevelLook::FlatLayers() const {
  const MaterialList& m = Build().level;
  std::vector<TexturePtr> layers = {shared_->art.FlatBase(rarity_)};
  // The base picture stands in for the lower slots. Common starts at 5, passing over its badge,
  // and adds three textures; the other rarities start at 4 and add four.
  for (std::size_t s = rarity_ == 0 ? 5 : 4; s < m.size(); ++s) layers.push_back(m[s]->mainTexture);
  return layers;
}

// Each handle and closure shares ownership of the look, so it lives on while any copy of the level
// still holds one of them.
void LevelLook::Attach(const std::shared_ptr<const LevelLook>& look, CardLevelData& level) {
  using Part = LevelMaterials::Part;
  level.levelMaterials = LevelMaterials(look, Part::Level);
  level.lockedLevelMaterials = LevelMaterials(look, Part::Locked);
  level.battleMaterials = LevelMaterials(look, Part::Battle);
  level.cardTexture = engine::Texture::Deferred(
      level.characterName, card_art::kFaceWidth, card_art::kFaceHeight,
      [look](engine::Texture& t) { card_art::DrawLayers(t, look->FlatLayers()); });
  level.cardModel = [look](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    return card_models::SpawnCard(world, parent, look->mesh(), look->Build().level,
                                  look->characterName());
  };
  level.cardCharacter = [look](engine::World& world,
                               engine::Transform* parent) -> engine::GameObject& {
    return SpawnFighter(world, parent, look->Creature(), look->characterName());
  };
}

}  // namespace deckrunner
