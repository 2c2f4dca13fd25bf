#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cards/card_content_loader.h"
#include "platform/core/math.h"
#include "runner/gates/gate_types.h"
#include "runner/gates/mover_settings.h"

namespace deckrunner {

// The look of one colour gate.
struct ColorGateLook {
  std::string label;
  engine::Color doorColor;
  engine::Color labelColor;
  // Strength of the door's glow in its own colour, 0 to 1.
  float glow = 0;
};

// The authored look and tuning of the gates (assets/runner/gates.json). The values below are the
// built-in look, used where no content was read (tools and tests that build gates on their own).
struct GatesContent {
  engine::Color goodGateColor = engine::Color::FromRgb(0x1f8fff, 0.62f);
  engine::Color badGateColor = engine::Color::FromRgb(0xff3340, 0.62f);
  // Colour and upgrade gates span the road; value gates stand in pairs, each across one half
  // (or alone, sweeping from side to side). The depth of every gate's trigger along the road.
  float gateWidth = 2.4f;
  float valueGateWidth = 1.1f;
  float gateHeight = 2.0f;
  float triggerDepth = 0.8f;
  engine::Color frameColor = engine::Color::FromRgb(0xf4f6ff);
  engine::Color labelColor = engine::Color::FromRgb(0xffffff);
  // World height of one line of a value gate's label.
  float labelHeight = 0.5f;
  // Silver, gold, diamond.
  std::array<ColorGateLook, kGateColorCount> colorGates = {
      ColorGateLook{"SILVER", engine::Color::FromRgb(0xc9d3e0, 0.78f),
                    engine::Color::FromRgb(0x27303f), 0.15f},
      ColorGateLook{"GOLD", engine::Color::FromRgb(0xffc21a, 0.8f),
                    engine::Color::FromRgb(0x5a3a00), 0.3f},
      ColorGateLook{"DIAMOND", engine::Color::FromRgb(0x8ff3ff, 0.72f),
                    engine::Color::FromRgb(0x0b4a66), 0.45f}};
  std::string upgradeLabel = "NEW CARD";
  engine::Color upgradeFrameColor = engine::Color::FromRgb(0xffc233);
  engine::Color upgradeDoorColor = engine::Color::FromRgb(0x6a2ee8, 0.7f);
  // The upgrade gate's sweep when it is the chosen moving gate.
  MoverSettings upgradeGateMover{true, false, 0.25f, 0.45f, 50, {0, 1, 0}};
  engine::Color goodEffectColor = engine::Color::FromRgb(0x59ff7d);
  engine::Color badEffectColor = engine::Color::FromRgb(0xff4433);

  // The content in use: what start-up installed, else the built-in look.
  static const GatesContent& Active();
  static void Install(std::shared_ptr<const GatesContent> content);
};

struct GatesLoad {
  std::shared_ptr<const GatesContent> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/runner/gates.json.
GatesLoad LoadGates(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
