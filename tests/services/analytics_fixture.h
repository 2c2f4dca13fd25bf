#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_data.h"
#include "core/core_fixture.h"
#include "platform/services/local_analytics.h"
#include "platform/services/services.h"
#include "services/analytics.h"
#include "services/analytics_format.h"

namespace deckrunner::testing {

// An event as the analytics log has it: "design Session:1:Started = 0", "attribution
// Retention_D1", "levelStarted Level = 3".
inline std::string Line(const engine::AnalyticsEvent& event) {
  std::string line = event.kind + " " + event.name;
  if (event.value) {
    char value[64];
    std::snprintf(value, sizeof value, " = %.17g", *event.value);
    line += value;
  }
  return line;
}

// A game state, a save manager and the analytics component on one data folder, launched as the
// loading scene does; the calendar day of each launch is chosen by the test.
class AnalyticsTest : public CoreTest {
 protected:
  static constexpr std::int64_t kDay = 864'000'000'000;
  const std::int64_t kFirstDay = AnalyticsFormat::DateTicks(2024, 3, 1);

  // One run of the program on `day` (ticks of its midnight): the managers are created and run
  // their first frames.
  Analytics& Launch(std::int64_t day) {
    engine::World::SpawnScope scope(world());
    AddGameManager();
    auto& analytics = world().CreateObject("Analytics").AddComponent<Analytics>();
    analytics.todayTicks = [day] { return day; };
    AddSaveManager();
    return analytics;
  }
  Analytics& LaunchAndStep(std::int64_t day) {
    Analytics& analytics = Launch(day);
    Step(2);
    return analytics;
  }
  // Ends this run of the program the way quitting does, keeping the progress; returns what was
  // sent since the last Take, quitting included.
  std::vector<std::string> Quit() {
    world().Quit(0);
    if (SaveManager* save = SaveManager::instance.get()) save->Save();
    std::vector<std::string> sent = Take();
    Relaunch();
    return sent;
  }

  // The events sent since the last call.
  std::vector<std::string> Take() {
    auto& log = dynamic_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    std::vector<std::string> lines;
    for (std::size_t i = taken_; i < log.events().size(); ++i)
      lines.push_back(Line(log.events()[i]));
    taken_ = log.events().size();
    return lines;
  }

  // A card character of the linear type with one level per rarity given, and its saved record
  // at `savedLevel` under the name the save knows it by.
  std::shared_ptr<CardData> CurrentCard(const std::vector<std::string>& rarities, int savedLevel,
                                        const std::string& savedName = "zelk") {
    auto card = std::make_shared<CardData>();
    card->cardInformation.cardType = CardType::Linear;
    card->cardInformation.ID = 0;
    card->cardInformation.cardName = "catalogue name";
    for (const auto& rarity : rarities) {
      CardLevelData level;
      level.rarity = rarity;
      card->cardLevelData.push_back(level);
    }
    CardVariables record;
    record.cardName = savedName;
    record.cardLevel = savedLevel;
    SaveManager::instance->activeSave.savedCards.savedLinearCards = {record};
    GameManager::instance->gameCardData = card;
    return card;
  }

  void Relaunch() {
    CoreTest::Relaunch();
    taken_ = 0;
  }

 private:
  std::size_t taken_ = 0;
};

}  // namespace deckrunner::testing
