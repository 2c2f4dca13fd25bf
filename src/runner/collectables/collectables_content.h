#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"
#include "runner/gates/mover_settings.h"

namespace deckrunner {

// The look of a hand skin's model on its collectable, skin 0 being the default hand.
struct HandSkinLook {
  std::string name;
  engine::Color skin;
  engine::Color cuff;
  float glow = 0;
};

// The picture on the back of a card-back skin: a base colour with a pattern in a second one.
struct CardBackSkinLook {
  enum class Pattern { Stripes, Dots, Diamonds, Checks, Waves, Stars };
  std::string name;
  engine::Color base;
  engine::Color pattern;
  Pattern style = Pattern::Stripes;
};

// The authored values of the collectables and obstacles (assets/runner/collectables.json). The
// values below are the built-in ones, used where no content was read.
struct CollectablesContent {
  float moneyAmount = 10;
  // Spin of the money, key and gem models.
  MoverSettings pickupSpin{false, true, 0, 0, 90, {0, 1, 0}};
  // The skin collectable's spin and, when it is the chosen one, its sweep.
  MoverSettings skinMover{true, true, 0.25f, 0.5f, 60, {0, 1, 0}};
  std::vector<HandSkinLook> handSkins = {
      {"Classic", engine::Color::FromRgb(0xf2c291), engine::Color::FromRgb(0x3a6df0), 0},
      {"Robot", engine::Color::FromRgb(0xa9b4c2), engine::Color::FromRgb(0x2b2f3a), 0.1f},
      {"Zombie", engine::Color::FromRgb(0x8fd16a), engine::Color::FromRgb(0x6b3f2a), 0},
      {"Lava", engine::Color::FromRgb(0xff6a2a), engine::Color::FromRgb(0x3a0d05), 0.35f},
      {"Ice", engine::Color::FromRgb(0xbff3ff), engine::Color::FromRgb(0x2a7fd0), 0.25f},
      {"Golden", engine::Color::FromRgb(0xffc933), engine::Color::FromRgb(0x8a5a00), 0.3f}};
  std::vector<CardBackSkinLook> cardBackSkins = {
      {"Classic", engine::Color::FromRgb(0x2a1a66), engine::Color::FromRgb(0xffd54a),
       CardBackSkinLook::Pattern::Diamonds},
      {"Candy", engine::Color::FromRgb(0xff5fa2), engine::Color::FromRgb(0xffffff),
       CardBackSkinLook::Pattern::Stripes},
      {"Ocean", engine::Color::FromRgb(0x0e4c92), engine::Color::FromRgb(0x5fd4ff),
       CardBackSkinLook::Pattern::Waves},
      {"Forest", engine::Color::FromRgb(0x1f5e2e), engine::Color::FromRgb(0xa6e36b),
       CardBackSkinLook::Pattern::Dots},
      {"Night", engine::Color::FromRgb(0x101326), engine::Color::FromRgb(0xfff3a0),
       CardBackSkinLook::Pattern::Stars},
      {"Royal", engine::Color::FromRgb(0x6a0f2a), engine::Color::FromRgb(0xffc233),
       CardBackSkinLook::Pattern::Checks}};
  // Moving obstacles: the sweeping block and the spinning bar.
  MoverSettings dynamicMover{true, false, 0.45f, 0.55f, 50, {0, 1, 0}};
  MoverSettings spinnerMover{false, true, 0, 0, 110, {0, 1, 0}};
  float doorSwitchInterval = 1.2f;
  // The button obstacle: the pressed button sinks into its base and the shredder into the road.
  engine::Vec3 buttonNewLocation{0, 0.05f, 0};
  float buttonMovingTime = 0.2f;
  engine::Vec3 objectNewLocation{0, -1.6f, 1.2f};
  float ObjectMovingTime = 0.2f;

  // The content in use: what start-up installed, else the built-in values.
  static const CollectablesContent& Active();
  static void Install(std::shared_ptr<const CollectablesContent> content);
};

struct CollectablesLoad {
  std::shared_ptr<const CollectablesContent> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/runner/collectables.json.
CollectablesLoad LoadCollectables(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
