#pragma once

#include <functional>
#include <string>

namespace deckrunner {

// Daily-mission objectives that collecting a card advances, numbered as the missions number them.
enum class CardMissionObjective : int {
  CardCollection = 3,
  LegendaryCardCollection = 4,
  HeirloomCardCollection = 5,
  CharacterStreamCompleting = 6,
};

// The calls that the card helpers make into subsystems built on top of the cards. Each subsystem
// fills its entry when it is created (capturing its component through an engine::Ref) and clears
// it when destroyed. An empty entry is skipped.
struct CardHooks {
  // Analytics: the card event `eventName` (such as "CardUnlock") for a level of the current card.
  std::function<void(const std::string& eventName, int cardLevel)> cardAnalytics;
  // Daily missions: an objective was advanced.
  std::function<void(CardMissionObjective)> trackMission;
};

// The hooks of the running game.
CardHooks& CardsHooks();

}  // namespace deckrunner
