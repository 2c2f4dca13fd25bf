#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/art/art_cache.h"
#include "cards/art/creature.h"
#include "cards/card_data.h"
#include "cards/level_materials.h"

namespace deckrunner {

// What every level's look is made from: the shared pictures and the pieces of the card kit that
// each level's card uses.
struct LevelLookShared {
  explicit LevelLookShared(const CardLookStyle& style) : art(style) {}

  card_art::ArtCache art;
  engine::TexturePtr overlayTexture;
  engine::MaterialPtr cardBackMaterial;
  engine::MeshPtr cardMesh;
};

// The look of one card level, made the first time something reads it: the eight card materials,
// the locked album look and the level board (see LevelMaterials), the portrait and the creature.
// It keeps the few names and numbers it is made from, not the level, so that it outlives any copy
// of the card data.
class LevelLook final : public LevelLookSource {
 public:
  LevelLook(std::shared_ptr<LevelLookShared> shared, const CardData& card,
            const CardLevelData& level, int index);

  const Lists& Build() const override;
  const CreatureLook& Creature() const;
  const engine::TexturePtr& Portrait() const;
  // The textures the flat picture stacks, bottom first, as the renderer stacks the slots.
  std::vector<engine::TexturePtr> FlatLayers() const;
  const std::string& characterName() const { return characterName_; }
  engine::MeshPtr mesh() const { return shared_->cardMesh; }

  // Hands the level its looks: the three material lists, the flat picture, the 3D card model and
  // the fighting character, each made from `look` when first used.
  static void Attach(const std::shared_ptr<const LevelLook>& look, CardLevelData& level);

 private:
  struct Made {
    Lists lists;
    engine::TexturePtr portrait;
  };

  std::shared_ptr<LevelLookShared> shared_;
  std::string cardName_;
  std::string characterName_;
  CardType cardType_;
  EnvironmentType environment_;
  int index_;
  int levelCount_;
  int rarity_;
  int power_;
  int cardLevel_;
  mutable std::optional<CreatureLook> creature_;
  mutable std::optional<Made> made_;
};

}  // namespace deckrunner
