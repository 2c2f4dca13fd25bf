#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace deckrunner {

// The authored values of the runner card: the course values of a new player's first card, the
// card levels aimed at by the outcome types "animal", "rarity" and "mix", and the colours and
// timings of its look.
struct RunnerCardTuning {
  // Course values of the first card at course levels 0 to 6.
  std::vector<float> startCourseProgression;
  // Target card level per course level.
  std::vector<int> animalCourseCardOutcomeLevel;
  std::vector<int> rarityCourseCardOutcomeLevel;
  std::vector<int> mixCourseCardOutcomeLevel;
  // 0 at rest, 1 gain flash, 2 loss flash.
  std::vector<engine::Color> priceTagColors;
  engine::Color popupGainColor;
  engine::Color popupLossColor;
  // Evolution particles: at least five colours (linear progression rotates through five).
  std::vector<engine::Color> upgradingParticlesColors;
  // Colour-gate particles: silver, gold, diamond.
  std::vector<engine::Color> colorUpgradingParticlesColors;
  float cardColorChangeDuration = 2;
  engine::Ease cardColorChangeEase = engine::Ease::InOutSine;
};

struct RunnerCardTuningLoad {
  std::shared_ptr<const RunnerCardTuning> content;
  std::optional<CardContentError> error;

  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/runner/card.json.
RunnerCardTuningLoad LoadRunnerCardTuning(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
