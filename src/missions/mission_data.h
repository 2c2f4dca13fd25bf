#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_content_loader.h"

namespace deckrunner {

struct MissionData {
  enum class MissionType : std::int32_t { OneTime = 0, Repeatable = 1, Secret = 2 };
  // Numbered as every part of the game reports them.
  enum class MissionObjectiveType : std::int32_t {
    GemCollection = 0,
    LevelCompleting = 1,
    TournamentWinning = 2,
    CardCollection = 3,
    LegendaryCardCollection = 4,
    HeirloomCardCollection = 5,
    CharacterStreamCompleting = 6,
  };
  static constexpr int kObjectiveTypeCount = 7;

  MissionType missionType = MissionType::OneTime;
  MissionObjectiveType missionObjectiveType = MissionObjectiveType::GemCollection;
  // The mission's place in the catalogue, and its index in the saved mission list.
  int missionId = 0;
  std::string missionObjective;
  int missionObjectiveProgress = 1;
  float missionRewardAmount = 0;
  // The character whose album stream a CharacterStreamCompleting mission counts.
  std::string missionCardCharacter;
};

using MissionType = MissionData::MissionType;
using MissionObjectiveType = MissionData::MissionObjectiveType;

std::string_view MissionTypeName(MissionType type);
std::string_view ObjectiveTypeName(MissionObjectiveType type);
// The objective of a reported number, if it is one.
std::optional<MissionObjectiveType> ObjectiveTypeFromNumber(int number);

// The ordered mission catalogue (assets/missions/missions.json).
struct MissionCatalogue {
  std::vector<MissionData> missions;

  // The catalogue in use: what start-up installed, else an empty one.
  static const MissionCatalogue& Active();
  static std::shared_ptr<const MissionCatalogue> ActiveShared();
  static void Install(std::shared_ptr<const MissionCatalogue> catalogue);
};

struct MissionCatalogueLoad {
  std::shared_ptr<const MissionCatalogue> content;
  std::optional<CardContentError> error;
  explicit operator bool() const { return content != nullptr; }
};

// Reads and checks `assetsDir`/missions/missions.json. Besides each entry's fields it checks what
// dealing needs on every day of a player's life: at least one secret mission, and repeatable
// daily missions of at least three objective types, so that a random day always finds three
// missions of different kinds even after every one-time mission was claimed.
MissionCatalogueLoad LoadMissionCatalogue(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
