#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/cards_fixture.h"
#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/local_analytics.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_network.h"
#include "runner/card/card_controller.h"
#include "runner/collectables/collectables_content.h"
#include "runner/gates/gates_content.h"
#include "services/ads_manager.h"
#include "services/ads_template.h"
#include "services/analytics.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {

// A started game with an ads manager over a simulated network (every ad ready after the first
// frame), analytics, and a runner card stand-in: an inactive CardController holding a card of four
// levels, worth 100 at level 0, so that none of its routines run but its value and colour
// changes apply. A body tagged "Card", shaped like the runner's card trigger, is run through the
// course things at the runner's pace in physics steps.
class CourseThingsTest : public CoreTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  // The runner's forward speed at its fastest (speed factor 10, player speed 1.3).
  static constexpr float kRunnerSpeed = 13;

  void SetUp() override {
    CoreTest::SetUp();
    AdRewardReceivers().Clear();
    GatesContent::Install(nullptr);
    CollectablesContent::Install(nullptr);
    engine::SimulatedAdSettings settings;
    settings.loadLatencySeconds = 0;
    network_ =
        &engine::Services::InstallAds(std::make_unique<engine::SimulatedAdNetwork>(settings));
    network_->rewardedShown.Add([this](const std::string& p) { shownVideos_.push_back(p); });
    world().Module<engine::ServicesClock>();
  }

  void TearDown() override {
    AdRewardReceivers().Clear();
    GatesContent::Install(nullptr);
    CollectablesContent::Install(nullptr);
    CoreTest::TearDown();
  }

  // `configure` sets the game up after the save has loaded (which, on this first launch, turns
  // linear progression on; the tests start without it).
  GameManager& Launch(const std::function<void(GameManager&)>& configure = {}) {
    game_ = &StartGame();
    game_->linear_progression = false;
    if (configure) configure(*game_);
    ads_ = &SpawnAdsManager(world());
    world().CreateObject("Analytics").AddComponent<Analytics>();
    catalogue_ = SmallCatalogue();
    {
      engine::World::SpawnScope scope(world());
      auto& stand = world().CreateObject("Card Stand-in");
      stand.SetActive(false);
      card_ = &stand.AddComponent<CardController>();
      card_->cardData = catalogue_->androidCardsDataList[0].cardsData[0];
      card_->maximumCardLevel = 3;
      card_->cardValue = 100;
      CardController::instance = *card_;
    }
    Step();
    return *game_;
  }

  GameManager& game() { return *game_; }
  CardController& card() { return *card_; }
  AdsManager& ads() { return *ads_; }
  engine::SimulatedAdNetwork& network() { return *network_; }
  // The placements of the rewarded videos shown since the last call.
  std::vector<std::string> TakeShownVideos() { return std::exchange(shownVideos_, {}); }
  // The names of the design events sent since the last call.
  std::vector<std::string> TakeDesignEvents() {
    auto& log = dynamic_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    std::vector<std::string> names;
    for (std::size_t i = eventsTaken_; i < log.events().size(); ++i)
      if (log.events()[i].kind == "design") names.push_back(log.events()[i].name);
    eventsTaken_ = log.events().size();
    return names;
  }

  // Spawns a template at the origin and lets its first frame run.
  engine::GameObject& Place(
      const std::function<engine::GameObject&(engine::World&, engine::Transform*)>& make,
      engine::Vec3 at = {}) {
    engine::GameObject& object = make(world(), nullptr);
    object.transform().SetPosition(at);
    Step();
    return object;
  }

  // Carries a body tagged `tag` straight through `thing` at lateral offset `x`, from 3 units
  // before it to 3 units past it, and then far away, so that the next run enters afresh.
  void RunThrough(engine::GameObject& thing, float x = 0, const std::string& tag = "Card") {
    engine::GameObject& body = Body(tag);
    const engine::Vec3 centre = thing.transform().position();
    for (float z = -3; z <= 3; z += kRunnerSpeed * kFrame) {
      body.transform().SetPosition(centre + engine::Vec3{x, 0, z});
      Step();
    }
    body.transform().SetPosition({0, -100, -100});
    Step();
  }

  // The runner's card trigger (a body tagged `tag`), parked far from everything.
  engine::GameObject& Body(const std::string& tag = "Card") {
    for (auto& [bodyTag, body] : bodies_)
      if (bodyTag == tag && body) return *body;
    engine::World::SpawnScope scope(world());
    engine::GameObject& body = world().CreateObject("Runner Card " + tag);
    body.tag = tag;
    body.transform().SetPosition({0, -100, -100});
    auto& rb = body.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    auto& volume = body.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0, 1.0f, 0};
    volume.size = {0.6f, 0.8f, 0.3f};
    bodies_.emplace_back(tag, engine::Ref<engine::GameObject>(body));
    return body;
  }

  void Wait(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Step(frames);
  }

 private:
  GameManager* game_ = nullptr;
  AdsManager* ads_ = nullptr;
  CardController* card_ = nullptr;
  std::shared_ptr<CardCatalogue> catalogue_;
  engine::SimulatedAdNetwork* network_ = nullptr;
  std::vector<std::string> shownVideos_;
  std::size_t eventsTaken_ = 0;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> bodies_;
};

}  // namespace deckrunner::testing
