#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"

namespace deckrunner {

// The authored values of the end-of-level fight: the strike rate, where the runner card and the
// enemy stand, and how hard the beaten enemy is launched onto the multiplier platforms.
struct EolFightTuning {
  // Shortest time between two player strikes, seconds; the enemy strikes every two.
  float fightInputRate = 0.25f;
  engine::Vec3 cardFightPosition{0, -0.2f, 0.25f};
  engine::Vec3 cardFightEulers{90, 0, 0};
  // The enemy's place in the end zone.
  engine::Vec3 fightingCardPosition{0, 0, 3.2f};
  // Launch velocity by level number: entry n - 1 for level n, the last for later levels.
  std::vector<engine::Vec3> eolMultiplierHitForceLevels;
};

struct EolFightTuningLoad {
  std::shared_ptr<const EolFightTuning> content;
  std::optional<CardContentError> error;

  explicit operator bool() const { return content != nullptr; }
};

class CardController;

// Gives the runner card its fight values.
void ApplyFightTuning(CardController& card, const EolFightTuning& tuning);

// Reads and checks `assetsDir`/end_of_level/fight.json.
EolFightTuningLoad LoadEolFightTuning(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
