#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"

namespace deckrunner {

// The authored values of the multiplier runway behind the end zone, its walls and card chests,
// and of the multiplier wheel (assets/end_of_level/runway.json). The values below are the
// built-in ones, used where no content was read.
struct RunwayContent {
  int spawnAmount = 100;
  float spawnDistance = 3;
  float spawnedMultiplierValue = 1;
  // How much bigger each later card chest stands.
  float chestScaleStep = 0.4f;
  // Colour of a x1.0 platform; higher platforms lose red (and, with clearer tiers, gain green).
  engine::Color platformColor = engine::Color::FromRgb(0xffb02e);
  float colorMultiplier = 0.05f;
  // Push and spin given to every shard of a broken glass wall and every brick of a broken one.
  float glassBreakingForce = 6;
  float glassRotationForce = 8;
  // Seconds the launched enemy must rest inside a card chest for it to open.
  float triggerTimer = 0.4f;
  // Degrees per second of the multiplier wheel's arrow.
  float roatatingSpeed = 50;

  // The content in use: what start-up installed, else the built-in values.
  static const RunwayContent& Active();
  static void Install(std::shared_ptr<const RunwayContent> content);
};

struct RunwayLoad {
  std::shared_ptr<const RunwayContent> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/end_of_level/runway.json.
RunwayLoad LoadRunwayContent(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
