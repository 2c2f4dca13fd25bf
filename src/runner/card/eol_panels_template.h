#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The runner card's screens at the end of a level, all hidden until the card shows them.
struct EolPanelsParts {
  // "Eol Panel": the choice panels, each with its button. The sell, video-sell and upgrade
  // panels stand on the right, the keep panel on the left; all are anchored to the middle of the
  // bottom edge, so that x = 0 puts one in the middle.
  engine::Ref<engine::GameObject> eolPanel;
  engine::Ref<engine::GameObject> sellPanel;
  engine::Ref<engine::Button> sellButton;
  engine::Ref<engine::Text> sellPriceText;
  engine::Ref<engine::GameObject> sellRvPanel;
  engine::Ref<engine::Button> sellRvButton;
  engine::Ref<engine::Text> sellRvPriceText;
  engine::Ref<engine::Text> sellRvMultiplierText;
  // Declines the video and sells for the plain price.
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::GameObject> keepPanel;
  engine::Ref<engine::Button> keepButton;
  engine::Ref<engine::Image> keepButtonImage;
  engine::Ref<engine::Text> keepButtonText;
  // Keep button faces: keep, upgrade the owned card's colour, owned.
  std::vector<engine::SpritePtr> keepButtonStates;
  engine::Ref<engine::GameObject> upgradePanel;
  engine::Ref<engine::Button> upgradeButton;

  // "Battle Prompt Panel" with its two yes buttons (plain, and with the prize) and the no button.
  engine::Ref<engine::GameObject> battlePromptPanel;
  engine::Ref<engine::Button> battlePromptYes;
  engine::Ref<engine::Button> battlePromptYesPrize;
  engine::Ref<engine::Button> battlePromptNo;
  engine::Ref<engine::Text> battlePrizeText;

  // "Chest Card Screen": the card won from a runway chest and its claim button.
  engine::Ref<engine::GameObject> chestCardScreen;
  engine::Ref<engine::Image> chestCardImage;
  engine::Ref<engine::Button> claimButton;

  // The menu's way into a battle, between runs.
  engine::Ref<engine::Button> battleMenuButton;
};

// Builds the screens on `canvas` (a canvas of the 1080x1920 reference) in this order: the battle
// menu button, the end-of-level panel, the battle prompt, the chest card screen.
EolPanelsParts SpawnEolPanels(engine::World& world, engine::Transform& canvas);

// The coins that burst from the hand when the card is sold, and the sparkles when it is kept.
ObjectTemplate SellParticlesTemplate();
ObjectTemplate KeepParticlesTemplate();

}  // namespace deckrunner
